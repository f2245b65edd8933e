using System.Collections.Generic;
using NexilEngine;

// One live window as it stands on the screen: its class name (what roads
// call it), its object, its widgets in hierarchy order, its labels and the
// things of it that take taps, the rectangle its drawn widgets span and
// whether it has finished opening.
public sealed class ScreenWindow
{
    public string Name;
    // Its type in the window manager; -1 for the message box, the tips and
    // the scene's widgets.
    public int Type = -1;
    // Null for the scene's widgets.
    public GameObject Root;
    // Null for the message box and the tips.
    public BaseWindow Script;
    public ScreenWindowKind Kind;
    // Every visible widget, sprites and labels, in hierarchy order.
    public readonly List<ScreenWidget> Widgets = new List<ScreenWidget>();
    // The visible labels with a text.
    public readonly List<ScreenWidget> Labels = new List<ScreenWidget>();
    public readonly List<ScreenTarget> Targets = new List<ScreenTarget>();
    // What its visible widgets span, clipped to the screen; empty when it
    // draws nothing.
    public Rect Area;
    // Its topmost widget's place in the draw order.
    public DrawKey Top;
    // Shown (for a window of the manager) and no tween moves any of it.
    public bool Settled;
    // Its drawn widgets reach every edge of the screen.
    public bool CoversScreen;

    // The window's state as its script reports it ("Shown", "Showing", ...).
    public string State
    {
        get { return Script != null ? StateName(Script.State) : "Shown"; }
    }

    public bool Contains(Transform t)
    {
        return t != null && Root != null && (t == Root.transform || t.IsChildOf(Root.transform));
    }

    public ScreenTarget TargetOf(GameObject go)
    {
        foreach (ScreenTarget target in Targets)
        {
            if (target.Object == go)
                return target;
        }
        return null;
    }

    private static string StateName(EnumObjectState state)
    {
        if (state == BaseWindow.Shown)
            return "Shown";
        if (state == BaseWindow.Showing)
            return "Showing";
        if (state == BaseWindow.Closing)
            return "Closing";
        if (state == BaseWindow.Created)
            return "Created";
        return "Hidden";
    }
}
