using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // How many script Updates ran since the last Take: the native side checks
    // after each timed loop that every script updated once per frame.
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

    // A script with a little work in Update, as a game's simplest behaviour has.
    public class CountingUpdateScript : MonoBehaviour
    {
        void Update()
        {
            UpdateCount.Count++;
        }
    }

    // The same, bound while direct calls are off: every Update goes through the runtime's invoke.
    public class CountingUpdateScriptInvoked : MonoBehaviour
    {
        void Update()
        {
            UpdateCount.Count++;
        }
    }
}
