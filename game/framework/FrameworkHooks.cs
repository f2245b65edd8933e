using System;
using NexilEngine;

// What the framework's later parts give its base layer: the update window,
// the sound and the player data's part of a restart and of quitting. Each entry is null until
// its part installs it, and goes away when the base layer can call that part
// directly; the null behaviour is stated per entry.
public static class FrameworkHooks
{
    // Tells the update window that the bundle downloads ended, so that it
    // goes on to its next step. Null: nobody is told.
    public static Action UpdateDownloadsFinished;

    // Takes the update window's step counter back by one and clears its busy
    // flag, so that the failed download step runs again. Null: the window is
    // not told.
    public static Action RepeatUpdateStep;

    // The game's leave operation, after a cancelled update. Null: logged only.
    public static Action LeaveGame;

    // Plays the sound of the sound record of that id: the sound manager's,
    // unless a test listens instead. Null: silence.
    public static Action<int> PlaySound = DefaultPlaySound;

    public static void DefaultPlaySound(int id)
    {
        SoundManager.Instance.PlaySound(id);
    }


    // Sets the feature flag that says whether the town scene is current.
    // Null: there is no flag.
    public static Action<bool> SetTownSceneFlag;

    // Sets the main camera's near and far clip planes (leaving the town): the
    // engine's main camera, until the main behaviour puts the camera
    // manager's main camera first. Null: the camera keeps them.
    public static Action<float, float> SetMainCameraClipPlanes = DefaultSetMainCameraClipPlanes;

    // The near plane first, then the far one, on the engine's main camera
    // (the enabled camera tagged as main); nothing while there is none.
    public static void DefaultSetMainCameraClipPlanes(float near, float far)
    {
        Camera main = Camera.main;
        if (main == null)
            return;
        main.nearClipPlane = near;
        main.farClipPlane = far;
    }

    // A restart's reset of the player data's own state: the login data's
    // connection mode and restart flag, the feature lists, the player
    // attribute store and the tutorial and camera managers. Null: nothing.
    public static Action ResetGameState;

    // The quit path's save of the recharge countdown. Null: nothing is saved.
    public static Action SaveGameState;

    // The loading screen's quiet frames towards a scene: the first counting
    // frame that knows the target begins its warm-up, every later one steps
    // it (the flag says the screen's unused-asset collection is behind), and
    // the count's last frame ends it. A step changes no game state; it only
    // reads ahead what the scene's start would read and readies the code it
    // would run. Null: the scene starts cold.
    public static Action<int> BeginSceneWarmUp;
    public static Func<int, bool, bool> StepSceneWarmUp;
    public static Action EndSceneWarmUp;

    // Whether the scene of the id starts some frames after its level (once
    // the level switch's collection is behind); the loading screen then stays
    // up over the new level until the scene object has started. Null: every
    // scene starts with its level.
    public static Func<int, bool> SceneStartsLate;

    // Stops every configured effect still playing, as the windows all go at
    // a scene change. Null: the effects play on.
    public static Action StopAllEffects;
}
