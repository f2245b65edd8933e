using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The managed half of the script physics benchmarks: a wall of box
    // colliders built once, and rays cast at it through Physics.
    public static class PhysicsScriptBenchmarks
    {
        private const int kBoxesPerSide = 40;
        private const float kSpacing = 3f;
        private const float kRayLength = 1000f;

        // Boxes in a wall at z = 0, like widgets on a UI plane.
        public static float BuildWall(int count)
        {
            for (int i = 0; i < count; i++)
            {
                GameObject widget = new GameObject("Widget");
                widget.transform.position = new Vector3((i % kBoxesPerSide) * kSpacing, (i / kBoxesPerSide) * kSpacing, 0f);
                widget.AddComponent(typeof(BoxCollider));
            }
            return count;
        }

        // The rays of the native baseline: from in front of the wall along +z,
        // on a grid a little finer than the boxes.
        private static Vector3 RayOrigin(int i)
        {
            return new Vector3((i % 100) * 1.2f, ((i / 100) % 100) * 0.75f, -10f);
        }

        // Per step: one closest-hit Physics.Raycast.
        public static float ClosestHits(int count)
        {
            int hits = 0;
            RaycastHit hit;
            for (int i = 0; i < count; i++)
            {
                if (Physics.Raycast(RayOrigin(i), Vector3.forward, out hit, kRayLength, -1))
                    hits++;
            }
            return hits;
        }

        // Per step: one Physics.RaycastAll and its array.
        public static float AllHits(int count)
        {
            int hits = 0;
            for (int i = 0; i < count; i++)
                hits += Physics.RaycastAll(RayOrigin(i), Vector3.forward, kRayLength, -1).Length;
            return hits;
        }
    }
}
