using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UISideAnchorTests : ScreenFixture
    {
        [TearDown]
        public void GiveThePlatformAndAnimationsBack()
        {
            TestPlatform.Set(-1);
            UIControlHooks.animations = EngineAnimations.instance;
        }

        // An anchor of the side on a new child of the parent.
        private UISideAnchor NewAnchor(GameObject parent, UISideAnchor.UIAnchorSide side)
        {
            GameObject go = NewChild(parent, "anchored");
            go.layer = parent.layer;
            UISideAnchor anchor = go.AddComponent<UISideAnchor>();
            anchor.side = side;
            return anchor;
        }

        // Anchored to the panel, on a new child of it.
        private UISideAnchor NewPanelAnchor(UIWidgetPanel panel, UISideAnchor.UIAnchorSide side)
        {
            UISideAnchor anchor = NewAnchor(panel.gameObject, side);
            anchor.panelContainer = panel;
            return anchor;
        }

        private static void AssertAt(Vector3 expected, Vector3 actual)
        {
            AssertNear(expected, actual, 1e-4f);
        }

        [TestCase(640, 960, 960, 320f, 480f)]
        [TestCase(640, 960, 720, 240f, 360f)]
        [TestCase(1136, 640, 720, 639f, 360f)]
        public void UnderAPanelThatDoesNotClip_TheAnchorSpansTheRootsVirtualScreen(int width, int height, int virtualHeight,
                                                                                float x, float y)
        {
            SetScreen(width, height);
            UIScaleRoot root = NewRoot("root", UIScaleRoot.UIScaleMode.Fixed, virtualHeight);
            GameObject panel = NewChild(root.gameObject, "panel");
            panel.transform.localPosition = new Vector3(100f, 0f, 0f);
            UISideAnchor anchor = NewAnchor(panel, UISideAnchor.UIAnchorSide.TopRight);
            anchor.panelContainer = panel.AddComponent<UIWidgetPanel>();
            anchor.transform.localPosition = new Vector3(0f, 0f, 5f);

            RunFrames(2);

            // Panel space, then the panel's and the root's transforms.
            Assert.AreEqual(new Rect(-x, -y, 2f * x, 2f * y), anchor.rect);
            float s = 2f / virtualHeight;
            AssertAt(new Vector3((100f + x) * s, y * s, 5f * s), anchor.transform.position);
        }

        // Each row: the side and the panel-space point of the clip area
        // centred at (10, 20), 200 x 100.
        [TestCase(UISideAnchor.UIAnchorSide.BottomLeft, -90f, -30f)]
        [TestCase(UISideAnchor.UIAnchorSide.Left, -90f, 20f)]
        [TestCase(UISideAnchor.UIAnchorSide.TopLeft, -90f, 70f)]
        [TestCase(UISideAnchor.UIAnchorSide.Top, 10f, 70f)]
        [TestCase(UISideAnchor.UIAnchorSide.TopRight, 110f, 70f)]
        [TestCase(UISideAnchor.UIAnchorSide.Right, 110f, 20f)]
        [TestCase(UISideAnchor.UIAnchorSide.BottomRight, 110f, -30f)]
        [TestCase(UISideAnchor.UIAnchorSide.Bottom, 10f, -30f)]
        [TestCase(UISideAnchor.UIAnchorSide.Center, 10f, 20f)]
        public void OnAClippingPanel_EachSideIsAPointOfTheClipArea(UISideAnchor.UIAnchorSide side, float x, float y)
        {
            UIWidgetPanel panel = NewClippingPanel(new Vector4(10f, 20f, 200f, 100f));
            UISideAnchor anchor = NewPanelAnchor(panel, side);

            RunFrames(1);

            AssertAt(new Vector3(x, y, 0f), anchor.transform.position);
        }

        [Test]
        public void TheOffsets_ShiftThePoint_ThePixelsAfterRoundingHalvesToEven()
        {
            // Centre (2.5, 1.5): rounds to (2, 2).
            UIWidgetPanel panel = NewClippingPanel(new Vector4(2.5f, 1.5f, 200f, 100f));
            UISideAnchor plain = NewPanelAnchor(panel, UISideAnchor.UIAnchorSide.Center);
            UISideAnchor shifted = NewPanelAnchor(panel, UISideAnchor.UIAnchorSide.Center);
            shifted.relativeOffset = new Vector2(0.25f, -0.5f);
            shifted.pixelOffset = new Vector2(0.25f, 3f);

            RunFrames(1);

            AssertAt(new Vector3(2f, 2f, 0f), plain.transform.position);
            // (2.5 + 50, 1.5 - 50) = (52.5, -48.5) rounds to (52, -48).
            AssertAt(new Vector3(52.25f, -45f, 0f), shifted.transform.position);
        }

        [Test]
        public void OnAWidget_TheAnchorUsesItsRectangleInTheParentsSpace()
        {
            GameObject parent = NewObject("window");
            parent.transform.localPosition = new Vector3(1000f, 0f, 0f);
            SizedWidget widget = NewWidget(parent, "frame", Vector2.one, new Vector3(50f, 60f, 0f));
            widget.transform.localScale = new Vector3(100f, 40f, 1f);
            UISideAnchor anchor = NewAnchor(NewObject("loose"), UISideAnchor.UIAnchorSide.TopLeft);
            anchor.widgetContainer = widget;
            anchor.transform.position = new Vector3(0f, 0f, 7f);

            RunFrames(1);

            // Pivot centre: the rectangle runs from (0, 40) to (100, 80).
            Assert.AreEqual(new Rect(0f, 40f, 100f, 40f), anchor.rect);
            AssertAt(new Vector3(1000f, 80f, 7f), anchor.transform.position);
        }

        // An orthographic camera at the origin over the 720 x 1280 host
        // screen, one world unit per pixel: the screen's pixel (x, y) is the
        // world point (x - 360, y - 640).
        private Camera PixelCamera(GameObject go)
        {
            Camera camera = NewCamera(go, true);
            camera.orthographicSize = 640f;
            return camera;
        }

        [Test]
        public void OnAnOrthographicCamera_ThePixelPointIsRoundedAndOffset_ThenTurnedIntoTheWorld()
        {
            PixelCamera(NewObject("camera"));
            UISideAnchor anchor = NewAnchor(NewObject("hud"), UISideAnchor.UIAnchorSide.TopRight);
            anchor.relativeOffset = new Vector2(-0.0005f, 0f);
            anchor.pixelOffset = new Vector2(-10f, -20f);
            anchor.transform.position = new Vector3(0f, 0f, 3f);

            RunFrames(1);

            // 720 - 0.36 rounds back to 720.
            AssertAt(new Vector3(350f, 620f, 3f), anchor.transform.position);
        }

        [Test]
        public void OnAPerspectiveCamera_ThePointIsNeitherRoundedNorOffset()
        {
            Camera camera = NewCamera(NewObject("camera"), false);
            UISideAnchor anchor = NewAnchor(NewObject("hud"), UISideAnchor.UIAnchorSide.Center);
            anchor.relativeOffset = new Vector2(0.0005f, 0f);
            anchor.pixelOffset = new Vector2(-10f, -20f);
            anchor.transform.position = new Vector3(0f, 0f, 50f);
            float depth = camera.WorldToScreenPoint(anchor.transform.position).z;

            RunFrames(1);

            AssertAt(camera.ScreenToWorldPoint(new Vector3(360.36f, 640f, depth)), anchor.transform.position);
        }

        // Each row: the platform, whether the anchor asks for the correction,
        // and the shift it gets (the test device's shader level is below 40).
        [TestCase(2, true, 0.5f)]
        [TestCase(10, true, 0.5f)]
        [TestCase(2, false, 0f)]
        [TestCase(8, true, 0f)]
        public void TheHalfPixelCorrection_AppliesOnItsPlatformsOnly(int platform, bool wanted, float shift)
        {
            Assume.That(SystemInfo.graphicsShaderLevel, Is.LessThan(40));
            TestPlatform.Set(platform);
            PixelCamera(NewObject("camera"));
            UISideAnchor anchor = NewAnchor(NewObject("hud"), UISideAnchor.UIAnchorSide.Center);
            anchor.halfPixelOffset = wanted;

            RunFrames(1);

            AssertAt(new Vector3(-shift, shift, 0f), anchor.transform.position);
        }

        [Test]
        public void WhileItsAnimationPlays_TheAnchorLeavesThePositionAlone()
        {
            UIControlHooks.animations = new ClipAnimations();
            UIWidgetPanel panel = NewClippingPanel(new Vector4(0f, 0f, 200f, 100f));
            GameObject animated = NewChild(panel.gameObject, "animated");
            ClipAnimation animation = animated.AddComponent<ClipAnimation>();
            animation.Add("slide", 1f).playing = true;
            UISideAnchor anchor = animated.AddComponent<UISideAnchor>();
            anchor.side = UISideAnchor.UIAnchorSide.TopRight;
            anchor.panelContainer = panel;
            animated.transform.position = new Vector3(1f, 2f, 0f);

            RunFrames(2);
            AssertAt(new Vector3(1f, 2f, 0f), animated.transform.position);

            // A disabled animation owns nothing, playing or not.
            animation.enabled = false;
            RunFrames(1);
            AssertAt(new Vector3(100f, 50f, 0f), animated.transform.position);
        }

        [Test]
        public void RunOnlyOnce_PlacesAtTheStart_AndRemovesTheAnchor()
        {
            UIWidgetPanel panel = NewClippingPanel(new Vector4(0f, 0f, 200f, 100f));
            UISideAnchor anchor = NewPanelAnchor(panel, UISideAnchor.UIAnchorSide.Left);
            anchor.runOnlyOnce = true;
            GameObject anchored = anchor.gameObject;

            RunFrames(1);
            AssertAt(new Vector3(-100f, 0f, 0f), anchored.transform.position);
            Assert.IsNull(anchored.GetComponent<UISideAnchor>());

            panel.clipRange = new Vector4(0f, 0f, 400f, 100f);
            RunFrames(1);
            AssertAt(new Vector3(-100f, 0f, 0f), anchored.transform.position);
        }

        [Test]
        public void WithoutAContainerOrACameraForItsLayer_TheAnchorDoesNothing()
        {
            Camera camera = PixelCamera(NewObject("camera"));
            camera.cullingMask = 1 << 8;
            GameObject hud = NewObject("hud");
            hud.layer = 9;
            UISideAnchor anchor = NewAnchor(hud, UISideAnchor.UIAnchorSide.TopRight);
            anchor.transform.position = new Vector3(1f, 2f, 3f);

            RunFrames(2);

            AssertAt(new Vector3(1f, 2f, 3f), anchor.transform.position);
            Assert.IsNull(anchor.uiCamera);
        }
    }
}
