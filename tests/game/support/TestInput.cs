using System.Runtime.CompilerServices;

// Input a test injects where the player's own arrives (internal calls of the
// game test host only): fingers into the engine's touch table as the game
// view's touch batches, and keys, mouse buttons, the mouse, the wheel,
// joystick axes and typed text into the input manager. What is injected
// before a frame is that frame's input (TestFrames.Run); keys that went down
// or up, the wheel and the typed text last one frame. Positions are screen
// pixels, origin bottom-left. Reset after every test that injects.
internal static class TestInput
{
    // Fingers 0 to 7. A finger already down moves there instead.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void TouchDown(int finger, float x, float y, int tapCount);

    public static void TouchDown(int finger, float x, float y)
    {
        TouchDown(finger, x, y, 1);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void TouchMove(int finger, float x, float y);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void TouchUp(int finger, float x, float y);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void TouchCancel(int finger);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetKey(int keyCode, bool down);

    // Buttons 0 to 2: left, right, middle.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetMouseButton(int button, bool down);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetMousePosition(float x, float y);

    // The wheel's movement in the coming frame.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetScrollWheel(float amount);

    // The first joystick's axis (0 horizontal, 1 vertical, read inverted by
    // the engine's "Vertical" axis), held until set again.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetJoystickAxis(int axis, float value);

    // Appends to the text typed in the coming frame.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Type(string text);

    // The input method's text being composed, until set again.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetComposition(string text);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float CompositionCursorX();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float CompositionCursorY();

    // What scripts last set as the input method's composition mode (0 none yet).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int CompositionMode();

    // Every finger lifted and forgotten, every key, button, axis and text
    // back to none, the on-screen keyboard hidden and empty, and the
    // player's own platform code again.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Reset();
}
