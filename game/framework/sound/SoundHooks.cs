using System;
using NexilEngine;

// Where the sound manager reaches what is not built yet: the audio sources
// (recording channels until the audio subsystem), the clips (the resource
// loader's objects) and the sound records (none until the sound table is read).
public static class SoundHooks
{
    public static Func<GameObject, ISoundChannel> CreateChannel = owner => new RecordingSoundChannel(owner);
    public static Func<string, object> LoadClip = path => Resources.Load(path);
    public static Func<int, SoundPrototypeView> FindSound = id => null;
    public static Action<GameObject, float, float, float> FadeTo = Tweener.AudioTo;

    public static void Reset()
    {
        CreateChannel = owner => new RecordingSoundChannel(owner);
        LoadClip = path => Resources.Load(path);
        FindSound = id => null;
        FadeTo = Tweener.AudioTo;
    }
}
