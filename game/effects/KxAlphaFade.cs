using NexilEngine;

// What an alpha fade writes: the mesh vertex colours or the material colour.
public enum AlphaFadeTarget
{
    MeshColors = 0,
    MaterialColor = 1,
}

// Fades the alpha of its object's colours from one value to another after a
// delay (the alpha is set, not lowered), and deactivates the object and its
// children when it ends fully transparent.
public class KxAlphaFade : KxEffectBase
{
    public AlphaFadeTarget target = AlphaFadeTarget.MaterialColor;
    public float delay = 2f;
    public float duration = 1f;
    public bool includeInactive = true;
    // Carried by effect prefabs; no operation reads it.
    public AlphaFadeTarget unusedTarget;
    public float fromAlpha = 1f;
    public float toAlpha;
    private float startTime;
    private float fadeStartTime;

    public static KxAlphaFade Create(GameObject target, float delay, float duration, float fromAlpha, float toAlpha)
    {
        KxAlphaFade made = target.AddComponent<KxAlphaFade>();
        made.Setup(delay, duration, fromAlpha, toAlpha);
        return made;
    }

    public void Setup(float delay, float duration, float fromAlpha, float toAlpha)
    {
        this.delay = delay;
        this.duration = duration;
        this.fromAlpha = fromAlpha;
        this.toAlpha = toAlpha;
        if (IsActive(gameObject))
        {
            Start();
            Update();
        }
    }

    public void Start()
    {
        startTime = GetEngineTime();
        fadeStartTime = 0f;
        ApplyAlpha(0f);
    }

    // No fade begins until Start runs again.
    public void StopFade()
    {
        startTime = 0f;
        fadeStartTime = 0f;
    }

    public void Update()
    {
        float now = GetEngineTime();
        if (fadeStartTime <= 0f)
        {
            if (startTime > 0f && now >= startTime + delay)
                fadeStartTime = now;
        }
        else
        {
            ApplyAlpha(duration <= 0f ? 1f : Mathf.Min(1f, (now - fadeStartTime) / duration));
        }
    }

    public void ApplyAlpha(float t)
    {
        float a = Mathf.Lerp(fromAlpha, toAlpha, t);
        if (target == AlphaFadeTarget.MaterialColor)
        {
            Renderer[] renderers = GetComponentsInChildren<Renderer>(includeInactive);
            for (int i = 0; i < renderers.Length; i++)
                KxFade.SetMaterialAlpha(this, renderers[i], a, false);
        }
        else
        {
            MeshFilter[] filters = GetComponentsInChildren<MeshFilter>(includeInactive);
            for (int i = 0; i < filters.Length; i++)
                KxFade.SetMeshAlpha(this, filters[i], a, false);
        }
        if (t == 1f && a == 0f)
            SetActiveRecursively(gameObject, false);
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        delay = KxSpeedRate.Duration(delay, rate);
        duration = KxSpeedRate.Duration(duration, rate);
    }
}
