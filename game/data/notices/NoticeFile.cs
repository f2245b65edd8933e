using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The text of the saved notice file: the account key, "#", then per kind in
// the table's order the kind's name, "|", each notice as its id, "," and its
// count followed by "*", and "&" to close the kind. The key is written with
// the file's separators (and "%") percent-encoded, so that no key can split
// the file; a key without them reads as itself. Reading skips every part
// that is empty or malformed and keeps the rest.
public static class NoticeFile
{
    public const char KeyEnd = '#';
    public const char KindEnd = '&';
    public const char KindSeparator = '|';
    public const char NoticeEnd = '*';
    public const char CountSeparator = ',';
    private const string kEncoded = "%#&|*,";

    public static string Write(NoticeTable table)
    {
        StringBuilder text = new StringBuilder();
        text.Append(EncodeKey(table.name)).Append(KeyEnd);
        foreach (KeyValuePair<EnumNoticeUI, List<NoticeData>> entry in table.notices)
        {
            text.Append(entry.Key.ToString()).Append(KindSeparator);
            foreach (NoticeData notice in entry.Value)
            {
                text.Append(notice.Id.ToString(CultureInfo.InvariantCulture)).Append(CountSeparator);
                text.Append(notice.Count.ToString(CultureInfo.InvariantCulture)).Append(NoticeEnd);
            }
            text.Append(KindEnd);
        }
        return text.ToString();
    }

    public static NoticeTable Read(string text)
    {
        NoticeTable table = new NoticeTable();
        string[] parts = (text ?? string.Empty).Split(KeyEnd);
        table.name = DecodeKey(parts[0]);
        if (parts.Length < 2 || parts[1].Length == 0)
            return table;
        foreach (string section in parts[1].Split(KindEnd))
        {
            if (section.Length > 0)
                ReadKind(table, section);
        }
        return table;
    }

    // A kind's name in any letter case; numbers, lists of names, unknown
    // names and the kinds that are never stored are refused.
    public static bool TryParseKind(string name, out EnumNoticeUI kind)
    {
        kind = EnumNoticeUI.None;
        string trimmed = name != null ? name.Trim() : string.Empty;
        if (trimmed.Length == 0 || trimmed.IndexOf(CountSeparator) >= 0 || !char.IsLetter(trimmed[0]))
            return false;
        if (!Enum.TryParse(trimmed, true, out kind) || !Enum.IsDefined(typeof(EnumNoticeUI), kind))
            return false;
        return kind != EnumNoticeUI.RechargeGroup && kind != EnumNoticeUI.EventGroup && kind != EnumNoticeUI.None;
    }

    public static string EncodeKey(string key)
    {
        if (string.IsNullOrEmpty(key))
            return string.Empty;
        StringBuilder encoded = new StringBuilder(key.Length);
        foreach (char c in key)
        {
            if (kEncoded.IndexOf(c) >= 0)
                encoded.Append('%').Append(((int)c).ToString("X2", CultureInfo.InvariantCulture));
            else
                encoded.Append(c);
        }
        return encoded.ToString();
    }

    // A "%" not followed by two hexadecimal digits stays as it is.
    public static string DecodeKey(string text)
    {
        if (string.IsNullOrEmpty(text) || text.IndexOf('%') < 0)
            return text ?? string.Empty;
        StringBuilder decoded = new StringBuilder(text.Length);
        for (int i = 0; i < text.Length; i++)
        {
            int value;
            if (text[i] == '%' && i + 2 < text.Length &&
                int.TryParse(text.Substring(i + 1, 2), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture,
                             out value))
            {
                decoded.Append((char)value);
                i += 2;
            }
            else
            {
                decoded.Append(text[i]);
            }
        }
        return decoded.ToString();
    }

    private static void ReadKind(NoticeTable table, string section)
    {
        int bar = section.IndexOf(KindSeparator);
        if (bar <= 0 || bar == section.Length - 1)
            return;
        string name = section.Substring(0, bar);
        EnumNoticeUI kind;
        if (!TryParseKind(name, out kind))
        {
            LogUtil.Log(NoticeManager.SkippedKindLogText + name);
            return;
        }
        // The notices end at a second separator, as a split would cut them.
        int end = section.IndexOf(KindSeparator, bar + 1);
        if (end < 0)
            end = section.Length;
        int start = bar + 1;
        while (start < end)
        {
            int stop = section.IndexOf(NoticeEnd, start, end - start);
            if (stop < 0)
                stop = end;
            if (stop > start)
                ReadNotice(table, kind, section, start, stop);
            start = stop + 1;
        }
    }

    // One "id,count" piece; a piece with more fields reads its first two.
    private static void ReadNotice(NoticeTable table, EnumNoticeUI kind, string text, int start, int end)
    {
        int comma = text.IndexOf(CountSeparator, start, end - start);
        if (comma <= start || comma == end - 1)
            return;
        int countEnd = text.IndexOf(CountSeparator, comma + 1, end - comma - 1);
        if (countEnd < 0)
            countEnd = end;
        if (countEnd == comma + 1)
            return;
        long id;
        long count;
        if (!TryParseInteger(text, start, comma, out id) || !TryParseInteger(text, comma + 1, countEnd, out count) ||
            count < int.MinValue || count > int.MaxValue)
        {
            LogUtil.Log(NoticeManager.SkippedNoticeLogText + text.Substring(start, end - start));
            return;
        }
        table.Add(kind, id, (int)count);
    }

    // An optional sign and decimal digits (surrounding white space allowed),
    // within the long range: what an invariant integer parse accepts.
    private static bool TryParseInteger(string text, int start, int end, out long value)
    {
        value = 0;
        while (start < end && char.IsWhiteSpace(text[start]))
            start++;
        while (end > start && char.IsWhiteSpace(text[end - 1]))
            end--;
        bool negative = false;
        if (start < end && (text[start] == '-' || text[start] == '+'))
        {
            negative = text[start] == '-';
            start++;
        }
        if (start >= end)
            return false;
        // Gathered as a negative number, whose range holds long.MinValue.
        long result = 0;
        for (int i = start; i < end; i++)
        {
            int digit = text[i] - '0';
            if (digit < 0 || digit > 9)
                return false;
            if (result < (long.MinValue + digit) / 10)
                return false;
            result = result * 10 - digit;
        }
        if (!negative)
        {
            if (result == long.MinValue)
                return false;
            result = -result;
        }
        value = result;
        return true;
    }
}
