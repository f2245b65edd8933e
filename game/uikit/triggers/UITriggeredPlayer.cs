using NexilEngine;

// The base of the components that play something when a UI event of their
// object matches their trigger: it answers the UI camera's messages and the
// toggle box's state message. Every handler acts only while the component is
// enabled.
public abstract class UITriggeredPlayer : UIHoverReplay
{
    public UITriggerKind trigger = UITriggerKind.OnClick;

    // Plays forwards, or backwards with forward false.
    public abstract void Play(bool forward);

    protected override void OnHover(bool isOver)
    {
        if (!enabled)
            return;
        if (trigger == UITriggerKind.OnHover || (trigger == UITriggerKind.OnHoverTrue && isOver) ||
            (trigger == UITriggerKind.OnHoverFalse && !isOver))
            Play(isOver);
        RecordHover(isOver);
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
