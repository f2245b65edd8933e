// The lifecycle state of the framework's logic objects (BaseObject), of the
// battle units and of the windows. A logic object only moves forward, 1 to 4,
// except that a release may jump to Released from any state. A window reads
// 0 as hidden, 1 created, 2 showing, 3 shown and 5 closing.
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
    Released = 4,
    // A window about to be destroyed.
    Closing = 5
}
