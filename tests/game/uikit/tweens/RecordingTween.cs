using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UIKit
{
    // The smallest tween kind: it keeps every eased factor it is given, with
    // whether the step ended the play, and writes the end message it hears
    // into the control journal.
    public class RecordingTween : UITweener
    {
        public readonly List<float> samples = new List<float>();
        public readonly List<bool> endings = new List<bool>();

        public float lastSample
        {
            get { return samples.Count > 0 ? samples[samples.Count - 1] : float.NaN; }
        }

        protected override void ApplyFactor(float factor, bool isFinished)
        {
            samples.Add(factor);
            endings.Add(isFinished);
        }
    }
}
