using NexilEngine;

// What the camera tweens share: one value of the camera on their object,
// between two ends.
public abstract class UICameraValueTween : UITweener
{
    public float from;
    public float to;

    private Camera m_Camera;

    protected Camera cachedCamera
    {
        get
        {
            if (m_Camera == null)
                m_Camera = GetComponent<Camera>();
            return m_Camera;
        }
    }

    // The kind's value of the camera; 0 without a camera, and setting it
    // without one does nothing.
    protected abstract float cameraValue { get; set; }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        cameraValue = from * (1f - factor) + to * factor;
    }

    // The kind's Begin: from the camera's value now to the value.
    protected static T BeginValue<T>(GameObject go, float duration, float value) where T : UICameraValueTween
    {
        T tween = Begin<T>(go, duration);
        tween.from = tween.cameraValue;
        tween.to = value;
        tween.FinishBegin();
        return tween;
    }
}
