using NexilEngine;

// Plays its object's one clip when it starts and turns finished once the
// clip's length has run; other components read finished.
public class ClipTimer : MonoBehaviour
{
    public const string ClipName = "Show";

    public float remaining;
    public bool finished;
    public bool playing;

    // Without the engine's animation the clip has no length: finished at the
    // first update.
    void Start()
    {
        playing = true;
        IUIAnimations animations = UIControlHooks.animations;
        Behaviour animation = animations != null ? animations.Find(gameObject) : null;
        if (animation == null)
            return;
        animations.Play(animation, ClipName);
        for (int state = 0; state < animations.StateCount(animation); state++)
        {
            if (animations.StateName(animation, state) == ClipName)
                remaining = animations.GetLength(animation, state);
        }
    }

    void Update()
    {
        if (!playing)
            return;
        remaining -= Time.deltaTime;
        if (remaining <= 0f && !finished)
            finished = true;
    }
}
