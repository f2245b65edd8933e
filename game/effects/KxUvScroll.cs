using NexilEngine;

// Scrolls the main texture of its object's material by a speed per second
// on each axis, optionally keeping the tiling proportional to the object's
// world scale; a scroll that does not loop stops once the texture has moved
// across once, sends the end message and optionally destroys its object.
public class KxUvScroll : KxAnimatedEffect
{
    private Renderer cachedRenderer;
    public float scrollSpeedX = 1f;
    public float scrollSpeedY;
    public float tilingX = 1f;
    public float tilingY = 1f;
    public float offsetX;
    public float offsetY;
    public bool useSmoothedDelta;
    public bool keepTilingToScale;
    public bool loop = true;
    public bool destroyOnEnd;
    public Vector3 baseWorldScale;
    public Vector2 baseTiling;
    public Vector2 endOffset;
    public Vector2 progress;

    public void SetKeepTilingToScale(bool keep)
    {
        keepTilingToScale = keep;
    }

    public void Start()
    {
        cachedRenderer = GetComponent<Renderer>();
        if (!HasTexture())
        {
            enabled = false;
            return;
        }
        Material own = cachedRenderer.material;
        own.mainTextureScale = new Vector2(tilingX, tilingY);
        RegisterCreatedObject(own);
        progress = new Vector2(Frac(offsetX + tilingX), Frac(offsetY + tilingY));
        endOffset = new Vector2(1f - Frac(tilingX), 1f - Frac(tilingY));
        StartTimer();
    }

    public void Update()
    {
        if (!HasTexture())
            return;
        Material own = cachedRenderer.material;
        if (keepTilingToScale)
        {
            Vector3 scale = transform.lossyScale;
            if (scrollSpeedX != 0f && baseWorldScale.x != 0f)
                tilingX = baseTiling.x * (scale.x / baseWorldScale.x);
            if (scrollSpeedY != 0f && baseWorldScale.y != 0f)
                tilingY = baseTiling.y * (scale.y / baseWorldScale.y);
            own.mainTextureScale = new Vector2(tilingX, tilingY);
        }
        float d = useSmoothedDelta ? timer.GetSmoothedDelta() : timer.GetFrameDelta();
        offsetX += d * scrollSpeedX;
        offsetY += d * scrollSpeedY;
        bool ended = false;
        if (!loop)
        {
            float raw = timer.GetFrameDelta();
            progress.x += raw * scrollSpeedX;
            if (progress.x < 0f || progress.x > 1f)
            {
                offsetX = endOffset.x;
                enabled = false;
                ended = true;
            }
            progress.y += raw * scrollSpeedY;
            if (progress.y < 0f || progress.y > 1f)
            {
                offsetY = endOffset.y;
                enabled = false;
                ended = true;
            }
        }
        own.mainTextureOffset = new Vector2(offsetX, offsetY);
        if (!ended)
            return;
        OnAnimationEnded();
        if (destroyOnEnd)
            DestroyObject(gameObject);
    }

    // Plays again from the configuration.
    public override void ResetAnimation()
    {
        if (!enabled)
            enabled = true;
        Start();
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        scrollSpeedX = KxSpeedRate.Speed(scrollSpeedX, rate);
        scrollSpeedY = KxSpeedRate.Speed(scrollSpeedY, rate);
    }

    public override void CaptureBaseValues()
    {
        baseWorldScale = transform.lossyScale;
        baseTiling = new Vector2(tilingX, tilingY);
    }

    // 1 while a scroll plays (a looping one until it is disabled), 0 once it
    // ended or is disabled, -1 on an inactive object.
    public override int GetPlayState()
    {
        if (!IsActive(gameObject))
            return -1;
        if (!enabled || isEnded)
            return 0;
        return 1;
    }

    private bool HasTexture()
    {
        return cachedRenderer != null && cachedRenderer.sharedMaterial != null &&
               cachedRenderer.sharedMaterial.mainTexture != null;
    }

    // The fractional part, in [0, 1).
    private static float Frac(float v)
    {
        float f = v - (float)System.Math.Truncate(v);
        return f < 0f ? f + 1f : f;
    }
}
