using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIScrollBarTests : ScrollFixture
    {
        private static Transform Thumb(UIScrollBar bar)
        {
            return bar.foregroundWidget.transform;
        }

        // Each row: orientation, reversed, value and thumb size on a track of
        // 101 x 20 (93 x 12 inside its borders of 4), and the thumb's place
        // and scale. The ends are not snapped to pixels; 0.5 is (a sliced
        // sprite rounds its place and keeps an even size).
        [TestCase(UIScrollBarOrientation.Horizontal, false, 0f, 0.5f, 0f, 0f, 54.5f, 20f)]
        [TestCase(UIScrollBarOrientation.Horizontal, false, 1f, 0.5f, 46.5f, 0f, 54.5f, 20f)]
        [TestCase(UIScrollBarOrientation.Horizontal, false, 0.5f, 0.5f, 23f, 0f, 54f, 20f)]
        [TestCase(UIScrollBarOrientation.Horizontal, true, 0f, 0.5f, 46.5f, 0f, 54.5f, 20f)]
        [TestCase(UIScrollBarOrientation.Horizontal, false, 0f, 1f, 0f, 0f, 101f, 20f)]
        [TestCase(UIScrollBarOrientation.Vertical, false, 0f, 0.5f, 0f, 0f, 20f, 54.5f)]
        [TestCase(UIScrollBarOrientation.Vertical, true, 0f, 0.5f, 0f, -46.5f, 20f, 54.5f)]
        [TestCase(UIScrollBarOrientation.Vertical, false, 1f, 0.5f, 0f, -46.5f, 20f, 54.5f)]
        public void Relayout_PlacesTheThumbInsideTheTrackBorders(UIScrollBarOrientation orientation, bool reversed,
                                                                 float value, float thumbSize, float x, float y,
                                                                 float width, float height)
        {
            bool vertical = orientation == UIScrollBarOrientation.Vertical;
            UIScrollBar bar = NewBar("bar", vertical ? 20f : 101f, vertical ? 101f : 20f, false);
            bar.orientation = orientation;
            bar.reversed = reversed;
            bar.value = value;
            bar.thumbSize = thumbSize;

            bar.Relayout();

            Assert.AreEqual(new Vector3(x, y, 0f), Thumb(bar).localPosition);
            Assert.AreEqual(new Vector3(width, height, 1f), Thumb(bar).localScale);
            Assert.AreEqual(Vector3.zero, bar.backgroundWidget.transform.localPosition);
            UIWidget.UIWidgetPivot pivot = vertical ? UIWidget.UIWidgetPivot.Top : UIWidget.UIWidgetPivot.Left;
            Assert.AreEqual(pivot, bar.backgroundWidget.pivot);
            Assert.AreEqual(pivot, bar.foregroundWidget.pivot);
        }

        [Test]
        public void AChange_IsLaidOutOnTheNextFrame_AndCallsBackAtOnce_OncePerDistinctValue()
        {
            UIScrollBar bar = NewBar("bar", 101f, 20f, false);
            bar.thumbSize = 0.5f;
            RunFrames(1);
            List<float> seen = new List<float>();
            bar.valueChanged = delegate(UIScrollBar b) { seen.Add(b.value); };

            bar.value = 1f;
            bar.value = 1f;
            bar.value = 7f;
            bar.thumbSize = 0.5f;

            CollectionAssert.AreEqual(new[] { 1f }, seen);
            Assert.AreEqual(0f, Thumb(bar).localPosition.x);
            RunFrames(1);
            Assert.AreEqual(46.5f, Thumb(bar).localPosition.x);
        }

        // Each row: a point of the bar's space on a 101-wide track with half
        // a thumb, whether the bar is reversed, and the value: the thumb's
        // centre follows the point, clamped at the ends.
        [TestCase(27.25f, false, 0f)]
        [TestCase(50.5f, false, 0.5f)]
        [TestCase(73.75f, false, 1f)]
        [TestCase(100f, false, 1f)]
        [TestCase(27.25f, true, 1f)]
        [TestCase(62.125f, true, 0.25f)]
        public void ValueFromLocalPoint_PutsTheThumbsCentreAtThePoint(float x, bool reversed, float expected)
        {
            UIScrollBar bar = NewBar("bar", 101f, 20f, false);
            bar.thumbSize = 0.5f;
            bar.reversed = reversed;
            bar.value = reversed ? 1f : 0f;
            bar.Relayout();

            bar.ValueFromLocalPoint(new Vector2(x, 3f));

            Assert.AreEqual(expected, bar.value, 1e-5f);
        }

        [Test]
        public void AFullThumb_MapsEveryPointToZero()
        {
            UIScrollBar bar = NewBar("bar", 101f, 20f, false);
            bar.Relayout();
            Assert.AreEqual(101f, Thumb(bar).localScale.x);

            foreach (float x in new[] { 0f, 50.5f, 101f })
            {
                bar.value = 0.5f;
                bar.ValueFromLocalPoint(new Vector2(x, 0f));
                Assert.AreEqual(0f, bar.value, "x " + x);
            }
        }

        [Test]
        public void ValueFromScreenPoint_GoesThroughTheBarsPlane_AndAMissChangesNothing()
        {
            UIScrollBar bar = NewBar("bar", 101f, 20f, false);
            bar.thumbSize = 0.5f;
            bar.Relayout();

            bar.ValueFromScreenPoint(ScreenPoint(new Vector3(62.125f, 2f, 0f)));
            Assert.AreEqual(0.75f, bar.value, 1e-4f);

            // Behind the camera, the bar's plane meets no ray in front of it.
            bar.transform.position = new Vector3(0f, 0f, -200f);
            bar.ValueFromScreenPoint(ScreenPoint(new Vector3(27.25f, 0f, 0f)));
            Assert.AreEqual(0.75f, bar.value, 1e-4f);
        }

        [Test]
        public void PressingTheTrack_JumpsTheThumbUnderThePointer_AndTheReleaseEndsTheDrag()
        {
            UIScrollBar bar = NewBar("bar", 101f, 20f, true);
            bar.thumbSize = 0.5f;
            RunFrames(1);
            int ended = 0;
            bar.dragEnded = delegate { ended++; };
            GameObject track = bar.backgroundWidget.gameObject;
            UICamera.eventCamera = eye;

            UICamera.lastPointerPosition = ScreenPoint(new Vector3(73.75f, 0f, 0f));
            track.SendMessage("OnPress", true);
            Assert.AreEqual(1f, bar.value, 1e-4f);
            UICamera.lastPointerPosition = ScreenPoint(new Vector3(50.5f, 0f, 0f));
            track.SendMessage("OnDrag", new Vector2(-5f, 0f));
            Assert.AreEqual(0.5f, bar.value, 1e-4f);
            Assert.AreEqual(0, ended);
            track.SendMessage("OnPress", false);

            Assert.AreEqual(1, ended);
        }

        [Test]
        public void DraggingTheThumb_MovesItFromWhereItWasGrabbed()
        {
            UIScrollBar bar = NewBar("bar", 101f, 20f, true);
            bar.thumbSize = 0.5f;
            RunFrames(1);
            GameObject thumb = bar.foregroundWidget.gameObject;
            UICamera.eventCamera = eye;
            // Grabbed off its centre (27.25, 0): the grab point does not count.
            UICamera.lastPointerPosition = ScreenPoint(new Vector3(40f, 5f, 0f));
            thumb.SendMessage("OnPress", true);
            Assert.AreEqual(0f, bar.value);

            Vector2 travel = ScreenPoint(new Vector3(23.25f, 0f, 0f)) - ScreenPoint(Vector3.zero);
            UICamera.activePointer = Pointer(UICamera.lastPointerPosition + travel, travel);
            thumb.SendMessage("OnDrag", travel);

            Assert.AreEqual(0.5f, bar.value, 1e-4f);
        }

        [Test]
        public void OpacityZero_DeactivatesBothSprites_AndOpacityHalf_ShowsThemAgain()
        {
            UIScrollBar bar = NewBar("bar", 101f, 20f, false);

            bar.opacity = 0f;
            Assert.IsFalse(bar.backgroundWidget.gameObject.activeSelf);
            Assert.IsFalse(bar.foregroundWidget.gameObject.activeSelf);
            Assert.AreEqual(0f, bar.opacity);

            bar.opacity = 0.5f;
            Assert.IsTrue(bar.backgroundWidget.gameObject.activeSelf);
            Assert.IsTrue(bar.foregroundWidget.gameObject.activeSelf);
            Assert.AreEqual(0.5f, bar.backgroundWidget.color.a);
            Assert.AreEqual(0.5f, bar.opacity);

            bar.foregroundWidget = null;
            bar.backgroundWidget = null;
            Assert.AreEqual(0f, bar.opacity);
        }

        [Test]
        public void TurningAWideTrackUpright_SwapsItsScale_AndRefitsTheColliders_AndBackAgain()
        {
            UIScrollBar bar = NewBar("bar", 200f, 20f, true);
            Transform track = bar.backgroundWidget.transform;
            BoxCollider box = track.GetComponent<BoxCollider>();

            bar.orientation = UIScrollBarOrientation.Vertical;
            Assert.AreEqual(new Vector3(20f, 200f, 1f), track.localScale);
            // Fitted around the track's widget, now hanging from its top edge.
            Assert.AreEqual(new Vector2(0f, -0.5f), (Vector2)box.center);
            Assert.AreEqual(new Vector2(1f, 1f), (Vector2)box.size);

            bar.orientation = UIScrollBarOrientation.Horizontal;
            Assert.AreEqual(new Vector3(200f, 20f, 1f), track.localScale);
            Assert.AreEqual(new Vector2(0.5f, 0f), (Vector2)box.center);
        }
    }
}
