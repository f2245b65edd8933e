using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIStretchToAreaTests : ScreenFixture
    {
        [TearDown]
        public void GiveTheAnimationsBack()
        {
            UIControlHooks.animations = EngineAnimations.instance;
        }

        private UIStretchToArea NewStretch(GameObject parent, UIStretchToArea.UIStretchMode mode)
        {
            GameObject go = parent != null ? NewChild(parent, "stretched") : NewObject("stretched");
            go.transform.localScale = new Vector3(3f, 5f, 7f);
            UIStretchToArea stretch = go.AddComponent<UIStretchToArea>();
            stretch.mode = mode;
            return stretch;
        }

        private static void AssertScale(Vector3 expected, Vector3 actual)
        {
            AssertNear(expected, actual, 1e-3f);
        }

        [TestCase(640, 960)]
        [TestCase(1136, 640)]
        public void APanelWithoutClipping_StretchesToTheScreenAboutItsOrigin(int width, int height)
        {
            SetScreen(width, height);
            UIWidgetPanel panel = NewPanel("panel", 0);
            UIStretchToArea stretch = NewStretch(panel.gameObject, UIStretchToArea.UIStretchMode.WidthAndHeight);
            stretch.panelContainer = panel;

            RunFrames(1);

            Assert.AreEqual(new Rect(-width / 2f, -height / 2f, width, height), stretch.area);
            AssertScale(new Vector3(width, height, 7f), stretch.transform.localScale);
        }

        // Each row: the mode, and the scale it makes of (3, 5, 7) on a clip
        // area of 16 x 9, with relative size (0.5, 2) for the modes that use
        // it and an initial size of 4 x 3 for the two that keep the ratio.
        [TestCase(UIStretchToArea.UIStretchMode.Off, 3f, 5f, 7f)]
        [TestCase(UIStretchToArea.UIStretchMode.Width, 8f, 5f, 7f)]
        [TestCase(UIStretchToArea.UIStretchMode.Height, 3f, 18f, 7f)]
        [TestCase(UIStretchToArea.UIStretchMode.WidthAndHeight, 8f, 18f, 7f)]
        [TestCase(UIStretchToArea.UIStretchMode.ScaleByHeight, 4.5f, 18f, 4.5f)]
        [TestCase(UIStretchToArea.UIStretchMode.ScaleByWidth, 8f, 32f, 8f)]
        [TestCase(UIStretchToArea.UIStretchMode.CoverKeepRatio, 16f, 12f, 7f)]
        [TestCase(UIStretchToArea.UIStretchMode.FitKeepRatio, 12f, 9f, 7f)]
        public void EachMode_ScalesFromTheArea(UIStretchToArea.UIStretchMode mode, float x, float y, float z)
        {
            UIWidgetPanel panel = NewClippingPanel(new Vector4(5f, 5f, 16f, 9f));
            UIStretchToArea stretch = NewStretch(panel.gameObject, mode);
            stretch.panelContainer = panel;
            stretch.relativeSize = new Vector2(0.5f, 2f);
            stretch.initialSize = new Vector2(4f, 3f);

            RunFrames(1);

            AssertScale(new Vector3(x, y, z), stretch.transform.localScale);
        }

        // Each row: the area and the content's initial size, and the cover
        // and fit scales: an area taller than the content swaps the axis
        // each mode takes.
        [TestCase(9f, 16f, 4f, 3f, 21.3333f, 16f, 9f, 6.75f)]
        [TestCase(8f, 6f, 4f, 3f, 8f, 6f, 8f, 6f)]
        public void TheRatioModes_CoverOrFitTheArea(float w, float h, float cw, float ch, float coverX, float coverY,
                                                    float fitX, float fitY)
        {
            UIWidgetPanel panel = NewClippingPanel(new Vector4(0f, 0f, w, h));
            UIStretchToArea cover = NewStretch(panel.gameObject, UIStretchToArea.UIStretchMode.CoverKeepRatio);
            UIStretchToArea fit = NewStretch(panel.gameObject, UIStretchToArea.UIStretchMode.FitKeepRatio);
            foreach (UIStretchToArea stretch in new[] { cover, fit })
            {
                stretch.panelContainer = panel;
                stretch.initialSize = new Vector2(cw, ch);
            }

            RunFrames(1);

            AssertScale(new Vector3(coverX, coverY, 7f), cover.transform.localScale);
            AssertScale(new Vector3(fitX, fitY, 7f), fit.transform.localScale);
        }

        [Test]
        public void AWidget_GivesItsScaledSize()
        {
            SizedWidget widget = NewWidget(NewObject("window"), "frame", new Vector2(2f, 3f), Vector3.zero);
            widget.transform.localScale = new Vector3(50f, 10f, 1f);
            UIStretchToArea stretch = NewStretch(null, UIStretchToArea.UIStretchMode.WidthAndHeight);
            stretch.widgetContainer = widget;

            RunFrames(1);

            AssertScale(new Vector3(100f, 30f, 7f), stretch.transform.localScale);
        }

        // Each row: the root's mode and fixed height on a 1136 x 640 screen,
        // and the camera area in UI units: the camera's pixels times the
        // virtual height over the screen's; unchanged at a pixel scale of 1.
        [TestCase(UIScaleRoot.UIScaleMode.Fixed, 720, 1278f, 720f)]
        [TestCase(UIScaleRoot.UIScaleMode.Fixed, 320, 568f, 320f)]
        [TestCase(UIScaleRoot.UIScaleMode.Clamped, 720, 1136f, 640f)]
        public void ACamerasPixels_BecomeTheRootsUnits(UIScaleRoot.UIScaleMode mode, int fixedHeight, float w, float h)
        {
            SetScreen(1136, 640);
            UIScaleRoot root = NewRoot("root", mode, fixedHeight);
            NewCamera(NewChild(root.gameObject, "camera"), true);
            UIStretchToArea stretch = NewStretch(root.gameObject, UIStretchToArea.UIStretchMode.WidthAndHeight);

            RunFrames(1);

            AssertScale(new Vector3(w, h, 7f), stretch.transform.localScale);
        }

        [Test]
        public void WithoutARoot_TheCamerasPixelsAreTaken()
        {
            SetScreen(1136, 640);
            NewCamera(NewObject("camera"), true).rect = new Rect(0f, 0f, 0.5f, 0.5f);
            UIStretchToArea stretch = NewStretch(null, UIStretchToArea.UIStretchMode.WidthAndHeight);

            RunFrames(1);

            AssertScale(new Vector3(568f, 320f, 7f), stretch.transform.localScale);
        }

        [Test]
        public void WhileItsAnimationPlays_NothingChanges_AndRunOnlyOnceRemovesTheComponentAfterItsWork()
        {
            UIControlHooks.animations = new ClipAnimations();
            UIWidgetPanel panel = NewClippingPanel(new Vector4(0f, 0f, 16f, 9f));
            GameObject stretched = NewChild(panel.gameObject, "stretched");
            stretched.transform.localScale = new Vector3(3f, 5f, 7f);
            ClipAnimation.Clip clip = stretched.AddComponent<ClipAnimation>().Add("grow", 1f);
            clip.playing = true;
            UIStretchToArea stretch = stretched.AddComponent<UIStretchToArea>();
            stretch.mode = UIStretchToArea.UIStretchMode.WidthAndHeight;
            stretch.panelContainer = panel;
            stretch.runOnlyOnce = true;

            RunFrames(2);
            AssertScale(new Vector3(3f, 5f, 7f), stretched.transform.localScale);
            Assert.IsNotNull(stretched.GetComponent<UIStretchToArea>());

            clip.playing = false;
            RunFrames(1);
            AssertScale(new Vector3(16f, 9f, 7f), stretched.transform.localScale);
            Assert.IsNull(stretched.GetComponent<UIStretchToArea>());
        }
    }
}
