// Where a sound player plays: through the shared effect pool (restarting a
// source that already plays, or with skipping set, leaving it), or on an
// audio source of its own object.
public enum SoundPlayMode
{
    Shared = 0,
    SharedSkipIfPlaying = 1,
    OwnSource = 2,
}
