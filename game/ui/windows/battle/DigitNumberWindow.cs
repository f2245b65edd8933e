using System;
using System.Globalization;
using NexilEngine;

// The digit number window (type 183): one whole number as a row of digit
// sprites, one a decimal digit, centred on the row's home. The battle opens
// it beside the others with the total a combo struck; the prefab closes it.
public class DigitNumberWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window183;
    public const string DigitSpritePrefix = "digit_";
    public const float DigitPitch = 24.3f;
    public const float RowShift = 12f;
    public const string UnreadableNumberText = "The digit window's number does not read as a whole number: ";

    public UISpriteWidget[] digits = new UISpriteWidget[0];
    public int number;
    public Vector3 rowHome;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The first element's text; an unreadable one keeps the number shown.
    public override void SetShown(object data)
    {
        object[] values = data as object[];
        if (values != null && values.Length > 0)
        {
            string text = Convert.ToString(values[0], CultureInfo.InvariantCulture);
            int read;
            if (int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out read))
                number = read;
            else
                LogUtil.LogWarning(UnreadableNumberText + text);
        }
        base.SetShown(data);
    }

    public override void Show()
    {
        Transform row = RowOf();
        if (row != null)
            rowHome = row.localPosition;
        base.Show();
    }

    // The window keeps its prefab's layout: no pop.
    public override void AdaptScreen()
    {
        ShowDigits(number.ToString(CultureInfo.InvariantCulture).ToCharArray());
    }

    private Transform RowOf()
    {
        return digits.Length > 0 && digits[0] != null ? digits[0].transform.parent : null;
    }

    // Each character takes one sprite from the left; the row is moved so
    // that the digits shown stand centred (a longer number than there are
    // sprites shows its first digits).
    public void ShowDigits(char[] characters)
    {
        Transform row = RowOf();
        if (row != null)
            row.localPosition = rowHome;
        int count = characters != null ? characters.Length : 0;
        for (int i = 0; i < digits.Length; i++)
        {
            if (digits[i] == null)
                continue;
            digits[i].gameObject.SetActive(false);
            if (i >= count)
                continue;
            digits[i].gameObject.SetActive(true);
            digits[i].spriteName = DigitSpritePrefix + characters[i];
        }
        if (digits.Length == 0 || row == null)
            return;
        float offset = (digits.Length - count) * DigitPitch * 0.5f - RowShift;
        row.localPosition = new Vector3(rowHome.x + offset, rowHome.y, rowHome.z);
    }

    // Sent by the prefab (a tap on the number).
    public void Close(object ignored)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
