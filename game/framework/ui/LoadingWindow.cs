using System;
using System.Collections;
using NexilEngine;

// The loading level's window: while it counts, the bar rises by 5 each frame
// (a fixed 20-frame count, not the load's real progress); halfway the game
// frees memory, and at the end the target scene's level is loaded, after
// which the main behaviour's scene-loaded handler runs.
public class LoadingWindow : BaseWindow
{
    public const int ProgressStep = 5;
    public const int FreeMemoryAt = 50;
    public const int FullProgress = 100;

    // Set by the scene change that passes through the loading level.
    public int targetSceneId;
    public AsyncOperation levelLoad;
    public Action<object> loadedCallback;
    // 0 to 100.
    public int progress;
    // The window counts from the moment it is shown.
    public bool counting = true;

    public override EnumUIType GetUIType()
    {
        return EnumUIType.Window44;
    }

    public override void OnUpdate(float deltaTime)
    {
        if (!counting)
            return;
        int before = progress;
        progress += ProgressStep;
        if (before < FreeMemoryAt && progress >= FreeMemoryAt)
        {
            GameMain main = GameMain.Instance;
            if ((object)main != null)
                main.CollectUnused();
        }
        if (progress < FullProgress)
            return;
        counting = false;
        GameMain owner = GameMain.Instance;
        if ((object)owner != null)
            owner.StartCoroutine(LoadTargetLevelRoutine());
    }

    // A load that is not done when the routine resumes skips the callback.
    public IEnumerator LoadTargetLevelRoutine()
    {
        string levelName = SceneRegistry.Instance.GetResourceName(targetSceneId);
        levelLoad = levelName != null ? Application.LoadLevelAsync(levelName) : null;
        yield return levelLoad;
        if (levelLoad != null && levelLoad.isDone && loadedCallback != null)
            loadedCallback(targetSceneId);
    }
}
