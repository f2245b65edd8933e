using NexilEngine;

namespace GameTests.UIKit
{
    // A sprite measured as any other, but of a class of its own: a table
    // measures its cell alone, not in a run with its neighbours. The next
    // time it is measured it first runs the test's step.
    public class MeasuredAloneSprite : UISpriteWidget
    {
        public System.Action onNextMeasure;

        public override Vector2 relativeSize
        {
            get
            {
                System.Action step = onNextMeasure;
                onNextMeasure = null;
                if (step != null)
                    step();
                return base.relativeSize;
            }
        }
    }
}
