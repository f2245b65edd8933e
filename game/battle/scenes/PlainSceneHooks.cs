using System;

// The windows the plain scenes open, as the window manager opens them.
public interface IPlainSceneWindows
{
    // A group of windows of that type (closing the others when asked), with
    // an empty argument list.
    void OpenWindowGroup(int windowType, bool closeOthers);

    void OpenWindow(int windowType, bool closeOthers);
}

// What the plain scenes reach of the game windows that come later. Each
// entry is null until its feature installs it; the null behaviour is per
// entry.
public static class PlainSceneHooks
{
    // Null: the UIManager.
    public static IPlainSceneWindows Windows;

    // Puts the town's units in place and gives them their unit components
    // (the unit component and scene-unit table come with the town windows).
    // Null: the units stay as the level placed them.
    public static Action<MainScene> SetUpSceneUnits;

    // The operation of the town window (type 8) that the first-entry
    // tutorial event calls with the event's arguments. Null: nothing.
    public static Action<object[]> FirstEntryWindowStep;

    public static void Reset()
    {
        Windows = null;
        SetUpSceneUnits = null;
        FirstEntryWindowStep = null;
    }

    internal static IPlainSceneWindows CurrentWindows
    {
        get { return Windows ?? UIManagerWindows.Shared; }
    }

    private sealed class UIManagerWindows : IPlainSceneWindows
    {
        public static readonly UIManagerWindows Shared = new UIManagerWindows();

        public void OpenWindowGroup(int windowType, bool closeOthers)
        {
            if (closeOthers)
                UIManager.Instance.CloseAllWindows();
            UIManager.Instance.OpenWindows(false, new EnumUIType[] { (EnumUIType)windowType }, new object[0]);
        }

        public void OpenWindow(int windowType, bool closeOthers)
        {
            UIManager.Instance.OpenWindow(closeOthers, (EnumUIType)windowType, new object[0]);
        }
    }
}
