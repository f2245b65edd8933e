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

    public Dictionary<string, string> ReadKeyValueTable()
    {
        Dictionary<string, string> table = new Dictionary<string, string>();
        while (hasMoreData)
        {
            string line = ReadLine();
            if (line == null)
                break;
            if (line.StartsWith(CommentPrefix, System.StringComparison.Ordinal))
                continue;
            int split = line.IndexOf('=');
            if (split < 0)
                continue;
            string key = line.Substring(0, split).Trim();
            string value = line.Substring(split + 1).Trim();
            if (key.Length == 0 || value.Length == 0)
                continue;
            table[key] = value.Replace(EscapedLineBreak, "\n");
        }
        return table;
    }
}
