using System.Text;

namespace EndToEnd
{
    // The script's callbacks in order, one line each; read and cleared by the native test.
    public static class RoadJournal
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
    }
}
