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

    // A behaviour that moves its object a step each frame, the commonest real Update.
    public class MovingUpdateScript : MonoBehaviour
    {
        static readonly Vector3 kStep = new Vector3(0.001f, 0.0f, 0.0f);

        void Update()
        {
            transform.position += kStep;
            UpdateCount.Count++;
        }
    }
}
