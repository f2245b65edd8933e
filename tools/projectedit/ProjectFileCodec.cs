using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // Reads a project file's old-style property-list text into ObjectMap and
    // ObjectList containers and writes them back in the file's own layout:
    // one section per kind, build files and file references on one line, a
    // comment naming the object after every identifier.
    //
    // Strings keep their escapes as written (nothing is decoded), so text read
    // and written again is the same text. A text that ends inside a value
    // throws ArgumentOutOfRangeException; one nested deeper than MaxDepth, a
    // key that is no string and a character that starts no value throw
    // FormatException: the reader refuses rather than guessing. One instance
    // serves one operation at a time.
    public class ProjectFileCodec
    {
        public const string Header = "// !$*UTF8*$!\n";
        public const int MaxDepth = 256;

        private const char kEndOfFile = (char)26;
        private const string kLineBreak = "\n";
        private const string kSpace = " ";
        private const string kBeginSection = "\n/* Begin {0} section */\n";
        private const string kEndSection = "/* End {0} section */\n";
        private const string kIdComment = " /* {0} */";
        private const string kIdCommentWithPhase = " /* {0} in {1} */";
        private const string kKeyValueSeparator = " = ";

        private char[] m_Text;
        private IdResolver m_Resolver;
        private string m_Section;
        private int m_Position;

        // Reading.

        public ObjectMap Decode(string text)
        {
            if (text == null || !text.StartsWith(Header, StringComparison.Ordinal))
            {
                Debug.Log("Not a project file: the text does not begin with " + Header.Trim());
                return null;
            }
            m_Text = text.Substring(Header.Length - 1).ToCharArray();
            m_Position = 0;
            return (ObjectMap)ReadValue(0);
        }

        private char StepForward(int count)
        {
            m_Position = Math.Min(m_Text.Length, m_Position + count);
            if (m_Position >= m_Text.Length)
                throw new ArgumentOutOfRangeException("text", "The project file ends inside a value");
            return m_Text[m_Position];
        }

        private char StepBack(int count)
        {
            m_Position = Math.Max(0, m_Position - count);
            return m_Text[m_Position];
        }

        private bool SkipWhitespace()
        {
            bool skipped = false;
            while (char.IsWhiteSpace(StepForward(1)))
                skipped = true;
            StepBack(1);
            if (SkipComment())
            {
                SkipWhitespace();
                skipped = true;
            }
            return skipped;
        }

        // Whether the two characters after the position are first and second;
        // Peek without the string.
        private bool NextTwoAre(char first, char second)
        {
            int start = m_Position + 1;
            return start + 1 < m_Text.Length && m_Text[start] == first && m_Text[start + 1] == second;
        }

        private bool SkipComment()
        {
            if (NextTwoAre('/', '*'))
            {
                StepForward(2);
                while (!NextTwoAre('*', '/'))
                    StepForward(1);
                StepForward(2);
                return true;
            }
            if (NextTwoAre('/', '/'))
            {
                char c;
                do
                    c = StepForward(1);
                while (c != '\n' && c != '\r');
                return true;
            }
            return false;
        }

        private char NextToken()
        {
            SkipWhitespace();
            return StepForward(1);
        }

        private static bool IsDelimiter(char c)
        {
            switch (c)
            {
            case ',':
            case ';':
            case '=':
            case '(':
            case ')':
            case '{':
            case '}':
            case '"':
                return true;
            }
            return char.IsWhiteSpace(c);
        }

        private object ReadValue(int depth)
        {
            char token = NextToken();
            switch (token)
            {
            case kEndOfFile:
                Debug.Log("The project file ends (character 26) at " + m_Position);
                return null;
            case '"':
                return ReadString();
            case '(':
                return ReadArray(depth + 1);
            case '{':
                return ReadDictionary(depth + 1);
            }
            StepBack(1);
            return ReadEntity();
        }

        // The value of a key or a list item; a character that neither a value
        // nor the container can take would be read again forever.
        private object ReadItem(int depth)
        {
            int start = m_Position;
            StepBack(1);
            object value = ReadValue(depth);
            if (m_Position < start)
                throw new FormatException("Unexpected '" + m_Text[start] + "' in the project file at " + start);
            return value;
        }

        private static void CheckDepth(int depth)
        {
            if (depth > MaxDepth)
                throw new FormatException("The project file nests deeper than " + MaxDepth + " levels");
        }

        private ObjectMap ReadDictionary(int depth)
        {
            CheckDepth(depth);
            SkipWhitespace();
            ObjectMap map = new ObjectMap();
            string key = string.Empty;
            while (true)
            {
                char token = NextToken();
                switch (token)
                {
                case ';':
                    key = string.Empty;
                    break;
                case '=':
                    object value = ReadValue(depth);
                    if (key == null)
                        throw new FormatException("A key of the project file is no string, at " + m_Position);
                    if (!map.ContainsKey(key))
                        map.Add(key, value);
                    break;
                case '}':
                    return map;
                case kEndOfFile:
                    Debug.Log("The project file ends (character 26) inside a map at " + m_Position);
                    return map;
                default:
                    key = ReadItem(depth) as string;
                    break;
                }
            }
        }

        private ObjectList ReadArray(int depth)
        {
            CheckDepth(depth);
            ObjectList list = new ObjectList();
            while (true)
            {
                char token = NextToken();
                switch (token)
                {
                case ')':
                    return list;
                case ',':
                    break;
                case kEndOfFile:
                    Debug.Log("The project file ends (character 26) inside the list " + list);
                    return list;
                default:
                    list.Add(ReadItem(depth));
                    break;
                }
            }
        }

        // The opening quote is consumed; escapes are kept as written.
        private string ReadString()
        {
            StringBuilder builder = new StringBuilder();
            while (true)
            {
                char c = StepForward(1);
                if (c == '"')
                    return builder.ToString();
                builder.Append(c);
                if (c == '\\')
                    builder.Append(StepForward(1));
            }
        }

        // A bare word; digits only become an integer, except 24 of them (an
        // identifier may be all digits).
        private object ReadEntity()
        {
            StringBuilder builder = new StringBuilder();
            while (true)
            {
                if (m_Position + 1 >= m_Text.Length)
                    throw new ArgumentOutOfRangeException("text", "The project file ends inside a word");
                char next = m_Text[m_Position + 1];
                if (IsDelimiter(next))
                    break;
                builder.Append(StepForward(1));
            }
            string word = builder.ToString();
            if (word.Length == 24 || word.Length == 0)
                return word;
            foreach (char c in word)
            {
                if (c < '0' || c > '9')
                    return word;
            }
            return int.Parse(word, NumberStyles.None, CultureInfo.InvariantCulture);
        }

        // Writing.

        // Null when a value cannot be written.
        public string Encode(ObjectMap root, bool readable)
        {
            m_Resolver = new IdResolver(root);
            m_Section = null;
            StringBuilder builder = new StringBuilder(Header, 20000);
            bool written = WriteValue(builder, root, readable, 0);
            m_Resolver = null;
            builder.Append(kLineBreak);
            return written ? builder.ToString() : null;
        }

        private bool WriteValue(StringBuilder builder, object value, bool readable, int indent)
        {
            if (value == null)
            {
                builder.Append("null");
                return true;
            }
            ProjectObject item = value as ProjectObject;
            if (item != null)
                return WriteDictionary(builder, item.GetData(), readable, indent);
            Dictionary<string, object> map = value as Dictionary<string, object>;
            if (map != null)
                return WriteDictionary(builder, map, readable, indent);
            Array array = value as Array;
            if (array != null)
            {
                ObjectList copy = new ObjectList();
                copy.AddRange(array);
                return WriteArray(builder, copy, readable, indent);
            }
            ArrayList list = value as ArrayList;
            if (list != null)
                return WriteArray(builder, list, readable, indent);
            string text = value as string;
            if (text != null)
            {
                WriteString(builder, text);
                return true;
            }
            if (value is char)
            {
                WriteString(builder, new string((char)value, 1));
                return true;
            }
            if (value is bool)
            {
                builder.Append((bool)value ? "1" : "0");
                return true;
            }
            if (value.GetType().IsPrimitive)
            {
                builder.Append(Convert.ToString(value, CultureInfo.InvariantCulture));
                return true;
            }
            Debug.LogWarning("A project file cannot hold a value of type " + value.GetType());
            return false;
        }

        private static void Indent(StringBuilder builder, int count)
        {
            builder.Append('\t', count);
        }

        private bool WriteDictionary(StringBuilder builder, Dictionary<string, object> map, bool readable, int indent)
        {
            builder.Append('{');
            if (readable)
                builder.Append(kLineBreak);
            foreach (KeyValuePair<string, object> entry in map)
            {
                if (readable && indent == 1)
                    OpenSection(builder, KindName(entry.Value));
                if (readable)
                    Indent(builder, indent + 1);
                WriteString(builder, entry.Key);
                builder.Append(kKeyValueSeparator);
                bool valueReadable = readable && !(entry.Value is BuildFile) && !(entry.Value is FileReference);
                if (!WriteValue(builder, entry.Value, valueReadable, indent + 1))
                    return false;
                builder.Append(';').Append(readable ? kLineBreak : kSpace);
            }
            if (readable && indent == 1)
                CloseSection(builder);
            if (readable)
                Indent(builder, indent);
            builder.Append('}');
            return true;
        }

        private bool WriteArray(StringBuilder builder, ArrayList list, bool readable, int indent)
        {
            builder.Append('(');
            if (readable)
                builder.Append(kLineBreak);
            foreach (object item in list)
            {
                if (readable)
                    Indent(builder, indent + 1);
                if (!WriteValue(builder, item, readable, indent + 1))
                    return false;
                builder.Append(',').Append(readable ? kLineBreak : kSpace);
            }
            if (readable)
                Indent(builder, indent);
            builder.Append(')');
            return true;
        }

        // The kind of a value of the objects map: its kind name, read from a
        // plain map too, else the name of its class.
        private static string KindName(object value)
        {
            ProjectObject item = value as ProjectObject;
            Dictionary<string, object> map = item != null ? item.GetData() : value as Dictionary<string, object>;
            object tag;
            if (map != null && map.TryGetValue(ProjectObject.TypeKey, out tag) && tag is string)
                return (string)tag;
            return value == null ? "null" : value.GetType().Name;
        }

        private void OpenSection(StringBuilder builder, string kind)
        {
            if (m_Section == kind)
                return;
            CloseSection(builder);
            builder.AppendFormat(CultureInfo.InvariantCulture, kBeginSection, kind);
            m_Section = kind;
        }

        private void CloseSection(StringBuilder builder)
        {
            if (m_Section != null)
                builder.AppendFormat(CultureInfo.InvariantCulture, kEndSection, m_Section);
            m_Section = null;
        }

        private void WriteString(StringBuilder builder, string text)
        {
            if (ProjectObject.IsValidId(text))
            {
                builder.Append(text);
                WriteIdComment(builder, text);
                return;
            }
            if (string.IsNullOrEmpty(text))
            {
                builder.Append("\"\"");
                return;
            }
            if (IsBareWord(text))
            {
                builder.Append(text);
                return;
            }
            builder.Append('"');
            AppendQuoted(builder, text);
            builder.Append('"');
        }

        // Letters, digits, "_", "$", "." and "/" (not first: "/*" and "//"
        // would read as a comment). Anything else is quoted.
        private static bool IsBareWord(string text)
        {
            for (int i = 0; i < text.Length; i++)
            {
                char c = text[i];
                bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '$' || c == '.' || (c == '/' && i > 0);
                if (!plain)
                    return false;
            }
            return true;
        }

        // Text read from a file is written as read: every quote in it is
        // already escaped. A quote a caller put in a value unescaped would end
        // the string early and corrupt the file, so it gets its backslash.
        private static void AppendQuoted(StringBuilder builder, string text)
        {
            int backslashes = 0;
            foreach (char c in text)
            {
                if (c == '"' && backslashes % 2 == 0)
                    builder.Append('\\');
                builder.Append(c);
                backslashes = c == '\\' ? backslashes + 1 : 0;
            }
        }

        private void WriteIdComment(StringBuilder builder, string id)
        {
            string name = m_Resolver.ResolveName(id);
            if (name == null)
            {
                Debug.Log("The identifier " + id + " gets no comment");
                return;
            }
            string phase = m_Resolver.ResolvePhaseNameForFile(id);
            if (phase != null)
                builder.AppendFormat(CultureInfo.InvariantCulture, kIdCommentWithPhase, CommentText(name),
                                     CommentText(phase));
            else
                builder.AppendFormat(CultureInfo.InvariantCulture, kIdComment, CommentText(name));
        }

        // A name holding the comment closer would end the comment early and
        // leave the rest of the name as text for the reader.
        private static string CommentText(string name)
        {
            return name.Replace("*/", "* /");
        }
    }
}
