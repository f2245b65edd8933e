using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

namespace NexilEditor.ProjectEdit
{
    // The JSON reader and writer of the modification files. Objects read as
    // Hashtable, arrays as ArrayList, numbers as double. It is lenient where
    // the documents plug-ins ship are (commas are optional, text after the
    // first value is ignored) and reports a syntax error through the result
    // and the last error position, never by throwing; a number the parser
    // rejects throws the parser's FormatException.
    //
    // Its own codec, not the game's: the game's keeps document order, reads
    // integers as long, decodes \u escapes and is stateless, and it lives in
    // the game's assembly, which this one cannot see.
    //
    // Numbers are read and written in the invariant culture, so a comma
    // locale neither writes "0,5" nor reads "1.2.3" as 123. The last-decode
    // fields are process-wide: one thread only.
    public static class JsonCodec
    {
        // Deeper documents fail as a syntax error: the reader and the writer
        // recurse once per level. Modification files nest two levels.
        public const int MaxDepth = 256;

        // Put around the four digits of a \u escape, which are kept as a
        // character reference rather than decoded.
        private const string kUnicodePrefix = "&#x";
        private const string kUnicodeSuffix = ";";
        private const string kMemberSeparator = ", ";

        private const string kNumberCharacters = "0123456789+-.eE";

        private static int s_LastErrorIndex = -1;
        private static string s_LastDecode = string.Empty;

        public static object Decode(string json)
        {
            s_LastDecode = json;
            if (json == null)
                return null;
            char[] text = json.ToCharArray();
            int index = 0;
            bool success = true;
            object value = ReadValue(text, ref index, ref success, 0);
            s_LastErrorIndex = success ? -1 : index;
            return value;
        }

        public static string Encode(object value)
        {
            StringBuilder builder = new StringBuilder(2000);
            return WriteValue(value, builder, 0) ? builder.ToString() : null;
        }

        public static bool LastDecodeSucceeded()
        {
            return s_LastErrorIndex == -1;
        }

        public static int GetLastErrorIndex()
        {
            return s_LastErrorIndex;
        }

        // The text around the error: five characters before it, fifteen after.
        // Empty without an error, and when the last decode had no text.
        public static string GetLastErrorSnippet()
        {
            if (s_LastErrorIndex == -1 || s_LastDecode == null)
                return string.Empty;
            int first = Math.Max(0, s_LastErrorIndex - 5);
            int last = Math.Min(s_LastErrorIndex + 15, s_LastDecode.Length - 1);
            return last < first ? string.Empty : s_LastDecode.Substring(first, last - first + 1);
        }

        // Reading.

        private static bool IsWhitespace(char c)
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r';
        }

        private static void SkipWhitespace(char[] text, ref int index)
        {
            while (index < text.Length && IsWhitespace(text[index]))
                index++;
        }

        private static JsonToken PeekToken(char[] text, int index)
        {
            return ReadToken(text, ref index);
        }

        private static bool Matches(char[] text, int index, string word)
        {
            if (text.Length - index < word.Length)
                return false;
            for (int i = 0; i < word.Length; i++)
            {
                if (text[index + i] != word[i])
                    return false;
            }
            return true;
        }

        private static JsonToken ReadToken(char[] text, ref int index)
        {
            SkipWhitespace(text, ref index);
            if (index == text.Length)
                return JsonToken.None;
            char c = text[index];
            index++;
            switch (c)
            {
            case '{': return JsonToken.ObjectOpen;
            case '}': return JsonToken.ObjectClose;
            case '[': return JsonToken.ArrayOpen;
            case ']': return JsonToken.ArrayClose;
            case ':': return JsonToken.Colon;
            case ',': return JsonToken.Comma;
            case '"': return JsonToken.String;
            }
            if (c == '-' || (c >= '0' && c <= '9'))
                return JsonToken.Number;
            index--;
            if (Matches(text, index, "false"))
            {
                index += 5;
                return JsonToken.False;
            }
            if (Matches(text, index, "true"))
            {
                index += 4;
                return JsonToken.True;
            }
            if (Matches(text, index, "null"))
            {
                index += 4;
                return JsonToken.Null;
            }
            return JsonToken.None;
        }

