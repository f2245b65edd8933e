using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

public static partial class JsonCodec
{
    // One read of one JSON text, scanning the text by index.
    //
    // What the server exchange relies on, for text that is not plain JSON:
    // - Any white space (Unicode's, not only JSON's four) separates tokens.
    // - Commas are optional and may repeat: {"a":1,,"b":2,} holds a and b.
    // - A missing member name, colon or value, a bare word other than true,
    //   false and null, or the end of the text inside an object or array
    //   makes that object or array null. Reading goes on after it from where
    //   it stopped, so the enclosing ones mostly end up null too.
    // - A string cut off by the end of the text is what was read of it; an
    //   unknown escape (and \u without four hexadecimal digits) is dropped
    //   with its backslash.
    // - A number that does not parse is 0 of its kind (long 0 or double 0),
    //   and so is a long out of range or a double beyond the double range.
    // Nesting deeper than MaxDepth, or a string longer than MaxStringLength,
    // makes the whole text null. So does a string that would not be text: a
    // raw control character (below U+0020) inside it, a backslash before a
    // surrogate (an escaped character outside the basic plane, whose second
    // half would stand alone), and a surrogate, raw or escaped with \u,
    // without its other half. A string read is always well-formed UTF-16.
    // A stray colon inside an array is a missing value: the array is null.
    public sealed class Reader : IDisposable
    {
        // Number words longer than this parse as 0, so that a hostile word
        // is never copied out of the text.
        private const int kMaxNumberLength = 256;

        // At most 18 decimal digits always fit a long.
        private const int kMaxSafeDigits = 18;

        private static readonly object s_True = true;
        private static readonly object s_False = false;

        private const int kMaxSharedNameLength = 32;
        private const int kSharedNameSlots = 256;

        private string m_Text;
        private string[] m_SharedNames;
        private int m_Position;
        private int m_Depth;
        // Set once the text turned out unreadable as a whole; every level
        // then returns at once and Parse answers null.
        private bool m_Failed;

        public Reader(string text)
        {
            m_Text = text ?? string.Empty;
        }

        // The first value of the text, or null when the text cannot be read.
        public static object Parse(string text)
        {
            using (Reader reader = new Reader(text))
            {
                object value = reader.ParseValue();
                return reader.m_Failed ? null : value;
            }
        }

        // True for white space and the characters that end a bare word.
        public static bool IsWordBreak(char c)
        {
            switch (c)
            {
                case '{':
                case '}':
                case '[':
                case ']':
                case ',':
                case ':':
                case '"':
                    return true;
                default:
                    return IsWhiteSpace(c);
            }
        }

        // The platform's white space (Unicode's), answered without a call
        // for the ASCII characters that make up nearly all of a text.
        private static bool IsWhiteSpace(char c)
        {
            if (c > ' ')
                return c >= '\u0080' && char.IsWhiteSpace(c);
            return c == ' ' || (c >= '\t' && c <= '\r');
        }

        // Releases the text; the reader then reads as at the end of input.
        public void Dispose()
        {
            m_Text = string.Empty;
            m_Position = 0;
        }

        public object ParseValue()
        {
            return ParseByToken(NextToken());
        }

        public Token NextToken()
        {
            EatWhitespace();
            if (m_Position >= m_Text.Length)
                return Token.None;
            char c = m_Text[m_Position];
            switch (c)
            {
                case '{':
                    return Token.ObjectOpen;
                case '}':
                    m_Position++;
                    return Token.ObjectClose;
                case '[':
                    return Token.ArrayOpen;
                case ']':
                    m_Position++;
                    return Token.ArrayClose;
                case ',':
                    m_Position++;
                    return Token.Comma;
                case '"':
                    return Token.String;
                case ':':
                    return Token.Colon;
                case '-':
                case '0':
                case '1':
                case '2':
                case '3':
                case '4':
                case '5':
                case '6':
                case '7':
                case '8':
                case '9':
                    return Token.Number;
            }
            int start = m_Position;
            SkipWord();
            int length = m_Position - start;
            if (IsWord(start, length, "false"))
                return Token.False;
            if (IsWord(start, length, "true"))
                return Token.True;
            if (IsWord(start, length, "null"))
                return Token.Null;
            return Token.None;
        }

