using NexilEngine;

// Takes over three jobs from the particle system or older emitter on its
// object: the timing of emission (a delayed start, play periods with pauses,
// or counted bursts), scaling the emitter's settings once by factors (and the
// object's scale) and by speed rates, and particle collisions against the
// physics scene (the particle dies and a hit prefab appears there). It can
// also make emitted particles follow the object while they are drawn.
public class KxParticleDriver : KxEffectBase, IKxBurstEmitter, IKxPrefabSource
{
    public GameObject hitPrefab;
    private ParticleSystem system;
    private ParticleEmitter emitter;
    private ParticleAnimator animator;
    private ParticleRenderer particleRenderer;
    private Particle[] legacyParticles;
    private ParticleSystem.Particle[] systemParticles;
    public bool stopped;
    public float startDelay;
    public bool burstMode;
    public float burstInterval = 0.5f;
    public int burstMax;
    public int burstCount = 10;
    public float playTime;
    public float pauseTime;
    public bool followMovement = true;
    public bool followInWorld = true;
    public float sizeFactor = 1f;
    public float lifetimeFactor = 1f;
    public float emissionFactor = 1f;
    public float speedFactor = 1f;
    public float lengthScaleFactor = 1f;
    public float nearDistance = 10f;
    public float farDistance = 10f;
    public float speedRate = 1f;
    public Vector3 lastPosition;
    public bool scaleWithTransform = true;
    public DestroyCheckMode collisionMode;
    public int collisionLayers = -1;
    public float collisionRadius = 0.3f;
    public float collisionHeight = 0.2f;
    public float hitScale = 1f;
    public float hitSpeedRate = 1f;
    public float hitLifetime = 2f;
    public bool paused;
    public float startTime;
    public float nextBurstTime;
    public float periodStartTime;
    public int emitCount;
    private bool movedForDraw;
    private Vector3 drawOffset;
    private float drawScale = 1f;
    private bool isMeshEmitter;
    // A play period without a pause ended: emission is off for good.
    private bool endedForGood;

    public void Awake()
    {
        system = GetComponent<ParticleSystem>();
        emitter = particleEmitter;
        animator = GetComponent<ParticleAnimator>();
        particleRenderer = GetComponent<ParticleRenderer>();
        isMeshEmitter = emitter != null && emitter.GetType().Name == "MeshParticleEmitter";
    }

    public void OnEnable()
    {
        if (followMovement)
            KxCameraEventRelay.RegisterWithAllCameras(this);
    }

    public void OnDisable()
    {
        if (followMovement)
            KxCameraEventRelay.UnregisterFromAllCameras(this);
    }

    public void Start()
    {
        lastPosition = transform.position;
        float now = GetEngineTime();
        startTime = now;
        nextBurstTime = now;
        periodStartTime = now;
        ScaleAtStart();
        if (burstMode || startDelay > 0f)
            SetEmission(false);
    }

    public void SetEmission(bool on)
    {
        if (system != null)
            system.enableEmission = on;
        if (emitter != null)
            emitter.emit = on;
    }

    public void Update()
    {
        EmissionStep();
        if (collisionMode != DestroyCheckMode.None)
            Collide();
    }

    private void EmissionStep()
    {
        if (stopped)
            return;
        float now = GetEngineTime();
        if (startDelay > 0f)
        {
            if (now >= startTime + startDelay)
            {
                periodStartTime = now;
                nextBurstTime = now;
                startDelay = 0f;
                SetEmission(true);
            }
            return;
        }
        if (burstMode)
        {
            if (now >= nextBurstTime && (burstMax == 0 || emitCount < burstMax))
            {
                nextBurstTime = now + burstInterval;
                emitCount++;
                if (system != null)
                    system.Emit(burstCount);
                else if (emitter != null)
                    emitter.Emit(burstCount);
            }
            return;
        }
        if (paused)
        {
            if (now > periodStartTime + playTime + pauseTime)
            {
                SetEmission(true);
                periodStartTime = now;
                paused = false;
            }
            return;
        }
        if (playTime > 0f && now > periodStartTime + playTime)
        {
            emitCount++;
            SetEmission(false);
            if (pauseTime <= 0f)
            {
                playTime = 0f;
                endedForGood = true;
            }
            else
                paused = true;
        }
    }

