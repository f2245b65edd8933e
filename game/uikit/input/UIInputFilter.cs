using NexilEngine;

// Filters every character typed into the text input on its object by its
// mode: digits only, a decimal number, letters and digits, a lower-case id,
// or a person's name (capitals starting the words). The filter is installed
// at wake-up, replacing any earlier one.
public class UIInputFilter : MonoBehaviour
{
    private const string kDecimalPoint = ".";
    private const string kApostrophe = "'";

    public UIInputFilterMode mode = UIInputFilterMode.Off;

    protected void Awake()
    {
        UITextInput input = GetComponent<UITextInput>();
        if (input != null)
            input.charFilter = FilterChar;
    }

    private static bool IsDigit(char ch)
    {
        return ch >= '0' && ch <= '9';
    }

    private static bool IsLower(char ch)
    {
        return ch >= 'a' && ch <= 'z';
    }

    private static bool IsUpper(char ch)
    {
        return ch >= 'A' && ch <= 'Z';
    }

    // The character to put into the text (its case possibly changed), or 0
    // to refuse it. Off or disabled, everything passes.
    public char FilterChar(string text, char ch)
    {
        if (mode == UIInputFilterMode.Off || !enabled)
            return ch;
        if (text == null)
            text = string.Empty;
        switch (mode)
        {
            case UIInputFilterMode.WholeNumber:
                if (IsDigit(ch) || (ch == '-' && text.Length == 0))
                    return ch;
                return (char)0;
            case UIInputFilterMode.DecimalNumber:
                if (IsDigit(ch) || (ch == '-' && text.Length == 0))
                    return ch;
                if (ch == '.' && !text.Contains(kDecimalPoint))
                    return ch;
                return (char)0;
            case UIInputFilterMode.LettersAndDigits:
                return IsUpper(ch) || IsLower(ch) || IsDigit(ch) ? ch : (char)0;
            case UIInputFilterMode.LowercaseId:
                if (IsUpper(ch))
                    return (char)(ch + 32);
                return IsLower(ch) || IsDigit(ch) ? ch : (char)0;
            case UIInputFilterMode.PersonName:
                return FilterNameChar(text, ch);
            default:
                return (char)0;
        }
    }

    // A word starts upper-case after a space or an apostrophe and goes on
    // lower-case; one apostrophe in all and no two separators in a row.
    private static char FilterNameChar(string text, char ch)
    {
        char last = text.Length > 0 ? text[text.Length - 1] : ' ';
        bool afterSeparator = last == ' ' || last == '\'';
        if (IsLower(ch))
            return last == ' ' ? (char)(ch - 32) : ch;
        if (IsUpper(ch))
            return afterSeparator ? ch : (char)(ch + 32);
        if (ch == '\'')
            return !afterSeparator && !text.Contains(kApostrophe) ? ch : (char)0;
        if (ch == ' ')
            return !afterSeparator ? ch : (char)0;
        return (char)0;
    }
}
