using System;

// The text input rules that typed texts are checked against before they are
// sent. Null until the validator is built: no rule refuses a text and every
// optional text counts as matching.
public static class TextValidatorHooks
{
    // (text, rule id, prefix text id, check flag) → whether the text passes;
    // on a refusal the validator shows its own tip. A prefix id of -1 takes
    // the rule's own prefix.
    public static Func<string, int, int, int, bool> Validate;

    // Whether the text matches the build's fixed pattern.
    public static Func<string, bool> MatchesPattern;

    public const int RulePrefix = -1;

    public static bool Check(string text, int rule, int flag)
    {
        return Validate == null || Validate(text, rule, RulePrefix, flag);
    }

    public static bool CheckWithPrefix(string text, int rule, int prefixText, int flag)
    {
        return Validate == null || Validate(text, rule, prefixText, flag);
    }

    public static bool Matches(string text)
    {
        return MatchesPattern == null || MatchesPattern(text);
    }
}
