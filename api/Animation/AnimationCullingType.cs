namespace NexilEngine
{
    // Whether an Animation component advances while none of its renderers is visible.
    public enum AnimationCullingType
    {
        AlwaysAnimate = 0,
        BasedOnRenderers = 1,
    }
}
