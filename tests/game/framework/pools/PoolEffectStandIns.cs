using NexilEngine;

namespace GameTests.Framework.Pools
{
    // A sound that plays nothing: it counts its starts and plays until the
    // test stops it (or stops at once when told so before it is copied).
    public class RecordingSound : MonoBehaviour, IPooledSound
    {
        public bool stopsAtOnce;
        public bool playing;
        public int plays;

        public bool isPlaying { get { return playing; } }

        public void Play()
        {
            plays++;
            playing = !stopsAtOnce;
        }
    }

    // Connects the pools' sound hook to the stand-in for one test.
    internal static class PoolEffectStandIns
    {
        public static void Install()
        {
            PoolEffectHooks.FindSound = instance => instance.GetComponent<RecordingSound>();
        }
    }
}
