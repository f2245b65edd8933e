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

// Where a pool group finds the sound or older emitter on the instance it
// spawned. Each answers null (the instance carries none) until the audio
// subsystem and the older particle components connect theirs.
public static class PoolEffectHooks
{
    public static Func<Transform, IPooledSound> FindSound = instance => null;
    public static Func<Transform, IPooledEmitter> FindEmitter = instance => null;

    public static void Reset()
    {
        FindSound = instance => null;
        FindEmitter = instance => null;
    }
}
