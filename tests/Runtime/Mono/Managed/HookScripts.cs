using NexilEngine;

namespace BehaviourFixtures
{
    public class GUIProbe : MonoBehaviour
    {
        public static bool Throw;

        void OnGUI()
        {
            Journal.Write("OnGUI");
            if (Throw)
                throw new System.InvalidOperationException("gui failure");
        }
    }

    public class GUIDestroyedInStart : MonoBehaviour
    {
        void Start()
        {
            TestNatives.DestroyImmediate(this);
        }

        void OnGUI()
        {
            Journal.Write("OnGUI");
        }
    }

    public class AudioFilterProbe : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
        }
    }

    // Answers the engine messages the hook tests send.
    public class TypedMessageProbe : MonoBehaviour
    {
        void OnTestTyped(GameObject target)
        {
            Journal.Write("typed");
        }

        void OnTestCollision(object collision)
        {
            Journal.Write("collision " + collision);
        }
    }
}
