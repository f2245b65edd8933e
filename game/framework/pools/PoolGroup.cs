using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// A named group of per-prefab pools on a game object: the entry point for
// spawning and despawning reusable instances, which it parents under itself
// and tells, by broadcast, when they are handed out or put away.
public partial class PoolGroup : MonoBehaviour, IList<Transform>
{
    private const string kListReadOnly = "A pool group's list of spawned instances changes only by spawning and despawning.";

    public string poolName = "";
    public List<PrefabInstancePool> configuredPools = new List<PrefabInstancePool>();
    public bool matchPoolScale = false;
    public bool matchPoolLayer = false;
    public bool dontReparent = false;
    public bool logMessages = false;
    public float maxParticleDespawnTime = 300f;

    [NonSerialized] public Transform group;
    public readonly PrefabNameTable prefabs = new PrefabNameTable();

    private bool m_DontDestroyOnLoad;
    private readonly List<PrefabInstancePool> m_PrefabPools = new List<PrefabInstancePool>();
    private readonly List<Transform> m_Spawned = new List<Transform>();

    public bool dontDestroyOnLoad
    {
        get { return m_DontDestroyOnLoad; }
        set
        {
            m_DontDestroyOnLoad = value;
            if (group != null)
                DontDestroyOnLoad(group.gameObject);
        }
    }

    public List<PrefabInstancePool> prefabPoolList { get { return m_PrefabPools; } }

    private void Awake()
    {
        if (m_DontDestroyOnLoad)
            DontDestroyOnLoad(gameObject);
        group = transform;
        if (string.IsNullOrEmpty(poolName))
            poolName = group.name.Replace(PoolTexts.PoolSuffix, "").Replace(PoolTexts.CloneSuffix, "");
        if (logMessages)
            Debug.Log("Pool group waking: " + poolName);
        foreach (PrefabInstancePool pool in configuredPools)
        {
            if (pool.prefab == null)
            {
                Debug.LogWarning("A configured pool has no prefab in the group " + poolName);
                continue;
            }
            pool.Initialise();
            CreatePrefabPool(pool);
        }
        PoolRegistry.Groups.Register(this);
    }

    private void OnDestroy()
    {
        if (logMessages)
            Debug.Log("Pool group destroyed: " + poolName);
        PoolRegistry.Groups.Unregister(this);
        StopAllCoroutines();
        m_Spawned.Clear();
        foreach (PrefabInstancePool pool in m_PrefabPools)
            pool.Release();
        m_PrefabPools.Clear();
        prefabs.Empty();
    }

    public Transform Spawn(Transform prefab, Vector3 position, Quaternion rotation)
    {
        Transform instance;
        foreach (PrefabInstancePool pool in m_PrefabPools)
        {
            if (pool.prefabGO != prefab.gameObject)
                continue;
            instance = pool.SpawnInstance(position, rotation);
            if (instance == null)
                return null;
            if (!dontReparent && instance.parent != group)
                instance.parent = group;
            return HandOut(instance);
        }
        PrefabInstancePool created = new PrefabInstancePool(prefab);
        CreatePrefabPool(created);
        instance = created.SpawnInstance(position, rotation);
        instance.parent = group;
        return HandOut(instance);
    }

    private Transform HandOut(Transform instance)
    {
        m_Spawned.Add(instance);
        instance.gameObject.BroadcastMessage(PoolTexts.SpawnedMessage, this, SendMessageOptions.DontRequireReceiver);
        return instance;
    }

    public Transform Spawn(Transform prefab, Vector3 position, Quaternion rotation, Transform parent)
    {
        Transform instance = Spawn(prefab, position, rotation);
        if (instance != null && parent != null)
            instance.parent = parent;
        return instance;
    }

    public Transform Spawn(Transform prefab)
    {
        return Spawn(prefab, Vector3.zero, Quaternion.identity);
    }

    public Transform Spawn(Transform prefab, Transform parent)
    {
        return Spawn(prefab, Vector3.zero, Quaternion.identity, parent);
    }

    public Transform Spawn(string prefabName)
    {
        return Spawn(prefabs[prefabName]);
    }

    public Transform Spawn(string prefabName, Transform parent)
    {
        return Spawn(prefabs[prefabName], parent);
    }

    public Transform Spawn(string prefabName, Vector3 position, Quaternion rotation)
    {
        return Spawn(prefabs[prefabName], position, rotation);
    }

    public Transform Spawn(string prefabName, Vector3 position, Quaternion rotation, Transform parent)
    {
        return Spawn(prefabs[prefabName], position, rotation, parent);
    }

    public void Despawn(Transform instance)
    {
        bool despawned = false;
        foreach (PrefabInstancePool pool in m_PrefabPools)
        {
            if (pool.m_Spawned.Contains(instance))
            {
                despawned = pool.DespawnInstance(instance);
                break;
            }
            if (pool.m_Despawned.Contains(instance))
            {
                Debug.LogError(string.Format("Pool {0}: {1} has already been despawned.", poolName, instance.name));
                return;
            }
        }
        if (!despawned)
        {
            Debug.LogError(string.Format("Pool {0}: {1} was not spawned by this group.", poolName, instance.name));
            return;
        }
        m_Spawned.Remove(instance);
    }

