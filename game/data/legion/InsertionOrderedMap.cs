using System.Collections;
using System.Collections.Generic;

// A map that enumerates in the order its keys were first added, also after
// removals (a plain Dictionary reuses a removed entry's place for the next
// add). Replacing a value keeps the key's place.
public class InsertionOrderedMap<TKey, TValue> : IEnumerable<KeyValuePair<TKey, TValue>>
{
    private readonly Dictionary<TKey, TValue> m_Values = new Dictionary<TKey, TValue>();
    private readonly List<TKey> m_Order = new List<TKey>();

    public int Count
    {
        get { return m_Order.Count; }
    }

    public TValue this[TKey key]
    {
        get { return m_Values[key]; }
        set
        {
            if (!m_Values.ContainsKey(key))
                m_Order.Add(key);
            m_Values[key] = value;
        }
    }

    public bool ContainsKey(TKey key)
    {
        return m_Values.ContainsKey(key);
    }

    public bool TryGetValue(TKey key, out TValue value)
    {
        return m_Values.TryGetValue(key, out value);
    }

    public bool Remove(TKey key)
    {
        if (!m_Values.Remove(key))
            return false;
        m_Order.Remove(key);
        return true;
    }

    public void Clear()
    {
        m_Values.Clear();
        m_Order.Clear();
    }

    public List<TKey> Keys
    {
        get { return new List<TKey>(m_Order); }
    }

    public List<TValue> Values
    {
        get
        {
            List<TValue> values = new List<TValue>(m_Order.Count);
            foreach (TKey key in m_Order)
                values.Add(m_Values[key]);
            return values;
        }
    }

    public IEnumerator<KeyValuePair<TKey, TValue>> GetEnumerator()
    {
        foreach (TKey key in m_Order)
            yield return new KeyValuePair<TKey, TValue>(key, m_Values[key]);
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }
}
