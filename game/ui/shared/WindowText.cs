using System;
using System.Globalization;

// How windows turn numbers and table texts into label texts. Numbers are
// written and read in the invariant culture whatever the device's language;
// a format from the downloadable text table that does not fit its arguments
// shows the bare text and is logged instead of stopping the window.
public static class WindowText
{
    public const string FormatFailedText = "A text does not fit its arguments: ";

    public static string Number(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    public static string Number(long value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    // At most seven significant digits, as a float's own text.
    public static string Number(float value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    // A label's text; null shows as empty, and no label is no fault.
    public static void SetText(UITextWidget label, string text)
    {
        if (label != null)
            label.text = text ?? string.Empty;
    }

    // The text of the table under the id (a placeholder when it has none).
    public static string Text(int id)
    {
        return TextManager.Instance.GetText(id);
    }

    public static string FormatText(int id, params object[] args)
    {
        return Format(Text(id), args);
    }

    // A null format gives the empty text; a format with more placeholders
    // than arguments, or a broken one, gives the format itself.
    public static string Format(string format, params object[] args)
    {
        if (format == null)
            return string.Empty;
        try
        {
            return string.Format(CultureInfo.InvariantCulture, format, args ?? new object[0]);
        }
        catch (FormatException)
        {
            LogUtil.LogWarning(FormatFailedText + format);
            return format;
        }
    }

    // The player's attribute as the store keeps it; empty while it has none.
    public static string Attribute(int id)
    {
        return PlayerAttributeStore.Instance.GetValue(id) ?? string.Empty;
    }

    // The grade's colour prefix, then the name.
    public static string GradeName(int grade, string name)
    {
        return GameUtil.GetGradeString(grade) + name;
    }

    // The parameter readers of windows: see BoxedNumber.
    public static bool TryInt(object value, out int result)
    {
        return BoxedNumber.TryInt(value, out result);
    }

    public static bool TryLong(object value, out long result)
    {
        return BoxedNumber.TryLong(value, out result);
    }

    public static int IntOr(object value, int fallback)
    {
        return BoxedNumber.IntOr(value, fallback);
    }
}
