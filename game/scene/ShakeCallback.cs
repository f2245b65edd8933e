// The completion callback of shakes and camera effects, and the type of the
// shaker's events.
public delegate void ShakeCallback();
