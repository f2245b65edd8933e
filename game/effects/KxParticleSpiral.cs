using NexilEngine;

// Makes an older particle emitter draw a spiral galaxy: it emits a fixed
// number of particles at once and places them itself on spiral arms, grading
// their lifetimes and sizes along each arm, spins the whole object about its
// up axis, and repeats the spiral at an interval up to a count.
public class KxParticleSpiral : KxEffectBase
{
    public const string ClearMessage = "Clearing the spiral's particles of ";
    private const float FullTurn = 6.2831854f;

    public GameObject particlePrefab;
    public float delay;
    public float startTime;
    public int numArms = 2;
    public int particlesPerArm = 100;
    public float angleStep = 0.05f;
    public float radiusGrowth = 0.5f;
    public float heightStep;
    public float startRadius;
    public float rotationSpeed;
    public float lifetimeGrade;
    public float sizeGrade;
    public int maxSpawns = 9999999;
    public float respawnInterval = 5f;
    public float lastSpawnTime = -1000f;
    public int spawnCount;
    public SpiralSettings defaultSettings;

    public void Start()
    {
        startTime = GetEngineTime();
        if (particlePrefab == null && particleEmitter != null)
            particleEmitter.emit = false;
        defaultSettings = GetSettings();
    }

    public void Update()
    {
        float now = GetEngineTime();
        if (now >= startTime + delay && now - lastSpawnTime >= respawnInterval && spawnCount < maxSpawns)
        {
            SpawnSpiral();
            lastSpawnTime = now;
            spawnCount++;
        }
    }

    public void LateUpdate()
    {
        if (GetEngineTime() >= startTime + delay && rotationSpeed != 0f)
            transform.Rotate(transform.up * GetDeltaTime() * rotationSpeed, Space.World);
    }

    public override int GetPlayState()
    {
        return enabled && IsActive(gameObject) && GetEngineTime() < startTime + delay + 0.1f ? 1 : -1;
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        delay = KxSpeedRate.Duration(delay, rate);
        rotationSpeed = KxSpeedRate.Speed(rotationSpeed, rate);
    }

    public SpiralSettings GetSettings()
    {
        SpiralSettings s;
        s.numArms = numArms;
        s.particlesPerArm = particlesPerArm;
        s.angleStep = angleStep;
        s.radiusGrowth = radiusGrowth;
        s.heightStep = heightStep;
        s.startRadius = startRadius;
        s.rotationSpeed = rotationSpeed;
        s.lifetimeGrade = lifetimeGrade;
        s.sizeGrade = sizeGrade;
        return s;
    }

    public SpiralSettings SetSettings(bool clearOld, SpiralSettings s)
    {
        if (clearOld)
            ClearParticles();
        numArms = s.numArms;
        particlesPerArm = s.particlesPerArm;
        angleStep = s.angleStep;
        radiusGrowth = s.radiusGrowth;
        heightStep = s.heightStep;
        startRadius = s.startRadius;
        rotationSpeed = s.rotationSpeed;
        lifetimeGrade = s.lifetimeGrade;
        sizeGrade = s.sizeGrade;
        return SpawnNow();
    }

    public SpiralSettings ResetSettings(bool clearOld)
    {
        return SetSettings(clearOld, defaultSettings);
    }

    public SpiralSettings RandomizeAndSpawn(bool clearOld)
    {
        if (clearOld)
            ClearParticles();
        RandomizeSettings();
        return SpawnNow();
    }

    private SpiralSettings SpawnNow()
    {
        SpawnSpiral();
        lastSpawnTime = GetEngineTime();
        spawnCount++;
        return GetSettings();
    }

    public void RandomizeSettings()
    {
        numArms = Random.Range(1, 10);
        particlesPerArm = Random.Range(20, 60);
        angleStep = Random.Range(-0.3f, 0.3f);
        radiusGrowth = Random.Range(-1.5f, 1.5f);
        heightStep = Random.Range(0f, 0.5f);
        startRadius = Random.Range(-3f, 3f);
        rotationSpeed = Random.Range(-180f, 180f);
        lifetimeGrade = Random.Range(-1f, 1f);
        sizeGrade = Random.Range(-2f, 2f);
    }

    // The particles of every emitter below end within a tenth of a second,
    // and each emitter's object goes with them.
    public void ClearParticles()
    {
        ParticleEmitter[] emitters = GetComponentsInChildren<ParticleEmitter>();
        for (int e = 0; e < emitters.Length; e++)
        {
            Debug.Log(ClearMessage + emitters[e].gameObject.name);
            ParticleAnimator animator = emitters[e].GetComponent<ParticleAnimator>();
            if (animator != null)
                animator.autodestruct = true;
            Particle[] particles = emitters[e].particles;
            for (int i = 0; i < particles.Length; i++)
                particles[i].energy = 0.1f;
            emitters[e].particles = particles;
        }
    }

    private void SpawnSpiral()
    {
        GameObject target = gameObject;
        if (particlePrefab != null)
        {
            target = InstantiatePrefab(particlePrefab);
            if (target == null)
                return;
            AttachToParent(transform, target.transform, true, null);
        }
        ParticleEmitter emitter = target.particleEmitter;
        if (emitter == null)
            return;
        // No arms or no particles: nothing to place (a negative count would
        // ask the emitter for billions).
        if (numArms <= 0 || particlesPerArm <= 0)
            return;
        emitter.emit = false;
        emitter.useWorldSpace = false;
        ParticleAnimator animator = target.GetComponent<ParticleAnimator>();
        if (animator != null)
            animator.autodestruct = true;
        emitter.Emit(numArms * particlesPerArm);
        Particle[] particles = emitter.particles;
        float armStep = FullTurn / numArms;
        Vector3 origin = target.transform.localPosition;
        for (int a = 0; a < numArms; a++)
        {
            float theta = 0f;
            float armAngle = a * armStep;
            float cosArm = Mathf.Cos(armAngle);
            float sinArm = Mathf.Sin(armAngle);
            for (int j = 0; j < particlesPerArm; j++)
            {
                int i = a * particlesPerArm + j;
                if (i >= particles.Length)
                    break;
                float r = startRadius + radiusGrowth * theta;
                Vector3 p = origin;
                p.x += r * Mathf.Cos(theta);
                p.z += r * Mathf.Sin(theta);
                p = new Vector3(p.x * cosArm + p.z * sinArm, p.y, -p.x * sinArm + p.z * cosArm);
                p.y += j * heightStep;
                particles[i].position = p;
                theta += angleStep;
                if (lifetimeGrade != 0f)
                {
                    float k = lifetimeGrade < 0f ? particlesPerArm - j : j + 1;
                    float e = particles[i].energy;
                    float grade = Mathf.Abs(lifetimeGrade);
                    particles[i].energy = e * (1f - grade) + e * grade * k / particlesPerArm;
                }
                if (sizeGrade != 0f)
                {
                    float k = sizeGrade < 0f ? particlesPerArm - j : j + 1;
                    particles[i].size = particles[i].size + Mathf.Abs(sizeGrade) * k / particlesPerArm;
                }
            }
        }
        emitter.particles = particles;
    }
}
