using System;
using System.Collections.Generic;
using System.Globalization;

// Reads the values of a server answer: numbers travel as text (or as JSON
// numbers), so each is read through its text form in the invariant culture.
public static class LoginValues
{
    // The text form of the value; the empty text when the key is absent or
    // its value null.
    public static string Text(Dictionary<string, object> map, string key)
    {
        object value;
        if (map == null || !map.TryGetValue(key, out value) || value == null)
            return string.Empty;
        return Convert.ToString(value, CultureInfo.InvariantCulture);
    }

    public static bool TryInt(Dictionary<string, object> map, string key, out int result)
    {
        return int.TryParse(Text(map, key), NumberStyles.Integer, CultureInfo.InvariantCulture, out result);
    }

    public static bool TryLong(Dictionary<string, object> map, string key, out long result)
    {
        return long.TryParse(Text(map, key), NumberStyles.Integer, CultureInfo.InvariantCulture, out result);
    }

    // 0 (logged) when the value is no int.
    public static int Int(Dictionary<string, object> map, string key)
    {
        int result;
        if (!TryInt(map, key, out result))
        {
            LogUtil.LogError("The answer's " + key + " is no number");
            return 0;
        }
        return result;
    }

    public static long Long(Dictionary<string, object> map, string key)
    {
        long result;
        if (!TryLong(map, key, out result))
        {
            LogUtil.LogError("The answer's " + key + " is no number");
            return 0;
        }
        return result;
    }

    public static bool Bool(Dictionary<string, object> map, string key)
    {
        bool result;
        return bool.TryParse(Text(map, key).Trim(), out result) && result;
    }

    public static List<object> List(Dictionary<string, object> map, string key)
    {
        object value;
        if (map == null || !map.TryGetValue(key, out value))
            return null;
        return value as List<object>;
    }
}
