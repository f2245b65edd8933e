using NexilEngine;

// The engine's legacy animation component as the animation player and the
// idle variation drive it: its states (one per clip, in the component's
// order), their layers, which clips play, and sampling the states' times onto
// the object. The component is handed around
// as a behaviour.
public interface IUIAnimations
{
    // The animation component on the object, or none.
    Behaviour Find(GameObject go);

    int StateCount(Behaviour animation);

    // The state's clip name.
    string StateName(Behaviour animation, int state);

    float GetSpeed(Behaviour animation, int state);

    void SetSpeed(Behaviour animation, int state, float speed);

    // Seconds into the clip.
    float GetTime(Behaviour animation, int state);

    void SetTime(Behaviour animation, int state, float time);

    // The clip's length in seconds.
    float GetLength(Behaviour animation, int state);

    // Whether the clip of that name plays; with none, whether any clip plays.
    bool IsPlaying(Behaviour animation, string clip);

    // Starts the clip of that name; with none, the default clip.
    void Play(Behaviour animation, string clip);

    // Fades the clip of that name in, and the others of its layer out.
    void CrossFade(Behaviour animation, string clip);

    // A state of a higher layer plays over those of lower ones.
    void SetLayer(Behaviour animation, int state, int layer);

    // Applies the states' current times to the animated objects.
    void Sample(Behaviour animation);
}
