using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The cheapest script a frame can call: the cost measured is the engine's dispatch.
    public class EmptyUpdateScript : MonoBehaviour
    {
        void Update() {}
    }
}
