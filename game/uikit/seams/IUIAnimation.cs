// What the toolkit uses of an object's animation component: its states, one
// per clip, by index in the component's order.
public interface IUIAnimation
{
    int stateCount { get; }

    // Null for a state without clip.
    string ClipName(int state);

    // Seconds.
    float ClipLength(int state);

    void SetLayer(int state, int layer);

    void Play(int state);

    void CrossFade(int state);
}
