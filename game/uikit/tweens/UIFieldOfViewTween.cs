using NexilEngine;

// Widens or narrows the field of view of the camera on its object.
public class UIFieldOfViewTween : UITweener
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

    // Degrees; 0 without a camera.
    public float fieldOfView
    {
        get { return cachedCamera != null ? cachedCamera.fieldOfView : 0f; }
        set
        {
            if (cachedCamera != null)
                cachedCamera.fieldOfView = value;
        }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        fieldOfView = from * (1f - factor) + to * factor;
    }

    public static UIFieldOfViewTween Begin(GameObject go, float duration, float fieldOfView)
    {
        UIFieldOfViewTween tween = Begin<UIFieldOfViewTween>(go, duration);
        tween.from = tween.fieldOfView;
        tween.to = fieldOfView;
        tween.FinishBegin();
        return tween;
    }
}
