using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIViewportCameraTests : ScreenFixture
    {
        // An orthographic camera at the origin with one world unit per pixel
        // of the screen: the screen's pixel (x, y) is the world point
        // (x - width / 2, y - height / 2).
        private Camera PixelCamera(string name, int height)
        {
            Camera camera = NewCamera(NewObject(name), true);
            camera.orthographicSize = height / 2f;
            return camera;
        }

        private UIViewportCamera NewViewport(Camera source, Vector3 topLeft, Vector3 bottomRight)
        {
            GameObject go = NewObject("viewport");
            NewCamera(go, true);
            UIViewportCamera viewport = go.AddComponent<UIViewportCamera>();
            viewport.sourceCamera = source;
            viewport.fullSize = 3f;
            viewport.topLeft = NewObject("top left").transform;
            viewport.topLeft.position = topLeft;
            viewport.bottomRight = NewObject("bottom right").transform;
            viewport.bottomRight.position = bottomRight;
            return viewport;
        }

        private static void AssertRect(Rect expected, Rect actual)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-4f, "x");
            Assert.AreEqual(expected.y, actual.y, 1e-4f, "y");
            Assert.AreEqual(expected.width, actual.width, 1e-4f, "width");
            Assert.AreEqual(expected.height, actual.height, 1e-4f, "height");
        }

        // Each row: the screen, and where the markers sit in fractions of its
        // width and height from its centre; the viewport they span and its
        // share of the full size.
        [TestCase(720, 1280, -0.5f, 0.5f, 0.5f, -0.5f)]
        [TestCase(1136, 640, -0.5f, 0.5f, 0.5f, -0.5f)]
        [TestCase(640, 960, -0.25f, 0.25f, 0.25f, -0.25f)]
        [TestCase(1136, 640, 0f, 0.5f, 0.5f, -0.25f)]
        public void TheMarkers_SpanTheViewport_AndSetTheSizeFromItsHeight(int width, int height, float left, float top,
                                                                         float right, float bottom)
        {
            SetScreen(width, height);
            Camera source = PixelCamera("source", height);
            UIViewportCamera viewport = NewViewport(source, new Vector3(left * width, top * height, 5f),
                                                    new Vector3(right * width, bottom * height, 5f));

            RunFrames(1);

            Rect expected = new Rect(left + 0.5f, bottom + 0.5f, right - left, top - bottom);
            Camera own = viewport.GetComponent<Camera>();
            AssertRect(expected, own.rect);
            Assert.AreEqual(3f * expected.height, own.orthographicSize, 1e-4f);
        }

        [Test]
        public void WithoutASourceCamera_TheMainCameraProjectsTheMarkers()
        {
            Camera main = PixelCamera("main", HostHeight);
            main.gameObject.tag = "MainCamera";
            UIViewportCamera viewport = NewViewport(null, new Vector3(-360f, 640f, 5f), new Vector3(0f, 0f, 5f));

            RunFrames(1);

            Assert.AreSame(main, viewport.sourceCamera);
            AssertRect(new Rect(0f, 0.5f, 0.5f, 0.5f), viewport.GetComponent<Camera>().rect);
        }

        [Test]
        public void WithAMarkerMissing_TheCameraIsLeftAlone()
        {
            UIViewportCamera viewport = NewViewport(PixelCamera("source", HostHeight), new Vector3(-360f, 640f, 5f),
                                                    new Vector3(0f, 0f, 5f));
            viewport.bottomRight = null;
            Camera own = viewport.GetComponent<Camera>();
            own.orthographicSize = 7f;

            RunFrames(2);

            AssertRect(new Rect(0f, 0f, 1f, 1f), own.rect);
            Assert.AreEqual(7f, own.orthographicSize);
        }
    }
}
