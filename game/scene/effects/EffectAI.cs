using NexilEngine;

// The runner on every effect object: it holds the effect's parameters, ends
// the effect after its lifetime and tells the requester when it ends. The
// spawner creates, fills and starts it; nothing else does.
public class EffectAI : MonoBehaviour
{
    // Every lifetime gets this much more before the effect ends, in ms.
    public const float LifetimeMargin = 100f;
    // A finished object goes back to its pool (or away) this much later.
    public const float DespawnDelay = 0.01f;
    public const string LifetimeEntry = "OnLifetimeElapsed";

    public EffectParams effectParams;
    // Milliseconds; 0 or less lives until the effect is stopped. A prefab
    // may carry its own value.
    public float lifetime = -1f;

    public virtual void Play()
    {
        if (lifetime > 0f)
            Invoke(LifetimeEntry, (lifetime + LifetimeMargin) * 0.001f);
    }

    public virtual void Update()
    {
    }

    // Pooled world effects: the requester hears first, then the particles
    // are emptied and stopped, and the object goes back to its pool.
    public virtual void Finish()
    {
        if (effectParams != null && effectParams.onFinished != null)
            effectParams.onFinished();
        if (this == null || gameObject == null)
            return;
        ParticleSystem particles = gameObject.GetComponent<ParticleSystem>();
        if (particles != null)
        {
            particles.Clear();
            particles.Stop();
        }
        ObjectPoolHelper.Instance.Despawn(gameObject, DespawnDelay);
    }

    public void OnLifetimeElapsed()
    {
        Finish();
    }

    // A pooled object is switched off when it goes back to its pool: a
    // lifetime still pending would otherwise end the next effect that
    // reuses this runner.
    protected virtual void OnDisable()
    {
        CancelInvoke();
    }
}
