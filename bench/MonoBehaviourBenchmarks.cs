using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The cheapest script a frame can call: the cost measured is the engine's dispatch.
    public class EmptyUpdateScript : MonoBehaviour
    {
        void Update() {}
    }

    // The same, bound while direct calls are enabled, as the player runs scripts.
    public class EmptyUpdateScriptDirect : MonoBehaviour
    {
        void Update() {}
    }
}
