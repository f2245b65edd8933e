using System.Collections;
using NexilEngine;

// Spawning sounds and particle effects: the instance is spawned as any other,
// its effect is started, and a watcher routine on the group puts it back once
// the sound has stopped or the particles are gone.
public partial class PoolGroup
{
    // Every watcher waits this long past a particle system's start delay
    // before it asks whether the system is still alive.
    private const float kParticleStartGrace = 0.25f;

    public IPooledSound Spawn(IPooledSound prefab, Vector3 position, Quaternion rotation, Transform parent)
    {
        Transform instance = Spawn(prefab.transform, position, rotation, parent);
        if (instance == null)
            return null;
        IPooledSound sound = PoolEffectHooks.FindSound(instance);
        if (!Carries(sound, instance, "sound"))
            return null;
        sound.Play();
        StartCoroutine(WatchSound(sound));
        return sound;
    }

    public IPooledSound Spawn(IPooledSound prefab, Vector3 position, Quaternion rotation)
    {
        return Spawn(prefab, position, rotation, null);
    }

    public IPooledSound Spawn(IPooledSound prefab, Transform parent)
    {
        return Spawn(prefab, Vector3.zero, Quaternion.identity, parent);
    }

    public ParticleSystem Spawn(ParticleSystem prefab, Vector3 position, Quaternion rotation, Transform parent)
    {
        Transform instance = Spawn(prefab.transform, position, rotation, parent);
        if (instance == null)
            return null;
        ParticleSystem system = instance.GetComponent<ParticleSystem>();
        if (!Carries(system, instance, "particle system"))
            return null;
        StartCoroutine(WatchParticleSystem(system));
        return system;
    }

    public ParticleSystem Spawn(ParticleSystem prefab, Vector3 position, Quaternion rotation)
    {
        return Spawn(prefab, position, rotation, null);
    }

    public IPooledEmitter Spawn(IPooledEmitter prefab, Vector3 position, Quaternion rotation)
    {
        return SpawnEmitter(prefab, position, rotation, null, default(Color));
    }

    // As the plain form, with the colour property of the instance renderer's
    // material set before the emitter starts.
    public IPooledEmitter Spawn(IPooledEmitter prefab, Vector3 position, Quaternion rotation, string colorProperty,
                                Color colour)
    {
        return SpawnEmitter(prefab, position, rotation, colorProperty, colour);
    }

    private IPooledEmitter SpawnEmitter(IPooledEmitter prefab, Vector3 position, Quaternion rotation,
                                        string colorProperty, Color colour)
    {
        Transform instance = Spawn(prefab.transform, position, rotation);
        if (instance == null)
            return null;
        IPooledEmitter emitter = PoolEffectHooks.FindEmitter(instance);
        if (!Carries(emitter, instance, "particle emitter"))
            return null;
        emitter.KeepWhenEmpty();
        if (colorProperty != null)
            emitter.SetMaterialColor(colorProperty, colour);
        emitter.emit = true;
        StartCoroutine(WatchEmitter(emitter));
        return emitter;
    }

    // An instance without the effect its prefab was spawned for would never
    // be watched, so it would stay handed out for good: it goes back at once.
    private bool Carries(object effect, Transform instance, string kind)
    {
        if (effect != null)
            return true;
        Debug.LogError(string.Format("Pool {0}: {1} carries no {2}; it is put back.", poolName, instance.name, kind));
        Despawn(instance);
        return false;
    }

    private IEnumerator WatchSound(IPooledSound sound)
    {
        yield return null;
        while (sound.isPlaying)
            yield return null;
        Despawn(sound.transform);
    }

    private IEnumerator WatchEmitter(IPooledEmitter emitter)
    {
        yield return null;
        yield return new WaitForEndOfFrame();
        float timer = 0f;
        while (emitter.particleCount > 0)
        {
            timer += Time.deltaTime;
            WarnWhenOverdue(timer);
            yield return null;
        }
        emitter.emit = false;
        Despawn(emitter.transform);
    }

    private IEnumerator WatchParticleSystem(ParticleSystem system)
    {
        yield return new WaitForSeconds(system.startDelay + kParticleStartGrace);
        GameObject watched = system.transform.gameObject;
        float timer = 0f;
        while (true)
        {
            // Switched off while it plays: whoever did that owns it now. Asked
            // before whether it is alive, since switching a particle system
            // off also clears and stops it.
            if (!PoolActivation.IsActive(watched))
            {
                system.Clear(true);
                yield break;
            }
            if (!system.IsAlive(true))
                break;
            timer += Time.deltaTime;
            WarnWhenOverdue(timer);
            yield return null;
        }
        Despawn(system.transform);
    }

    private void WarnWhenOverdue(float timer)
    {
        if (timer > maxParticleDespawnTime)
            Debug.LogWarning(string.Format("Pool {0}: an effect is still alive after {1} seconds.", poolName,
                                           maxParticleDespawnTime));
    }
}
