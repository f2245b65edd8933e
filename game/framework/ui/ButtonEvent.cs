// The event kinds a window registers with UIManager.AddButtonEvent, by
// meaning: the button script keeps one slot per kind under these numbers.
public static class ButtonEvent
{
    public const int Click = 0;
    public const int DoubleClick = 1;
    // The handler's value is the pressed state, a boxed bool.
    public const int Press = 2;
    // The handler's value is the touch movement since the last drag, a boxed Vector2.
    public const int Drag = 3;
    // The handler's value is the game object dropped on the button.
    public const int Drop = 4;
    // A click that left the button's toggle box on, and one that left it off.
    public const int Checked = 5;
    public const int Unchecked = 6;
    public const int Pressed = 7;
    public const int Released = 8;

    // A click handler wired as windows wire their buttons: without event
    // arguments. A missing button is no fault.
    public static void OnClick(NexilEngine.GameObject button, ButtonHandler handler)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, Click, handler, null, null);
    }

    // A click handler whose first argument is the step the button stands
    // for (as the +1, -1, +10 and -10 buttons of the amount choices).
    public static void OnStep(NexilEngine.GameObject button, ButtonHandler handler, int step)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, Click, handler, step, null);
    }

    // The step a button wired by OnStep hands its handler; 0 for any other.
    public static int StepOf(object arg1)
    {
        return arg1 is int ? (int)arg1 : 0;
    }
}
