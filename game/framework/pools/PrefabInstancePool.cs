using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The instances of one prefab for one pool group: those handed out and those
// put away, inactive, for reuse; with an optional cap, preloading ahead of use
// and culling of surplus put-away instances.
public class PrefabInstancePool
{
    public Transform prefab;
    internal GameObject prefabGO;
    internal PoolGroup owner;

    internal List<Transform> m_Spawned = new List<Transform>();
    internal List<Transform> m_Despawned = new List<Transform>();

    public int preloadAmount = 1;
    public bool preloadTime = false;
    public int preloadFrames = 2;
    public float preloadDelay = 0f;
    public bool limitInstances = false;
    public int limitAmount = 100;
    public bool limitFIFO = false;
    public bool cullDespawned = false;
    public int cullAbove = 50;
    public int cullDelay = 60;
    public int cullMaxPerPass = 5;
    public bool ownLogMessages = false;

    private bool m_Silenced;
    private bool m_CullingActive;

    public bool preloaded { get; set; }

    public PrefabInstancePool(Transform prefab)
    {
        this.prefab = prefab;
        prefabGO = prefab.gameObject;
    }

    // A pool configured in the scene data; its group sets it up on waking.
    public PrefabInstancePool()
    {
    }

    // Ready for registration: the prefab's identity and fresh lists.
    internal void Initialise()
    {
        prefabGO = prefab.gameObject;
        m_Spawned = new List<Transform>();
        m_Despawned = new List<Transform>();
    }

    public int totalCount { get { return m_Spawned.Count + m_Despawned.Count; } }

    public bool logMessages
    {
        get
        {
            if (m_Silenced)
                return false;
            return owner != null && owner.logMessages ? true : ownLogMessages;
        }
    }

    public bool cullingActive { get { return m_CullingActive; } }
    public List<Transform> spawned { get { return new List<Transform>(m_Spawned); } }
    public List<Transform> despawned { get { return new List<Transform>(m_Despawned); } }

    private string PoolName { get { return owner != null ? owner.poolName : ""; } }
    private string PrefabName { get { return prefabGO != null ? prefabGO.name : "(none)"; } }

    public Transform SpawnInstance(Vector3 position, Quaternion rotation)
    {
        if (limitInstances && limitFIFO && m_Spawned.Count >= limitAmount)
        {
            Transform oldest = m_Spawned[0];
            if (logMessages)
                Debug.Log(string.Format("Pool {0} ({1}): at the limit, recycling the oldest instance {2}", PoolName,
                                        PrefabName, oldest));
            DespawnInstance(oldest);
            if (owner != null)
                owner.ForgetSpawned(oldest);
        }
        if (m_Despawned.Count == 0)
            return SpawnNew(position, rotation);

        Transform instance = m_Despawned[0];
        m_Despawned.RemoveAt(0);
        m_Spawned.Add(instance);
        if (instance == null)
            throw new DestroyedObjectException("A pooled instance was destroyed outside its pool.");
        if (logMessages)
            Debug.Log(string.Format("Pool {0} ({1}): reusing {2}", PoolName, PrefabName, instance.name));
        instance.position = position;
        instance.rotation = rotation;
        PoolActivation.SetActive(instance.gameObject, true);
        return instance;
    }

    public Transform SpawnNew()
    {
        return SpawnNew(Vector3.zero, Quaternion.identity);
    }

    public Transform SpawnNew(Vector3 position, Quaternion rotation)
    {
        if (limitInstances && totalCount >= limitAmount)
        {
            if (logMessages)
                Debug.Log(string.Format("Pool {0} ({1}): the limit is reached, nothing spawned", PoolName, PrefabName));
            return null;
        }
        Transform groupTransform = owner != null ? owner.group : null;
        if (groupTransform != null)
        {
            if (position == Vector3.zero)
                position = groupTransform.position;
            if (rotation == Quaternion.identity)
                rotation = groupTransform.rotation;
        }
        Transform instance = (Transform)NexilEngine.Object.Instantiate(prefab, position, rotation);
        NameInstance(instance);
        if (owner != null && !owner.dontReparent && groupTransform != null)
            instance.parent = groupTransform;
        if (owner != null && owner.matchPoolScale)
            instance.localScale = Vector3.one;
        if (owner != null && owner.matchPoolLayer)
            SetLayerRecursively(instance, owner.gameObject.layer);
        m_Spawned.Add(instance);
        if (logMessages)
            Debug.Log(string.Format("Pool {0} ({1}): new instance {2}", PoolName, PrefabName, instance.name));
        return instance;
    }

    public bool DespawnInstance(Transform instance, bool sendMessage = true)
    {
        if (logMessages)
            Debug.Log(string.Format("Pool {0} ({1}): putting away {2}", PoolName, PrefabName, instance.name));
        m_Spawned.Remove(instance);
        m_Despawned.Add(instance);
        if (sendMessage)
            instance.gameObject.BroadcastMessage(PoolTexts.DespawnedMessage, owner, SendMessageOptions.DontRequireReceiver);
        PoolActivation.SetActive(instance.gameObject, false);
        if (!m_CullingActive && cullDespawned && totalCount > cullAbove && owner != null)
        {
            m_CullingActive = true;
            owner.StartCoroutine(CullDespawned());
        }
        return true;
    }

