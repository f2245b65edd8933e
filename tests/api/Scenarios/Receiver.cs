using NexilEngine;

namespace ApiScenarios
{
    // Journals the messages it receives, with the object it sits on (and the value).
    // Without a value only a method without parameters can be called.
    public class Receiver : MonoBehaviour
    {
        void Ping()
        {
            Journal.Write("Ping " + gameObject.name);
        }

        void Take(object value)
        {
            Journal.Write("Take " + gameObject.name + " " + value);
        }

        // A name outside ASCII, which reaches the engine as the runtime converts it.
        void Grüße(object value)
        {
            Journal.Write("Grüße " + gameObject.name + " " + value);
        }
    }
}
