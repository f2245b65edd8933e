using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDragScrollPanelMotionTests : ScrollFixture
    {
        // Content far larger than its 200 x 200 clip area at the origin.
        private UIDragScrollPanel NewLongView()
        {
            return NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                 Area(-1000f, -1000f, 1000f, 1000f));
        }

        // The physics ray cast's hit point lies within this of the camera's
        // ray, so the first drag step after a press may move this far.
        private const float kHitPrecision = 0.1f;

        // An item with a collider under the content, forwarding to the panel.
        private GameObject NewItem(UIDragScrollPanel view)
        {
            GameObject item = NewChild(view.gameObject, "item");
            item.AddComponent<BoxCollider>().size = new Vector3(100f, 100f, 1f);
            item.AddComponent<UIDragScrollForwarder>();
            return item;
        }

        // Presses the item where the camera sees the world point, through a
        // real ray cast into its collider; the drag plane lies at the hit.
        private float PressAt(GameObject item, float x, float y)
        {
            Vector2 at = ScreenPoint(new Vector3(x, y, 0f));
            Assert.IsTrue(Physics.Raycast(eye.ScreenPointToRay(at), out UICamera.lastHit, 1000f, -1));
            UICamera.eventCamera = eye;
            UICamera.lastPointerPosition = at;
            item.SendMessage("OnPress", true);
            return UICamera.lastHit.point.z;
        }

        // Where the camera sees a point of the drag plane.
        private Vector2 OnPlane(float x, float y, float z)
        {
            return ScreenPoint(new Vector3(x, y, z));
        }

        [Test]
        public void MoveBy_ShiftsTheClipBack_AndTellsTheListeners_WhileMoveRelativeOnlyJumps()
        {
            UIDragScrollPanel view = NewLongView();
            List<Vector3> moves = new List<Vector3>();
            view.AddMoveListener(delegate(object sender, System.EventArgs e) { moves.Add((Vector3)((ValueEventArgs)e).Value); });

            view.MoveBy(new Vector3(30f, -20f, 0f));
            Assert.AreEqual(new Vector3(30f, -20f, 0f), view.transform.localPosition);
            Assert.AreEqual(new Vector4(-30f, 20f, 200f, 200f), view.panel.clipRange);

            view.dragVelocity = new Vector3(5f, 0f, 0f);
            view.MoveRelative(new Vector3(10f, 10f, 0f));
            Assert.AreEqual(new Vector3(10f, 10f, 0f), view.transform.localPosition);
            Assert.AreEqual(new Vector4(-10f, -10f, 200f, 200f), view.panel.clipRange);
            Assert.AreEqual(Vector3.zero, view.dragVelocity);
            Assert.IsTrue(view.enabled);

            CollectionAssert.AreEqual(new[] { new Vector3(30f, -20f, 0f) }, moves);
        }

        [Test]
        public void ConstrainToClip_SpringsBack_OrMovesAtOnceWhenInstant_AndAnswersFalseInside()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-100f, -500f, 100f, 100f));
            Assert.IsFalse(view.ConstrainToClip(true));

            view.MoveBy(new Vector3(0f, -50f, 0f));
            Assert.IsTrue(view.ConstrainToClip(false));
            UIContentSpring spring = view.GetComponent<UIContentSpring>();
            Assert.IsTrue(spring.enabled);
            Assert.AreEqual(13f, spring.strength);
            Assert.AreEqual(Vector3.zero, spring.target);

            Assert.IsTrue(view.ConstrainToClip(true));
            Assert.AreEqual(Vector3.zero, view.transform.localPosition);
            Assert.AreEqual(new Vector4(0f, 0f, 200f, 200f), view.panel.clipRange);
        }

        [Test]
        public void BeginMoveTo_OfNoDuration_TakesFiftyFixedSteps_WhateverTheFrameTime_AndIgnoresASecondMove()
        {
            UIDragScrollPanel view = NewLongView();
            List<object> finished = new List<object>();
            object argument = "item 7";
            view.BeginMoveTo(0f, new Vector3(-100f, 40f, 0f), delegate(object a) { finished.Add(a); }, argument);

            // Each frame steps to the progress of the frames before it.
            RunFrame(0.1f);
            RunFrame(0.003f);
            view.BeginMoveTo(0.5f, new Vector3(500f, 0f, 0f));
            for (int i = 0; i < 9; i++)
                RunFrame(0.05f);
            Assert.AreEqual(-20f, view.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(8f, view.transform.localPosition.y, 1e-3f);
            // The clip area stays over the same place on screen.
            Assert.AreEqual(20f, view.panel.clipRange.x, 1e-3f);

            for (int i = 0; i < 38; i++)
                RunFrame(0.05f);
            Assert.AreEqual(0, finished.Count);
            for (int i = 0; i < 4; i++)
                RunFrame(0.05f);
            CollectionAssert.AreEqual(new[] { argument }, finished);
            Assert.AreEqual(-100f, view.transform.localPosition.x, 2.5f);
        }

        [Test]
        public void PressAndDrag_MoveTheContentWithThePointerOnTheDragPlane_AfterTheThresholdTravel()
        {
            UIDragScrollPanel view = NewLongView();
            GameObject item = NewItem(view);
            RunFrames(1);
            Assert.AreSame(view, item.GetComponent<UIDragScrollForwarder>().scrollPanel);
            UICamera.pointerId = 3;
            float z = PressAt(item, 10f, 10f);
            Vector2 pressAt = OnPlane(10f, 10f, z);

            // The first drag step carries the threshold travel, which is skipped.
            Vector2 threshold = OnPlane(50f, 10f, z) - pressAt;
            UICamera.activePointer = Pointer(pressAt + threshold, threshold);
            item.SendMessage("OnDrag", threshold);
            Vector3 afterThreshold = view.transform.localPosition;
            Assert.AreEqual(0f, afterThreshold.magnitude, kHitPrecision);
            Assert.AreEqual(UICamera.UIClickMode.IfNotMoved, UICamera.activePointer.clickMode);

            Vector2 further = OnPlane(80f, -20f, z);
            UICamera.activePointer = Pointer(further, further - pressAt);
            item.SendMessage("OnDrag", further - pressAt - threshold);
            Vector3 moved = view.transform.localPosition - afterThreshold;
            Assert.AreEqual(30f, moved.x, 1e-3f);
            Assert.AreEqual(-30f, moved.y, 1e-3f);
            Assert.Greater(view.dragVelocity.magnitude, 0f);
        }

        [Test]
        public void DraggingWithALockedAxis_MovesOnlyTheOther()
        {
            UIDragScrollPanel view = NewLongView();
            view.axisFactor = new Vector3(0f, 1f, 0f);
            view.skipDragThreshold = false;
            GameObject item = NewItem(view);
            RunFrames(1);
            float z = PressAt(item, 0f, 0f);

            Vector2 to = OnPlane(40f, 25f, z);
            UICamera.activePointer = Pointer(to, to - OnPlane(0f, 0f, z));
            item.SendMessage("OnDrag", UICamera.activePointer.totalDelta);

            Assert.AreEqual(0f, view.transform.localPosition.x, 1e-4f);
            Assert.AreEqual(25f, view.transform.localPosition.y, kHitPrecision);
        }

        [Test]
        public void BeyondItsBounds_TheContentFollowsADragAtHalfSpeed()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-100f, -500f, 100f, 100f));
            view.skipDragThreshold = false;
            view.MoveBy(new Vector3(0f, -20f, 0f));
            GameObject item = NewItem(view);
            RunFrames(1);
            float z = PressAt(item, 0f, -20f);

            Vector2 to = OnPlane(0f, -60f, z);
            UICamera.activePointer = Pointer(to, to - OnPlane(0f, -20f, z));
            item.SendMessage("OnDrag", UICamera.activePointer.totalDelta);

            Assert.AreEqual(-40f, view.transform.localPosition.y, kHitPrecision);
        }

        [Test]
        public void ReleasingContentSmallerThanTheClip_SpringsItBack_ThenJumpsToItsStart()
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("view", 0);
            panel.transform.localPosition = new Vector3(5f, 5f, 0f);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(10f, 0f, 200f, 200f);
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            view.FixContentBounds(Area(-50f, -50f, 50f, 50f));
            int ended = 0;
            view.dragEnded = delegate { ended++; };
            RunFrames(1);
            view.MoveBy(new Vector3(30f, 20f, 0f));

            view.HandlePress(true);
            view.HandlePress(false);

            UIContentSpring spring = view.GetComponent<UIContentSpring>();
            Assert.AreEqual(30f, spring.strength);
            Assert.AreEqual(new Vector3(15f, 5f, 0f), spring.target);
            Assert.IsFalse(view.enabled);
            Assert.AreEqual(1, ended);

            for (int i = 0; i < 200 && spring.enabled; i++)
                RunFrame(0.02f);
            Assert.IsFalse(spring.enabled);
            Assert.IsTrue(view.enabled);
            Assert.AreEqual(new Vector3(5f, 5f, 0f), view.transform.localPosition);
        }

        [Test]
        public void TheSnapBack_LeavesALockedAxisAlone()
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("view", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 200f, 200f);
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            view.FixContentBounds(Area(-50f, -50f, 50f, 50f));
            view.axisFactor = new Vector3(0f, 1f, 0f);
            RunFrames(1);
            view.MoveBy(new Vector3(30f, 20f, 0f));

            view.HandlePress(true);
            view.HandlePress(false);

            Assert.AreEqual(new Vector3(30f, 0f, 0f), view.GetComponent<UIContentSpring>().target);
        }

        [Test]
        public void ReleasingLongContentOutsideTheClip_SpringsItInside()
        {
            UIDragScrollPanel view = NewScrollView("view", UIClipMode.ClipHard, new Vector4(0f, 0f, 200f, 200f),
                                                   Area(-100f, -500f, 100f, 100f));
            view.MoveBy(new Vector3(0f, -50f, 0f));

            view.HandlePress(true);
            view.HandlePress(false);

            UIContentSpring spring = view.GetComponent<UIContentSpring>();
            Assert.AreEqual(13f, spring.strength);
            Assert.AreEqual(Vector3.zero, spring.target);
            Assert.IsTrue(view.enabled);
        }

        [Test]
        public void AFlick_CoastsOnRealTimeWithTheGameStopped_AndEndsTheDragOnceWhenItDiesOut()
        {
            UIDragScrollPanel view = NewLongView();
            int ended = 0;
            view.dragEnded = delegate { ended++; };
            Time.timeScale = 0f;

            view.dragVelocity = new Vector3(0f, 2f, 0f);
            RunFrame(0.02f);
            float first = view.transform.localPosition.y;
            for (int i = 0; i < 200 && ended == 0; i++)
                RunFrame(0.02f);
            RunFrames(5);

            Assert.Greater(first, 0f);
            Assert.Greater(view.transform.localPosition.y, first);
            Assert.AreEqual(0f, view.transform.localPosition.x);
            Assert.AreEqual(1, ended);
            Assert.Less(view.dragVelocity.magnitude, 0.0001f);
        }

        [Test]
        public void TheWheel_StartsFromZeroWhenItTurnsTheOtherWay()
        {
            UIDragScrollPanel view = NewLongView();
            view.wheelSensitivity = 1f;
            view.axisFactor = new Vector3(0f, 1f, 0f);

            view.HandleScroll(-1f);
            RunFrame(0.02f);
            float once = view.transform.localPosition.y;
            view.MoveRelative(Vector3.zero);

            view.HandleScroll(1f);
            view.HandleScroll(1f);
            view.HandleScroll(-1f);
            RunFrame(0.02f);

            Assert.AreNotEqual(0f, once);
            Assert.AreEqual(once, view.transform.localPosition.y, 1e-6f);
        }

        [Test]
        public void AWheelOfNoSensitivity_MovesNothing()
        {
            UIDragScrollPanel view = NewLongView();

            view.HandleScroll(-1f);
            RunFrames(3);

            Assert.AreEqual(Vector3.zero, view.transform.localPosition);
        }

        // Each row: when the bars show, and the opacity of a bar whose axis
        // overflows and of one whose axis does not, after the start and
        // after frames of 0.02 s and 0.1 s without a drag (in by 6 and out by
        // 3 per second).
        [TestCase(UIDragScrollPanel.UIBarVisibility.Always, 1f, 1f, 1f, 1f)]
        [TestCase(UIDragScrollPanel.UIBarVisibility.WhenNeeded, 1f, 1f, 0f, 0f)]
        [TestCase(UIDragScrollPanel.UIBarVisibility.WhileDragging, 1f, 0.64f, 0f, 0f)]
        public void TheBars_FadeByWhetherTheyAreNeeded(UIDragScrollPanel.UIBarVisibility visibility, float startShown,
                                                       float laterShown, float startHidden, float laterHidden)
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("view", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 200f, 200f);
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            view.FixContentBounds(Area(-50f, -500f, 50f, 100f));
            view.barVisibility = visibility;
            view.verticalBar = NewBar("v", 20f, 101f, false);
            view.horizontalBar = NewBar("h", 101f, 20f, false);
            RunFrame(0.02f);
            Assert.AreEqual(startShown, view.verticalBar.opacity, 0.125f, "overflowing, after the start");
            Assert.AreEqual(startHidden, view.horizontalBar.opacity, 0.125f, "fitting, after the start");

            RunFrame(0.1f);

            Assert.AreEqual(laterShown, view.verticalBar.opacity, 1e-5f);
            Assert.AreEqual(laterHidden, view.horizontalBar.opacity, 1e-5f);
        }

        [Test]
        public void OnATouchDevice_TheStartRaisesTheGain_AndTheScreenAdapterSetsUpTheWakingPanel()
        {
            List<UIDragScrollPanel> adapted = new List<UIDragScrollPanel>();
            UIKitHooks.adaptDragPanel = delegate(UIDragScrollPanel p) { adapted.Add(p); };

            UIDragScrollPanel view = NewLongView();

            Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform);
            Assert.AreEqual(180f, view.inertiaGain);
            CollectionAssert.AreEqual(new[] { view }, adapted);
        }

        [Test]
        public void APanelChange_RefreshesTheBarsFromRemeasuredContent()
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("view", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 200f, 200f);
            UIDragScrollPanel view = panel.gameObject.AddComponent<UIDragScrollPanel>();
            view.verticalBar = NewBar("v", 20f, 101f, false);
            NewSprite(panel.gameObject, "white", 100f, 400f, new Vector3(-50f, 100f, 0f));
            RunFrames(2);
            Assert.AreEqual(0.5f, view.verticalBar.thumbSize, 1e-4f);

            NewSprite(panel.gameObject, "white", 100f, 400f, new Vector3(-50f, -300f, 0f));
            RunFrames(2);

            Assert.AreEqual(0.25f, view.verticalBar.thumbSize, 1e-4f);
        }
    }
}
