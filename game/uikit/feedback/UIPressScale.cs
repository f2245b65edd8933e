using NexilEngine;

// Scales the target by factors of its resting local scale while the control
// is hovered or pressed.
public class UIPressScale : UIPressFeedback
{
    private Vector3 m_Rest;

    public UIPressScale()
    {
        hover = new Vector3(1.1f, 1.1f, 1.1f);
        pressed = new Vector3(1.05f, 1.05f, 1.05f);
    }

    public Vector3 restScale
    {
        get { return m_Rest; }
    }

    protected override void CaptureRest()
    {
        m_Rest = tweenTarget.localScale;
    }

    protected override UITweener BeginTween(bool combined, Vector3 amount)
    {
        return UIScaleTween.Begin(tweenTarget.gameObject, duration, combined ? Vector3.Scale(m_Rest, amount) : m_Rest);
    }

    protected override void SettleAtRest()
    {
        UIScaleTween tween = tweenTarget.GetComponent<UIScaleTween>();
        if (tween == null)
            return;
        tween.scale = m_Rest;
        tween.enabled = false;
    }
}