    public void Despawn(Transform instance, Transform parent)
    {
        instance.parent = parent;
        Despawn(instance);
    }

    public void Despawn(Transform instance, float seconds)
    {
        StartCoroutine(DespawnAfter(instance, seconds, false, null));
    }

    public void Despawn(Transform instance, float seconds, Transform parent)
    {
        StartCoroutine(DespawnAfter(instance, seconds, true, parent));
    }

    private IEnumerator DespawnAfter(Transform instance, float seconds, bool withParent, Transform parent)
    {
        GameObject watched = instance.gameObject;
        while (seconds > 0f)
        {
            yield return null;
            if (!PoolActivation.IsActive(watched))
                yield break;
            seconds -= Time.deltaTime;
        }
        if (withParent)
            Despawn(instance, parent);
        else
            Despawn(instance);
    }

    public void DespawnAll()
    {
        foreach (Transform instance in new List<Transform>(m_Spawned))
            Despawn(instance);
    }

    public bool IsSpawned(Transform instance)
    {
        return m_Spawned.Contains(instance);
    }

    // A pool that leaves the group's spawned list without a despawn through it.
    internal void ForgetSpawned(Transform instance)
    {
        m_Spawned.Remove(instance);
    }

    public void CreatePrefabPool(PrefabInstancePool pool)
    {
        if (GetPrefabPool(pool.prefab) == null)
        {
            pool.owner = this;
            m_PrefabPools.Add(pool);
            prefabs.Put(pool.prefab.name, pool.prefab);
        }
        if (!pool.preloaded)
        {
            if (logMessages)
                Debug.Log(string.Format("Pool {0}: preloading {1} {2}", poolName, pool.preloadAmount, pool.prefab.name));
            pool.PreloadInstances();
        }
    }

    public void AddInstance(Transform instance, string prefabName, bool despawn, bool parent)
    {
        foreach (PrefabInstancePool pool in m_PrefabPools)
        {
            if (pool.prefabGO == null)
            {
                Debug.LogError("A pool of the group has lost its prefab: " + poolName);
                return;
            }
            if (pool.prefabGO.name != prefabName)
                continue;
            pool.AdoptInstance(instance, despawn);
            if (logMessages)
                Debug.Log(string.Format("Pool {0}: adopted {1}", poolName, instance.name));
            if (parent)
                instance.parent = group;
            if (!despawn)
                m_Spawned.Add(instance);
            return;
        }
        Debug.LogError(string.Format("Pool {0}: no pool serves the prefab {1}", poolName, prefabName));
    }

    public PrefabInstancePool GetPrefabPool(Transform prefab)
    {
        return GetPrefabPool(prefab.gameObject);
    }

    public PrefabInstancePool GetPrefabPool(GameObject prefab)
    {
        foreach (PrefabInstancePool pool in m_PrefabPools)
        {
            if (pool.prefabGO == null)
                Debug.LogError("A pool of the group has lost its prefab: " + poolName);
            if (pool.prefabGO == prefab)
                return pool;
        }
        return null;
    }

    public Transform GetPrefab(Transform instance)
    {
        foreach (PrefabInstancePool pool in m_PrefabPools)
            if (pool.Contains(instance))
                return pool.prefab;
        return null;
    }

    public GameObject GetPrefab(GameObject instance)
    {
        foreach (PrefabInstancePool pool in m_PrefabPools)
            if (pool.Contains(instance.transform))
                return pool.prefabGO;
        return null;
    }

    public Dictionary<string, PrefabInstancePool> prefabPools
    {
        get
        {
            Dictionary<string, PrefabInstancePool> byName = new Dictionary<string, PrefabInstancePool>();
            foreach (PrefabInstancePool pool in m_PrefabPools)
                byName[pool.prefabGO.name] = pool;
            return byName;
        }
    }

    public override string ToString()
    {
        return PoolTexts.Join(m_Spawned, instance => instance.name);
    }

    // The list view of the instances handed out.
    public int Count { get { return m_Spawned.Count; } }
    public bool IsReadOnly { get { return true; } }
    public bool Contains(Transform item) { return m_Spawned.Contains(item); }
    public void CopyTo(Transform[] array, int index) { m_Spawned.CopyTo(array, index); }

    public Transform this[int index]
    {
        get { return m_Spawned[index]; }
        set { throw new NotImplementedException(kListReadOnly); }
    }

    public IEnumerator<Transform> GetEnumerator()
    {
        for (int i = 0; i < m_Spawned.Count; i++)
            yield return m_Spawned[i];
    }

    IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
    public int IndexOf(Transform item) { throw new NotImplementedException(kListReadOnly); }
    public void Insert(int index, Transform item) { throw new NotImplementedException(kListReadOnly); }
    public void RemoveAt(int index) { throw new NotImplementedException(kListReadOnly); }
    public void Add(Transform item) { throw new NotImplementedException(kListReadOnly); }
    public void Clear() { throw new NotImplementedException(kListReadOnly); }
    public bool Remove(Transform item) { throw new NotImplementedException(kListReadOnly); }
}
