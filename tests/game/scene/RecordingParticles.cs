using System.Collections.Generic;
using NexilEngine;

namespace GameTests.Scene
{
    // A particle system on an effect object that writes down what the runner
    // does to it, into a list the test shares with its callbacks.
    public class RecordingParticles : MonoBehaviour, IEffectParticleSystem
    {
        public static readonly List<string> Calls = new List<string>();

        public int queue;

        public void Clear() { Calls.Add("clear " + name); }
        public void Stop() { Calls.Add("stop " + name); }
        public void Pause(bool withChildren) { Calls.Add("pause " + name); }

        public int renderQueue
        {
            get { return queue; }
            set { queue = value; }
        }

        public static void Install()
        {
            Calls.Clear();
            EffectParticleHooks.GetParticleSystem = target => target.GetComponent<RecordingParticles>();
            EffectParticleHooks.GetParticleSystemsInChildren = delegate(GameObject target)
            {
                return target.GetComponentsInChildren<RecordingParticles>(true);
            };
        }
    }
}
