using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDragMoverTests : ScrollFixture
    {
        // A map of 40 x 40 with a collider under an unclipped panel, dragged
        // by a mover on itself.
        private UIDragMover NewMover(out GameObject map)
        {
            StartClock();
            UIWidgetPanel panel = NewPanel("panel", 0);
            map = NewWidget(panel.gameObject, "map", new Vector2(40f, 40f), Vector3.zero).gameObject;
            map.AddComponent<BoxCollider>().size = new Vector3(40f, 40f, 1f);
            UIDragMover mover = map.AddComponent<UIDragMover>();
            mover.target = map.transform;
            RunFrames(1);
            return mover;
        }

        private void PressAt(GameObject item, float x, float y)
        {
            Vector2 at = ScreenPoint(new Vector3(x, y, 0f));
            Assert.IsTrue(Physics.Raycast(eye.ScreenPointToRay(at), out UICamera.lastHit, 1000f, -1));
            UICamera.eventCamera = eye;
            UICamera.pointerId = 1;
            item.SendMessage("OnPress", true);
        }

        private void DragTo(GameObject item, float x, float y)
        {
            Vector2 to = ScreenPoint(new Vector3(x, y, UICamera.lastHit.point.z));
            UICamera.activePointer = Pointer(to, Vector2.zero);
            item.SendMessage("OnDrag", new Vector2(1f, 0f));
        }

        [Test]
        public void TheFirstDragStepAfterAPress_IsIgnored_AndTheNextFollowsThePointer()
        {
            GameObject map;
            UIDragMover mover = NewMover(out map);
            mover.axisFactor = new Vector3(1f, 0f, 1f);

            PressAt(map, 0f, 0f);
            DragTo(map, 8f, 3f);
            Assert.AreEqual(Vector3.zero, map.transform.localPosition, "the touch's slop is not a move");
            Assert.AreEqual(UICamera.UIClickMode.IfNotMoved, UICamera.activePointer.clickMode);

            DragTo(map, 18f, 9f);
            Assert.AreEqual(10f, map.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(0f, map.transform.localPosition.y, 1e-3f, "the locked axis");
            Assert.Greater(mover.velocity.x, 0f);
        }

        [Test]
        public void ADragOfAnotherTouch_OrWithoutAPress_MovesNothing()
        {
            GameObject map;
            NewMover(out map);

            DragTo(map, 8f, 3f);
            DragTo(map, 18f, 3f);
            PressAt(map, 0f, 0f);
            DragTo(map, 8f, 3f);
            UICamera.pointerId = 2;
            DragTo(map, 18f, 3f);

            Assert.AreEqual(Vector3.zero, map.transform.localPosition);
        }

        [Test]
        public void TheWheel_PushesTheMoverByMinus0Point05PerUnit()
        {
            GameObject map;
            UIDragMover mover = NewMover(out map);
            mover.wheelSensitivity = 1f;

            map.SendMessage("OnScroll", 2f);
            Assert.AreEqual(2f, mover.scroll);
            map.SendMessage("OnScroll", -1f);
            Assert.AreEqual(-1f, mover.scroll, "the other way starts again from 0");
            map.SendMessage("OnScroll", 3f);
            RunFrame(0.02f);

            Vector3 pushed = Vector3.one * (-3f * 0.05f);
            Vector3 travel = UIMathUtil.DampVelocity(ref pushed, 9f, 0.02f);
            Assert.AreEqual(pushed.x, mover.velocity.x, 1e-5f);
            Assert.AreEqual(travel.x, map.transform.localPosition.x, 1e-5f);
            Assert.Less(map.transform.localPosition.x, 0f);
        }

        [Test]
        public void WithoutAPanel_KeepInsideClipSwitchesItselfOff()
        {
            StartClock();
            GameObject loose = NewObject("loose");
            UIDragMover mover = loose.AddComponent<UIDragMover>();
            mover.target = loose.transform;
            mover.keepInsideClip = true;

            mover.FindClipPanel();

            Assert.IsFalse(mover.keepInsideClip);
        }
    }

    [TestFixture]
    public class UICameraPannerTests : ScrollFixture
    {
        [TearDown]
        public void RestoreTheTimeScale()
        {
            Time.timeScale = 1f;
        }

        // An orthographic camera showing 100 units of height, panning over a
        // bounds root that holds a widget of 400 x 400 at the origin, or
        // nothing.
        private UICameraPanner NewPanner(bool withWidget, out Camera camera)
        {
            StartClock();
            GameObject root = NewObject("bounds");
            if (withWidget)
                NewWidget(root, "world", new Vector2(400f, 400f), Vector3.zero);
            GameObject go = NewObject("pan camera");
            go.SetActive(false);
            go.transform.position = new Vector3(0f, 0f, -10f);
            camera = go.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 50f;
            UICameraPanner panner = go.AddComponent<UICameraPanner>();
            panner.boundsRoot = root.transform;
            go.SetActive(true);
            RunFrames(1);
            return panner;
        }

        [Test]
        public void APannerWithoutABoundsRoot_LogsOnce_AndDisablesItself()
        {
            GameObject go = NewObject("pan camera");
            go.AddComponent<Camera>();
            UICameraPanner panner = go.AddComponent<UICameraPanner>();

            Assert.IsFalse(panner.enabled);
            Assert.AreEqual(1, TestLog.CountContaining(UICameraPanner.NoBoundsRootError, TestLog.Error));
        }

        [Test]
        public void ABoundsRootWithoutChildren_NeverCorrectsTheCamera()
        {
            Camera camera;
            UICameraPanner panner = NewPanner(false, out camera);
            camera.transform.position = new Vector3(5000f, 0f, -10f);

            panner.HandlePress(true);
            panner.HandlePress(false);
            RunFrames(2);

            Assert.AreEqual(Vector3.zero, panner.GetBoundsCorrection());
            Assert.IsFalse(panner.ConstrainToBounds(true));
            Assert.AreEqual(5000f, camera.transform.position.x);
        }

        [Test]
        public void TheWheel_PushesThePannerBy20PerUnit()
        {
            Camera camera;
            UICameraPanner panner = NewPanner(true, out camera);
            panner.wheelSensitivity = 0.1f;

            panner.HandleScroll(1f);
            RunFrame(0.02f);

            Vector2 pushed = Vector2.one * (0.1f * 20f);
            Vector2 travel = UIMathUtil.DampVelocity(ref pushed, 9f, 0.02f);
            Assert.AreEqual(pushed.x, panner.panVelocity.x, 1e-5f);
            Assert.AreEqual(travel.x, camera.transform.localPosition.x, 1e-5f);
            Assert.Greater(camera.transform.localPosition.x, 0f);
        }

        [Test]
        public void ADrag_PansTheOtherWay_AfterTheFirstStep()
        {
            Camera camera;
            UICameraPanner panner = NewPanner(true, out camera);

            panner.HandlePress(true);
            panner.HandleDrag(new Vector2(30f, 0f));
            Assert.AreEqual(0f, camera.transform.localPosition.x, "the first drag only starts it");
            panner.HandleDrag(new Vector2(30f, -10f));

            Assert.AreEqual(-30f, camera.transform.localPosition.x, 1e-4f);
            Assert.AreEqual(10f, camera.transform.localPosition.y, 1e-4f);
        }

        [TestCase(UIDragMover.UIReleaseMode.None)]
        [TestCase(UIDragMover.UIReleaseMode.VelocityAndSpring)]
        public void CoastingPastTheBounds_IsCorrectedAtOnceInMode0_AndBySpringOf13InMode2(UIDragMover.UIReleaseMode mode)
        {
            Camera camera;
            UICameraPanner panner = NewPanner(true, out camera);
            panner.releaseMode = mode;
            float halfWidth = 50f * camera.aspect;
            panner.HandlePress(true);
            panner.HandlePress(false);
            camera.transform.position = new Vector3(200f - halfWidth + 1f, 0f, -10f);
            panner.panVelocity = new Vector2(2000f, 0f);

            RunFrame(0.02f);

            SpringPosition spring = camera.GetComponent<SpringPosition>();
            if (mode == UIDragMover.UIReleaseMode.None)
            {
                Assert.AreEqual(200f - halfWidth, camera.transform.position.x, 1e-2f, "back at the bounds' edge");
                Assert.IsTrue(spring == null || !spring.enabled);
            }
            else
            {
                Assert.Greater(camera.transform.position.x, 200f - halfWidth + 1f, "still past the edge");
                Assert.IsNotNull(spring);
                Assert.IsTrue(spring.enabled);
                Assert.AreEqual(13f, spring.strength);
                Assert.IsTrue(spring.worldSpace);
                Assert.IsTrue(spring.ignoreTimeScale);
                Assert.AreEqual(200f - halfWidth, spring.target.x, 1e-2f);
            }
        }

        [Test]
        public void AnOlderForwarder_TakesThePannerOfItsSourcesObject_AddingOneWhenMissing()
        {
            Camera camera;
            UICameraPanner existing = NewPanner(true, out camera);
            GameObject bare = NewObject("bare source");
            GameObject first = NewObject("first");
            first.SetActive(false);
            UICameraPanForwarder taking = first.AddComponent<UICameraPanForwarder>();
            taking.legacyPannerSource = camera.transform;
            UICameraPanForwarder adding = first.AddComponent<UICameraPanForwarder>();
            adding.legacyPannerSource = bare.transform;

            first.SetActive(true);

            Assert.AreSame(existing, taking.panner);
            Assert.AreSame(bare.GetComponent<UICameraPanner>(), adding.panner);
            Assert.IsNotNull(adding.panner);
            Assert.IsNull(taking.legacyPannerSource);
            Assert.IsNull(adding.legacyPannerSource);
        }

        [Test]
        public void TheForwarder_HandsPressDragAndScrollToThePannerAbove()
        {
            Camera camera;
            UICameraPanner panner = NewPanner(true, out camera);
            panner.skipDragThreshold = false;
            panner.wheelSensitivity = 1f;
            GameObject touchable = NewChild(camera.gameObject, "touchable");
            UICameraPanForwarder forwarder = touchable.AddComponent<UICameraPanForwarder>();
            RunFrames(1);
            Assert.AreSame(panner, forwarder.panner);

            touchable.SendMessage("OnPress", true);
            touchable.SendMessage("OnDrag", new Vector2(5f, 0f));
            Assert.AreEqual(-5f, camera.transform.localPosition.x, 1e-4f);

            forwarder.enabled = false;
            touchable.SendMessage("OnDrag", new Vector2(5f, 0f));
            Assert.AreEqual(-5f, camera.transform.localPosition.x, 1e-4f, "a disabled forwarder hands nothing on");
        }
    }
}
