using System.Collections.Generic;
using NexilEngine;

// The game's one entry to pooling: a default and a current group, prefabs
// registered by resource name, spawning by resource name (a plain copy for a
// name never registered) and despawning that destroys what no pool owns.
public class ObjectPoolHelper
{
    private static ObjectPoolHelper s_Instance;

    private readonly Dictionary<string, List<string>> m_RegisteredPrefabs = new Dictionary<string, List<string>>();
    private PoolGroup m_CurrentPool;
    private PoolGroup m_DefaultPool;

    public static ObjectPoolHelper Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new ObjectPoolHelper();
            return s_Instance;
        }
    }

    public PoolGroup CurrentPool { get { return m_CurrentPool; } }

    public void SetCurrentPool(PoolGroup pool)
    {
        m_CurrentPool = pool;
    }

    public PoolGroup GetDefaultPool(string name, GameObject owner)
    {
        if (m_DefaultPool == null)
        {
            m_DefaultPool = PoolRegistry.Groups.Create(name, owner);
            m_CurrentPool = m_DefaultPool;
        }
        return m_DefaultPool;
    }

    public PoolGroup CreatePool(string name)
    {
        return PoolRegistry.Groups.Create(name);
    }

    public PoolGroup CreatePool(string name, GameObject owner)
    {
        return PoolRegistry.Groups.Create(name, owner);
    }

    public void RegisterPrefab(string resourceName, int preloadAmount)
    {
        RegisterPrefab(m_CurrentPool, resourceName, preloadAmount, null);
    }

    public void RegisterPrefab(PoolGroup pool, string resourceName, int preloadAmount)
    {
        RegisterPrefab(pool, resourceName, preloadAmount, null);
    }

    public void RegisterPrefab(string poolName, string resourceName, int preloadAmount)
    {
        RegisterPrefab(PoolRegistry.Groups.Get(poolName), resourceName, preloadAmount, null);
    }

    public void RegisterPrefab(string poolName, string resourceName, int preloadAmount, PrefabPoolSettings settings)
    {
        RegisterPrefab(PoolRegistry.Groups.Get(poolName), resourceName, preloadAmount, settings);
    }

    private void RegisterPrefab(PoolGroup pool, string resourceName, int preloadAmount, PrefabPoolSettings settings)
    {
        GameObject prefab = ResourceLoader.Instance.Load(resourceName) as GameObject;
        if (prefab == null)
            return;
        List<string> names;
        if (m_RegisteredPrefabs.TryGetValue(pool.poolName, out names))
        {
            if (!names.Contains(resourceName))
                names.Add(resourceName);
        }
        else
        {
            m_RegisteredPrefabs.Add(pool.poolName, new List<string> { resourceName });
        }
        // A second pool for a prefab the group already serves would never be
        // registered, yet its preload would still make copies that no pool
        // owns: they would stay in the scene for good.
        if (pool.GetPrefabPool(prefab) != null)
            return;
        PrefabInstancePool prefabPool = new PrefabInstancePool(prefab.transform);
        prefabPool.preloadAmount = preloadAmount;
        if (settings != null)
        {
            prefabPool.limitInstances = settings.limitInstances;
            if (settings.limitInstances)
            {
                prefabPool.limitFIFO = settings.limitFIFO;
                prefabPool.limitAmount = settings.limitAmount;
            }
            prefabPool.cullDespawned = settings.cullDespawned;
            if (settings.cullDespawned)
            {
                prefabPool.cullAbove = settings.cullAbove;
                prefabPool.cullDelay = settings.cullDelay;
                prefabPool.cullMaxPerPass = settings.cullMaxPerPass;
            }
        }
        pool.configuredPools.Add(prefabPool);
        pool.CreatePrefabPool(prefabPool);
    }

    public GameObject SpawnAt(string resourceName, Vector3 position, Quaternion rotation)
    {
        return SpawnAt(m_CurrentPool, resourceName, position, rotation);
    }

    public GameObject SpawnAt(string poolName, string resourceName, Vector3 position, Quaternion rotation)
    {
        return SpawnAt(PoolRegistry.Groups.Get(poolName), resourceName, position, rotation);
    }

    public GameObject SpawnAt(PoolGroup pool, string resourceName, Vector3 position, Quaternion rotation)
    {
        List<string> names;
        if (pool != null && m_RegisteredPrefabs.TryGetValue(pool.poolName, out names) && names.Contains(resourceName))
        {
            string prefabName = resourceName.Substring(resourceName.LastIndexOf('/') + 1);
            Transform instance = pool.Spawn(prefabName, position, rotation);
            if (instance == null)
                return null;
            if (instance.gameObject.GetComponent<PoolMarker>() == null)
                instance.gameObject.AddComponent<PoolMarker>().poolName = pool.poolName;
            return instance.gameObject;
        }
        return ResourceLoader.Instance.LoadGameObjectAt(resourceName, position, rotation);
    }

    public void Despawn(GameObject target)
    {
        Despawn(target, false, 0f);
    }

    public void Despawn(GameObject target, float delay)
    {
        Despawn(target, true, delay);
    }

    private void Despawn(GameObject target, bool delayed, float delay)
    {
        PoolMarker marker = target.GetComponent<PoolMarker>();
        if (marker == null)
        {
            if (delayed)
                NexilEngine.Object.Destroy(target, delay);
            else
                NexilEngine.Object.Destroy(target);
            return;
        }
        // A marked object whose group is gone was released with that group.
        PoolGroup pool;
        if (!PoolRegistry.Groups.TryGet(marker.poolName, out pool))
            return;
        if (!pool.IsSpawned(target.transform))
            return;
        if (delayed)
            pool.Despawn(target.transform, delay);
        else
            pool.Despawn(target.transform);
    }

    public void DespawnAll(string poolName)
    {
        if (PoolRegistry.Groups.Contains(poolName))
            PoolRegistry.Groups.Get(poolName).DespawnAll();
    }

    public void DespawnAll(PoolGroup pool)
    {
        pool.DespawnAll();
    }

    public void DespawnAll()
    {
        m_CurrentPool.DespawnAll();
    }

    public void DestroyPool(string poolName)
    {
        m_RegisteredPrefabs.Remove(poolName);
        PoolGroup pool;
        if (!PoolRegistry.Groups.TryGet(poolName, out pool))
            return;
        if (pool == m_CurrentPool)
            m_CurrentPool = m_DefaultPool;
        PoolRegistry.Groups.Destroy(poolName);
    }
}
