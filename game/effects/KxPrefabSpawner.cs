using NexilEngine;

// Puts copies of a prefab into the scene on a timer (once, a number of times
// at an interval, or all at once) or when its own object is destroyed; places
// each with an offset, a random jitter and a growing rotation, and hands it a
// speed rate, a lifetime and a selection index.
public class KxPrefabSpawner : KxEffectBase, IKxPrefabSource
{
    public const string NameSeparator = "_";

    public GameObject prefab;
    public GameObject lastInstance;
    public SpawnMode mode;
    public float delay;
    public float interval;
    public int count;
    public float speedRate = 1f;
    public float lifetime;
    public bool attachToRoot;
    public Vector3 positionOffset;
    public Vector3 rotationStep;
    public Vector3 randomPosition;
    public int selectIndex = -1;
    public bool addExtraComponent;
    public float startTime;
    public int spawnCount;
    public bool started;
    public bool spawnOnDestroyAllowed;

    private float disabledInactiveAt = -1f;
    private System.Action spawnOnce;

    public void Update()
    {
        TimerStep();
    }

    private void TimerStep()
    {
        if (prefab == null || mode != SpawnMode.ByTime)
            return;
        if (KxSpawnTimer.Step(ref startTime, ref started, ref spawnCount, ref delay, interval, count, SpawnOnce()))
            enabled = false;
    }

    private System.Action SpawnOnce()
    {
        if (spawnOnce == null)
            spawnOnce = Spawn;
        return spawnOnce;
    }

    // Whether destroying the object spawns is decided when it is disabled:
    // an object destroyed while active spawns, one deactivated first does not.
    public void OnDisable()
    {
        bool candidate = enabled && GetComponent<KxSpawnSuppressor>() == null;
        bool active = IsActive(gameObject);
        spawnOnDestroyAllowed = candidate && active;
        disabledInactiveAt = KxSpawnTimer.DisabledInactiveAt(candidate, active);
    }

    public override void OnDestroy()
    {
        bool spawns = KxSpawnTimer.DestroyedWhileActive(spawnOnDestroyAllowed, disabledInactiveAt) && CanCreateObjects();
        if (spawns && mode == SpawnMode.OnDestroy && prefab != null)
            KxSpawnTimer.SpawnCounted(ref spawnCount, interval, count, true, SpawnOnce());
        base.OnDestroy();
    }

    public override int GetPlayState()
    {
        return KxSpawnTimer.PlayState(enabled, IsActive(gameObject), prefab != null, (int)mode, interval, count,
                                      spawnCount);
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        delay = KxSpeedRate.Duration(delay, rate);
        interval = KxSpeedRate.Duration(interval, rate);
        lifetime = KxSpeedRate.Duration(lifetime, rate);
        speedRate = KxSpeedRate.Speed(speedRate, rate);
    }

    // One copy at once, outside the count.
    public void SpawnNow()
    {
        Spawn();
    }

    public GameObject GetInstance()
    {
        if (lastInstance == null)
            TimerStep();
        return lastInstance;
    }

    public void SetSpawnOnDestroyAllowed(bool allowed)
    {
        spawnOnDestroyAllowed = allowed;
    }

    public static void SetLayerRecursively(GameObject go, int layer)
    {
        if (go == null)
            return;
        go.layer = layer;
        Transform t = go.transform;
        for (int i = 0; i < t.childCount; i++)
            SetLayerRecursively(t.GetChild(i).gameObject, layer);
    }

    private void Spawn()
    {
        GameObject parent = attachToRoot || mode == SpawnMode.OnDestroy ? GetRootObject() : gameObject;
        Transform reference = parent == gameObject ? null : transform;
        GameObject copy = CreateChild(parent, reference, prefab);
        if (copy == null)
            return;
        lastInstance = copy;
        Transform placed = copy.transform;
        placed.position = positionOffset + (placed.position + new Vector3(Jitter(randomPosition.x),
                                                                          Jitter(randomPosition.y),
                                                                          Jitter(randomPosition.z)));
        placed.localRotation = placed.localRotation * Quaternion.Euler(rotationStep * spawnCount);
        copy.name = copy.name + NameSeparator + spawnCount.ToString(System.Globalization.CultureInfo.InvariantCulture);
        SetActiveRecursively(copy, true);
        ApplySpeedRateToChildren(copy, speedRate);
        if (lifetime > 0f)
        {
            KxAutoDestruct ending = copy.GetComponent<KxAutoDestruct>();
            if (ending == null)
                ending = copy.AddComponent<KxAutoDestruct>();
            ending.lifetime = lifetime;
        }
        if (addExtraComponent && copy.GetComponent<KxEffectTag>() == null)
            copy.AddComponent<KxEffectTag>();
        if (selectIndex >= 0)
        {
            IKxChildSelector selector = FindOn<IKxChildSelector>(copy);
            if (selector != null)
                selector.Select(selectIndex, false);
        }
    }

    private static float Jitter(float halfRange)
    {
        return Random.Range(-halfRange, halfRange);
    }

    // ---- what texture collection and emission stops see ----

    public int PrefabSourceKind { get { return 0; } }
    public bool WarnOnPrefabLoop { get { return true; } }
    public int PrefabCount { get { return 1; } }

    public GameObject GetPrefab(int index)
    {
        return prefab;
    }

    public void ClearPrefab(int index)
    {
        prefab = null;
    }

    public void StopSpawning()
    {
        enabled = false;
    }
}
