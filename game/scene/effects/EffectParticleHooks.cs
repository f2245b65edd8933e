using NexilEngine;

// Where the effect runners find the particle systems of an effect object:
// the one on the object itself, and every one on it and below it. Both
// answer none until the managed particle API connects its component.
public static class EffectParticleHooks
{
    private static readonly IEffectParticleSystem[] s_None = new IEffectParticleSystem[0];

    public static System.Func<GameObject, IEffectParticleSystem> GetParticleSystem = target => null;
    public static System.Func<GameObject, IEffectParticleSystem[]> GetParticleSystemsInChildren = target => s_None;

    public static void Reset()
    {
        GetParticleSystem = target => null;
        GetParticleSystemsInChildren = target => s_None;
    }

    public static IEffectParticleSystem Find(GameObject target)
    {
        return target != null && GetParticleSystem != null ? GetParticleSystem(target) : null;
    }

    public static IEffectParticleSystem[] FindAll(GameObject target)
    {
        if (target == null || GetParticleSystemsInChildren == null)
            return s_None;
        return GetParticleSystemsInChildren(target) ?? s_None;
    }
}
