using System.Text;

namespace ApiScenarios
{
    // What the scenario scripts did, in order, one line per event; read and
    // cleared by the native tests.
    public static class Journal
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
}
