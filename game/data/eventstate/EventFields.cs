using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The value rules of the event records: every value is read as its text and
// parsed in the invariant culture. An optional key that is absent leaves the
// field as it was; a required key that is absent raises
// KeyNotFoundException.
internal static class EventFields
{
    public static string Text(object value)
    {
        return value != null ? Convert.ToString(value, CultureInfo.InvariantCulture) : string.Empty;
    }

    public static int Int(Dictionary<string, object> data, string key)
    {
        return PlayerDataKeys.ReadInt(data, key);
    }

    public static long Long(Dictionary<string, object> data, string key)
    {
        return PlayerDataKeys.ReadLong(data, key);
    }

    public static int ParseInt(object value)
    {
        return PlayerDataKeys.ParseInt(Text(value));
    }

    // A boxed enumeration as its number, any other value by its text.
    public static int ParseKind(object value)
    {
        if (value is Enum)
            return Convert.ToInt32(value, CultureInfo.InvariantCulture);
        return ParseInt(value);
    }

    public static long ParseLong(object value)
    {
        return PlayerDataKeys.ParseLong(Text(value));
    }

    public static bool ParseBool(object value)
    {
        return bool.Parse(Text(value));
    }

    public static int OptionalInt(Dictionary<string, object> data, string key, int current)
    {
        object value;
        return data.TryGetValue(key, out value) ? ParseInt(value) : current;
    }

    public static long OptionalLong(Dictionary<string, object> data, string key, long current)
    {
        object value;
        return data.TryGetValue(key, out value) ? ParseLong(value) : current;
    }

    public static bool OptionalBool(Dictionary<string, object> data, string key, bool current)
    {
        object value;
        return data.TryGetValue(key, out value) ? ParseBool(value) : current;
    }

    public static string OptionalText(Dictionary<string, object> data, string key, string current)
    {
        object value;
        return data.TryGetValue(key, out value) ? Text(value) : current;
    }

    // Clears the list, then appends each element's integer when the value is
    // a list with elements.
    public static void ReadIds(object value, List<int> ids)
    {
        ids.Clear();
        IList list = value as IList;
        if (list == null || list.Count == 0)
            return;
        foreach (object element in list)
            ids.Add(ParseInt(element));
    }

    public static void ReadIds(Dictionary<string, object> data, string key, List<int> ids)
    {
        object value;
        if (data.TryGetValue(key, out value))
            ReadIds(value, ids);
    }

    public static bool Contains(List<int> ids, int id)
    {
        return ids != null && ids.Contains(id);
    }

    public static string Format(string pattern, params object[] values)
    {
        return string.Format(CultureInfo.InvariantCulture, pattern, values);
    }
}
