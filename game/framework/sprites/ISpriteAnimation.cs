using System;

// A unit's animation component, which the battle subsystem provides.
public interface ISpriteAnimation
{
    event EventHandler<AnimationEventArgs> ClipFinished;
    string CurrentClip { get; }
    bool HasClip(string clipName);
    // Plays the clip so that it lasts the duration, fading in over fadeTime.
    void Play(string clipName, float fadeTime, float duration, int wrapMode, bool crossFade);
    void Stop();
}
