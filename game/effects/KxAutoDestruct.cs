using NexilEngine;

// How an auto-destruct notices that its object should end besides its
// lifetime: not at all, by touching geometry, or by falling below a height.
public enum DestroyCheckMode
{
    None = 0,
    SphereOverlap = 1,
    BelowHeight = 2,
}

// Ends its object after a lifetime, when it touches geometry or falls below a
// height, or once a linked curve animation has finished; with a fade time it
// first stops the effect's emitters and fades its colours out.
public class KxAutoDestruct : KxEffectBase
{
    public KxCurveAnimation linkedAnimation;
    public float lifetime = 2f;
    public float fadeTime;
    public bool stopEmittersOnFade = true;
    public bool fadeAlpha = true;
    public bool fadeMeshColors;
    public bool waitForAnimation;
    public DestroyCheckMode checkMode;
    public int layerMask = -1;
    public float checkRadius = 0.3f;
    public float heightLimit = 0.2f;
    private float startTime;
    private float fadeStartTime;

    public static KxAutoDestruct Create(GameObject target, float lifetime, float fadeTime, bool fadeAlpha,
                                        bool fadeMeshColors)
    {
        KxAutoDestruct made = target.AddComponent<KxAutoDestruct>();
        made.lifetime = lifetime;
        made.fadeTime = fadeTime;
        made.fadeAlpha = fadeAlpha;
        made.fadeMeshColors = fadeMeshColors;
        if (IsActive(target))
        {
            made.Start();
            made.Update();
        }
        return made;
    }

    public bool IsFading
    {
        get { return fadeStartTime > 0f; }
    }

    public void Start()
    {
        startTime = GetEngineTime();
        if (waitForAnimation)
            linkedAnimation = GetComponent<KxCurveAnimation>();
    }

    public void Update()
    {
        float now = GetEngineTime();
        if (fadeStartTime > 0f)
        {
            if (fadeTime > 0f)
            {
                if (fadeAlpha)
                    KxFade.LowerAlpha(this, Mathf.Max(0f, 1f - (now - fadeStartTime) / fadeTime), fadeMeshColors);
                if (fadeStartTime + fadeTime < now)
                    DestroyNow();
            }
            return;
        }
        if (startTime > 0f && now >= startTime + lifetime)
            BeginDestroy();
        if (waitForAnimation && linkedAnimation != null && linkedAnimation.GetNormalizedTime() >= 1f)
            BeginDestroy();
    }

    public void FixedUpdate()
    {
        if (fadeStartTime > 0f)
            return;
        if (checkMode == DestroyCheckMode.SphereOverlap)
        {
            if (Physics.CheckSphere(transform.position, checkRadius, layerMask))
                BeginDestroy();
        }
        else if (checkMode == DestroyCheckMode.BelowHeight)
        {
            if (transform.position.y <= heightLimit)
                BeginDestroy();
        }
    }

    // The lifetime and animation triggers stop; the collision checks stay.
    public void CancelDestroy()
    {
        waitForAnimation = false;
        startTime = 0f;
        linkedAnimation = null;
    }

    public void BeginDestroy()
    {
        if (fadeTime <= 0f)
        {
            DestroyNow();
            return;
        }
        fadeStartTime = GetEngineTime();
        if (stopEmittersOnFade)
            StopEmission();
    }

    public void DestroyNow()
    {
        Destroy(gameObject);
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        lifetime = KxSpeedRate.Duration(lifetime, rate);
        fadeTime = KxSpeedRate.Duration(fadeTime, rate);
    }
}
