using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The receiver of the clip events the benchmark fires: it counts the calls,
    // so the native side can check that each fired event reached it.
    public class AnimationEventTarget : MonoBehaviour
    {
        public static int Count;

        void OnStep(float value)
        {
            Count++;
        }

        public static int Take()
        {
            int count = Count;
            Count = 0;
            return count;
        }
    }
}
