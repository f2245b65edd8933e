using System.Collections.Generic;

// The records' integers in their plain form, read in place, without a piece's
// string or the platform's number parser: most numbers of a table are a few
// digits. A text that is not plain is left to the caller's usual reading, so
// that its results and its errors stay that reading's.
public static class PlainIntegers
{
    private const int kMaxDigits = 9;

    // Plain: "0", or an optional '-' and one to nine digits without a leading
    // zero. Two plain texts are equal exactly when their numbers are.
    public static bool TryRead(string text, int start, int end, out int value)
    {
        value = 0;
        int at = start;
        bool negative = at < end && text[at] == '-';
        if (negative)
            at++;
        int digits = end - at;
        if (digits < 1 || digits > kMaxDigits || (text[at] == '0' && (digits > 1 || negative)))
            return false;
        for (; at < end; at++)
        {
            int digit = text[at] - '0';
            if ((uint)digit > 9)
                return false;
            value = value * 10 + digit;
        }
        if (negative)
            value = -value;
        return true;
    }

    // The "key=value" entries of a ',' list as BasePrototype reads them
    // (empty entries and entries without '=' skipped, pieces after a second
    // '=' dropped), added to map in order; false, with map untouched, unless
    // every key and value is plain and no key comes twice.
    public static bool TryReadPairs(string text, Dictionary<int, int> map)
    {
        int entries = 1;
        for (int i = 0; i < text.Length; i++)
        {
            if (text[i] == ',')
                entries++;
        }
        int[] pairs = new int[entries * 2];
        int count = 0;
        for (int start = 0; start <= text.Length;)
        {
            int end = text.IndexOf(',', start);
            if (end < 0)
                end = text.Length;
            int split = end > start ? text.IndexOf('=', start, end - start) : -1;
            if (split >= 0)
            {
                int valueEnd = text.IndexOf('=', split + 1, end - split - 1);
                if (valueEnd < 0)
                    valueEnd = end;
                int key, value;
                if (!TryRead(text, start, split, out key) || !TryRead(text, split + 1, valueEnd, out value))
                    return false;
                for (int i = 0; i < count; i += 2)
                {
                    if (pairs[i] == key)
                        return false;
                }
                pairs[count++] = key;
                pairs[count++] = value;
            }
            start = end + 1;
        }
        for (int i = 0; i < count; i += 2)
            map.Add(pairs[i], pairs[i + 1]);
        return true;
    }
}
