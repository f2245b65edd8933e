using NexilEngine;

// What the hover and press feedback components share: while the pointer
// hovers the control or a finger presses it, a target transform moves away
// from its resting value by the hover or pressed amount, and it returns when
// the hover or press ends, always by an eased-in-and-out tween of the kind.
// The resting value is captured once, at the first hover or press.
public abstract class UIPressFeedback : MonoBehaviour
{
    // None: the own transform, at the first use.
    public Transform tweenTarget;
    public Vector3 hover;
    public Vector3 pressed;
    // Seconds.
    public float duration = 0.2f;

    protected bool started;
    protected bool highlighted;

    // Reads the resting value from the target.
    protected abstract void CaptureRest();

    // Starts the kind's tween on the target's object towards the rest
    // combined with the amount (the rest itself with none).
    protected abstract UITweener BeginTween(bool combined, Vector3 amount);

    // Puts the target's tween of the kind, when it has one, at the rest and
    // stops it.
    protected abstract void SettleAtRest();

    private void Init()
    {
        started = true;
        if (tweenTarget == null)
            tweenTarget = transform;
        CaptureRest();
    }

    protected void OnEnable()
    {
        if (started && highlighted)
            OnHover(UICamera.IsHighlighted(gameObject));
    }

    // A control hidden in mid-tween comes back at rest.
    protected void OnDisable()
    {
        if (started && tweenTarget != null)
            SettleAtRest();
    }

    // On release it goes back to the hover value while the pointer is still
    // over the control.
    protected void OnPress(bool isPressed)
    {
        if (!enabled)
            return;
        if (!started)
            Init();
        UITweener tween;
        if (isPressed)
            tween = BeginTween(true, pressed);
        else if (UICamera.IsHighlighted(gameObject))
            tween = BeginTween(true, hover);
        else
            tween = BeginTween(false, Vector3.zero);
        tween.method = UITweener.UITweenEasing.EaseInOut;
    }

    protected void OnHover(bool over)
    {
        if (!enabled)
            return;
        if (!started)
            Init();
        BeginTween(over, hover).method = UITweener.UITweenEasing.EaseInOut;
        highlighted = over;
    }
}
