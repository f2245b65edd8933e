using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The registered pool groups by name. Groups add and remove themselves as
// they wake and are destroyed; everyone else only reads.
public class PoolGroupTable : IDictionary<string, PoolGroup>
{
    private const string kReadOnly = "The pool group table is read-only: groups register themselves.";

    private readonly Dictionary<string, PoolGroup> m_Pools = new Dictionary<string, PoolGroup>();
    private readonly Dictionary<string, PoolGroupCreatedCallback> m_Created =
        new Dictionary<string, PoolGroupCreatedCallback>();

    // A group on a new object; it registers under the name without the suffix.
    public PoolGroup Create(string name)
    {
        GameObject owner = new GameObject(name + PoolTexts.PoolSuffix);
        return owner.AddComponent<PoolGroup>();
    }

    // A group on an existing object, registered under the given name whatever
    // the object is called.
    public PoolGroup Create(string name, GameObject owner)
    {
        if (!ValidatePoolName(name))
            return null;
        string ownerName = owner.name;
        owner.name = name;
        PoolGroup group;
        try
        {
            group = owner.AddComponent<PoolGroup>();
        }
        finally
        {
            owner.name = ownerName;
        }
        return group;
    }

    public bool ValidatePoolName(string name)
    {
        string stripped = name.Replace(PoolTexts.PoolSuffix, "");
        if (stripped != name)
        {
            Debug.LogWarning(string.Format("'{0}' has the reserved pool suffix; checking '{1}' instead.", name, stripped));
            name = stripped;
        }
        if (ContainsKey(name))
        {
            Debug.Log("A pool group is already registered as " + name);
            return false;
        }
        return true;
    }

    public bool Destroy(string name)
    {
        PoolGroup group;
        if (!m_Pools.TryGetValue(name, out group))
        {
            Debug.LogError("No pool group to destroy is registered as " + name);
            return false;
        }
        NexilEngine.Object.Destroy(group.gameObject);
        return true;
    }

    public void DestroyAll()
    {
        foreach (PoolGroup group in new List<PoolGroup>(m_Pools.Values))
            NexilEngine.Object.Destroy(group);
        m_Pools.Clear();
    }

    public void AddCreatedCallback(string name, PoolGroupCreatedCallback callback)
    {
        PoolGroupCreatedCallback stored;
        if (m_Created.TryGetValue(name, out stored))
            m_Created[name] = stored + callback;
        else
            m_Created[name] = callback;
    }

    public void RemoveCreatedCallback(string name, PoolGroupCreatedCallback callback)
    {
        PoolGroupCreatedCallback stored;
        if (!m_Created.TryGetValue(name, out stored))
            throw new KeyNotFoundException("No created callbacks are stored for the pool group " + name + "; nothing to remove.");
        stored -= callback;
        if (stored == null)
            m_Created.Remove(name);
        else
            m_Created[name] = stored;
    }

    internal void Register(PoolGroup group)
    {
        if (m_Pools.ContainsKey(group.poolName))
        {
            Debug.LogError("A pool group is already registered as " + group.poolName);
            return;
        }
        m_Pools.Add(group.poolName, group);
        PoolGroupCreatedCallback callbacks;
        if (m_Created.TryGetValue(group.poolName, out callbacks) && callbacks != null)
            callbacks(group);
    }

    internal bool Unregister(PoolGroup group)
    {
        if (!m_Pools.Remove(group.poolName))
        {
            Debug.LogError("No pool group to unregister is registered as " + group.poolName);
            return false;
        }
        return true;
    }

    public bool Contains(string name)
    {
        return m_Pools.ContainsKey(name);
    }

    public bool TryGet(string name, out PoolGroup group)
    {
        return m_Pools.TryGetValue(name, out group);
    }

    public PoolGroup Get(string name)
    {
        return m_Pools[name];
    }

    public int Count { get { return m_Pools.Count; } }

    public override string ToString()
    {
        return string.Format("[{0}]", PoolTexts.Join(m_Pools.Keys, key => key));
    }

    // Read access through the dictionary interface.
    public bool ContainsKey(string key) { return m_Pools.ContainsKey(key); }
    public bool TryGetValue(string key, out PoolGroup value) { return m_Pools.TryGetValue(key, out value); }
    public bool IsReadOnly { get { return true; } }
    public IEnumerator<KeyValuePair<string, PoolGroup>> GetEnumerator() { return m_Pools.GetEnumerator(); }
    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }

    public PoolGroup this[string key]
    {
        get { return m_Pools[key]; }
        set { throw new NotImplementedException(kReadOnly); }
    }

    public bool Contains(KeyValuePair<string, PoolGroup> item)
    {
        PoolGroup found;
        return m_Pools.TryGetValue(item.Key, out found) && found == item.Value;
    }

    public void Add(string key, PoolGroup value) { throw new NotImplementedException(kReadOnly); }
    public void Add(KeyValuePair<string, PoolGroup> item) { throw new NotImplementedException(kReadOnly); }
    public bool Remove(string key) { throw new NotImplementedException(kReadOnly); }
    public bool Remove(KeyValuePair<string, PoolGroup> item) { throw new NotImplementedException(kReadOnly); }
    public void Clear() { throw new NotImplementedException(kReadOnly); }
    public void CopyTo(KeyValuePair<string, PoolGroup>[] array, int index) { throw new NotImplementedException(kReadOnly); }
    public ICollection<string> Keys { get { throw new NotImplementedException(kReadOnly); } }
    public ICollection<PoolGroup> Values { get { throw new NotImplementedException(kReadOnly); } }
}
