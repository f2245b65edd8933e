using System;

// What the stage windows reach of parts that stand outside them. Each entry
// is null until its part installs it; the null behaviour is per entry.
public static class StageWindowHooks
{
    // The current scene shows the map of an act. Null: no map is shown.
    public static Action<int> ShowActMap;

    // Whether the current scene is busy with a stage it was told of. Null: not.
    public static Func<bool> SceneBusy;

    // Null: the game's scene change.
    public static Action<int> ChangeScene;

    // The two kinds of timed event an act row marks (each opens its own
    // window), as their managers installed them. Null: no act row shows
    // that kind.
    public static IActTimedEvents EventsA
    {
        get { return ActTimedEvents.Plain; }
        set { ActTimedEvents.Plain = value; }
    }

    public static IActTimedEvents EventsB
    {
        get { return ActTimedEvents.Vip; }
        set { ActTimedEvents.Vip = value; }
    }

    public static void Reset()
    {
        ShowActMap = null;
        SceneBusy = null;
        ChangeScene = null;
        EventsA = null;
        EventsB = null;
    }

    internal static void GoToScene(int sceneId)
    {
        if (ChangeScene != null)
            ChangeScene(sceneId);
        else if (GameHost.Current != null)
            GameHost.Current.ChangeScene(sceneId);
    }
}
