using NexilEngine;

namespace ApiScenarios
{
    // A script component that only marks where it is, and says when it wakes.
    public class Marker : MonoBehaviour
    {
        void Awake()
        {
            Journal.Write(GetType().Name + " Awake on " + gameObject.name);
        }
    }
}
