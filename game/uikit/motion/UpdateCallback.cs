// A per-frame callback of the update manager, with the frame's delta in
// seconds.
public delegate void UpdateCallback(float delta);