        private object ParseByToken(Token token)
        {
            switch (token)
            {
                case Token.String:
                    return ParseString(false);
                case Token.Number:
                    return ParseNumber();
                case Token.ObjectOpen:
                    return ParseObject();
                case Token.ArrayOpen:
                    return ParseArray();
                case Token.True:
                    return s_True;
                case Token.False:
                    return s_False;
                default:
                    return null;
            }
        }

        private object ParseObject()
        {
            if (!EnterLevel())
                return null;
            object result = ParseObjectMembers();
            m_Depth--;
            return result;
        }

        private Dictionary<string, object> ParseObjectMembers()
        {
            Dictionary<string, object> members = new Dictionary<string, object>();
            m_Position++; // the opening brace
            while (true)
            {
                Token token = NextToken();
                if (token == Token.None)
                    return null;
                if (token == Token.ObjectClose)
                    return members;
                if (token == Token.Comma)
                    continue;
                // Whatever the token, its first character is taken as the
                // name's opening quotation mark.
                string name = ParseString(true);
                if (name == null)
                    return null;
                if (NextToken() != Token.Colon)
                    return null;
                m_Position++; // the colon
                object value = ParseValue();
                if (m_Failed)
                    return null;
                // A repeated name keeps its first place and takes the last value.
                members[name] = value;
            }
        }

        private object ParseArray()
        {
            if (!EnterLevel())
                return null;
            object result = ParseArrayItems();
            m_Depth--;
            return result;
        }

        private List<object> ParseArrayItems()
        {
            List<object> items = new List<object>();
            m_Position++; // the opening bracket
            while (true)
            {
                Token token = NextToken();
                if (token == Token.None)
                    return null;
                if (token == Token.ArrayClose)
                    return items;
                if (token == Token.Comma)
                    continue;
                // A colon where an item belongs stands for a missing value.
                if (token == Token.Colon)
                    return null;
                object value = ParseByToken(token);
                if (m_Failed)
                    return null;
                items.Add(value);
            }
        }

        private bool EnterLevel()
        {
            if (++m_Depth <= MaxDepth)
                return true;
            m_Failed = true;
            return false;
        }

        // Null only when the string is too long or no text (the whole text fails).
        private string ParseString(bool isName)
        {
            string text = m_Text;
            int end = text.Length;
            if (m_Position < end)
                m_Position++; // the opening character
            int start = m_Position;
            int position = start;

            // Most strings have no escape: one copy out of the text.
            while (position < end)
            {
                char c = text[position];
                if (c == '"' || c == '\\' || NeedsCheck(c))
                    break;
                position++;
            }
            if (position - start > MaxStringLength)
                return Fail();
            if (position >= end || text[position] == '"')
            {
                m_Position = position < end ? position + 1 : position;
                int length = position - start;
                if (isName && length <= kMaxSharedNameLength)
                    return SharedName(start, length);
                return text.Substring(start, length);
            }

            StringBuilder builder = new StringBuilder(position - start + 16);
            builder.Append(text, start, position - start);
            while (position < end)
            {
                char c = text[position++];
                if (c == '"')
                    break;
                if (c < ' ')
                    return Fail();
                if (char.IsSurrogate(c))
                {
                    // A raw pair is copied whole; half of one is no text.
                    if (!char.IsHighSurrogate(c) || position >= end || !char.IsLowSurrogate(text[position]))
                        return Fail();
                    builder.Append(c).Append(text[position++]);
                    if (builder.Length > MaxStringLength)
                        return Fail();
                    continue;
                }
                if (c != '\\')
                {
                    int runStart = position - 1;
                    while (position < end && text[position] != '"' && text[position] != '\\' && !NeedsCheck(text[position]))
                        position++;
                    if ((long)builder.Length + (position - runStart) > MaxStringLength)
                        return Fail();
                    builder.Append(text, runStart, position - runStart);
                    continue;
                }
                if (position >= end)
                    break; // a backslash at the very end ends the string
                char escape = text[position++];
                // An escaped control character is a raw one in the string,
                // and an escaped surrogate would drop its first half.
                if (escape < ' ' || char.IsSurrogate(escape))
                    return Fail();
                switch (escape)
                {
                    case '"':
                    case '\\':
                    case '/':
                        builder.Append(escape);
                        break;
                    case 'b':
                        builder.Append('\b');
                        break;
                    case 'f':
                        builder.Append('\f');
                        break;
                    case 'n':
                        builder.Append('\n');
                        break;
                    case 'r':
                        builder.Append('\r');
                        break;
                    case 't':
                        builder.Append('\t');
                        break;
                    case 'u':
                        int code;
                        if (TryReadHex4(position, out code))
                        {
                            position += 4;
                            if (char.IsSurrogate((char)code))
                            {
                                // Only a high half directly followed by an
                                // escaped low half is a character.
                                int low;
                                if (!char.IsHighSurrogate((char)code) || position > end - 2 || text[position] != '\\' ||
                                    text[position + 1] != 'u' || !TryReadHex4(position + 2, out low) ||
                                    !char.IsLowSurrogate((char)low))
                                    return Fail();
                                builder.Append((char)code);
                                code = low;
                                position += 6;
                            }
                            builder.Append((char)code);
                        }
                        break;
                    default:
                        break; // dropped with its backslash
                }
                if (builder.Length > MaxStringLength)
                    return Fail();
            }
            m_Position = position;
            return builder.ToString();
        }

