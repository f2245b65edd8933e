using System.Collections.Generic;
using System.Globalization;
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

    // An older emitter with a particle count the test sets; it remembers what
    // the pool asked of it, in order.
    public class RecordingEmitter : MonoBehaviour, IPooledEmitter
    {
        public int particles;
        public bool emitting;
        public readonly List<string> calls = new List<string>();

        public int particleCount { get { return particles; } }

        public bool emit
        {
            get { return emitting; }
            set
            {
                emitting = value;
                calls.Add("emit " + value);
            }
        }

        public void KeepWhenEmpty()
        {
            calls.Add("keep");
        }

        public void SetMaterialColor(string property, Color colour)
        {
            calls.Add(string.Format(CultureInfo.InvariantCulture, "colour {0} {1},{2},{3},{4}", property, colour.r, colour.g,
                                    colour.b, colour.a));
        }
    }

    // Connects the pools' effect hooks to the stand-ins for one test.
    internal static class PoolEffectStandIns
    {
        public static void Install()
        {
            PoolEffectHooks.FindSound = instance => instance.GetComponent<RecordingSound>();
            PoolEffectHooks.FindEmitter = instance => instance.GetComponent<RecordingEmitter>();
        }
    }
}
