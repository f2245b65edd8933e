using NexilEngine;

namespace GameTests.UIKit
{
    // A widget whose size, padding and border the test sets, and which counts
    // the calls the toolkit makes on it.
    public class SizedWidget : UIWidget
    {
        public Vector2 size = Vector2.one;
        public Vector4 padding;
        public Vector4 borderWidths;
        public int snapCalls;
        public int parentChangedCalls;

        public override Vector2 relativeSize
        {
            get { return size; }
        }

        public override Vector4 sizePadding
        {
            get { return padding; }
        }

        public override Vector4 border
        {
            get { return borderWidths; }
        }

        public override void SnapToPixels()
        {
            snapCalls++;
        }

        public override void ParentHasChanged()
        {
            parentChangedCalls++;
        }
    }
}