        // Characters a string's plain run stops at besides the quotation mark
        // and the backslash: control characters and surrogates, checked one
        // by one.
        private static bool NeedsCheck(char c)
        {
            return c < ' ' || (uint)(c - '\uD800') < 0x800u;
        }

        // Member names repeat across the objects of an answer: each reader
        // keeps one copy of the names it met, by a small hash table.
        private string SharedName(int start, int length)
        {
            string text = m_Text;
            int hash = length;
            for (int i = start; i < start + length; i++)
                hash = hash * 31 + text[i];
            int slot = hash & (kSharedNameSlots - 1);
            if (m_SharedNames == null)
                m_SharedNames = new string[kSharedNameSlots];
            string shared = m_SharedNames[slot];
            if (shared != null && shared.Length == length && string.CompareOrdinal(shared, 0, text, start, length) == 0)
                return shared;
            shared = text.Substring(start, length);
            m_SharedNames[slot] = shared;
            return shared;
        }

        private object ParseNumber()
        {
            int start = m_Position;
            SkipWord();
            int length = m_Position - start;
            bool isReal = false;
            for (int i = start; i < start + length; i++)
            {
                char c = m_Text[i];
                if (c == '.' || c == 'e' || c == 'E')
                {
                    isReal = true;
                    break;
                }
            }
            if (!isReal)
                return ParseInt64(start, length);

            double real;
            if (length > kMaxNumberLength ||
                !double.TryParse(m_Text.Substring(start, length), NumberStyles.Float, CultureInfo.InvariantCulture,
                                 out real) ||
                double.IsNaN(real) || double.IsInfinity(real))
                real = 0.0;
            return real;
        }

        private long ParseInt64(int start, int length)
        {
            string text = m_Text;
            bool negative = text[start] == '-';
            int first = negative ? start + 1 : start;
            int digits = start + length - first;
            if (digits > 0 && digits <= kMaxSafeDigits)
            {
                long value = 0;
                int i = first;
                for (; i < start + length; i++)
                {
                    int digit = text[i] - '0';
                    if (digit < 0 || digit > 9)
                        break;
                    value = value * 10 + digit;
                }
                if (i == start + length)
                    return negative ? -value : value;
            }
            // Everything else the platform's parser decides (19 digits, and
            // words that are no integer, which give 0).
            long parsed;
            if (length > kMaxNumberLength ||
                !long.TryParse(text.Substring(start, length), NumberStyles.Integer, CultureInfo.InvariantCulture,
                               out parsed))
                parsed = 0;
            return parsed;
        }

        private bool TryReadHex4(int position, out int code)
        {
            code = 0;
            if (position > m_Text.Length - 4)
                return false;
            for (int i = position; i < position + 4; i++)
            {
                int digit = HexDigit(m_Text[i]);
                if (digit < 0)
                    return false;
                code = code * 16 + digit;
            }
            return true;
        }

        private static int HexDigit(char c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        }

        private void EatWhitespace()
        {
            string text = m_Text;
            while (m_Position < text.Length && IsWhiteSpace(text[m_Position]))
                m_Position++;
        }

        // Past the run of characters up to the next word break or the end.
        private void SkipWord()
        {
            string text = m_Text;
            while (m_Position < text.Length && !IsWordBreak(text[m_Position]))
                m_Position++;
        }

        private bool IsWord(int start, int length, string word)
        {
            return length == word.Length && string.CompareOrdinal(m_Text, start, word, 0, length) == 0;
        }

        private string Fail()
        {
            m_Failed = true;
            return null;
        }
    }
}