    public override int GetPlayState()
    {
        if (!enabled || !IsActive(gameObject))
            return -1;
        if (burstMode)
            return burstMax <= 0 || emitCount < burstMax ? 1 : 0;
        if (startDelay > 0f)
            return 1;
        // Clearing the play time ends the period for good; that is "done",
        // not "reports no state".
        if (endedForGood)
            return 0;
        if (playTime <= 0f || pauseTime > 0f)
            return -1;
        return emitCount == 0 ? 1 : 0;
    }

    // ---- collisions ----

    private void Collide()
    {
        if (emitter != null)
        {
            Particle[] particles = emitter.particles;
            bool changed = false;
            for (int i = 0; i < particles.Length; i++)
            {
                Vector3 at = emitter.useWorldSpace ? particles[i].position
                                                   : transform.TransformPoint(particles[i].position);
                if (particles[i].energy > 0f && Hits(at))
                {
                    particles[i].energy = 0f;
                    Hit(at, particles[i].size);
                    changed = true;
                }
            }
            if (changed)
                emitter.particles = particles;
            return;
        }
        if (system == null)
            return;
        int count = system.particleCount;
        if (systemParticles == null || systemParticles.Length < count)
            systemParticles = new ParticleSystem.Particle[count];
        count = system.GetParticles(systemParticles);
        bool hit = false;
        for (int i = 0; i < count; i++)
        {
            Vector3 at = systemParticles[i].position;
            if (systemParticles[i].lifetime > 0f && Hits(at))
            {
                systemParticles[i].lifetime = 0f;
                Hit(at, systemParticles[i].size);
                hit = true;
            }
        }
        if (hit)
            system.SetParticles(systemParticles, count);
    }

    private bool Hits(Vector3 at)
    {
        if (collisionMode == DestroyCheckMode.SphereOverlap)
            return Physics.CheckSphere(at, collisionRadius, collisionLayers);
        return collisionMode == DestroyCheckMode.BelowHeight && at.y <= collisionHeight;
    }

    private void Hit(Vector3 at, float size)
    {
        if (hitPrefab == null)
            return;
        GameObject instance = InstantiatePrefab(hitPrefab, at, hitPrefab.transform.rotation);
        GameObject root = GetRootObject();
        if (instance == null || root == null)
            return;
        AttachToParent(root.transform, instance.transform, false, null);
        KxTransformSnapshot.SetWorldScale(hitPrefab.transform.lossyScale * (size * hitScale), instance.transform);
        ApplySpeedRateToChildren(instance, hitSpeedRate);
        if (hitLifetime > 0f)
        {
            KxAutoDestruct ending = instance.GetComponent<KxAutoDestruct>();
            if (ending == null)
                ending = instance.AddComponent<KxAutoDestruct>();
            ending.lifetime = hitLifetime;
        }
    }

    // ---- the drawn image follows the object ----

    public void BeforeDraw()
    {
        if (!followMovement || movedForDraw)
            return;
        drawOffset = transform.position - lastPosition;
        drawScale = KxTransformSnapshot.GetAverageWorldScale(transform);
        if (emitter != null)
        {
            if (!scaleWithTransform)
                return;
            legacyParticles = emitter.particles;
            for (int i = 0; i < legacyParticles.Length; i++)
            {
                legacyParticles[i].position += drawOffset;
                legacyParticles[i].velocity *= drawScale;
                legacyParticles[i].size *= drawScale;
                legacyParticles[i].angularVelocity *= drawScale;
            }
            emitter.particles = legacyParticles;
            movedForDraw = true;
        }
        else if (system != null)
        {
            MoveSystemParticles(drawOffset);
            movedForDraw = true;
        }
    }

    public void AfterDraw()
    {
        if (movedForDraw)
        {
            if (emitter != null)
            {
                legacyParticles = emitter.particles;
                for (int i = 0; i < legacyParticles.Length; i++)
                {
                    legacyParticles[i].position -= drawOffset;
                    if (drawScale != 0f)
                    {
                        legacyParticles[i].velocity /= drawScale;
                        legacyParticles[i].size /= drawScale;
                        legacyParticles[i].angularVelocity /= drawScale;
                    }
                }
                emitter.particles = legacyParticles;
            }
            else if (system != null)
            {
                MoveSystemParticles(-drawOffset);
            }
            movedForDraw = false;
        }
        lastPosition = transform.position;
    }

