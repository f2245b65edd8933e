using NexilEngine;

// The base of the components that play something when a UI event of their
// object matches their trigger: it answers the UI camera's messages and the
// toggle box's state message, and replays the hover state when re-enabled
// under the pointer. Every handler acts only while the component is enabled.
public abstract class UITriggeredPlayer : MonoBehaviour
{
    public UITriggerKind trigger = UITriggerKind.OnClick;
    private bool m_Started;
    private bool m_Highlighted;

    // Plays forwards, or backwards with forward false.
    public abstract void Play(bool forward);

    protected virtual void Start()
    {
        m_Started = true;
    }

    protected void OnEnable()
    {
        if (m_Started && m_Highlighted)
            OnHover(UICamera.IsHighlighted(gameObject));
    }

    protected void OnHover(bool isOver)
    {
        if (!enabled)
            return;
        if (trigger == UITriggerKind.OnHover || (trigger == UITriggerKind.OnHoverTrue && isOver) ||
            (trigger == UITriggerKind.OnHoverFalse && !isOver))
            Play(isOver);
        m_Highlighted = isOver;
    }

    protected void OnPress(bool isPressed)
    {
        if (enabled && (trigger == UITriggerKind.OnPress || (trigger == UITriggerKind.OnPressTrue && isPressed) ||
                        (trigger == UITriggerKind.OnPressFalse && !isPressed)))
            Play(isPressed);
    }

    protected void OnToggleState(bool state)
    {
        if (enabled && (trigger == UITriggerKind.OnToggle || (trigger == UITriggerKind.OnToggleTrue && state) ||
                        (trigger == UITriggerKind.OnToggleFalse && !state)))
            Play(state);
    }

    protected void OnClick()
    {
        if (enabled && trigger == UITriggerKind.OnClick)
            Play(true);
    }

    protected void OnDoubleClick()
    {
        if (enabled && trigger == UITriggerKind.OnDoubleClick)
            Play(true);
    }

    protected void OnSelect(bool selected)
    {
        if (enabled && (trigger == UITriggerKind.OnSelect || (trigger == UITriggerKind.OnSelectTrue && selected) ||
                        (trigger == UITriggerKind.OnSelectFalse && !selected)))
            Play(true);
    }
}
