// The event that fires a triggered animation or tween group, and the
// direction it plays in: forwards for clicks and selections, the event's
// flag for hover, press and toggle events.
public enum UITriggerKind
{
    OnClick = 0,
    OnHover = 1,
    OnPress = 2,
    OnHoverTrue = 3,
    OnHoverFalse = 4,
    OnPressTrue = 5,
    OnPressFalse = 6,
    OnToggle = 7,
    OnToggleTrue = 8,
    OnToggleFalse = 9,
    OnDoubleClick = 10,
    OnSelect = 11,
    OnSelectTrue = 12,
    OnSelectFalse = 13,
}
