using System.Text;

namespace GameTests.UIKit
{
    // Labels measured as a monospace font whose every character is one line
    // size wide: a width of w line sizes holds w characters, and a height of
    // h line sizes holds h lines. Words break anywhere.
    public class MonospaceFitting : IUILabelFitting
    {
        public bool hasFont = true;

        public bool HasFont(UITextWidget label)
        {
            return hasFont;
        }

        public string TailThatFits(UITextWidget label, string text, float width)
        {
            int fits = (int)width;
            return text.Length <= fits ? text : text.Substring(text.Length - fits);
        }

        public string WrapToLines(UITextWidget label, string text, float width, float height)
        {
            int perLine = (int)width;
            int lines = height > 0f ? (int)height : int.MaxValue;
            StringBuilder sb = new StringBuilder();
            int used = 1;
            int column = 0;
            foreach (char ch in text)
            {
                if (ch == '\n' || column == perLine)
                {
                    if (++used > lines)
                        break;
                    sb.Append('\n');
                    column = 0;
                    if (ch == '\n')
                        continue;
                }
                sb.Append(ch);
                ++column;
            }
            return sb.ToString();
        }
    }
}
