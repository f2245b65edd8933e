using System.Collections.Generic;
using NexilEngine;

// The result of the squad's upgrade-all (type 180): one label per upgraded
// piece, from the equipment manager's last results, and the fight value
// gained in digit sprites, centred in their row. Opened with [gain, a boxed
// int] after an open one was closed; [] leaves the prefab as it is. A tap
// anywhere on it (its close button covers it) closes it.
public class UpgradeResultWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window180;
    public const string DigitPrefix = "result_digit_";
    public const string ClosingText = "[-]";
    public const string Separator = "  ";
    public const string LevelCaption = "Lv.";
    public const string ValueCaption = "+";
    public const string Ending = "";
    public const string BadGainText = "The upgrade result's gain is no number: ";

    public GameObject closeButton;
    public UISpriteWidget[] digits = new UISpriteWidget[0];
    public UITextWidget[] pieceLabels = new UITextWidget[0];
    public EquipManager equipManager;
    public int gain;
    public Vector3 digitRowHome;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        Transform row = DigitRow();
        if (row != null)
            digitRowHome = row.localPosition;
        foreach (UITextWidget label in pieceLabels)
            GameUtil.SetActive(label != null ? label.gameObject : null, false);
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        base.Show();
    }

    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
        {
            if (!OpenData.TryInt(data, 0, out gain))
            {
                LogUtil.LogWarning(BadGainText + OpenData.Text(data, 0));
                gain = 0;
            }
            Refresh();
        }
        base.SetShown(data);
    }

    private Transform DigitRow()
    {
        return digits.Length > 0 && digits[0] != null ? digits[0].transform.parent : null;
    }

    public void Refresh()
    {
        List<EquipResultItemData> results = equipManager != null ? equipManager.GetLastResults() : null;
        if (results != null)
        {
            for (int i = 0; i < results.Count; i++)
            {
                EquipItemData piece = results[i] != null ? equipManager.GetEquip(results[i].equipId) : null;
                if (piece == null || i >= pieceLabels.Length || pieceLabels[i] == null)
                    continue;
                pieceLabels[i].gameObject.SetActive(true);
                pieceLabels[i].text = PieceText(piece, results[i].value);
            }
        }
        Transform row = DigitRow();
        GameUtil.SetActive(row != null ? row.gameObject : null, false);
        if (gain > 0)
        {
            GameUtil.SetActive(row != null ? row.gameObject : null, true);
            ShowDigits(WindowText.Number(gain));
        }
    }

    public static string PieceText(EquipItemData piece, int value)
    {
        EquipPrototype record = piece.prototype;
        return WindowText.GradeName(record.Grade, record.Name) + ClosingText + Separator + LevelCaption +
               WindowText.Number(piece.level) + ClosingText + Separator + ValueCaption + WindowText.Number(value) + Ending;
    }

    // The first digits show the text, the rest hide, and the row moves by
    // half a digit (its scale plus its gap) per hidden digit.
    public void ShowDigits(string text)
    {
        Transform row = DigitRow();
        if (row == null || string.IsNullOrEmpty(text))
        {
            GameUtil.SetActive(row != null ? row.gameObject : null, false);
            return;
        }
        row.localPosition = digitRowHome;
        for (int i = 0; i < digits.Length; i++)
        {
            if (digits[i] == null)
                continue;
            bool shown = i < text.Length;
            digits[i].gameObject.SetActive(shown);
            if (shown)
                AtlasHelper.SetSprite(digits[i], DigitPrefix + text[i]);
        }
        float shift = (digits.Length - text.Length) * 0.5f * (digits[0].transform.localScale.x + 1f);
        row.localPosition = digitRowHome + new Vector3(shift, 0f, 0f);
    }

    public void CloseWindow()
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseWindow();
    }
}
