using System;

// What the fight result windows reach outside themselves.
public static class FightWindowHooks
{
    // The scene and the window opened in it once it is current (scene,
    // window type, window data). Null: the game's scene change.
    public static Action<int, int, object> GoToScene;

    public static void Reset()
    {
        GoToScene = null;
    }

    internal static void GoTo(int sceneId, int windowType, object windowData)
    {
        if (GoToScene != null)
            GoToScene(sceneId, windowType, windowData);
        else if (GameHost.Current != null)
            GameHost.Current.GoToScene(sceneId, windowType, windowData);
    }
}
