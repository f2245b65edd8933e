using NexilEngine;

// Carries its object from one transform's place to another's: world position
// and rotation, and local scale. Without a start transform it starts from
// where the object was at its first step; without an end transform it does
// nothing. With parentWhenFinished the object ends as a child of the end
// transform.
public class UITransformTween : UITweener
{
    public Transform from;
    public Transform to;
    public bool parentWhenFinished;

    private Transform m_Transform;
    private Vector3 m_StartPosition;
    private Quaternion m_StartRotation;
    private Vector3 m_StartScale;

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        if (to == null)
            return;
        if (m_Transform == null)
        {
            m_Transform = transform;
            m_StartPosition = m_Transform.position;
            m_StartRotation = m_Transform.rotation;
            m_StartScale = m_Transform.localScale;
        }
        float keep = 1f - factor;
        if (from != null)
        {
            m_Transform.position = from.position * keep + to.position * factor;
            m_Transform.localScale = from.localScale * keep + to.localScale * factor;
            m_Transform.rotation = Quaternion.Slerp(from.rotation, to.rotation, factor);
        }
        else
        {
            m_Transform.position = m_StartPosition * keep + to.position * factor;
            m_Transform.localScale = m_StartScale * keep + to.localScale * factor;
            m_Transform.rotation = Quaternion.Slerp(m_StartRotation, to.rotation, factor);
        }
        if (parentWhenFinished && isFinished)
            m_Transform.parent = to;
    }

    // From where the object is to the end transform's place.
    public static UITransformTween Begin(GameObject go, float duration, Transform to)
    {
        return Begin(go, duration, null, to);
    }

    public static UITransformTween Begin(GameObject go, float duration, Transform from, Transform to)
    {
        UITransformTween tween = Begin<UITransformTween>(go, duration);
        tween.from = from;
        tween.to = to;
        tween.FinishBegin();
        return tween;
    }
}
