using System.Collections;
using NexilEngine;

namespace ApiScenarios
{
    public enum ByteKind : byte
    {
        Zero = 0,
        Seven = 7
    }

    public enum IntKind
    {
        None = 0,
        Large = 100000
    }

    // Journals the clip events it receives, one method per parameter kind.
    public class EventReceiver : MonoBehaviour
    {
        // The last event object handed to OnEvent, kept past the call.
        public static AnimationEvent kept;

        void OnNothing()
        {
            Journal.Write("nothing " + name);
        }

        void OnInt(int value)
        {
            Journal.Write("int " + value);
        }

        void OnFloat(float value)
        {
            Journal.Write("float " + value.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }

        void OnString(string value)
        {
            Journal.Write("string " + value);
        }

        void OnByteEnum(ByteKind value)
        {
            Journal.Write("byte enum " + value);
        }

        void OnIntEnum(IntKind value)
        {
            Journal.Write("int enum " + value);
        }

        void OnObject(GameObject value)
        {
            Journal.Write("object " + (value == null ? "null" : value.name));
        }

        void OnEvent(AnimationEvent value)
        {
            kept = value;
            Journal.Write("event " + Describe(value));
        }

        void OnUnsupported(Vector3 value)
        {
            Journal.Write("unsupported");
        }

        void Shared()
        {
            Journal.Write("shared " + GetType().Name);
        }

        IEnumerator OnCoroutine()
        {
            Journal.Write("coroutine start");
            yield return null;
            Journal.Write("coroutine resumed");
        }

        void OnDestroyNow()
        {
            GameObject holder = gameObject;
            Object.DestroyImmediate(holder);
            Journal.Write("destroy asked, alive " + (holder != null));
        }

        public static string Describe(AnimationEvent value)
        {
            return value.functionName + " t=" + value.time.ToString(System.Globalization.CultureInfo.InvariantCulture) +
                   " s=" + value.stringParameter + " f=" +
                   value.floatParameter.ToString(System.Globalization.CultureInfo.InvariantCulture) + " i=" +
                   value.intParameter + " o=" +
                   (value.objectReferenceParameter == null ? "null" : value.objectReferenceParameter.name) +
                   " m=" + value.messageOptions;
        }

        public static string KeptEvent()
        {
            return kept == null ? "none" : Describe(kept);
        }
    }
}
