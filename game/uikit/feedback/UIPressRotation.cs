using NexilEngine;

// Turns the target by Euler angles from its resting local rotation while the
// control is hovered or pressed.
public class UIPressRotation : UIPressFeedback
{
    private Quaternion m_Rest;

    public Quaternion restRotation
    {
        get { return m_Rest; }
    }

    protected override void CaptureRest()
    {
        m_Rest = tweenTarget.localRotation;
    }

    protected override UITweener BeginTween(bool combined, Vector3 amount)
    {
        Quaternion goal = combined ? m_Rest * Quaternion.Euler(amount) : m_Rest;
        return UIRotationTween.Begin(tweenTarget.gameObject, duration, goal);
    }

    protected override void SettleAtRest()
    {
        UIRotationTween tween = tweenTarget.GetComponent<UIRotationTween>();
        if (tween == null)
            return;
        tween.rotation = m_Rest;
        tween.enabled = false;
    }
}
