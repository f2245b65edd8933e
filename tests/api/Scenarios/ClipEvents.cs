using System.Globalization;
using NexilEngine;

namespace ApiScenarios
{
    // Clip events of the legacy player: each journals the event's float
    // (the tests give it the event's time) and some change the playback of
    // the state named by clipName.
    public class ClipEvents : MonoBehaviour
    {
        public static string clipName = "walk";

        private static string Of(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        void Mark(float time)
        {
            Journal.Write("mark " + Of(time));
        }

        void Park(float time)
        {
            Journal.Write("park " + Of(time));
            animation[clipName].speed = 0f;
        }

        void Reverse(float time)
        {
            Journal.Write("reverse " + Of(time));
            AnimationState state = animation[clipName];
            state.speed = -state.speed;
        }

        void RemoveOwnClip(float time)
        {
            Journal.Write("remove " + Of(time));
            animation.RemoveClip(clipName);
        }

        // The last event object a handler was given, to read once it returned.
        public static AnimationEvent lastEvent;

        void Described(AnimationEvent evt)
        {
            lastEvent = evt;
            Journal.Write("event " + evt.animationState.name + " " + evt.functionName + " " + Of(evt.time) + " " +
                          evt.stringParameter + " " + evt.intParameter);
        }

        public static string LastEventAfterItsCall()
        {
            return "state " + (lastEvent.animationState == null) + " name '" + lastEvent.functionName + "'";
        }
    }
}
