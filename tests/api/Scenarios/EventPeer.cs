using NexilEngine;

namespace ApiScenarios
{
    // A second receiver of clip events whose shared method takes two parameters.
    public class EventPeer : MonoBehaviour
    {
        void Shared(int a, int b)
        {
            Journal.Write("peer two parameters");
        }
    }
}
