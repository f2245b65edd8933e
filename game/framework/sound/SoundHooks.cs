using System;
using NexilEngine;

// Where the sound manager reaches its parts: the channels (an audio source
// each), the sound records (none until the start-up connects the store's
// sound table, SoundPrototype) and the music's fade.
public static class SoundHooks
{
    public static Func<GameObject, ISoundChannel> CreateChannel = AudioSourceChannel.Create;
    public static Func<int, SoundPrototypeView> FindSound = id => null;
    public static Action<GameObject, float, float, float> FadeTo = Tweener.AudioTo;

    public static void Reset()
    {
        CreateChannel = AudioSourceChannel.Create;
        FindSound = id => null;
        FadeTo = Tweener.AudioTo;
    }
}
