// One thing a person would see wrong: the check that found it, the window
// it is in, where in it (a widget's path, or the window itself) and what
// is wrong, in words.
public sealed class EyeFault
{
    public readonly string Check;
    public readonly string Window;
    public readonly string Where;
    public readonly string Text;

    public EyeFault(string check, string window, string where, string text)
    {
        Check = check;
        Window = window;
        Where = where;
        Text = text;
    }

    // "check<TAB>window<TAB>where<TAB>text", tabs and line breaks of the
    // parts turned to spaces.
    public string Line
    {
        get { return Clean(Check) + "\t" + Clean(Window) + "\t" + Clean(Where) + "\t" + Clean(Text); }
    }

    public override string ToString()
    {
        return Check + ": " + Window + (Where.Length > 0 ? " " + Where : string.Empty) + ": " + Text;
    }

    private static string Clean(string part)
    {
        return (part ?? string.Empty).Replace('\t', ' ').Replace('\n', ' ').Replace('\r', ' ');
    }
}
