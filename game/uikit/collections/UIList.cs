using System.Collections.Generic;

// The toolkit's growable list. Its storage is public and handed out without a
// copy: per-frame geometry buffers are cleared and refilled in place, and
// ToArray gives the mesh the list's own (trimmed) array, so a rebuild of
// stable size allocates nothing. Slots from count to the array's end may hold
// stale values; the indexer is checked against the array only, not against
// count. Main thread only.
public class UIList<T>
{
    // Negative, zero or positive as left sorts before, with or after right.
    public delegate int ElementComparison(T left, T right);

    private const int kInitialCapacity = 32;
    // Up to this many items AddFirst copies in a loop.
    private const int kHandCopyLimit = 16;

    // Null until the first item arrives; its length is the capacity.
    public T[] items;
    public int count;

    public T this[int i]
    {
        get { return items[i]; }
        set { items[i] = value; }
    }

    public UIListEnumerator<T> GetEnumerator()
    {
        return new UIListEnumerator<T>(this);
    }

    private void Grow()
    {
        int capacity = items == null ? kInitialCapacity : System.Math.Max(items.Length * 2, kInitialCapacity);
        T[] grown = new T[capacity];
        if (items != null && count > 0)
            items.CopyTo(grown, 0);
        items = grown;
    }

    public void Add(T item)
    {
        if (items == null || count == items.Length)
            Grow();
        items[count++] = item;
    }

    // The first n items of the array, appended in one copy; the storage grows
    // as n single adds would grow it.
    public void AddFirst(T[] source, int n)
    {
        if (n <= 0)
            return;
        while (items == null || count + n > items.Length)
            Grow();
        // A widget's few vertices are copied faster by hand than through the
        // class library's array copy and its checks; a source too short
        // still fails in Array.Copy, before anything is written.
        if (n <= kHandCopyLimit && n <= source.Length)
        {
            T[] target = items;
            for (int i = 0, at = count; i < n; ++i, ++at)
                target[at] = source[i];
        }
        else
        {
            System.Array.Copy(source, 0, items, count, n);
        }
        count += n;
    }

    // Counts n more items, the storage grown as n single adds would grow it,
    // and gives the index of the first: the caller writes them into items.
    // Their slots hold whatever was there before.
    public int Extend(int n)
    {
        if (n < 0)
            throw new System.ArgumentOutOfRangeException("n");
        while (items == null || count + n > items.Length)
            Grow();
        int first = count;
        count += n;
        return first;
    }

    // An index at or beyond the count appends. A negative index is refused
    // before anything moves: shifting towards it would fail half-way and
    // leave a duplicated item behind.
    public void Insert(int index, T item)
    {
        if (index < 0)
            throw new System.ArgumentOutOfRangeException("index");
        if (items == null || count == items.Length)
            Grow();
        if (index >= count)
        {
            items[count++] = item;
            return;
        }
        for (int i = count; i > index; --i)
            items[i] = items[i - 1];
        items[index] = item;
        ++count;
    }

    // Each stored item is asked whether it equals the argument; a stored null
    // equals only a null argument.
    public bool Contains(T item)
    {
        if (items == null)
            return false;
        for (int i = 0; i < count; ++i)
        {
            T stored = items[i];
            if (stored == null ? item == null : stored.Equals(item))
                return true;
        }
        return false;
    }

    public bool Remove(T item)
    {
        if (items == null)
            return false;
        EqualityComparer<T> comparer = EqualityComparer<T>.Default;
        for (int i = 0; i < count; ++i)
        {
            if (comparer.Equals(items[i], item))
            {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    // The slot at the new count keeps the last item's stale copy. A negative
    // index is refused before the count drops.
    public void RemoveAt(int index)
    {
        if (index < 0)
            throw new System.ArgumentOutOfRangeException("index");
        if (items == null || index >= count)
            return;
        --count;
        items[index] = default(T);
        for (int i = index; i < count; ++i)
            items[i] = items[i + 1];
    }

    // The default value when the list is empty.
    public T Pop()
    {
        if (items == null || count == 0)
            return default(T);
        T item = items[--count];
        items[count] = default(T);
        return item;
    }

    public void Clear()
    {
        count = 0;
    }

    // Empties the list and drops its storage.
    public void Release()
    {
        count = 0;
        items = null;
    }

    // Shrinks the storage to the count; an empty list drops it.
    public void Trim()
    {
        if (count == 0)
        {
            items = null;
            return;
        }
        if (items != null && count < items.Length)
        {
            T[] trimmed = new T[count];
            System.Array.Copy(items, trimmed, count);
            items = trimmed;
        }
    }

    // The list's own storage after Trim, not a copy: the caller must treat it
    // as the list's. Null for an empty list.
    public T[] ToArray()
    {
        Trim();
        return items;
    }

    // Stable: items that compare equal keep their order.
    public void Sort(ElementComparison comparison)
    {
        bool swapped = true;
        while (swapped)
        {
            swapped = false;
            for (int i = 1; i < count; ++i)
            {
                if (comparison(items[i - 1], items[i]) > 0)
                {
                    T earlier = items[i - 1];
                    items[i - 1] = items[i];
                    items[i] = earlier;
                    swapped = true;
                }
            }
        }
    }
}
