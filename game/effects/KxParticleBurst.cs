using NexilEngine;

// The prefab spawner's twin for particles: rather than a new copy every time,
// the shared effect pool's one instance of the particle prefab is moved to
// the burst position and emits a fixed number of particles.
public class KxParticleBurst : KxEffectBase, IKxPrefabSource
{
    public GameObject particlePrefab;
    public GameObject sharedInstance;
    public ParticleSystem cachedParticleSystem;
    public BurstMode mode;
    public float delay;
    public float interval;
    public int count;
    public int emitCount = 10;
    public Vector3 offset;
    public Vector3 randomRange;
    public float startTime;
    public int burstCount;
    public bool started;
    public bool burstOnDestroyAllowed;

    private float disabledInactiveAt = -1f;
    private System.Action burstOnce;

    public void Update()
    {
        TimerStep();
    }

    private void TimerStep()
    {
        if (particlePrefab == null || mode != BurstMode.ByTime)
            return;
        if (KxSpawnTimer.Step(ref startTime, ref started, ref burstCount, ref delay, interval, count, BurstOnce()))
            enabled = false;
    }

    private System.Action BurstOnce()
    {
        if (burstOnce == null)
            burstOnce = Burst;
        return burstOnce;
    }

    public void OnDisable()
    {
        bool candidate = enabled && GetComponent<KxSpawnSuppressor>() == null;
        bool active = IsActive(gameObject);
        burstOnDestroyAllowed = candidate && active;
        disabledInactiveAt = KxSpawnTimer.DisabledInactiveAt(candidate, active);
    }

    public override void OnDestroy()
    {
        bool spawns = KxSpawnTimer.DestroyedWhileActive(burstOnDestroyAllowed, disabledInactiveAt) && CanCreateObjects();
        if (spawns && mode == BurstMode.OnDestroy && particlePrefab != null)
            KxSpawnTimer.SpawnCounted(ref burstCount, interval, count, true, BurstOnce());
        base.OnDestroy();
    }

    public override int GetPlayState()
    {
        return KxSpawnTimer.PlayState(enabled, IsActive(gameObject), particlePrefab != null, (int)mode, interval,
                                      count, burstCount);
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        delay = KxSpeedRate.Duration(delay, rate);
        interval = KxSpeedRate.Duration(interval, rate);
    }

    public void BurstNow()
    {
        Burst();
    }

    public GameObject GetInstance()
    {
        return sharedInstance;
    }

    public void SetBurstOnDestroyAllowed(bool allowed)
    {
        burstOnDestroyAllowed = allowed;
    }

    private void Burst()
    {
        if (sharedInstance == null)
        {
            KxEffectPool pool = KxEffectPool.GetInstance();
            sharedInstance = pool != null ? pool.GetPooledInstance(particlePrefab) : null;
            if (sharedInstance == null)
                return;
        }
        Transform placed = sharedInstance.transform;
        placed.position = transform.position + offset + particlePrefab.transform.position +
                          new Vector3(Jitter(randomRange.x), Jitter(randomRange.y), Jitter(randomRange.z));
        ParticleEmitter emitter = sharedInstance.particleEmitter;
        if (emitter != null)
        {
            emitter.Emit(emitCount);
            return;
        }
        if (cachedParticleSystem == null)
            cachedParticleSystem = sharedInstance.GetComponent<ParticleSystem>();
        if (cachedParticleSystem != null)
            cachedParticleSystem.Emit(emitCount);
    }

    private static float Jitter(float halfRange)
    {
        return Random.Range(-halfRange, halfRange);
    }

    // ---- what texture collection and emission stops see ----

    public int PrefabSourceKind { get { return 2; } }
    public bool WarnOnPrefabLoop { get { return false; } }
    public int PrefabCount { get { return 1; } }

    public GameObject GetPrefab(int index)
    {
        return particlePrefab;
    }

    public void ClearPrefab(int index)
    {
        particlePrefab = null;
    }

    // Stopping an effect's emission leaves its bursts' timers running: what
    // a burst emits goes to the pool's shared instance, not to this effect.
    public void StopSpawning()
    {
    }
}
