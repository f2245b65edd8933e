namespace NexilEngine
{
    // The older play-mode numbers; a play passes them on unchanged, so Queue
    // plays behind the running states as play mode 1 does.
    public enum AnimationPlayMode
    {
        Stop = 0,
        Queue = 1,
        Mix = 2,
    }
}
