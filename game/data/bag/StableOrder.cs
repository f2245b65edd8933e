using System;
using System.Collections.Generic;

// Filters and stable sorts over int keys for the bag's and equipment's
// lists: equal keys keep their order (List.Sort alone is not stable).
public static class StableOrder
{
    public static List<T> Where<T>(IEnumerable<T> items, Predicate<T> keep)
    {
        List<T> found = new List<T>();
        foreach (T item in items)
        {
            if (keep(item))
                found.Add(item);
        }
        return found;
    }

    public static int Count<T>(IEnumerable<T> items, Predicate<T> keep)
    {
        int count = 0;
        foreach (T item in items)
        {
            if (keep(item))
                count++;
        }
        return count;
    }

    // Ascending by the first key, then by the second; descending flips the
    // first key only.
    public static List<T> By<T>(List<T> items, Func<T, int> key, bool descending)
    {
        return By(items, key, descending, null);
    }

    public static List<T> By<T>(List<T> items, Func<T, int> key, bool descending, Func<T, int> thenKey)
    {
        int[] order = new int[items.Count];
        for (int i = 0; i < order.Length; i++)
            order[i] = i;
        Array.Sort(order, (a, b) =>
        {
            int c = key(items[a]).CompareTo(key(items[b]));
            if (descending)
                c = -c;
            if (c == 0 && thenKey != null)
                c = thenKey(items[a]).CompareTo(thenKey(items[b]));
            return c != 0 ? c : a.CompareTo(b);
        });
        List<T> sorted = new List<T>(order.Length);
        foreach (int index in order)
            sorted.Add(items[index]);
        return sorted;
    }
}
