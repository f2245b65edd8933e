using NexilEngine;

// A window effect: on the UI layer, placed by its offsets under its parent,
// its particles drawn after the window's widgets. It is never pooled.
public class UIEffectAI : EffectAI
{
    public const int UILayer = 8;
    // Transparent geometry's queue; the offset orders effects among windows.
    public const int BaseRenderQueue = 3000;

    public int renderQueueOffset;

    public override void Play()
    {
        GameUtil.SetLayerRecursively(gameObject, UILayer);
        Transform own = transform;
        own.localPosition = effectParams.positionOffset;
        own.localRotation = Quaternion.Euler(effectParams.rotationOffset);
        foreach (ParticleSystem particles in GetComponentsInChildren<ParticleSystem>(true))
        {
            Renderer renderer = particles.renderer;
            if (renderer != null)
                renderer.material.renderQueue = BaseRenderQueue + renderQueueOffset;
        }
        base.Play();
    }

    public override void Update()
    {
    }

    // The requester hears first; then the object goes, or stays with its
    // particles frozen where they are.
    public override void Finish()
    {
        if (effectParams != null && effectParams.onFinished != null)
            effectParams.onFinished();
        if (this == null || gameObject == null)
            return;
        if (effectParams == null || !effectParams.keepOnFinish)
        {
            Destroy(gameObject, DespawnDelay);
            return;
        }
        foreach (ParticleSystem particles in GetComponentsInChildren<ParticleSystem>(true))
            particles.Pause(true);
    }
}
