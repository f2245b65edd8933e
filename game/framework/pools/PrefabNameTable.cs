using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// A group's prefabs by name, for spawning by name. Only the group adds and
// clears entries.
public class PrefabNameTable : IDictionary<string, Transform>
{
    private const string kReadOnly = "The prefab table is read-only: its group fills it.";

    private readonly Dictionary<string, Transform> m_Prefabs = new Dictionary<string, Transform>();

    internal void Put(string name, Transform prefab)
    {
        m_Prefabs[name] = prefab;
    }

    internal void Empty()
    {
        m_Prefabs.Clear();
    }

    public int Count { get { return m_Prefabs.Count; } }
    public bool IsReadOnly { get { return true; } }
    public bool ContainsKey(string key) { return m_Prefabs.ContainsKey(key); }
    public bool TryGetValue(string key, out Transform value) { return m_Prefabs.TryGetValue(key, out value); }
    public ICollection<string> Keys { get { return m_Prefabs.Keys; } }
    public IEnumerator<KeyValuePair<string, Transform>> GetEnumerator() { return m_Prefabs.GetEnumerator(); }
    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }

    public Transform this[string key]
    {
        get { return m_Prefabs[key]; }
        set { throw new NotImplementedException(kReadOnly); }
    }

    public bool Contains(KeyValuePair<string, Transform> item)
    {
        Transform found;
        return m_Prefabs.TryGetValue(item.Key, out found) && found == item.Value;
    }

    public void CopyTo(KeyValuePair<string, Transform>[] array, int index)
    {
        ((ICollection<KeyValuePair<string, Transform>>)m_Prefabs).CopyTo(array, index);
    }

    public override string ToString()
    {
        return string.Format("[{0}]", PoolTexts.Join(m_Prefabs.Keys, key => key));
    }

    public void Add(string key, Transform value) { throw new NotImplementedException(kReadOnly); }
    public void Add(KeyValuePair<string, Transform> item) { throw new NotImplementedException(kReadOnly); }
    public bool Remove(string key) { throw new NotImplementedException(kReadOnly); }
    public bool Remove(KeyValuePair<string, Transform> item) { throw new NotImplementedException(kReadOnly); }
    public void Clear() { throw new NotImplementedException(kReadOnly); }
    public ICollection<Transform> Values { get { throw new NotImplementedException(kReadOnly); } }
}
