using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDragScrollPanelBoundsTests : ScrollFixture
    {
        // Each row: the clip size on both axes (0: unclipped), the content's
        // half width around the origin, and whether content that may not be
        // dragged while it fits needs scrolling. Unclipped, the half extent is
        // the whole screen's width (720), not half of it.
        [TestCase(200f, 150f, true)]
        [TestCase(200f, 90f, false)]
        [TestCase(0f, 500f, false)]
        [TestCase(0f, 719f, false)]
        [TestCase(0f, 721f, true)]
        public void NeedsScrolling_ComparesTheContentWithTheClipsHalfExtent(float clipSize, float halfWidth,
                                                                           bool expected)
        {
            UIDragScrollPanel view = NewScrollView("view", clipSize > 0f ? UIClipMode.ClipHard : UIClipMode.ClipNone,
                                                   new Vector4(0f, 0f, clipSize, clipSize),
                                                   Area(-halfWidth, -10f, halfWidth, 10f));
            view.lockWhenFitting = true;

            Assert.AreEqual(expected, view.needsScrolling);
        }

        [Test]
        public void ContentThatMayBeDraggedWhenItFits_AlwaysNeedsScrolling_UnlessMeasuredBySize()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-50f, -50f, 50f, 50f));

            Assert.IsTrue(view.needsScrolling);
            Assert.IsFalse(view.needsScrollingBySize);
        }

        [Test]
        public void ALockedAxis_NeverNeedsScrolling()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-500f, -50f, 500f, 50f));
            view.lockWhenFitting = true;
            view.axisFactor = new Vector3(0f, 1f, 0f);

            Assert.IsFalse(view.needsScrolling);
        }

        // Each row: the relative position asked for, and where the clip
        // area's centre lands over content from (0, -300) to (400, 0) seen
        // through a 200 x 100 area: (0, 0) shows the top-left corner, (1, 1)
        // the bottom-right.
        [TestCase(0f, 0f, 100f, -50f)]
        [TestCase(1f, 1f, 300f, -250f)]
        [TestCase(0.5f, 0.5f, 200f, -150f)]
        public void SetDragAmount_MovesTheContentSoThatTheClipShowsThatPart(float x, float y, float clipX, float clipY)
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 100f),
                                                   Area(0f, -300f, 400f, 0f));
            Transform content = view.transform;

            view.SetDragAmount(x, y, false);

            Vector4 clip = view.panel.clipRange;
            Assert.AreEqual(new Vector2(clipX, clipY), new Vector2(clip.x, clip.y));
            // The visible area stays where it was on screen.
            Assert.AreEqual(Vector2.zero, (Vector2)content.localPosition + new Vector2(clip.x, clip.y));
        }

        [Test]
        public void SetDragAmountForTheBars_MovesOnlyTheClip()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 100f),
                                                   Area(0f, -300f, 400f, 0f));

            view.SetDragAmount(1f, 1f, true);

            Assert.AreEqual(Vector3.zero, view.transform.localPosition);
            Assert.AreEqual(new Vector4(300f, -250f, 200f, 100f), view.panel.clipRange);
        }

        [Test]
        public void SetDragAmount_OnAnUnclippedPanel_TakesTheScreenAsHalfExtent()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipNone, Vector4.zero,
                                                   Area(-1000f, -2000f, 1000f, 2000f));

            view.SetDragAmount(0f, 0f, false);

            // 720 and 1280 in from the left and top edges.
            Vector4 clip = view.panel.clipRange;
            Assert.AreEqual(new Vector2(-280f, 720f), new Vector2(clip.x, clip.y));
        }

        [Test]
        public void SetDragAmount_LeavesALockedAxisOfTheContentAlone()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 100f),
                                                   Area(0f, -300f, 400f, 0f));
            view.axisFactor = new Vector3(0f, 1f, 1f);

            view.SetDragAmount(1f, 1f, false);

            Assert.AreEqual(new Vector3(0f, 250f, 0f), view.transform.localPosition);
        }

        [Test]
        public void SetDragAmount_OnContentWithoutWidthOrHeight_ChangesNothing()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 100f),
                                                   Area(0f, -300f, 0f, 0f));

            view.SetDragAmount(1f, 1f, false);

            Assert.AreEqual(Vector3.zero, view.transform.localPosition);
            Assert.AreEqual(new Vector4(0f, 0f, 200f, 100f), view.panel.clipRange);
        }

        // Each row: the clip mode over content from (-200, -200) to (300, 300)
        // seen through a 200 x 200 area at the origin with soft edges of 10,
        // and each bar's thumb size and value. The horizontal bar's hidden
        // shares take the content's own bounds over the widened size; the
        // vertical bar widens both, so that its value moves as well.
        [TestCase(UIClipMode.ClipSoft, 0.4230769f, 0.3333333f, 0.3846154f, 0.65625f)]
        [TestCase(UIClipMode.ClipHard, 0.4f, 0.3333333f, 0.4f, 0.6666667f)]
        public void TheBars_ShowTheHiddenShares_WithSoftEdgesWidenedDifferentlyPerAxis(
            UIClipMode mode, float hThumb, float hValue, float vThumb, float vValue)
        {
            UIDragScrollPanel view = NewScrollView("view", mode, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-200f, -200f, 300f, 300f));
            view.panel.softEdge = new Vector2(10f, 10f);
            view.horizontalBar = NewBar("h", 101f, 20f, false);
            view.verticalBar = NewBar("v", 20f, 101f, false);

            view.RefreshScrollBars(false);

            Assert.AreEqual(hThumb, view.horizontalBar.thumbSize, 1e-5f);
            Assert.AreEqual(hValue, view.horizontalBar.value, 1e-5f);
            Assert.AreEqual(vThumb, view.verticalBar.thumbSize, 1e-5f);
            Assert.AreEqual(vValue, view.verticalBar.value, 1e-5f);
        }

        [Test]
        public void ContentThatFitsOnAnAxis_GivesThatBarAFullThumbAtZero()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-50f, -400f, 50f, 100f));
            view.horizontalBar = NewBar("h", 101f, 20f, false);
            view.verticalBar = NewBar("v", 20f, 101f, false);
            view.horizontalBar.value = 0.5f;

            view.RefreshScrollBars(false);

            Assert.AreEqual(1f, view.horizontalBar.thumbSize);
            Assert.AreEqual(0f, view.horizontalBar.value);
            // Nothing hidden above: the vertical bar's value is its top.
            Assert.AreEqual(0.4f, view.verticalBar.thumbSize, 1e-5f);
            Assert.AreEqual(0f, view.verticalBar.value);
        }

        [Test]
        public void MovingABar_ScrollsTheContent_ButThePanelsOwnBarWritesDoNot()
        {
            StartClock();
            UIScrollBar bar = NewBar("v", 20f, 101f, false);
            bar.orientation = UIScrollBarOrientation.Vertical;
            UIWidgetPanel panel = NewPanel("view", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 200f, 100f);
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            view.FixContentBounds(Area(0f, -300f, 400f, 0f));
            view.verticalBar = bar;
            RunFrames(1);
            Vector3 before = view.transform.localPosition;

            view.RefreshScrollBars(false);
            Assert.AreEqual(before, view.transform.localPosition);

            // Without a horizontal bar, x goes to the left edge.
            bar.value = 1f;
            Assert.AreEqual(new Vector3(-100f, 250f, 0f), view.transform.localPosition);
        }
    }
}
