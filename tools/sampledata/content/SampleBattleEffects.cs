using NexilEngine;

// The sample battle ground's ambience, an effect the battle level carries:
// embers rising from the middle of the ground in small bursts, emitted by a
// particle burst through the shared effect pool's one copy of the ember
// template (an older emitter that emits nothing of its own). Presentation
// only: nothing of the fight reads it.
public static class SampleBattleEffects
{
    public const string AmbienceName = "Ambience";
    public const string EmbersName = "Embers";
    public const int EmbersPerBurst = 6;
    public const float BurstInterval = 0.5f;
    public const float EmberLife = 1.5f;
    public static readonly Vector3 AmbiencePosition = new Vector3(0f, 0.5f, 6f);
    public static readonly Vector3 BurstSpread = new Vector3(1.5f, 0f, 1.5f);

    // The ambience and its ember template under the level's root (which
    // stands at the origin, where the template must stand too: a burst adds
    // the template's own position to its place).
    public static KxParticleBurst Build(GameObject level)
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
        return burst;
    }
}
