// The lifecycle state of the framework's logic objects (BaseObject) and of the
// battle units. It only moves forward, 1 to 4, except that a release may jump
// to Released from any state.
public enum EnumObjectState
{
    // The default of a fresh field: a unit keeps it until it is started.
    None = 0,
    // Constructed, never started.
    Initialized = 1,
    // Start has begun and the start hook is running.
    Starting = 2,
    // The base start hook has completed.
    Started = 3,
    // Released; no state follows.
    Released = 4
}
