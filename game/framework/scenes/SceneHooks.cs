using System;

// What the scenes reach of subsystems that come later: the tutorial and
// camera managers. An entry is null until its subsystem installs it; null
// does nothing.
public static class SceneHooks
{
    // The tutorial scripting: stepped by the scenes (every scene frame, and
    // with 0 to re-check its triggers), given their tutorial event handlers,
    // and told when a scene is released. Null: no tutorial runs.
    public static ITutorialScripting Tutorial;

    // Ends the camera effects when a scene is released: the camera
    // manager's, which the main behaviour installs. Null: none to end.
    public static Action ClearCameras;
}
