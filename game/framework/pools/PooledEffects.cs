using System;
using NexilEngine;

// What a pool group needs of the sound on a spawned instance: start it, and
// whether it still plays. The audio subsystem's sources stand behind it.
public interface IPooledSound
{
    Transform transform { get; }
    bool isPlaying { get; }
    void Play();
}

// What a pool group needs of an older particle emitter on a spawned instance:
// its particle count and emitting switch, keeping the instance alive when its
// particle animator would destroy it once empty, and the colour of the
// instance renderer's material.
public interface IPooledEmitter
{
    Transform transform { get; }
    int particleCount { get; }
    bool emit { get; set; }
    void KeepWhenEmpty();
    void SetMaterialColor(string property, Color colour);
}

// The older particle emitter of an instance as a pool group drives it: its
// animator no longer destroys the instance once it is empty (the pool takes
// it back instead), and the colour goes to the instance's own copy of its
// particle renderer's material.
public sealed class PooledParticleEmitter : IPooledEmitter
{
    private readonly ParticleEmitter m_Emitter;

    public PooledParticleEmitter(ParticleEmitter emitter)
    {
        m_Emitter = emitter;
    }

    // The emitter on the instance's game object, or null when it has none.
    public static IPooledEmitter On(Transform instance)
    {
        ParticleEmitter emitter = instance.particleEmitter;
        return emitter != null ? new PooledParticleEmitter(emitter) : null;
    }

    public ParticleEmitter emitter { get { return m_Emitter; } }
    public Transform transform { get { return m_Emitter.transform; } }
    public int particleCount { get { return m_Emitter.particleCount; } }

    public bool emit
    {
        get { return m_Emitter.emit; }
        set { m_Emitter.emit = value; }
    }

    public void KeepWhenEmpty()
    {
        ParticleAnimator animator = (ParticleAnimator)m_Emitter.GetComponent(typeof(ParticleAnimator));
        if (animator != null)
            animator.autodestruct = false;
    }

    public void SetMaterialColor(string property, Color colour)
    {
        Renderer renderer = (Renderer)m_Emitter.GetComponent(typeof(ParticleRenderer));
        if (renderer != null && renderer.sharedMaterial != null)
            renderer.material.SetColor(property, colour);
    }
}

// Where a pool group finds the sound or older emitter on the instance it
// spawned. The sound answers null (the instance carries none) until the audio
// subsystem connects its own.
public static class PoolEffectHooks
{
    public static Func<Transform, IPooledSound> FindSound = instance => null;
    public static Func<Transform, IPooledEmitter> FindEmitter = PooledParticleEmitter.On;

    public static void Reset()
    {
        FindSound = instance => null;
        FindEmitter = PooledParticleEmitter.On;
    }
}
