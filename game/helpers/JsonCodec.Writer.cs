using System;
using System.Collections;
using System.Globalization;
using System.Text;

public static partial class JsonCodec
{
    // Writes values as compact JSON into its text builder. Strings are
    // written in ASCII: every code unit outside 0x20-0x7E is a \u escape
    // (lowercase hexadecimal), surrogate halves each on their own; the
    // solidus stays plain. Numbers: integers in decimal; float, double and
    // decimal as the shortest text that reads back as the same float or
    // double. A float with no fraction is written without a decimal point,
    // so it reads back as a long. NaN and the infinities, which JSON has no
    // form for, are written as null.
    public sealed class Writer
    {
        private const string kHexDigits = "0123456789abcdef";

        private readonly StringBuilder m_Builder = new StringBuilder();
        // The digits of one integer, last first.
        private readonly char[] m_Digits = new char[20];
        private int m_Depth;

        public override string ToString()
        {
            return m_Builder.ToString();
        }

        public void SerializeValue(object value)
        {
            if (value == null)
            {
                m_Builder.Append("null");
                return;
            }
            string text = value as string;
            if (text != null)
            {
                SerializeString(text);
                return;
            }
            if (value is bool)
            {
                m_Builder.Append((bool)value ? "true" : "false");
                return;
            }
            // Lists first: a class that is both is written as a list.
            IList list = value as IList;
            if (list != null)
            {
                SerializeArray(list);
                return;
            }
            IDictionary dictionary = value as IDictionary;
            if (dictionary != null)
            {
                SerializeObject(dictionary);
                return;
            }
            if (value is char)
            {
                SerializeString(new string((char)value, 1));
                return;
            }
            SerializeOther(value);
        }

        // Members in the dictionary's own order; keys by their invariant text form.
        public void SerializeObject(IDictionary dictionary)
        {
            EnterLevel();
            m_Builder.Append('{');
            bool first = true;
            foreach (DictionaryEntry entry in dictionary)
            {
                if (!first)
                    m_Builder.Append(',');
                first = false;
                SerializeString(TextOf(entry.Key));
                m_Builder.Append(':');
                SerializeValue(entry.Value);
            }
            m_Builder.Append('}');
            m_Depth--;
        }

        public void SerializeArray(IList list)
        {
            EnterLevel();
            m_Builder.Append('[');
            for (int i = 0; i < list.Count; i++)
            {
                if (i > 0)
                    m_Builder.Append(',');
                SerializeValue(list[i]);
            }
            m_Builder.Append(']');
            m_Depth--;
        }

        public void SerializeString(string text)
        {
            StringBuilder builder = m_Builder;
            builder.Append('"');
            int runStart = 0;
            for (int i = 0; i < text.Length; i++)
            {
                char c = text[i];
                if (c >= ' ' && c <= '~' && c != '"' && c != '\\')
                    continue;
                if (i > runStart)
                    builder.Append(text, runStart, i - runStart);
                runStart = i + 1;
                switch (c)
                {
                    case '"':
                        builder.Append("\\\"");
                        break;
                    case '\\':
                        builder.Append("\\\\");
                        break;
                    case '\b':
                        builder.Append("\\b");
                        break;
                    case '\t':
                        builder.Append("\\t");
                        break;
                    case '\n':
                        builder.Append("\\n");
                        break;
                    case '\f':
                        builder.Append("\\f");
                        break;
                    case '\r':
                        builder.Append("\\r");
                        break;
                    default:
                        builder.Append("\\u");
                        builder.Append(kHexDigits[(c >> 12) & 0xF]);
                        builder.Append(kHexDigits[(c >> 8) & 0xF]);
                        builder.Append(kHexDigits[(c >> 4) & 0xF]);
                        builder.Append(kHexDigits[c & 0xF]);
                        break;
                }
            }
            if (text.Length > runStart)
                builder.Append(text, runStart, text.Length - runStart);
            builder.Append('"');
        }

        public void SerializeOther(object value)
        {
            if (value is int)
                AppendInteger((int)value);
            else if (value is long)
                AppendInteger((long)value);
            else if (value is float)
                AppendFloat((float)value);
            else if (value is double)
                AppendDouble((double)value);
            else if (value is short)
                AppendInteger((short)value);
            else if (value is sbyte)
                AppendInteger((sbyte)value);
            else if (value is byte)
                AppendInteger((byte)value);
            else if (value is ushort)
                AppendInteger((ushort)value);
            else if (value is uint)
                AppendInteger((uint)value);
            else if (value is ulong)
                m_Builder.Append(((ulong)value).ToString(CultureInfo.InvariantCulture));
            else if (value is decimal)
                AppendDouble((double)(decimal)value);
            else
                SerializeString(TextOf(value));
        }

        private void EnterLevel()
        {
            if (++m_Depth > MaxDepth)
                throw new ArgumentException("The value nests lists and dictionaries deeper than " + MaxDepth +
                                            " levels; does one contain itself?");
        }

        private void AppendInteger(long value)
        {
            if (value == long.MinValue)
            {
                m_Builder.Append("-9223372036854775808");
                return;
            }
            if (value < 0)
            {
                m_Builder.Append('-');
                value = -value;
            }
            if (value < 10)
            {
                m_Builder.Append((char)('0' + value));
                return;
            }
            // No text is made per number.
            char[] digits = m_Digits;
            int count = 0;
            while (value > 0)
            {
                digits[count++] = (char)('0' + value % 10);
                value /= 10;
            }
            while (count > 0)
                m_Builder.Append(digits[--count]);
        }

        private void AppendFloat(float value)
        {
            if (float.IsNaN(value) || float.IsInfinity(value))
            {
                m_Builder.Append("null");
                return;
            }
            string text = value.ToString("R", CultureInfo.InvariantCulture);
            float back;
            if (!float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out back) || back != value)
                text = value.ToString("G9", CultureInfo.InvariantCulture);
            m_Builder.Append(text);
        }

        private void AppendDouble(double value)
        {
            if (double.IsNaN(value) || double.IsInfinity(value))
            {
                m_Builder.Append("null");
                return;
            }
            string text = value.ToString("R", CultureInfo.InvariantCulture);
            double back;
            if (!double.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out back) || back != value)
                text = value.ToString("G17", CultureInfo.InvariantCulture);
            m_Builder.Append(text);
        }

        private static string TextOf(object value)
        {
            string text = value as string;
            if (text != null)
                return text;
            return Convert.ToString(value, CultureInfo.InvariantCulture) ?? string.Empty;
        }
    }
}
