using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIToolsCameraTests : SceneFixture
    {
        private Camera NewCamera(string name, int cullingMask, float depth)
        {
            Camera camera = NewObject(name).AddComponent<Camera>();
            camera.cullingMask = cullingMask;
            camera.depth = depth;
            return camera;
        }

        // Each row: the layer asked for and the camera expected (none: -1),
        // among cameras 0 (layers 0 and 3) and 1 (layers 3 and 5).
        [TestCase(0, 0)]
        [TestCase(5, 1)]
        [TestCase(8, -1)]
        public void FindLayerCamera_FindsACameraThatDrawsTheLayer(int layer, int expected)
        {
            Camera[] cameras = { NewCamera("low", (1 << 0) | (1 << 3), 0f), NewCamera("high", (1 << 3) | (1 << 5), 1f) };

            Camera found = UITools.FindLayerCamera(layer);

            if (expected < 0)
                Assert.IsNull(found);
            else
                Assert.AreSame(cameras[expected], found);
        }

        [Test]
        public void FindLayerCamera_TakesTheFirstOfSeveralThatDrawTheLayer()
        {
            NewCamera("a", 1 << 3, 0f);
            NewCamera("b", 1 << 3, 1f);

            Camera found = UITools.FindLayerCamera(3);

            Assert.AreSame(Camera.allCameras[0], found);
        }

        [Test]
        public void FindLayerCamera_IgnoresDisabledCameras()
        {
            Camera off = NewCamera("off", 1 << 4, 0f);
            off.enabled = false;

            Assert.IsNull(UITools.FindLayerCamera(4));
        }

        // An orthographic camera at the origin looking along +z over the
        // 720 x 1280 screen, one world unit per pixel: a world point (x, y)
        // lands on the screen at (x + 360, y + 640).
        private Camera PixelCamera()
        {
            Camera camera = NewCamera("ui", -1, 0f);
            camera.orthographic = true;
            camera.orthographicSize = 640f;
            camera.nearClipPlane = -10f;
            camera.farClipPlane = 10f;
            return camera;
        }

        // Each row: the screen point and its distance to the projected square
        // of half size 10 about the screen's centre (350..370, 630..650).
        [TestCase(360f, 640f, 0f)]
        [TestCase(380f, 640f, 10f)]
        [TestCase(360f, 600f, 30f)]
        [TestCase(373f, 654f, 5f)]
        public void DistanceToQuad_MeasuresOnTheScreenThroughTheCamera(float x, float y, float expected)
        {
            Camera camera = PixelCamera();
            Vector3[] corners =
            {
                new Vector3(-10f, -10f, 0f), new Vector3(-10f, 10f, 0f), new Vector3(10f, 10f, 0f), new Vector3(10f, -10f, 0f),
            };

            Assert.AreEqual(expected, UIMathUtil.DistanceToQuad(corners, new Vector2(x, y), camera), 1e-3f);
        }
    }
}
