using NexilEngine;

// Zooms the orthographic camera on its object.
public class UIOrthoSizeTween : UITweener
{
    public float from;
    public float to;

    private Camera m_Camera;

    private Camera cachedCamera
    {
        get
        {
            if (m_Camera == null)
                m_Camera = GetComponent<Camera>();
            return m_Camera;
        }
    }

    // Half the view's height in world units; 0 without a camera.
    public float orthographicSize
    {
        get { return cachedCamera != null ? cachedCamera.orthographicSize : 0f; }
        set
        {
            if (cachedCamera != null)
                cachedCamera.orthographicSize = value;
        }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        orthographicSize = from * (1f - factor) + to * factor;
    }

    public static UIOrthoSizeTween Begin(GameObject go, float duration, float size)
    {
        UIOrthoSizeTween tween = Begin<UIOrthoSizeTween>(go, duration);
        tween.from = tween.orthographicSize;
        tween.to = size;
        tween.FinishBegin();
        return tween;
    }
}
