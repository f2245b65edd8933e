using System;
using System.Collections;

// Readers of the data a window is opened with: an object array (or any list)
// of boxed values in the order the window documents. Every reader answers
// the window's fallback instead of throwing when the data is shorter, null
// or of another type, so a caller's mistake leaves the prefab's texts.
public static class OpenData
{
    public static int Count(object data)
    {
        IList list = data as IList;
        return list != null ? list.Count : 0;
    }

    // Null past the end.
    public static object Get(object data, int index)
    {
        IList list = data as IList;
        if (list == null || index < 0 || index >= list.Count)
            return null;
        return list[index];
    }

    // Boxed numbers of any width and integer texts.
    public static bool TryInt(object data, int index, out int value)
    {
        return WindowText.TryInt(Get(data, index), out value);
    }

    public static bool TryLong(object data, int index, out long value)
    {
        return WindowText.TryLong(Get(data, index), out value);
    }

    // The value's own text; null for a missing value.
    public static string Text(object data, int index)
    {
        object value = Get(data, index);
        return value != null ? Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture) : null;
    }

    // A boxed bool, or the text "true" or "false" in any letter case.
    public static bool TryBool(object data, int index, out bool value)
    {
        object entry = Get(data, index);
        value = false;
        if (entry is bool)
        {
            value = (bool)entry;
            return true;
        }
        string text = entry as string;
        return text != null && bool.TryParse(text.Trim(), out value);
    }

    // Only a value boxed as T itself: openers box their enumerations, and a
    // boxed int or another enumeration of the same number is not taken for one.
    public static bool TryEnum<T>(object data, int index, out T value) where T : struct
    {
        object entry = Get(data, index);
        if (entry is T)
        {
            value = (T)entry;
            return true;
        }
        value = default(T);
        return false;
    }

    // A value boxed as the enumeration T, or a number or its text: its int.
    public static bool TryIntOrEnum<T>(object data, int index, out int value) where T : struct
    {
        T named;
        if (TryEnum(data, index, out named))
        {
            value = Convert.ToInt32(named, System.Globalization.CultureInfo.InvariantCulture);
            return true;
        }
        return TryInt(data, index, out value);
    }
}
