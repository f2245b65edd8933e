using System.Collections.Generic;
using System.Text;
using NexilEngine;

// Reads UTF-8 text lines, and tables of "key = value" lines, from a byte
// array without copying it. A table line is a key before the first '=' and
// the value after it (further '=' included), both trimmed; lines without
// '=', with an empty key or value, blank lines and comment lines are skipped,
// and a later key replaces the earlier. LF, CR and CR LF end lines; a leading
// byte-order mark is skipped.
public class UIByteReader
{
    public const string CommentPrefix = "//";
    // The two characters '\' 'n' in a value stand for a line break.
    public const string EscapedLineBreak = "\\n";

    private readonly byte[] m_Buffer;
    private int m_Offset;

    public UIByteReader(byte[] bytes)
    {
        m_Buffer = bytes;
        if (bytes != null && bytes.Length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
            m_Offset = 3;
    }

    public UIByteReader(TextAsset asset) : this(asset.bytes)
    {
    }

    public bool hasMoreData
    {
        get { return m_Buffer != null && m_Offset < m_Buffer.Length; }
    }

    // The next line that holds anything but control characters; null at the
    // end.
    public string ReadLine()
    {
        if (m_Buffer == null)
            return null;
        int length = m_Buffer.Length;
        while (m_Offset < length && m_Buffer[m_Offset] < 32)
            m_Offset++;
        if (m_Offset >= length)
        {
            m_Offset = length;
            return null;
        }
        int end = m_Offset;
        while (end < length && m_Buffer[end] != 10 && m_Buffer[end] != 13)
            end++;
        string line = DecodeUtf8(m_Buffer, m_Offset, end - m_Offset);
        m_Offset = end + 1;
        return line;
    }

    public static string DecodeUtf8(byte[] data, int start, int count)
    {
        return Encoding.UTF8.GetString(data, start, count);
    }

    // The rest of the bytes as a table. They are decoded at once and each
    // line is cut out of the text by its trimmed bounds, so that a line costs
    // no more strings than its key and value; the lines are those ReadLine
    // gives.
    public Dictionary<string, string> ReadKeyValueTable()
    {
        Dictionary<string, string> table = new Dictionary<string, string>();
        if (!hasMoreData)
            return table;
        string text = DecodeUtf8(m_Buffer, m_Offset, m_Buffer.Length - m_Offset);
        m_Offset = m_Buffer.Length;
        int length = text.Length;
        int start = 0;
        while (start < length)
        {
            // Bytes below 32 are the characters below 32 in UTF-8.
            while (start < length && text[start] < ' ')
                start++;
            int end = start;
            while (end < length && text[end] != '\n' && text[end] != '\r')
                end++;
            AddEntry(table, text, start, end);
            start = end + 1;
        }
        return table;
    }

    // The line text[start, end) into the table, when it is an entry.
    private static void AddEntry(Dictionary<string, string> table, string text, int start, int end)
    {
        if (end - start >= CommentPrefix.Length &&
            string.CompareOrdinal(text, start, CommentPrefix, 0, CommentPrefix.Length) == 0)
            return;
        int split = text.IndexOf('=', start, end - start);
        if (split < 0)
            return;
        int keyStart = start;
        int keyEnd = split;
        while (keyStart < keyEnd && char.IsWhiteSpace(text[keyStart]))
            keyStart++;
        while (keyEnd > keyStart && char.IsWhiteSpace(text[keyEnd - 1]))
            keyEnd--;
        int valueStart = split + 1;
        int valueEnd = end;
        while (valueStart < valueEnd && char.IsWhiteSpace(text[valueStart]))
            valueStart++;
        while (valueEnd > valueStart && char.IsWhiteSpace(text[valueEnd - 1]))
            valueEnd--;
        if (keyStart == keyEnd || valueStart == valueEnd)
            return;
        string value = text.Substring(valueStart, valueEnd - valueStart);
        table[text.Substring(keyStart, keyEnd - keyStart)] = value.Replace(EscapedLineBreak, "\n");
    }
}