        private static object ReadValue(char[] text, ref int index, ref bool success, int depth)
        {
            object value;
            switch (PeekToken(text, index))
            {
            case JsonToken.String:
                value = ReadString(text, ref index);
                break;
            case JsonToken.Number:
                return ReadNumber(text, ref index);
            case JsonToken.ObjectOpen:
                value = depth < MaxDepth ? ReadObject(text, ref index, depth + 1) : null;
                break;
            case JsonToken.ArrayOpen:
                value = depth < MaxDepth ? ReadArray(text, ref index, depth + 1) : null;
                break;
            case JsonToken.True:
                ReadToken(text, ref index);
                return true;
            case JsonToken.False:
                ReadToken(text, ref index);
                return false;
            case JsonToken.Null:
                ReadToken(text, ref index);
                return null;
            default:
                success = false;
                return null;
            }
            if (value == null)
                success = false;
            return value;
        }

        private static Hashtable ReadObject(char[] text, ref int index, int depth)
        {
            Hashtable table = new Hashtable();
            ReadToken(text, ref index);
            while (true)
            {
                switch (PeekToken(text, index))
                {
                case JsonToken.None:
                    return null;
                case JsonToken.Comma:
                    ReadToken(text, ref index);
                    continue;
                case JsonToken.ObjectClose:
                    ReadToken(text, ref index);
                    return table;
                }
                string name = ReadString(text, ref index);
                if (name == null)
                    return null;
                if (ReadToken(text, ref index) != JsonToken.Colon)
                    return null;
                bool success = true;
                object value = ReadValue(text, ref index, ref success, depth);
                if (!success)
                    return null;
                table[name] = value;
            }
        }

        private static ArrayList ReadArray(char[] text, ref int index, int depth)
        {
            ArrayList array = new ArrayList();
            ReadToken(text, ref index);
            while (true)
            {
                switch (PeekToken(text, index))
                {
                case JsonToken.None:
                    return null;
                case JsonToken.Comma:
                    ReadToken(text, ref index);
                    continue;
                case JsonToken.ArrayClose:
                    ReadToken(text, ref index);
                    return array;
                }
                bool success = true;
                object value = ReadValue(text, ref index, ref success, depth);
                if (!success)
                    return null;
                array.Add(value);
            }
        }

        private static string ReadString(char[] text, ref int index)
        {
            SkipWhitespace(text, ref index);
            index++; // the opening quote, unchecked
            StringBuilder builder = new StringBuilder();
            while (true)
            {
                if (index >= text.Length)
                    return null;
                // Plain characters up to the next quote or backslash go in at once.
                int run = index;
                while (run < text.Length && text[run] != '"' && text[run] != '\\')
                    run++;
                if (run > index)
                {
                    builder.Append(text, index, run - index);
                    index = run;
                    continue;
                }
                char c = text[index++];
                if (c == '"')
                    return builder.ToString();
                if (index == text.Length)
                    return null;
                c = text[index++];
                switch (c)
                {
                case '"': builder.Append('"'); break;
                case '\\': builder.Append('\\'); break;
                case '/': builder.Append('/'); break;
                case 'b': builder.Append('\b'); break;
                case 'f': builder.Append('\f'); break;
                case 'n': builder.Append('\n'); break;
                case 'r': builder.Append('\r'); break;
                case 't': builder.Append('\t'); break;
                case 'u':
                    if (text.Length - index < 4)
                        return null;
                    builder.Append(kUnicodePrefix).Append(text, index, 4).Append(kUnicodeSuffix);
                    index += 4;
                    break;
                default:
                    break; // an unknown escape is dropped whole
                }
            }
        }

        private static int FindNumberEnd(char[] text, int index)
        {
            for (int i = index; i < text.Length; i++)
            {
                if (kNumberCharacters.IndexOf(text[i]) < 0)
                    return i - 1;
            }
            return text.Length - 1;
        }

