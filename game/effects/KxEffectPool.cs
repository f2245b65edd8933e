using System.Collections.Generic;
using NexilEngine;

// One per program, on the shared effect root: one live instance per particle
// prefab, re-used for every burst of it, and audio sources per clip and
// setting, re-used for every play of that sound. Nothing is ever released; a
// pooled instance destroyed from outside is made again on the next request.
public class KxEffectPool : MonoBehaviour
{
    private List<GameObject> pooledPrefabs = new List<GameObject>();
    private List<GameObject> pooledInstances = new List<GameObject>();
    private List<AudioClip> soundClips = new List<AudioClip>();
    private List<List<AudioSource>> soundSources = new List<List<AudioSource>>();

    private static KxEffectPool instance;

    // Null while the application quits: there is no root to put the pool on.
    public static KxEffectPool GetInstance()
    {
        if (instance == null)
        {
            GameObject root = KxEffectBase.GetRootObject();
            if (root == null)
                return null;
            instance = root.AddComponent<KxEffectPool>();
        }
        return instance;
    }

    public GameObject GetPooledInstance(GameObject prefab)
    {
        int i = pooledPrefabs.IndexOf(prefab);
        if (i >= 0 && pooledInstances[i] != null)
            return pooledInstances[i];
        if (!KxEffectBase.CanCreateObjects())
            return null;
        GameObject clone = (GameObject)Instantiate(prefab);
        clone.transform.parent = KxEffectBase.GetRootObject().transform;
        if (i >= 0)
        {
            pooledInstances[i] = clone;
        }
        else
        {
            pooledPrefabs.Add(prefab);
            pooledInstances.Add(clone);
        }
        PrepareForBursts(clone);
        return clone;
    }

    // The instance emits only on request: no timed emission of its own, and
    // an older emitter simulates in world space so that each burst's
    // particles stay where they were emitted.
    private static void PrepareForBursts(GameObject clone)
    {
        IKxBurstEmitter driver = KxEffectBase.FindOn<IKxBurstEmitter>(clone);
        if (driver != null)
            driver.DisableForPool();
        ParticleEmitter emitter = clone.particleEmitter;
        if (emitter != null)
        {
            emitter.emit = false;
            emitter.useWorldSpace = true;
            ParticleAnimator animator = (ParticleAnimator)clone.GetComponent(typeof(ParticleAnimator));
            if (animator != null)
                animator.autodestruct = false;
        }
        if (driver != null)
            driver.DisableBursts();
        ParticleSystem system = clone.GetComponent<ParticleSystem>();
        if (system != null)
            system.enableEmission = false;
    }

    public void EmitAt(GameObject prefab, int count, Vector3 position)
    {
        GameObject pooled = GetPooledInstance(prefab);
        if (pooled == null)
            return;
        pooled.transform.position = position;
        ParticleEmitter emitter = pooled.particleEmitter;
        if (emitter != null)
        {
            emitter.Emit(count);
            return;
        }
        ParticleSystem system = pooled.GetComponent<ParticleSystem>();
        if (system != null)
            system.Emit(count);
    }

    public AudioSource GetAudioSource(AudioClip clip, int priority, bool loop, float volume, float pitch)
    {
        int i = soundClips.IndexOf(clip);
        if (i < 0)
        {
            if (!KxEffectBase.CanCreateObjects())
                return null;
            List<AudioSource> created = new List<AudioSource>();
            soundClips.Add(clip);
            soundSources.Add(created);
            return CreateAudioSource(created, clip, priority, loop, volume, pitch);
        }
        List<AudioSource> sources = soundSources[i];
        for (int s = 0; s < sources.Count; s++)
        {
            AudioSource source = sources[s];
            if (source != null && source.volume == volume && source.pitch == pitch && source.loop == loop &&
                source.priority == priority)
                return source;
        }
        return CreateAudioSource(sources, clip, priority, loop, volume, pitch);
    }

    public AudioSource CreateAudioSource(List<AudioSource> sources, AudioClip clip, int priority, bool loop,
                                         float volume, float pitch)
    {
        AudioSource source = gameObject.AddComponent<AudioSource>();
        sources.Add(source);
        source.clip = clip;
        source.priority = priority;
        source.loop = loop;
        source.volume = volume;
        source.pitch = pitch;
        source.playOnAwake = false;
        return source;
    }

    // A source already playing restarts unless skipIfPlaying.
    public void PlaySound(bool skipIfPlaying, AudioClip clip, int priority, bool loop, float volume, float pitch)
    {
        AudioSource source = GetAudioSource(clip, priority, loop, volume, pitch);
        if (source == null)
            return;
        if (skipIfPlaying && source.isPlaying)
            return;
        source.Play();
    }
}
