using NexilEngine;

namespace GameTests.UIKit
{
    // A sprite widget with a border the test sets.
    public class SlicedSprite : UISpriteWidget
    {
        public Vector4 borderWidths;

        public override Vector4 border
        {
            get { return borderWidths; }
        }
    }
}
