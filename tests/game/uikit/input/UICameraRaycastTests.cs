using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Which object a pointer finds, and who hears about it.
    [TestFixture]
    public class UICameraRaycastTests : InputFixture
    {
        private const int kLowLayer = 8;
        private const int kHighLayer = 9;

        [Test]
        public void Cameras_AreTriedByDescendingDepth_SkippingOnesWhoseViewportMissesThePointer()
        {
            UICamera low = NewUICamera("low", 1 << kLowLayer, 0f);
            UICamera high = NewUICamera("high", 1 << kHighLayer, 1f);
            NewTarget("under", 0f, 0f, 100f, 100f, 0f, kLowLayer);
            NewTarget("over", 0f, 0f, 100f, 100f, 0f, kHighLayer);
            Frames(1);
            Assert.AreSame(high, UICamera.uiCameras[0], "sorted at start");
            Assert.AreSame(high, UICamera.firstActiveCamera);

            Tap(0, 0f, 0f, 1);
            Assert.AreEqual(new[] { "over.OnClick()" }, HeardWithout("OnPress", "OnSelect"));

            // The screen's centre lies left of the high camera's viewport.
            high.cachedCamera.rect = new Rect(0.6f, 0f, 0.4f, 1f);
            Tap(0, 0f, 0f, 1);
            Assert.AreEqual(new[] { "under.OnClick()" }, HeardWithout("OnPress", "OnSelect"));
            Assert.AreSame(low.cachedCamera, UICamera.eventCamera);
        }

        [Test]
        public void TheEventMask_LimitsTheLayersThatReceiveEvents()
        {
            UICamera ui = NewUICamera("ui", (1 << kLowLayer) | (1 << kHighLayer), 0f);
            NewTarget("back", 0f, 0f, 100f, 100f, 0f, kLowLayer);
            NewTarget("front", 0f, 0f, 100f, 100f, -1f, kHighLayer);
            Frames(1);
            Assert.AreEqual((1 << kLowLayer) | (1 << kHighLayer), ui.eventLayerMask, "the culling mask at wake-up");

            ui.eventLayerMask = 1 << kLowLayer;
            Tap(0, 0f, 0f, 1);

            Assert.AreEqual(new[] { "back.OnClick()" }, HeardWithout("OnPress", "OnSelect"));
        }

        // Each row: whether the camera honours panel clipping, and who gets
        // the click at a point that the near object's panel clips away.
        [TestCase(true, "far.OnClick()")]
        [TestCase(false, "near.OnClick()")]
        public void AHitClippedByItsPanel_IsSkipped(bool honourClipping, string expected)
        {
            NewUICamera().honourPanelClipping = honourClipping;
            GameObject root = NewObject("panel");
            UIWidgetPanel panel = root.AddComponent<UIWidgetPanel>();
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            GameObject near = NewTarget("near", 0f, 200f, 100f, 100f, -2f, 0);
            near.transform.parent = root.transform;
            NewTarget("far", 0f, 200f, 100f, 100f, 0f, 0);
            NewTarget("middle", 0f, 200f, 100f, 100f, -1f, 0).transform.parent = root.transform;
            Frames(1);

            Tap(0, 0f, 200f, 1);

            Assert.AreEqual(new[] { expected }, HeardWithout("OnPress", "OnSelect"));
        }

        // Each row: whether the finger lands on the button, which of the
        // fallback receiver and the event observer exist, and what is heard.
        [TestCase(false, true, false, new[] { "fallback.OnPress(True)", "fallback.OnPress(False)", "fallback.OnClick()" })]
        [TestCase(false, true, true, new[] { "fallback.OnPress(True)", "observer.OnPress(True)", "fallback.OnPress(False)",
                                             "observer.OnPress(False)", "fallback.OnClick()", "observer.OnClick()" })]
        [TestCase(false, false, true, new[] { "observer.OnPress(True)", "observer.OnPress(False)", "observer.OnClick()" })]
        [TestCase(true, false, true, new[] { "button.OnPress(True)", "observer.OnPress(True)", "button.OnPress(False)",
                                             "observer.OnPress(False)", "button.OnClick()", "observer.OnClick()" })]
        [TestCase(false, false, false, new string[0])]
        public void WithoutAHit_TheFallbackThenTheObserverCount_AndTheObserverHearsEverything(bool onButton,
                                                                                               bool fallback,
                                                                                               bool observer,
                                                                                               string[] expected)
        {
            NewUICamera();
            NewTarget("button", 0f, 0f, 100f, 100f);
            if (fallback)
                UICamera.fallbackReceiver = NewTarget("fallback", 0f, 900f, 1f, 1f);
            if (observer)
                UICamera.eventObserver = NewTarget("observer", 0f, -900f, 1f, 1f);
            Frames(1);

            Tap(0, onButton ? 0f : 200f, 0f, 1);

            Assert.AreEqual(expected, HeardWithout("OnSelect"));
        }

        [Test]
        public void Highlights_AreCountedPerObject()
        {
            GameObject button = NewTarget("button", 0f, 0f, 10f, 10f);

            UICamera.Highlight(button, true);
            UICamera.Highlight(button, true);
            UICamera.Highlight(button, false);
            Assert.IsTrue(UICamera.IsHighlighted(button));
            UICamera.Highlight(button, false);
            Assert.IsFalse(UICamera.IsHighlighted(button));
            UICamera.Highlight(button, false);
            UICamera.Highlight(null, true);

            Assert.AreEqual(new[] { "button.OnHover(True)", "button.OnHover(False)" }, Heard());
        }

        [Test]
        public void TheHighlightOfADestroyedObject_IsDroppedOnTheWay()
        {
            GameObject gone = NewTarget("gone", 0f, 0f, 10f, 10f);
            GameObject kept = NewTarget("kept", 0f, 0f, 10f, 10f);
            UICamera.Highlight(kept, true);
            UICamera.Highlight(gone, true);
            Object.DestroyImmediate(gone);

            UICamera.Highlight(kept, true);

            Assert.AreEqual(1, UICamera.highlightEntries.Count);
            Assert.AreSame(kept, UICamera.highlightEntries[0].target);
            Assert.AreEqual(2, UICamera.highlightEntries[0].count);
        }

        [Test]
        public void ADisabledUICamera_HandlesNothing()
        {
            UICamera ui = NewUICamera();
            NewTarget("button", 0f, 0f, 100f, 100f);
            ui.enabled = false;
            Frames(1);

            Tap(0, 0f, 0f, 1);

            Assert.IsNull(UICamera.firstActiveCamera);
            Assert.IsEmpty(Heard());
            RaycastHit hit = new RaycastHit();
            Assert.IsFalse(UICamera.Raycast(new Vector3(ScreenX(0f), ScreenY(0f), 0f), ref hit));
            Assert.IsNull(hit.collider);
        }
    }
}
