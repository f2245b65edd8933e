using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Widgets and cameras on a test screen that a test sizes: the host's
    // portrait 720 x 1280 again after every test, and no UI root left listed.
    public abstract class ScreenFixture : WidgetFixture
    {
        public const int HostWidth = 720;
        public const int HostHeight = 1280;

        [TearDown]
        public void GiveTheScreenBack()
        {
            TestScreen.SetSize(HostWidth, HostHeight);
            UIScaleRoot.list.Clear();
        }

        protected static void SetScreen(int width, int height)
        {
            TestScreen.SetSize(width, height);
        }

        // A root of the mode and fixed height on a new object; awake, not
        // started.
        protected UIScaleRoot NewRoot(string name, UIScaleRoot.UIScaleMode mode, int fixedHeight)
        {
            UIScaleRoot root = NewObject(name).AddComponent<UIScaleRoot>();
            root.scaleMode = mode;
            root.fixedHeight = fixedHeight;
            return root;
        }

        // A root panel on layer 0 that clips hard to the range: its centre and
        // its size.
        protected UIWidgetPanel NewClippingPanel(Vector4 range)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = range;
            return panel;
        }

        protected static void AssertNear(Vector3 expected, Vector3 actual, float tolerance)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, "x");
            Assert.AreEqual(expected.y, actual.y, tolerance, "y");
            Assert.AreEqual(expected.z, actual.z, tolerance, "z");
        }

        protected Camera NewCamera(GameObject go, bool orthographic)
        {
            Camera camera = go.AddComponent<Camera>();
            camera.orthographic = orthographic;
            camera.nearClipPlane = orthographic ? -10f : 0.3f;
            camera.farClipPlane = 100f;
            return camera;
        }
    }
}