    public void AdoptInstance(Transform instance, bool despawn)
    {
        NameInstance(instance);
        if (despawn)
        {
            PoolActivation.SetActive(instance.gameObject, false);
            m_Despawned.Add(instance);
        }
        else
        {
            m_Spawned.Add(instance);
        }
    }

    public void PreloadInstances()
    {
        if (preloaded)
        {
            Debug.Log(string.Format("Pool {0} ({1}): already preloaded", PoolName, PrefabName));
            return;
        }
        if (prefab == null)
        {
            Debug.LogError(string.Format("Pool {0}: a pool has no prefab to preload", PoolName));
            return;
        }
        if (limitInstances && preloadAmount > limitAmount)
        {
            Debug.LogWarning(string.Format("Pool {0} ({1}): the preload amount is above the limit; preloading {2}",
                                           PoolName, PrefabName, limitAmount));
            preloadAmount = limitAmount;
        }
        if (cullDespawned && preloadAmount > cullAbove)
            Debug.LogWarning(string.Format("Pool {0} ({1}): the preload amount is above the culling threshold; " +
                                           "preloaded instances will be culled", PoolName, PrefabName));
        if (!preloadTime)
        {
            m_Silenced = true;
            try
            {
                while (totalCount < preloadAmount)
                {
                    Transform instance = SpawnNew();
                    if (instance == null)
                        break;
                    DespawnInstance(instance, false);
                }
            }
            finally
            {
                m_Silenced = false;
            }
            return;
        }
        if (preloadAmount < preloadFrames)
        {
            Debug.LogWarning(string.Format("Pool {0} ({1}): fewer instances than preload frames; using {2} frames",
                                           PoolName, PrefabName, preloadAmount));
            preloadFrames = preloadAmount;
        }
        if (owner != null)
            owner.StartCoroutine(PreloadOverTime());
    }

    private IEnumerator PreloadOverTime()
    {
        yield return new WaitForSeconds(preloadDelay);
        int amount = preloadAmount - totalCount;
        if (amount <= 0)
            yield break;
        // A timed preload always takes at least one slice.
        int frames = preloadFrames < 1 ? 1 : preloadFrames;
        int remainder = amount % frames;
        int perSlice = amount / frames;
        m_Silenced = true;
        for (int slice = 0; slice < frames; slice++)
        {
            int count = perSlice + (slice == frames - 1 ? remainder : 0);
            for (int n = 0; n < count; n++)
            {
                Transform instance = SpawnNew();
                if (instance != null)
                    DespawnInstance(instance, false);
                yield return null;
            }
            if (totalCount > preloadAmount)
                break;
        }
        m_Silenced = false;
    }

    private IEnumerator CullDespawned()
    {
        if (logMessages)
            Debug.Log(string.Format("Pool {0} ({1}): culling in {2} seconds", PoolName, PrefabName, cullDelay));
        yield return new WaitForSeconds(cullDelay);
        while (totalCount > cullAbove)
        {
            for (int i = 0; i < cullMaxPerPass; i++)
            {
                if (totalCount <= cullAbove)
                    break;
                if (m_Despawned.Count > 0)
                {
                    Transform instance = m_Despawned[0];
                    m_Despawned.RemoveAt(0);
                    NexilEngine.Object.Destroy(instance.gameObject);
                    if (logMessages)
                        Debug.Log(string.Format("Pool {0} ({1}): culled down towards {2}, {3} left", PoolName,
                                                PrefabName, cullAbove, totalCount));
                }
                else
                {
                    if (logMessages)
                        Debug.Log(string.Format("Pool {0} ({1}): nothing put away to cull; again in {2} seconds",
                                                PoolName, PrefabName, cullDelay));
                    break;
                }
            }
            yield return new WaitForSeconds(cullDelay);
        }
        if (logMessages)
            Debug.Log(string.Format("Pool {0} ({1}): culling done", PoolName, PrefabName));
        m_CullingActive = false;
        yield return null;
    }

    public bool Contains(Transform transform)
    {
        if (prefabGO == null)
            Debug.LogError("A pool has no prefab object in the group " + PoolName);
        return m_Spawned.Contains(transform) || m_Despawned.Contains(transform);
    }

    public void NameInstance(Transform instance)
    {
        instance.name += (totalCount + 1).ToString(PoolTexts.InstanceNumberFormat);
    }

    public void SetLayerRecursively(Transform root, int layer)
    {
        root.gameObject.layer = layer;
        foreach (Transform child in root)
            SetLayerRecursively(child, layer);
    }

    public void Release()
    {
        prefab = null;
        prefabGO = null;
        owner = null;
        foreach (Transform instance in m_Despawned)
            if (instance != null)
                NexilEngine.Object.Destroy(instance.gameObject);
        foreach (Transform instance in m_Spawned)
            if (instance != null)
                NexilEngine.Object.Destroy(instance.gameObject);
        m_Spawned.Clear();
        m_Despawned.Clear();
    }
}