    private void MoveSystemParticles(Vector3 by)
    {
        int count = system.particleCount;
        if (systemParticles == null || systemParticles.Length < count)
            systemParticles = new ParticleSystem.Particle[count];
        count = system.GetParticles(systemParticles);
        for (int i = 0; i < count; i++)
            systemParticles[i].position += by;
        system.SetParticles(systemParticles, count);
    }

    // ---- scaling ----

    private void ScaleAtStart()
    {
        if (system != null && emitter == null)
        {
            system.startSize *= sizeFactor;
            system.startLifetime *= lifetimeFactor;
            system.emissionRate *= emissionFactor;
            system.startSpeed *= speedFactor;
            return;
        }
        if (emitter == null || particleRenderer == null)
            return;
        Vector3 v = Vector3.one * speedFactor;
        float sp = speedFactor;
        float sz = sizeFactor;
        if (!scaleWithTransform)
        {
            Vector3 l = followMovement ? transform.lossyScale : Vector3.one;
            float g = followMovement ? KxTransformSnapshot.GetAverageWorldScale(transform) : 1f;
            v = l * speedFactor;
            sp = g * speedFactor;
            sz = g * sizeFactor;
        }
        emitter.minSize *= sz;
        emitter.maxSize *= sz;
        emitter.minEnergy *= lifetimeFactor;
        emitter.maxEnergy *= lifetimeFactor;
        emitter.minEmission *= emissionFactor;
        emitter.maxEmission *= emissionFactor;
        emitter.worldVelocity = Vector3.Scale(emitter.worldVelocity, v);
        emitter.localVelocity = Vector3.Scale(emitter.localVelocity, v);
        emitter.rndVelocity = Vector3.Scale(emitter.rndVelocity, v);
        emitter.angularVelocity *= sp;
        emitter.rndAngularVelocity *= sp;
        emitter.emitterVelocityScale *= sp;
        if (animator != null)
        {
            animator.rndForce = Vector3.Scale(animator.rndForce, v);
            animator.force = Vector3.Scale(animator.force, v);
        }
        particleRenderer.lengthScale *= lengthScaleFactor;
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        startDelay = KxSpeedRate.Duration(startDelay, rate);
        burstInterval = KxSpeedRate.Duration(burstInterval, rate);
        playTime = KxSpeedRate.Duration(playTime, rate);
        pauseTime = KxSpeedRate.Duration(pauseTime, rate);
        speedRate *= rate;
        if (emitter != null && particleRenderer != null)
        {
            emitter.minEnergy = KxSpeedRate.Duration(emitter.minEnergy, rate);
            emitter.maxEnergy = KxSpeedRate.Duration(emitter.maxEnergy, rate);
            emitter.worldVelocity *= rate;
            emitter.localVelocity *= rate;
            emitter.rndVelocity *= rate;
            emitter.angularVelocity *= rate;
            emitter.rndAngularVelocity *= rate;
            emitter.emitterVelocityScale *= rate;
            if (animator != null)
            {
                animator.force *= rate;
                animator.rndForce *= rate;
            }
        }
        hitLifetime = KxSpeedRate.Duration(hitLifetime, rate);
        hitSpeedRate *= rate;
    }

    public bool IsMeshEmitter
    {
        get { return isMeshEmitter; }
    }

    // ---- what the pool, texture collection and emission stops see ----

    public void DisableForPool()
    {
        enabled = false;
    }

    public void DisableBursts()
    {
        burstMode = false;
    }

    public int PrefabSourceKind { get { return 1; } }
    public bool WarnOnPrefabLoop { get { return true; } }
    public int PrefabCount { get { return 1; } }

    public GameObject GetPrefab(int index)
    {
        return hitPrefab;
    }

    public void ClearPrefab(int index)
    {
        hitPrefab = null;
    }

    public void StopSpawning()
    {
        stopped = true;
    }
}
