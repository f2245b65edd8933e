using NexilEngine;

// Moves the target by an offset from its resting local position while the
// control is hovered or pressed.
public class UIPressOffset : UIPressFeedback
{
    private Vector3 m_Rest;

    public UIPressOffset()
    {
        pressed = new Vector3(2f, -2f, 0f);
    }

    public Vector3 restPosition
    {
        get { return m_Rest; }
    }

    protected override void CaptureRest()
    {
        m_Rest = tweenTarget.localPosition;
    }

    protected override UITweener BeginTween(bool combined, Vector3 amount)
    {
        return UIPositionTween.Begin(tweenTarget.gameObject, duration, combined ? m_Rest + amount : m_Rest);
    }

    protected override void SettleAtRest()
    {
        UIPositionTween tween = tweenTarget.GetComponent<UIPositionTween>();
        if (tween == null)
            return;
        tween.position = m_Rest;
        tween.enabled = false;
    }
}
