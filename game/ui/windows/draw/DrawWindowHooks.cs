using System;

// What the draw windows reach outside themselves.
public static class DrawWindowHooks
{
    // The scene and the window opened in it once it is current (scene,
    // window type, close others, window data). Null: the game's scene change.
    public static Action<int, int, bool, object> GoToScene;

    public static void Reset()
    {
        GoToScene = null;
    }

    internal static void GoToSceneEx(int sceneId, int windowType, bool closeOthers, object windowData)
    {
        if (GoToScene != null)
            GoToScene(sceneId, windowType, closeOthers, windowData);
        else if (GameHost.Current != null)
            GameHost.Current.GoToSceneEx(sceneId, windowType, closeOthers, windowData);
    }
}
