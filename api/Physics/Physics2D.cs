using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Queries against the 2D colliders whose layer is in the mask.
    public static class Physics2D
    {
        // The 2D colliders the ray crosses in depth, nearest along the ray
        // first, written to the front of results; their number, never more
        // than the array holds (0 for a null or empty array).
        public static int GetRayIntersectionNonAlloc(Ray ray, RaycastHit2D[] results, float distance, int layerMask)
        {
            return INTERNAL_CALL_GetRayIntersectionNonAlloc(ref ray, results, distance, layerMask);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_GetRayIntersectionNonAlloc(ref Ray ray, RaycastHit2D[] results,
                                                                           float distance, int layerMask);
    }
}
