using System.Text.RegularExpressions;

// Checks a typed text against an input rule before it is sent: its length
// (in characters, or weighted with the unified ideographs U+4E00 to U+9FA5
// counting two) against the rule's limits and the characters the rule's kind
// allows. A refusal shows its reason as a floating tip, so a window only has
// to stop on false.
public sealed class TextValidator
{
    public const int PlainKind = 1;
    public const int AccountKind = 2;
    public const int TooShortText = 30187;
    public const int TooLongText = 30181;
    public const int NameCharactersText = 30182;
    public const int AccountTooShortText = 30205;
    public const int AccountTooLongText = 30206;
    public const int AccountCharactersText = 30208;
    // An electronic mail address somewhere in the text.
    public const string MailPattern = @"[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+";

    private const char FirstIdeograph = '\u4E00';
    private const char LastIdeograph = '\u9FA5';

    private static TextValidator s_Instance;

    public static TextValidator Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new TextValidator();
            return s_Instance;
        }
    }

    public static void Release()
    {
        s_Instance = null;
    }

    // With the rule's own prefix; a missing rule refuses without a tip.
    public bool Validate(string text, int ruleId, int checkFlag)
    {
        InputRulePrototype rule = FindRule(ruleId);
        return rule != null && Check(text, rule, rule.PrefixTextId, checkFlag);
    }

    // With the prefix of that text id instead (0: none).
    public bool Validate(string text, int ruleId, int prefixTextId, int checkFlag)
    {
        InputRulePrototype rule = FindRule(ruleId);
        return rule != null && Check(text, rule, prefixTextId, checkFlag);
    }

    private static InputRulePrototype FindRule(int ruleId)
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(ruleId, out record) ? record as InputRulePrototype
                                                                                      : null;
    }

    private static bool Check(string text, InputRulePrototype rule, int prefixTextId, int checkFlag)
    {
        string prefix = prefixTextId != 0 ? TextManager.Instance.GetText(prefixTextId) : string.Empty;
        int min = rule.Minimum;
        int max = rule.Maximum;
        if (rule.Kind == PlainKind)
        {
            int length = Length(text);
            if (length < min)
                return Refuse(prefix + WindowText.FormatText(TooShortText, min, min));
            if (length > max)
                return Refuse(prefix + WindowText.FormatText(TooLongText, max, max));
            return IsNameText(text) || Refuse(WindowText.Text(NameCharactersText));
        }
        int weighted = WeightedLength(text);
        if (rule.Kind == AccountKind)
        {
            if (weighted < min)
                return Refuse(prefix + WindowText.FormatText(AccountTooShortText, min, min));
            if (weighted > max)
                return Refuse(prefix + WindowText.FormatText(AccountTooLongText, max, max));
            return IsAlphanumeric(text) || Refuse(prefix + WindowText.Text(AccountCharactersText));
        }
        // The limits in ideographs, then in other characters.
        if (weighted < min)
            return Refuse(WindowText.FormatText(TooShortText, min / 2, min));
        if (weighted > max)
            return Refuse(WindowText.FormatText(TooLongText, max / 2, max));
        return checkFlag != 1 || IsNameText(text) || Refuse(WindowText.Text(NameCharactersText));
    }

    private static bool Refuse(string tip)
    {
        UIManager.Instance.ShowTip(tip);
        return false;
    }

    // False for an empty or null text, even for a pattern that matches one.
    public bool IsMatch(string pattern, string text)
    {
        return !string.IsNullOrEmpty(text) && Regex.IsMatch(text, pattern);
    }

    public bool MatchesPattern(string text)
    {
        return IsMatch(MailPattern, text);
    }

    public static int WeightedLength(string text)
    {
        if (text == null)
            return 0;
        int length = 0;
        foreach (char c in text)
            length += IsIdeograph(c) ? 2 : 1;
        return length;
    }

    public static int Length(string text)
    {
        return text.Length;
    }

    private static bool IsIdeograph(char c)
    {
        return c >= FirstIdeograph && c <= LastIdeograph;
    }

    private static bool IsAsciiLetterOrDigit(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }

    public static bool IsAlphanumeric(string text)
    {
        foreach (char c in text)
        {
            if (!IsAsciiLetterOrDigit(c))
                return false;
        }
        return true;
    }

    public static bool IsNameText(string text)
    {
        foreach (char c in text)
        {
            if (!IsNameChar(c))
                return false;
        }
        return true;
    }

    public static bool IsNameChar(char c)
    {
        return IsIdeograph(c) || IsAsciiLetterOrDigit(c);
    }

    public static bool IsNotSpace(char c)
    {
        return c != ' ';
    }
}
