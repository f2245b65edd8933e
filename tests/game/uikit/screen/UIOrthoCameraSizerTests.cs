using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIOrthoCameraSizerTests : ScreenFixture
    {
        private Camera NewSizedCamera(Rect viewport, float scale)
        {
            GameObject go = NewObject("camera");
            go.transform.localScale = new Vector3(scale, scale, scale);
            Camera camera = NewCamera(go, false);
            camera.rect = viewport;
            go.AddComponent<UIOrthoCameraSizer>();
            return camera;
        }

        // Each row: the screen, the viewport's y and height, the world scale
        // and the orthographic size: half the viewport's pixel height times
        // the scale.
        [TestCase(640, 960, 0f, 1f, 1f, 480f)]
        [TestCase(1136, 640, 0f, 1f, 1f, 320f)]
        [TestCase(640, 960, 0.25f, 0.5f, 1f, 240f)]
        [TestCase(640, 960, 0f, 1f, 2f, 960f)]
        public void TheCamera_BecomesOrthographic_AtHalfItsPixelHeight(int width, int height, float y, float h,
                                                                       float scale, float expected)
        {
            SetScreen(width, height);
            Camera camera = NewSizedCamera(new Rect(0f, y, 1f, h), scale);

            RunFrames(1);

            Assert.IsTrue(camera.orthographic);
            Assert.AreEqual(expected, camera.orthographicSize, 1e-4f);
        }

        [Test]
        public void TheSize_IsWrittenOnlyWhenItChanges()
        {
            SetScreen(640, 960);
            Camera camera = NewSizedCamera(new Rect(0f, 0f, 1f, 1f), 1f);
            RunFrames(1);
            // Within the engine's approximate equality of 480: left as it is.
            float near = 480.0001f;
            camera.orthographicSize = near;

            RunFrames(1);
            Assert.AreEqual(near, camera.orthographicSize);

            SetScreen(640, 1136);
            RunFrames(1);
            Assert.AreEqual(568f, camera.orthographicSize, 1e-4f);
        }

        [Test]
        public void WithoutACamera_TheSizerSaysSoOnce_AndDoesNothing()
        {
            NewObject("no camera").AddComponent<UIOrthoCameraSizer>();

            RunFrames(3);

            Assert.AreEqual(1, TestLog.CountContaining(UIOrthoCameraSizer.NoCameraError, TestLog.Error));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Exception));
        }
    }
}
