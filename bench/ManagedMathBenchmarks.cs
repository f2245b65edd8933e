using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The managed halves of the managed-against-native math benchmarks. Each
    // loop matches its C++ twin operation for operation and returns a value
    // built from every step so that nothing is optimised away.
    public static class ManagedMathBenchmarks
    {
        // Per step: one vector addition, one scaling and one dot product.
        public static float Vector3Operations(int count)
        {
            Vector3 acc = new Vector3(0.1f, 0.2f, 0.3f);
            Vector3 step = new Vector3(0.01f, -0.02f, 0.03f);
            float sum = 0f;
            for (int i = 0; i < count; i++)
            {
                acc = (acc + step) * 0.999f;
                sum += Vector3.Dot(acc, step);
            }
            return sum + acc.x + acc.y + acc.z;
        }

        // Per step: one quaternion product (half a degree about x each time).
        public static float QuaternionMultiplies(int count)
        {
            Quaternion q = Quaternion.identity;
            Quaternion r = new Quaternion(0.0043633f, 0f, 0f, 0.99999046f);
            for (int i = 0; i < count; i++)
                q = q * r;
            return q.x + q.y + q.z + q.w;
        }

        // Per step: one internal call into the engine (AngleAxis).
        public static float AngleAxisCalls(int count)
        {
            Vector3 axis = new Vector3(0f, 1f, 0f);
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += Quaternion.AngleAxis((float)i, axis).w;
            return sum;
        }
    }
}
