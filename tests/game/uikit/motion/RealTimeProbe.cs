using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UIKit
{
    // A real-time component that steps its clock in every update and keeps
    // the deltas.
    public class RealTimeProbe : UIRealTimeBehaviour
    {
        public readonly List<float> deltas = new List<float>();

        protected void Update()
        {
            deltas.Add(StepClock());
        }
    }
}
