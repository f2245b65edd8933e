using System.Text;

// What the test scripts did, in order, one line per event; read and cleared
// by the native tests. Compiled into every scenario assembly that asks for the
// test support (internal, so that assemblies never see each other's), in the
// global namespace, where the scripts of any namespace find it.
internal static class Journal
{
    static readonly StringBuilder s_Lines = new StringBuilder();

    public static void Write(string line)
    {
        s_Lines.Append(line).Append('\n');
    }

    public static string Take()
    {
        string lines = s_Lines.ToString();
        s_Lines.Length = 0;
        return lines;
    }

    public static void Reset()
    {
        s_Lines.Length = 0;
    }
}
