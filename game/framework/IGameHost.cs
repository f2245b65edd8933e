using System.Collections;
using NexilEngine;

// What the framework and the parts above it reach of the game's main
// behaviour, which stands at the top and names the features: the frame loop
// it runs coroutines and the update list on, the switches set on it in the
// start-up scene, the run's state, the scene changes and the restart.
// GameHost.Current is the main behaviour that is awake.
public interface IGameHost : IUpdateList
{
    // The object that lives for the whole run: long-lived components go on it.
    GameObject HostObject { get; }

    Coroutine StartCoroutine(IEnumerator routine);

    // Gates the game's debug log; read from the request worker's thread too.
    bool DebugLog { get; }

    // While set, buttons ignore clicks; a window that plays a sequence the
    // player must not break into sets it and clears it when done.
    bool InputLocked { get; set; }

    bool BackKeyEnabled { get; }

    // The start-up sequence has run.
    bool Running { get; }

    // GameHost.StateCreated from construction, GameHost.StateRunning once the
    // start-up sequence has run.
    int GameState { get; }

    // False while a loading screen exists: the game is between two scenes.
    bool Ready { get; set; }

    int PlatformCode { get; }

    int ServerNumber { get; }

    int SceneId { get; }

    int PreviousSceneId { get; }

    // The current scene's object; null for a scene without one.
    BaseScene SceneObject { get; set; }

    // The scene object that drives the tutorial, kept across scene changes;
    // null while none runs.
    BaseScene TutorialScene { get; }

    // The guide the tutorial's guide steps are at.
    GuideRecord Guide { get; }

    // The tutorial driver runs the guide steps only while this is set.
    bool TutorialEnabled { get; }

    // A scripted intro holds the current scene: the offer windows and the
    // hub's after-battle pop-up show nothing. Leaving the scene clears it.
    bool BattleBusy { get; set; }

    // Set while the guide mask shows a step.
    bool GuideShown { get; set; }

    // Set while the guide mask waits for the player's tap on its hole.
    bool GuideWaiting { get; set; }

    // Min(360 / screen width, 1): what a drag in screen pixels is worth in
    // the UI's units.
    float UiScale { get; }

    // 1: windows move their panels by the offsets configured per screen shape.
    int PanelOffsetFlag { get; }

    // The level made ready last, numbered from 1; 0 while the current level
    // is not ready.
    int ReadyLevel { get; }

    void CollectUnused();

    // Buttons ignore clicks for the seconds of game time.
    void LockInput(float seconds);

    // A new object of the scene's registered class; null for none.
    BaseScene CreateSceneObject(int sceneId);

    // Through the loading scene.
    void ChangeScene(int sceneId);

    // Straight to the scene's level.
    void ChangeSceneByState(int sceneId);

    // Opens the window once the scene is current (at once when it is).
    void GoToScene(int sceneId, int windowType, object windowData);

    void GoToSceneEx(int sceneId, int windowType, bool closeOthers, object windowData);

    void Restart();

    // Builds the world scene (with the battle's scene classes), which lives
    // across scene changes until it is released.
    void SetWorldScene();

    // Saves what must outlive the run and ends the process.
    void QuitGame();
}
