using System;

// A finished animation clip, by name.
public class AnimationEventArgs : EventArgs
{
    public AnimationEventArgs(string clipName)
    {
        ClipName = clipName;
    }

    public string ClipName { get; private set; }
}
