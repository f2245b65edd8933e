using System.Collections;
using NexilEngine;

// What the framework reads of the game's main behaviour, which stands above
// it and names the features: the frame loop it runs coroutines on, the
// switches set on it in the start-up scene, the run's state and its
// restart. GameHost.Current is the main behaviour that is awake.
public interface IGameHost
{
    // The object that lives for the whole run: long-lived components go on it.
    GameObject HostObject { get; }

    Coroutine StartCoroutine(IEnumerator routine);

    // Gates the game's debug log; read from the request worker's thread too.
    bool DebugLog { get; }

    // While set, buttons ignore clicks.
    bool InputLocked { get; }

    bool BackKeyEnabled { get; }

    // The start-up sequence has run.
    bool Running { get; }

    // False while a loading screen exists: the game is between two scenes.
    bool Ready { get; set; }

    int PlatformCode { get; }

    int ServerNumber { get; }

    int SceneId { get; }

    // The level made ready last, numbered from 1; 0 while the current level
    // is not ready.
    int ReadyLevel { get; }

    void CollectUnused();

    void Restart();
}
