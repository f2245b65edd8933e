namespace NexilEngine
{
    // A bone of an avatar's skeleton; scripts of this game hold none of its data.
    public struct SkeletonBone
    {
    }
}
