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

namespace BindingsFixtures
{
    // Scripts added from script through the managed API's own members.
    public static class AdditionScenarios
    {
        public static string AddByNameAndByType(GameObject gameObject)
        {
            Component byName = gameObject.AddComponent("AwakeJournal");
            Component byType = gameObject.AddComponent(typeof(AddedByTypeOnly));
            return Probe.Join(byName == null ? "<null>" : byName.GetType().Name,
                              byType == null ? "<null>" : byType.GetType().Name,
                              gameObject.transform.GetComponents(typeof(MonoBehaviour)).Length);
        }
    }
}
