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
        string[] fields = section.Split(KindSeparator);
        if (fields.Length < 2 || fields[0].Length == 0 || fields[1].Length == 0)
            return;
        EnumNoticeUI kind;
        if (!TryParseKind(fields[0], out kind))
        {
            LogUtil.Log(NoticeManager.SkippedKindLogText + fields[0]);
            return;
        }
        foreach (string piece in fields[1].Split(NoticeEnd))
        {
            if (piece.Length == 0)
                continue;
            string[] values = piece.Split(CountSeparator);
            long id;
            int count;
            if (values.Length < 2 || values[0].Length == 0 || values[1].Length == 0)
                continue;
            if (!long.TryParse(values[0], NumberStyles.Integer, CultureInfo.InvariantCulture, out id) ||
                !int.TryParse(values[1], NumberStyles.Integer, CultureInfo.InvariantCulture, out count))
            {
                LogUtil.Log(NoticeManager.SkippedNoticeLogText + piece);
                continue;
            }
            table.Add(kind, id, count);
        }
    }
}
