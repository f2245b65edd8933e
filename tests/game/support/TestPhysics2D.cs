using System.Runtime.CompilerServices;
using NexilEngine;

// 2D colliders for the game's tests: scripts have no 2D collider class to
// add, so the test host adds the engine's box (the internal call exists
// only in the game test host).
internal static class TestPhysics2D
{
    // A box of the size around the object's position.
    public static void AddBox(GameObject target, float width, float height)
    {
        if (!AddBoxCollider(target, width, height))
            throw new System.InvalidOperationException("no 2D box collider on " + target.name);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern bool AddBoxCollider(GameObject target, float width, float height);
}
