using System;
using System.Collections.Generic;

// Filters and stable sorts for the game's lists: equal keys keep their order
// (List.Sort alone is not stable).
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

    // Largest key first; equal keys keep their order.
    public static List<T> Descending<T>(List<T> items, Func<T, int> key)
    {
        return By(items, key, true, null);
    }

    public static List<T> By<T>(List<T> items, Func<T, int> key, bool descending, Func<T, int> thenKey)
    {
        int[] keys = new int[items.Count];
        int[] thenKeys = thenKey != null ? new int[items.Count] : null;
        int[] order = new int[items.Count];
        for (int i = 0; i < order.Length; i++)
        {
            keys[i] = key(items[i]);
            if (thenKeys != null)
                thenKeys[i] = thenKey(items[i]);
            order[i] = i;
        }
        Array.Sort(order, (a, b) =>
        {
            int c = keys[a].CompareTo(keys[b]);
            if (descending)
                c = -c;
            if (c == 0 && thenKeys != null)
                c = thenKeys[a].CompareTo(thenKeys[b]);
            return c != 0 ? c : a.CompareTo(b);
        });
        List<T> sorted = new List<T>(order.Length);
        foreach (int index in order)
            sorted.Add(items[index]);
        return sorted;
    }

    // Sorts the list in place by an insertion sort: stable, and linear on a
    // list that is nearly sorted already (an update list, a target list).
    public static void SortInPlace<T>(List<T> list, Comparison<T> order)
    {
        for (int i = 1; i < list.Count; i++)
        {
            T item = list[i];
            int j = i - 1;
            while (j >= 0 && order(list[j], item) > 0)
            {
                list[j + 1] = list[j];
                j--;
            }
            list[j + 1] = item;
        }
    }
}
