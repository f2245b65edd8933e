using NexilEngine;

namespace ApiScenarios
{
    // A script class unrelated to Marker.
    public class ThirdMarker : MonoBehaviour
    {
    }
}
