using System;

// What the scenes reach of subsystems that come later: the tutorial manager
// and the camera manager. Each entry is null until its subsystem installs it;
// null does nothing.
public static class SceneHooks
{
    // Lets the tutorial manager check its running steps (every scene frame).
    public static Action<BaseScene> CheckTutorialSteps;

    // Lets the tutorial manager stop the steps of the scene (on release).
    public static Action<BaseScene> StopTutorialSteps;

    // Lets the camera manager finish all camera effects (on scene release).
    public static Action FinishCameraEffects;
}
