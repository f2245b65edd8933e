using NexilEngine;

// Moves its object's local position.
public class UIPositionTween : UITweener
{
    public Vector3 from;
    public Vector3 to;

    private Transform m_Transform;

    public Transform cachedTransform
    {
        get
        {
            if (ReferenceEquals(m_Transform, null))
                m_Transform = transform;
            return m_Transform;
        }
    }

    public Vector3 position
    {
        get { return cachedTransform.localPosition; }
        set { cachedTransform.localPosition = value; }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        cachedTransform.localPosition = from * (1f - factor) + to * factor;
    }

    // From the local position now to the local position.
    public static UIPositionTween Begin(GameObject go, float duration, Vector3 localPosition)
    {
        UIPositionTween tween = Begin<UIPositionTween>(go, duration);
        tween.from = tween.position;
        tween.to = localPosition;
        tween.FinishBegin();
        return tween;
    }
}
