using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;

// A two-page result popup: the first page's entries (names in the grade-5
// colour, values in the grade-3 colour), then, when there is one, a second
// page. Its button calls Next: on to the second page, or away from the last.
public class ResultPopup : MonoBehaviour
{
    public const int NameGrade = 5;
    public const int ValueGrade = 3;
    public const string FirstTitle = "Rewards";
    public const string SecondTitle = "Bonuses";
    public const string Opening = "";
    public const string Middle = ": ";
    public const string Closing = "[-]";
    public const string LineBreak = "\n";
    public const string BonusSeparator = " ";
    public const string BonusPrefix = "+";
    public const string BonusSuffix = "%";

    public UITweener pageTween;
    public UITextWidget titleLabel;
    public UITextWidget firstPageLabel;
    public UITextWidget secondPageLabel;
    public IList pendingEntries;
    public bool isLastPage;

    public void Show(IList firstEntries, IList secondEntries)
    {
        SetText(titleLabel, FirstTitle);
        SetPage(false);
        SetText(firstPageLabel, string.Empty);
        SetText(secondPageLabel, string.Empty);
        pendingEntries = secondEntries;
        AppendEntries(firstPageLabel, firstEntries, true);
        isLastPage = secondEntries == null || secondEntries.Count == 0;
        if ((firstEntries == null || firstEntries.Count == 0) && !isLastPage)
            ShowSecondPage(secondEntries);
    }

    public void ShowSecondPage(IList entries)
    {
        if (pageTween != null)
            pageTween.Reset();
        isLastPage = true;
        SetText(titleLabel, SecondTitle);
        SetPage(true);
        AppendEntries(secondPageLabel, entries, false);
    }

    // The first page colours the values and closes each line's colour; the
    // second shows them as they are.
    private static void AppendEntries(UITextWidget label, IList entries, bool firstPage)
    {
        if (label == null || entries == null)
            return;
        StringBuilder text = new StringBuilder(label.text);
        foreach (object item in entries)
        {
            ResultPopupEntry entry = item as ResultPopupEntry;
            if (entry == null)
                continue;
            text.Append(GradeText(NameGrade)).Append(Opening).Append(entry.name).Append(Middle);
            if (firstPage)
                text.Append(GradeText(ValueGrade)).Append(entry.valueText).Append(Closing);
            else
                text.Append(entry.valueText);
            text.Append(LineBreak);
        }
        label.text = text.ToString();
    }

    private static string GradeText(int grade)
    {
        return UIHooks.GradeText != null ? UIHooks.GradeText(grade) : string.Empty;
    }

    public void Next()
    {
        if (!isLastPage)
            ShowSecondPage(pendingEntries);
        else
            Destroy(gameObject);
    }

    // Each bonus: its text's name, then a negative value as a percentage and
    // any other as it stands.
    public static string FormatBonusText(Dictionary<int, float> bonuses)
    {
        StringBuilder text = new StringBuilder();
        if (bonuses == null)
            return string.Empty;
        foreach (KeyValuePair<int, float> bonus in bonuses)
        {
            text.Append(TextManager.Instance.GetText(bonus.Key)).Append(BonusSeparator);
            if (bonus.Value < 0f)
                text.Append(BonusPrefix).Append((bonus.Value * 100f).ToString(CultureInfo.InvariantCulture))
                    .Append(BonusSuffix);
            else
                text.Append(BonusPrefix).Append(bonus.Value.ToString(CultureInfo.InvariantCulture));
            text.Append(LineBreak);
        }
        return text.ToString();
    }

    private void SetPage(bool second)
    {
        if (secondPageLabel != null)
            secondPageLabel.gameObject.SetActive(second);
        if (firstPageLabel != null)
            firstPageLabel.gameObject.SetActive(!second);
    }

    private static void SetText(UITextWidget label, string text)
    {
        if (label != null)
            label.text = text;
    }
}
