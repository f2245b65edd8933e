using System;
using NexilEngine;

// What a pool group needs of the sound on a spawned instance: start it, and
// whether it still plays.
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

// The audio source of an instance as a pool group drives it.
public sealed class PooledAudioSource : IPooledSound
{
    private readonly AudioSource m_Source;

    public PooledAudioSource(AudioSource source)
    {
        m_Source = source;
    }

    // The audio source on the instance's game object, or null when it has none.
    public static IPooledSound On(Transform instance)
    {
        AudioSource source = (AudioSource)instance.GetComponent(typeof(AudioSource));
        return source != null ? new PooledAudioSource(source) : null;
    }

    public AudioSource source { get { return m_Source; } }
    public Transform transform { get { return m_Source.transform; } }
    public bool isPlaying { get { return m_Source.isPlaying; } }

    public void Play()
    {
        m_Source.Play();
    }
}

// Where a pool group finds the sound or older emitter on the instance it
// spawned: its audio source or its older particle emitter.
public static class PoolEffectHooks
{
    public static Func<Transform, IPooledSound> FindSound = PooledAudioSource.On;
    public static Func<Transform, IPooledEmitter> FindEmitter = PooledParticleEmitter.On;

    public static void Reset()
    {
        FindSound = PooledAudioSource.On;
        FindEmitter = PooledParticleEmitter.On;
    }
}
