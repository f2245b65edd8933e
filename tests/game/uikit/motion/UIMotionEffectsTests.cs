using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIMotionEffectsTests : ClockFixture
    {
        [TearDown]
        public void DropTheManager()
        {
            Time.timeScale = 1f;
            if (UpdateManager.sharedInstance != null)
                Object.DestroyImmediate(UpdateManager.sharedInstance.gameObject);
            UpdateManager.sharedInstance = null;
            TestInput.SetMousePosition(0f, 0f);
        }

        [Test]
        public void AFollowerWithoutAParent_StaysWhereItIs()
        {
            StartClock();
            GameObject go = NewObject("follower");
            go.transform.position = new Vector3(5f, 1f, 0f);
            go.AddComponent<UIFollowPositionLag>();
            go.AddComponent<UIFollowRotationLag>();

            RunFrames(3);

            Assert.AreEqual(new Vector3(5f, 1f, 0f), go.transform.position);
            Assert.AreEqual(Quaternion.identity, go.transform.rotation);
        }

        // speed 10: a frame of 0.1 s or more covers the whole way, one of
        // 0.05 s half of it, per axis.
        [TestCase(0.1f, 10f, 13f, TestName = "AFollower_AtSpeed10_ArrivesInOneFrameOfATenth")]
        [TestCase(0.2f, 10f, 13f, TestName = "AFollower_ClampsItsShareOfTheWayAtTheWhole")]
        [TestCase(0.05f, 10f, 8f, TestName = "AFollower_InAFrameOf0Point05_CoversHalfTheWay")]
        [TestCase(0.05f, 0f, 3f, TestName = "AFollower_OfSpeed0OnAnAxis_NeverMovesAlongIt")]
        public void AFollower_MovesPartOfTheWayToItsPlaceUnderItsParent(float frame, float speedX, float x)
        {
            StartClock();
            GameObject parent = NewObject("parent");
            GameObject child = NewChild(parent, "follower");
            child.transform.localPosition = new Vector3(3f, 0f, 0f);
            UIFollowPositionLag lag = child.AddComponent<UIFollowPositionLag>();
            lag.speed = new Vector3(speedX, 10f, 10f);
            lag.ignoreTimeScale = true;
            RunFrame(0.02f);
            RunFrame(0.02f);

            parent.transform.position = new Vector3(10f, 0f, 0f);
            Time.timeScale = 0f;
            RunFrame(frame);

            Assert.AreEqual(x, child.transform.position.x, 1e-4f, "real time, so the time scale of 0 stops nothing");
        }

        [Test]
        public void ARotationFollower_TurnsTowardsItsParentsTurn()
        {
            StartClock();
            GameObject parent = NewObject("parent");
            GameObject child = NewChild(parent, "follower");
            child.AddComponent<UIFollowRotationLag>();
            RunFrame(0.02f);

            parent.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            RunFrame(0.05f);
            float halfway = child.transform.eulerAngles.y;
            RunFrame(0.1f);

            Assert.AreEqual(45f, halfway, 0.01f);
            Assert.AreEqual(90f, child.transform.eulerAngles.y, 0.01f);
        }

        [Test]
        public void PointerSway_OfRange0_ActsAsRange0Point1()
        {
            StartClock();
            TestInput.SetMousePosition(Screen.width * 0.5f + Screen.width * 0.025f, Screen.height * 0.5f);
            GameObject narrow = NewObject("narrow");
            UIPointerSway zero = narrow.AddComponent<UIPointerSway>();
            zero.range = 0f;
            GameObject tenth = NewObject("tenth");
            tenth.AddComponent<UIPointerSway>().range = 0.1f;
            GameObject wide = NewObject("wide");
            wide.AddComponent<UIPointerSway>();

            RunFrames(20);

            Assert.AreEqual(0.1f, zero.range);
            // A twentieth of the half screen: half of the sway within a range
            // of 0.1, a twentieth within the whole half screen.
            float yaw = narrow.transform.localEulerAngles.y;
            Assert.Greater(yaw, 2f);
            Assert.AreEqual(tenth.transform.localEulerAngles.y, yaw, 1e-4f);
            Assert.AreEqual(yaw / 10f, wide.transform.localEulerAngles.y, 0.01f);
        }

        [Test]
        public void ASpin_TurnsEveryFrame_ButWithARigidBodyOnlyInFixedSteps()
        {
            StartClock();
            GameObject free = NewObject("free");
            free.AddComponent<UIConstantSpin>();
            GameObject body = NewObject("body");
            Rigidbody rigidBody = body.AddComponent<Rigidbody>();
            body.AddComponent<UIConstantSpin>();
            RunFrame(0.004f);

            int freeTurns = 0;
            int bodyTurns = 0;
            for (int i = 0; i < 10; ++i)
            {
                float freeBefore = free.transform.eulerAngles.y;
                // The body's own rotation: the frames here run no simulation
                // that would hand it to the transform.
                float bodyBefore = rigidBody.rotation.eulerAngles.y;
                RunFrame(0.004f);
                if (free.transform.eulerAngles.y != freeBefore)
                    ++freeTurns;
                if (rigidBody.rotation.eulerAngles.y != bodyBefore)
                    ++bodyTurns;
            }

            Assert.AreEqual(10, freeTurns);
            Assert.Greater(bodyTurns, 0);
            Assert.Less(bodyTurns, 4, "0.04 s hold about two fixed steps of 0.02");
            // A tenth of a turn a second about y, whichever way it is stepped.
            Assert.AreEqual(0.044f * 36f, free.transform.eulerAngles.y, 0.01f);
        }

        [Test]
        public void ADragSpin_TurnsItsTarget_AndCancelsTheClick()
        {
            StartClock();
            GameObject go = NewObject("spinner");
            GameObject model = NewObject("model");
            UIDragSpin spin = go.AddComponent<UIDragSpin>();
            spin.target = model.transform;
            spin.speed = 2f;
            RunFrame(0.02f);

            go.SendMessage("OnDrag", new Vector2(10f, 4f));

            Assert.AreEqual(350f, model.transform.localEulerAngles.y, 0.01f);
            Assert.AreEqual(Quaternion.identity, go.transform.localRotation);
        }

        [Test]
        public void MovingATiltingObjectOneUnitRight_Adds30Degrees_AndItSpringsBackWithStrength20()
        {
            StartClock();
            GameObject go = NewObject("window");
            UIMoveTilt tilt = go.AddComponent<UIMoveTilt>();
            RunFrame(0.02f);
            RunFrame(0.02f);

            go.transform.position = new Vector3(1f, 0f, 0f);
            RunFrame(0.02f);

            float expected = UIMathUtil.SpringStep(30f, 0f, 20f, 0.02f);
            Assert.AreEqual(expected, tilt.angle, 1e-3f);
            Assert.Less(expected, 30f);
            Assert.AreEqual(360f - expected, go.transform.localEulerAngles.z, 1e-2f, "turned by minus the angle");

            for (int i = 0; i < 100; ++i)
                RunFrame(0.02f);
            Assert.AreEqual(0f, tilt.angle, 1e-3f);
        }

        [Test]
        public void ATiltEnabledAgain_MeasuresFromWhereItIsThen()
        {
            StartClock();
            GameObject go = NewObject("window");
            UIMoveTilt tilt = go.AddComponent<UIMoveTilt>();
            RunFrame(0.02f);
            RunFrame(0.02f);

            tilt.enabled = false;
            go.transform.position = new Vector3(4f, 0f, 0f);
            tilt.enabled = true;
            RunFrame(0.02f);

            Assert.AreEqual(0f, tilt.angle);
        }

        [Test]
        public void ScreenEdgeYaw_FollowsTheViewportPlace_AndADisabledOneStandsStraight()
        {
            StartClock();
            GameObject eye = NewObject("camera");
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 1f;
            eye.transform.position = new Vector3(0f, 0f, -10f);
            GameObject go = NewObject("window");
            UIScreenEdgeYaw yaw = go.AddComponent<UIScreenEdgeYaw>();
            yaw.uiCamera = camera;
            float halfWidth = camera.aspect;

            go.transform.position = new Vector3(-halfWidth, 0f, 0f);
            RunFrames(2);
            float left = Mathf.DeltaAngle(0f, go.transform.localEulerAngles.y);
            go.transform.position = new Vector3(halfWidth * 0.5f, 0f, 0f);
            RunFrame(0.02f);
            float quarter = Mathf.DeltaAngle(0f, go.transform.localEulerAngles.y);

            Assert.AreEqual(-20f, left, 0.01f);
            Assert.AreEqual(10f, quarter, 0.01f);
            yaw.enabled = false;
            Assert.AreEqual(Quaternion.identity, go.transform.localRotation);
        }

        [Test]
        public void FacingATarget_TurnsPartOfTheWayEachFrame_AndNotAtAll_WhenOnTop()
        {
            StartClock();
            GameObject go = NewObject("face");
            GameObject target = NewObject("target");
            target.transform.position = new Vector3(10f, 0f, 0f);
            UIFaceTarget face = go.AddComponent<UIFaceTarget>();
            face.target = target.transform;

            RunFrame(0.2f);
            Assert.AreEqual(90f, go.transform.eulerAngles.y, 0.01f, "speed 8 for 0.2 s turns all the way");

            target.transform.position = go.transform.position;
            RunFrame(0.02f);
            Assert.AreEqual(90f, go.transform.eulerAngles.y, 0.01f);
        }
    }
}
