using NexilEngine;

// The animation component that owns an anchored or stretched object's
// placement while it plays.
internal static class UILayoutAnimation
{
    // None when the object has none.
    public static Behaviour Find(GameObject go)
    {
        return UIControlHooks.Animations.Find(go);
    }

    // Enabled and playing any clip.
    public static bool IsPlaying(Behaviour animation)
    {
        if ((object)animation == null)
            return false;
        return animation != null && animation.enabled && UIControlHooks.Animations.IsPlaying(animation, null);
    }
}
