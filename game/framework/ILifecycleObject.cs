// The lifecycle every long-lived logic object answers (the framework's
// BaseObject and the battle units' BaseSprite): start once, release once,
// report the state. The three message members answer false unless a class
// gives them a meaning; a unit dispatches its two-argument message to its
// handlers.
public interface ILifecycleObject
{
    bool HandleMessage(object message);
    bool HandleMessage(object message, object data);
    bool DispatchMessage(object message, object data);
    void Start();
    void Release();
    EnumObjectState State { get; }
}
