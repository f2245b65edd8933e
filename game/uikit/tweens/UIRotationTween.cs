using NexilEngine;

// Turns its object's local rotation between two sets of Euler angles, along
// the shortest arc between the two rotations.
public class UIRotationTween : UITweener
{
    // Euler angles in degrees.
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

    public Quaternion rotation
    {
        get { return cachedTransform.localRotation; }
        set { cachedTransform.localRotation = value; }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        cachedTransform.localRotation = Quaternion.Slerp(Quaternion.Euler(from), Quaternion.Euler(to), factor);
    }

    // From the local rotation now to the rotation.
    public static UIRotationTween Begin(GameObject go, float duration, Quaternion localRotation)
    {
        UIRotationTween tween = Begin<UIRotationTween>(go, duration);
        tween.from = tween.rotation.eulerAngles;
        tween.to = localRotation.eulerAngles;
        tween.FinishBegin();
        return tween;
    }
}
