using NexilEngine;

// The animation component that owns an anchored or stretched object's
// placement while it plays.
internal static class UILayoutAnimation
{
    // None when the object has none, or no animation is installed.
    public static Behaviour Find(GameObject go)
    {
        IUIAnimations clips = UIControlHooks.animations;
        return clips != null ? clips.Find(go) : null;
    }

    // Enabled and playing any clip.
    public static bool IsPlaying(Behaviour animation)
    {
        if ((object)animation == null)
            return false;
        IUIAnimations clips = UIControlHooks.animations;
        return clips != null && animation != null && animation.enabled && clips.IsPlaying(animation, null);
    }
}
