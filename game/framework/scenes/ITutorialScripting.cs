// A tutorial event's handler: the arguments the tutorial scripting passes
// with the event (never null, possibly empty).
public delegate void TutorialEventHandler(object[] args);

// The running tutorial scripting, as the scenes reach it: it re-checks its
// triggers when a scene steps it (a time step of 0 only re-checks), calls the
// handlers that scenes register under an event name when that event fires,
// and forgets a scene's handlers and steps when the scene is released. The
// tutorial manager implements it when it arrives.
public interface ITutorialScripting
{
    void Step(BaseScene scene, float deltaTime);

    void AddHandler(BaseScene scene, string eventName, TutorialEventHandler handler);

    void ReleaseScene(BaseScene scene);
}
