using System.Collections;
using System.Runtime.CompilerServices;
using NexilEngine;

namespace BehaviourFixtures
{
    // Natives the object-service tests register.
    public static class ServiceNatives
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyGameObjectOf(Component component);
    }

    // Receives the script message "Ping" and destroys its own game object.
    public class MessageDestroyer : MonoBehaviour
    {
        public void Ping()
        {
            Journal.Write("destroyer");
            ServiceNatives.DestroyGameObjectOf(this);
        }
    }

    // Destroys its own game object at once when it is disabled.
    public class DisableDestroyer : MonoBehaviour
    {
        void OnDisable()
        {
            Journal.Write("disabled");
            ServiceNatives.DestroyGameObjectOf(this);
        }
    }

    public class MessageListener : MonoBehaviour
    {
        public void Ping()
        {
            Journal.Write("listener");
        }

        public void Tell(object value)
        {
            Journal.Write("told " + (value == null ? "<null>" : value.ToString()));
        }

        public IEnumerator Steps()
        {
            Journal.Write("step");
            yield return null;
        }
    }

    public class FindBase : MonoBehaviour
    {
    }

    public class FindDerived : FindBase
    {
    }

    public class FoundAsset : ScriptableObject
    {
    }
}

namespace BehaviourFixtures.Shadowing
{
    // A script named like an engine class: it is still a script behaviour.
    public class Transform : MonoBehaviour
    {
    }
}
