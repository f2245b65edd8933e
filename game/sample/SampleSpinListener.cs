using System;
using System.Globalization;
using NexilEngine;

namespace NexilSample
{
    // On the sample's centre cube: its Animation plays the spin clip, whose
    // event half-way round calls this; it says how far the cube has turned
    // and how high it has risen. At its start it adds an event of its own a
    // quarter of the way round, which names the state that fires it. The
    // spin loops for the whole run, so it speaks only when SampleLog.Enabled.
    public class SampleSpinListener : MonoBehaviour
    {
        private bool m_Reporting;

        void Start()
        {
            m_Reporting = SampleLog.Enabled();
            AnimationClip spin = animation.clip;
            AnimationEvent quarter = new AnimationEvent();
            quarter.time = spin.length / 4f;
            quarter.functionName = "OnSpinQuarter";
            quarter.stringParameter = "a quarter";
            spin.AddEvent(quarter);
        }

        void OnSpinQuarter(AnimationEvent evt)
        {
            if (!m_Reporting)
                return;
            Console.WriteLine("SampleSpin: " + evt.stringParameter + " round in " + evt.animationState.name + " at " +
                              evt.time.ToString("0.00", CultureInfo.InvariantCulture) + " s");
        }

        void OnSpinHalfWay(AnimationEvent evt)
        {
            if (!m_Reporting)
                return;
            Vector3 euler = transform.localRotation.eulerAngles;
            float height = transform.localPosition.y;
            Console.WriteLine("SampleSpin: half way round in " + evt.animationState.name + ", turned " +
                              Mathf.RoundToInt(euler.y).ToString(CultureInfo.InvariantCulture) + " degrees, " +
                              height.ToString("0.00", CultureInfo.InvariantCulture) + " up, " +
                              (animation.isPlaying ? "playing" : "stopped"));
        }
    }
}
