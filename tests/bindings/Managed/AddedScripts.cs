using NexilEngine;

namespace BindingsFixtures
{
    // A script that journals its wake-up with the name of its game object.
    public class AwakeJournal : MonoBehaviour
    {
        void Awake()
        {
            Journal.Write("Awake " + gameObject.name);
        }
    }

    // A script added only by type, never given a script asset by the test.
    public class AddedByTypeOnly : MonoBehaviour
    {
        void Awake()
        {
            Journal.Write("Awake by type");
        }
    }

    // A class the engine does not know as a component.
    public class NotAComponent
    {
    }
}
