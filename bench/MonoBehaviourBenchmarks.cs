using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // How many script Updates ran since the last Take: the native side checks
    // after each timed loop that every component updated once per frame.
    public static class UpdateCount
    {
        public static int Count;

        public static int Take()
        {
            int count = Count;
            Count = 0;
            return count;
        }
    }

    // The cheapest script a frame can call that still shows it ran: the cost
    // measured is the engine's dispatch.
    public class EmptyUpdateScript : MonoBehaviour
    {
        void Update() { UpdateCount.Count++; }
    }

    // The same, bound while direct calls are enabled, as the player runs scripts.
    public class EmptyUpdateScriptDirect : MonoBehaviour
    {
        void Update() { UpdateCount.Count++; }
    }
}
