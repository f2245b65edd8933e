using System.Runtime.CompilerServices;

// The immediate-mode GUI in the game test host (its internal calls exist only
// there): Begin before the behaviours with OnGUI are made, End when the test
// is over. Between them the GUI draws with the player's built-in skin and font.
internal static class TestGUI
{
    private const int kMouseDown = 0;
    private const int kMouseUp = 1;

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Begin();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void End();

    // One frame: each event (a GUI event type at a mouse position, from the
    // screen's top-left) after its Layout pass, then a Layout pass and a repaint.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Frame(int[] types, float[] xs, float[] ys);

    // A repaint into a target of its own, cleared to opaque black: RGBA bytes,
    // the bottom row first; null without a graphics device.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern byte[] Render(int width, int height);

    // The frame's mouse messages to game objects, sent by the player loop's
    // step (it needs no Begin); the GUI used the mouse or not.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SendMouseEvents(bool guiUsedMouse);

    public static void Repaint()
    {
        Frame(new int[0], new float[0], new float[0]);
    }

    // A press and a release at the point, in one frame.
    public static void Click(float x, float y)
    {
        Frame(new[] { kMouseDown, kMouseUp }, new[] { x, x }, new[] { y, y });
    }
}
