using NexilEngine;

// The sample battle ground's ambience, an effect the battle level carries:
// embers rising from the middle of the ground in small bursts, emitted by a
// particle burst through the shared effect pool's one copy of the ember
// template (an older emitter that emits nothing of its own); and a beacon
// beside the ground that shows one of each of the other effect kinds: a
// turning arm drawing a trail, a camera-facing animated card, sparks that
// fade out, a spiral of embers, repeating echoes and a flash that goes.
// Presentation only: nothing of the fight reads it.
public static class SampleBattleEffects
{
    public const string AmbienceName = "Ambience";
    public const string EmbersName = "Embers";
    public const int EmbersPerBurst = 6;
    public const float BurstInterval = 0.5f;
    public const float EmberLife = 1.5f;
    public static readonly Vector3 AmbiencePosition = new Vector3(0f, 0.5f, 6f);
    public static readonly Vector3 BurstSpread = new Vector3(1.5f, 0f, 1.5f);
    public const string BeaconName = "Beacon";
    public const string ArmName = "Arm";
    public const string CardName = "Card";
    public const string SparksName = "Sparks";
    public const string SpiralName = "Spiral";
    public const string EchoName = "Echo";
    public const string FlashName = "Flash";
    public const int CardFrames = 4;
    public const float FlashLife = 3f;
    public static readonly Vector3 BeaconPosition = new Vector3(6f, 0.5f, 6f);

    // The ambience and its ember template under the level's root (which
    // stands at the origin, where the template must stand too: a burst adds
    // the template's own position to its place).
    public static KxParticleBurst Build(GameObject level)
    {
        return Build(level, null);
    }

    // The material, when given, dresses the beacon's card and trail.
    public static KxParticleBurst Build(GameObject level, Material material)
    {
        GameObject embers = new GameObject(EmbersName);
        embers.transform.parent = level.transform;
        embers.transform.localPosition = Vector3.zero;
        embers.AddComponent("EllipsoidParticleEmitter");
        ParticleEmitter emitter = embers.particleEmitter;
        emitter.emit = false;
        emitter.minEnergy = emitter.maxEnergy = EmberLife;
        emitter.minSize = 0.1f;
        emitter.maxSize = 0.25f;
        emitter.localVelocity = new Vector3(0f, 1f, 0f);
        emitter.rndVelocity = new Vector3(0.3f, 0.2f, 0.3f);
        embers.AddComponent("ParticleAnimator");

        GameObject ambience = new GameObject(AmbienceName);
        ambience.transform.parent = level.transform;
        ambience.transform.localPosition = AmbiencePosition;
        KxParticleBurst burst = ambience.AddComponent<KxParticleBurst>();
        burst.particlePrefab = embers;
        burst.interval = BurstInterval;
        burst.emitCount = EmbersPerBurst;
        burst.randomRange = BurstSpread;
        ambience.AddComponent<KxEffectTag>();
        BuildBeacon(level, embers, material);
        return burst;
    }

    private static GameObject Child(GameObject parent, string name, Vector3 at)
    {
        GameObject child = new GameObject(name);
        child.transform.parent = parent.transform;
        child.transform.localPosition = at;
        return child;
    }

    public static GameObject BuildBeacon(GameObject level, GameObject embers, Material material)
    {
        GameObject beacon = Child(level, BeaconName, BeaconPosition);
        beacon.AddComponent<KxRotator>().rotationSpeed = new Vector3(0f, 90f, 0f);

        GameObject arm = Child(beacon, ArmName, new Vector3(1f, 0.5f, 0f));
        arm.AddComponent<MeshRenderer>().sharedMaterial = material;
        KxMeshTrail trail = arm.AddComponent<KxMeshTrail>();
        trail.colors = new[] { Color.white, new Color(1f, 0.6f, 0.2f, 0f) };
        trail.widths = new[] { 0.3f, 0.05f };
        trail.lifetime = 0.5f;
        trail.tipAxis = KxTrailAxis.Up;

        GameObject card = Child(beacon, CardName, new Vector3(0f, 1.5f, 0f));
        card.AddComponent<MeshRenderer>().sharedMaterial = material;
        KxBillboard billboard = card.AddComponent<KxBillboard>();
        billboard.rotation = BillboardRotation.Spin;
        billboard.spinSpeed = 45f;
        KxSpriteAnimation animation = card.AddComponent<KxSpriteAnimation>();
        animation.frameSource = KxSpriteAnimation.OwnFramesSource;
        animation.frames = new KxSpriteFrame[CardFrames];
        for (int f = 0; f < CardFrames; f++)
        {
            KxSpriteFrame frame = new KxSpriteFrame();
            frame.name = "card" + f;
            frame.width = frame.height = 1f;
            frame.vertexRect = new Rect(-0.5f, -0.5f, 1f, 1f);
            frame.uvRect = new Rect(f / (float)CardFrames, 0f, 1f / CardFrames, 1f);
            animation.frames[f] = frame;
        }
        animation.frameCount = CardFrames;
        animation.loopFrameCount = CardFrames;
        animation.framesPerSecond = 8f;
        animation.loop = true;
        card.AddComponent<KxTextureTiling>().tiling = new Vector2(1f, 1f);

        GameObject sparks = Child(beacon, SparksName, Vector3.zero);
        sparks.AddComponent("EllipsoidParticleEmitter");
        ParticleEmitter emitter = sparks.particleEmitter;
        emitter.minEmission = 10f;
        emitter.maxEmission = 20f;
        emitter.minEnergy = emitter.maxEnergy = 0.8f;
        emitter.localVelocity = new Vector3(0f, 2f, 0f);
        sparks.AddComponent("ParticleAnimator");
        EmissionFade fade = sparks.AddComponent<EmissionFade>();
        fade.Delay = 0.5f;
        fade.Duration = 3f;
        sparks.AddComponent<AutoRotate>();
        sparks.AddComponent<KxParticleDriver>();

        GameObject spiral = Child(beacon, SpiralName, Vector3.zero);
        KxParticleSpiral arms = spiral.AddComponent<KxParticleSpiral>();
        arms.particlePrefab = embers;
        arms.numArms = 3;
        arms.particlesPerArm = 12;
        arms.respawnInterval = 4f;

        GameObject echo = Child(beacon, EchoName, new Vector3(0f, 0.2f, 0f));
        Child(echo, "Ring", Vector3.zero).AddComponent<KxRotator>();
        KxDuplicator duplicator = echo.AddComponent<KxDuplicator>();
        duplicator.interval = 0.4f;
        duplicator.count = 3;
        duplicator.lifetime = 1.2f;
        duplicator.rotationStep = new Vector3(0f, 30f, 0f);

        Child(beacon, FlashName, new Vector3(0f, 2.5f, 0f)).AddComponent<DestroyAfterTime>().Delay = FlashLife;
        return beacon;
    }
}