        private static double ReadNumber(char[] text, ref int index)
        {
            SkipWhitespace(text, ref index);
            int last = FindNumberEnd(text, index);
            string number = new string(text, index, last - index + 1);
            index = last + 1;
            return double.Parse(number, CultureInfo.InvariantCulture);
        }

        // Writing.

        private static bool WriteValue(object value, StringBuilder builder, int depth)
        {
            if (value == null)
            {
                builder.Append("null");
                return true;
            }
            if (depth >= MaxDepth)
                return false;
            Array array = value as Array;
            if (array != null)
                return WriteArray(new ArrayList(array), builder, depth + 1);
            string text = value as string;
            if (text != null)
            {
                WriteString(text, builder);
                return true;
            }
            if (value is char)
            {
                WriteString(new string((char)value, 1), builder);
                return true;
            }
            Hashtable table = value as Hashtable;
            if (table != null)
                return WriteObject(table, builder, depth + 1);
            IDictionary<string, string> strings = value as IDictionary<string, string>;
            if (strings != null)
            {
                WriteStringMap(strings, builder);
                return true;
            }
            ArrayList list = value as ArrayList;
            if (list != null)
                return WriteArray(list, builder, depth + 1);
            if (value is bool)
            {
                builder.Append((bool)value ? "true" : "false");
                return true;
            }
            if (value.GetType().IsPrimitive && !(value is IntPtr) && !(value is UIntPtr))
            {
                WriteNumber(Convert.ToDouble(value, CultureInfo.InvariantCulture), builder);
                return true;
            }
            return false;
        }

        private static bool WriteObject(Hashtable table, StringBuilder builder, int depth)
        {
            builder.Append('{');
            bool first = true;
            foreach (DictionaryEntry entry in table)
            {
                if (!first)
                    builder.Append(kMemberSeparator);
                first = false;
                WriteString(entry.Key.ToString(), builder);
                builder.Append(':');
                if (!WriteValue(entry.Value, builder, depth))
                    return false;
            }
            builder.Append('}');
            return true;
        }

        private static void WriteStringMap(IDictionary<string, string> map, StringBuilder builder)
        {
            builder.Append('{');
            bool first = true;
            foreach (KeyValuePair<string, string> entry in map)
            {
                if (!first)
                    builder.Append(kMemberSeparator);
                first = false;
                WriteString(entry.Key, builder);
                builder.Append(':');
                WriteString(entry.Value, builder);
            }
            builder.Append('}');
        }

        private static bool WriteArray(ArrayList list, StringBuilder builder, int depth)
        {
            builder.Append('[');
            for (int i = 0; i < list.Count; i++)
            {
                if (i > 0)
                    builder.Append(kMemberSeparator);
                if (!WriteValue(list[i], builder, depth))
                    return false;
            }
            builder.Append(']');
            return true;
        }

        private static void WriteString(string text, StringBuilder builder)
        {
            builder.Append('"');
            if (text != null)
            {
                foreach (char c in text)
                {
                    switch (c)
                    {
                    case '"': builder.Append("\\\""); break;
                    case '\\': builder.Append("\\\\"); break;
                    case '\b': builder.Append("\\b"); break;
                    case '\f': builder.Append("\\f"); break;
                    case '\n': builder.Append("\\n"); break;
                    case '\r': builder.Append("\\r"); break;
                    case '\t': builder.Append("\\t"); break;
                    default:
                        if (c >= 32 && c <= 126)
                            builder.Append(c);
                        else
                            builder.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                        break;
                    }
                }
            }
            builder.Append('"');
        }

        // JSON has no text for NaN and the infinities: they are written as null.
        private static void WriteNumber(double number, StringBuilder builder)
        {
            if (double.IsNaN(number) || double.IsInfinity(number))
                builder.Append("null");
            else
                builder.Append(number.ToString(CultureInfo.InvariantCulture));
        }

        // A table or a list; anything else fails.
        public static bool WriteObjectOrArray(object value, StringBuilder builder)
        {
            Hashtable table = value as Hashtable;
            if (table != null)
                return WriteObject(table, builder, 1);
            ArrayList list = value as ArrayList;
            if (list != null)
                return WriteArray(list, builder, 1);
            return false;
        }
    }
}
