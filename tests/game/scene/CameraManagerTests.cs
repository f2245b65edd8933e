using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    [TestFixture]
    public class CameraManagerTests : CameraFixture
    {
        private CameraManager m_Manager;
        private Camera m_Main;

        [SetUp]
        public void MakeTheManager()
        {
            m_Manager = new CameraManager();
            m_Main = NewCamera("Main Camera", new Vector3(0f, 2f, -10f));
            m_Manager.SetMainCamera(m_Main);
        }

        [Test]
        public void Registering_KeepsTheCameraItsSnapshotAndTheHomePlace_AndRemovingDestroysIt()
        {
            Assert.AreSame(m_Main, m_Manager.GetCamera(CameraType.Main));
            Assert.AreSame(m_Main, m_Manager.mainCamera);
            AssertNear(new Vector3(0f, 2f, -10f), m_Manager.homePosition, 1e-5f, "home");
            CameraData data = m_Manager.cameraDatas[CameraType.Main];
            AssertNear(new Vector3(0f, 2f, -10f), data.position, 1e-5f, "snapshot");
            Assert.AreEqual(m_Main.fieldOfView, data.fieldOfView);
            Assert.AreEqual(m_Main.cullingMask, data.cullingMask);
            Assert.IsNull(m_Manager.GetCamera(CameraType.Extra));

            m_Manager.RemoveCamera(CameraType.Extra);
            m_Manager.RemoveCamera(CameraType.Main);
            Assert.IsNull(m_Manager.GetCamera(CameraType.Main));
            Assert.IsFalse(m_Manager.cameraDatas.ContainsKey(CameraType.Main));
            TestFrames.Run(Frame);
            Assert.IsTrue(m_Main == null, "the removed camera's object is destroyed");
        }

        [Test]
        public void FindCamera_NoNameIsTheMainCamera_AndOfTwoOfOneNameTheLaterOne()
        {
            Assert.AreSame(m_Main, m_Manager.FindCamera(null));
            Assert.AreSame(m_Main, m_Manager.FindCamera(""));
            Assert.AreSame(m_Main, m_Manager.FindCamera("nobody"));
            NewCamera("Twin", Vector3.zero);
            NewCamera("Twin", Vector3.one);
            Camera later = null;
            foreach (Camera camera in Camera.allCameras)
            {
                if (camera.gameObject.name == "Twin")
                    later = camera;
            }
            Assert.IsNotNull(later);
            Assert.AreSame(later, m_Manager.FindCamera("Twin"));
            Assert.AreSame(m_Main, m_Manager.FindCamera("twin"), "names compare by ordinal");
        }

        [TestCase(new[] { "Ignore Raycast", "UI" }, 36)]
        [TestCase(new[] { "Water", "UI" }, 48)]
        [TestCase(new[] { "no such layer" }, int.MinValue)]
        [TestCase(new string[0], 0)]
        public void SetCullingMask_OrsOneBitPerLayer(string[] names, int mask)
        {
            m_Manager.SetCullingMask(names);
            Assert.AreEqual(mask, m_Main.cullingMask);
        }

        [Test]
        public void ResetCamera_PutsBackTheSnapshot_WhichTheSettersLeaveAlone()
        {
            m_Manager.SetCameraTransform(new Vector3(1f, 2f, 3f), new Vector3(10f, 20f, 0f));
            m_Manager.SetFieldOfView(30f);
            m_Manager.SetNearClipPlane(0.5f);
            m_Manager.SetFarClipPlane(50f);
            m_Manager.SetDepth(4f);
            m_Manager.SetPosition(new Vector3(9f, 9f, 9f));
            m_Manager.SetRotation(new Vector3(0f, 90f, 0f));
            Assert.AreEqual(30f, m_Main.fieldOfView);

            m_Manager.ResetCamera();
            AssertNear(new Vector3(1f, 2f, 3f), m_Main.transform.position, 1e-4f, "position");
            AssertNear(new Vector3(10f, 20f, 0f), m_Main.transform.eulerAngles, 1e-3f, "angles");
            Assert.AreNotEqual(30f, m_Main.fieldOfView);
            Assert.AreNotEqual(4f, m_Main.depth);
            AssertNear(new Vector3(1f, 2f, 3f), m_Manager.homePosition, 0f, "home");
        }

        [Test]
        public void SaveCameraData_RecordsThePlaceWithoutMovingTheCamera()
        {
            m_Manager.SaveCameraData(new Vector3(5f, 0f, 0f), new Vector3(0f, 45f, 0f));
            AssertNear(new Vector3(0f, 2f, -10f), m_Main.transform.position, 1e-5f, "not moved");
            m_Manager.ResetCamera();
            AssertNear(new Vector3(5f, 0f, 0f), m_Main.transform.position, 1e-5f, "reset to the saved place");
            AssertNear(new Vector3(0f, 45f, 0f), m_Manager.homeEulerAngles, 0f, "home angles");
        }

        [Test]
        public void AnUnregisteredCamera_IsLeftAloneWithoutAnError()
        {
            Assert.DoesNotThrow(delegate
            {
                m_Manager.SetFieldOfViewOf(CameraType.Extra, 20f);
                m_Manager.SetCameraTransform(CameraType.Extra, Vector3.one, Vector3.zero);
                m_Manager.SaveCameraData(CameraType.Extra, Vector3.one, Vector3.zero);
                m_Manager.ResetCameraOf(CameraType.Extra);
                m_Manager.SetCullingMaskOf(CameraType.Extra, new[] { "UI" });
            });
            Assert.AreNotEqual(20f, m_Main.fieldOfView);
            Assert.IsFalse(m_Manager.cameraDatas.ContainsKey(CameraType.Extra));
        }

        [Test]
        public void SetParent_AttachesToALiveParent_AndDetachesOtherwise()
        {
            GameObject rig = NewObject("Rig", Vector3.zero);
            m_Manager.SetParent(rig);
            Assert.AreSame(rig.transform, m_Main.transform.parent);
            m_Manager.SetParentByName("Main Camera", null);
            Assert.IsNull(m_Main.transform.parent);
        }

        [Test]
        public void ReturnHome_AfterSetCameraTransform_GoesBackThereAndCallsBackOnce()
        {
            Vector3 home = new Vector3(0f, 5f, -8f);
            Vector3 angles = new Vector3(30f, 0f, 0f);
            m_Manager.SetCameraTransform(CameraType.Main, home, angles);
            GameObject rig = NewObject("Rig", Vector3.zero);
            m_Manager.SetParent(rig);
            m_Main.transform.position = new Vector3(4f, 1f, 0f);
            m_Main.transform.rotation = Quaternion.Euler(0f, 40f, 0f);
            int calls = 0;
            m_Manager.ReturnHome(3f, 5f, delegate { calls++; });
            Assert.IsNull(m_Main.transform.parent, "detached first");
            for (int frame = 0; frame < 300 && m_Manager.effects.Count > 0; frame++)
                m_Manager.UpdateEffects(0.1f);
            Assert.AreEqual(0, m_Manager.effects.Count);
            Assert.AreEqual(1, calls);
            AssertNear(home, m_Main.transform.position, 1e-4f, "position");
            Assert.Less(Quaternion.Angle(Quaternion.Euler(angles), m_Main.transform.rotation), 0.01f, "rotation");
        }

        [Test]
        public void FinishAllEffects_EndsEveryEffectWithoutItsCallback()
        {
            GameObject target = NewObject("Target", new Vector3(0f, 2f, 10f));
            int calls = 0;
            m_Manager.MoveTo(target, 1f, 0f, delegate { calls++; });
            m_Manager.Push(1f, 0f, 5f, delegate { calls++; });
            m_Manager.Orbit(0, target, 10f, 90f, 0f, true, delegate { calls++; });
            m_Manager.SetLookTarget(target);
            Assert.AreEqual(4, m_Manager.effects.Count);
            m_Manager.FinishAllEffects();
            Assert.AreEqual(0, m_Manager.effects.Count);
            m_Manager.UpdateEffects(1f);
            Assert.AreEqual(0, calls);
        }

        [Test]
        public void AnEffectStartedInsideACallback_IsUpdatedInTheSameFrame()
        {
            GameObject target = NewObject("Target", new Vector3(0f, 2f, 0f));
            Vector3 pushedFrom = Vector3.zero;
            m_Manager.MoveTo(target, 0f, 0f, delegate
            {
                pushedFrom = m_Main.transform.position;
                m_Manager.Push(1f, 0f, 10f, null);
            });
            m_Manager.UpdateEffects(0.5f);
            Assert.AreEqual(1, m_Manager.effects.Count, "the push still runs");
            Assert.AreEqual(0.5f, Vector3.Distance(pushedFrom, m_Main.transform.position), 1e-4f,
                            "the push took its first step in the same pass");
        }

        [Test]
        public void ZeroSpeedMovesAndPushes_EndOnTheirTargetInTheFirstUpdate()
        {
            GameObject target = NewObject("Target", new Vector3(3f, 2f, -10f));
            int calls = 0;
            m_Manager.MoveTo(target, 0f, 0f, delegate { calls++; });
            m_Manager.UpdateEffects(Frame);
            AssertNear(target.transform.position, m_Main.transform.position, 0f, "moved");
            m_Manager.PushOf(m_Main, 0f, 0f, 4f, delegate { calls++; });
            m_Manager.UpdateEffects(Frame);
            AssertNear(new Vector3(3f, 2f, -6f), m_Main.transform.position, 1e-4f, "pushed");
            m_Manager.MoveToInTime(target, 0f, delegate { calls++; });
            m_Manager.UpdateEffects(Frame);
            Assert.AreEqual(3, calls);
            Assert.AreEqual(0, m_Manager.effects.Count);
        }

        [Test]
        public void AMoveThatStepsPastItsTarget_EndsOnIt()
        {
            GameObject target = NewObject("Target", new Vector3(0f, 2f, -9f));
            m_Manager.MoveTo(target, 10f, 0f, null);
            m_Manager.UpdateEffects(0.5f);
            AssertNear(target.transform.position, m_Main.transform.position, 0f, "on the target");
            Assert.AreEqual(0, m_Manager.effects.Count);
        }

        [Test]
        public void MoveToInTime_ArrivesAfterTheDuration()
        {
            GameObject target = NewObject("Target", new Vector3(0f, 2f, -6f));
            m_Manager.MoveToInTime(target, 1f, null);
            int updates = 0;
            while (m_Manager.effects.Count > 0 && updates < 100)
            {
                m_Manager.UpdateEffects(0.1f);
                updates++;
            }
            Assert.AreEqual(10, updates, 1);
            AssertNear(target.transform.position, m_Main.transform.position, 0f, "arrived");
        }

        [Test]
        public void RotateTo_TurnsToTheAnglesAndCallsBackOnce()
        {
            int calls = 0;
            CameraRotateEffect rotate = m_Manager.RotateToOf(m_Main, new Vector3(0f, 90f, 0f), 45f, 0f, delegate { calls++; });
            Assert.IsNotNull(rotate);
            Assert.AreEqual(2f, rotate.timeLeft, 1e-3f);
            for (int i = 0; i < 40; i++)
                m_Manager.UpdateEffects(0.1f);
            Assert.AreEqual(1, calls);
            // It ends when its time is up, within a rounding of its last step.
            Assert.Less(Quaternion.Angle(Quaternion.Euler(0f, 90f, 0f), m_Main.transform.rotation), 0.5f);
            Assert.AreEqual(0, m_Manager.effects.Count);
        }

        [Test]
        public void TurnTo_FacesTheTarget()
        {
            GameObject target = NewObject("Target", new Vector3(10f, 2f, -10f));
            int calls = 0;
            CameraTurnEffect turn = m_Manager.TurnTo(target, 90f, 7f, delegate { calls++; });
            Assert.AreEqual(7f, turn.secondValue);
            for (int i = 0; i < 20; i++)
                m_Manager.UpdateEffects(0.1f);
            Assert.AreEqual(1, calls);
            AssertNear(Vector3.right, m_Main.transform.forward, 5e-3f, "facing");
        }

        [Test]
        public void Orbit_TurnsAroundTheTargetByTheTotalAngle()
        {
            GameObject target = NewObject("Target", new Vector3(0f, 2f, 0f));
            int calls = 0;
            m_Manager.Orbit(0, target, 90f, 90f, 0f, true, delegate { calls++; });
            for (int i = 0; i < 15; i++)
                m_Manager.UpdateEffects(0.15f);
            Assert.AreEqual(1, calls);
            AssertNear(new Vector3(-10f, 2f, 0f), m_Main.transform.position, 1e-3f, "a quarter turn round");
            AssertNear(Vector3.right, m_Main.transform.forward, 1e-3f, "looking at the target");
        }

        [Test]
        public void AnOrbitAroundNoKnownAxis_EndsAtOnceWithoutMoving()
        {
            GameObject target = NewObject("Target", Vector3.zero);
            int calls = 0;
            m_Manager.Orbit(2, target, 90f, 90f, 0f, false, delegate { calls++; });
            m_Manager.UpdateEffects(Frame);
            Assert.AreEqual(1, calls);
            Assert.AreEqual(0, m_Manager.effects.Count);
            AssertNear(new Vector3(0f, 2f, -10f), m_Main.transform.position, 0f, "not moved");
        }

        [Test]
        public void SetLookTarget_KeepsOneLookAtEffect_AndNoTargetRemovesIt()
        {
            GameObject target = NewObject("Target", new Vector3(10f, 2f, -10f));
            m_Manager.SetLookTarget(target);
            m_Manager.SetLookTarget(target);
            Assert.AreEqual(1, m_Manager.effects.Count);
            m_Manager.UpdateEffects(Frame);
            AssertNear(Vector3.right, m_Main.transform.forward, 1e-3f, "looking");
            m_Manager.SetLookTarget(null);
            Assert.AreEqual(0, m_Manager.effects.Count);
            Assert.IsNull(m_Manager.lookAtEffect);

            m_Manager.SetLookTarget(target);
            m_Manager.FinishAllEffects();
            m_Manager.SetLookTarget(target);
            Assert.AreEqual(1, m_Manager.effects.Count, "a dropped look-at effect is replaced");
        }

        [Test]
        public void TheLookAtEffectOfADestroyedTarget_LeavesTheCamera()
        {
            GameObject target = NewObject("Target", new Vector3(10f, 2f, -10f));
            m_Manager.SetLookTarget(target);
            Object.DestroyImmediate(target);
            Quaternion before = m_Main.transform.rotation;
            m_Manager.UpdateEffects(Frame);
            Assert.AreEqual(0f, Quaternion.Angle(before, m_Main.transform.rotation));
        }

        [Test]
        public void ShakePosition_OfAnUnknownCamera_StartsNothingAndNeverCallsBack()
        {
            int calls = 0;
            m_Manager.ShakePosition("nobody", Vector3.one, 1f, 0f, delegate { calls++; });
            Assert.AreEqual(0, m_Manager.effects.Count);
            for (int i = 0; i < 100; i++)
                m_Manager.UpdateEffects(0.1f);
            Assert.AreEqual(0, calls);
        }

        [Test]
        public void AShakeOfOneSecondWithHalfASecondsDelay_FinishesAfterOneAndAHalfSeconds()
        {
            int calls = 0;
            m_Manager.ShakePosition(null, new Vector3(0.1f, 0.1f, 0f), 1f, 0.5f, delegate { calls++; });
            Assert.AreEqual(1, m_Manager.effects.Count);
            for (int i = 0; i < 14; i++)
                m_Manager.UpdateEffects(0.1f);
            Assert.AreEqual(0, calls, "after 1.4 s");
            m_Manager.UpdateEffects(0.1001f);
            Assert.AreEqual(1, calls, "after 1.5 s");
        }

        [Test]
        public void ScreenFade_FinishesAfterItsDuration_OverTheTweensFadeObject()
        {
            int calls = 0;
            m_Manager.ScreenFade(1f, 0.3f, delegate { calls++; });
            Assert.IsTrue(Tweener.screenFade != null, "the fade object is made");
            m_Manager.UpdateEffects(0.2f);
            Assert.AreEqual(0, calls);
            m_Manager.UpdateEffects(0.2f);
            Assert.AreEqual(1, calls);
            Tweener.DestroyScreenFade();
        }

        [Test]
        public void PlayAnimation_OfNoSuchCamera_CallsBackAtOnce()
        {
            int calls = 0;
            m_Manager.PlayAnimation("nobody", "clip", delegate { calls++; });
            Assert.AreEqual(1, calls);
            Assert.AreEqual(0, m_Manager.effects.Count);
        }

        // The named camera's legacy Animation plays the clip; the callback
        // comes once the clip's length has passed.
        [Test]
        public void PlayAnimation_PlaysTheCamerasClip_AndCallsBackAfterItsLength()
        {
            Camera swooping = NewCamera("Swoop Camera", Vector3.zero);
            Animation animation = swooping.gameObject.AddComponent<Animation>();
            AnimationClip clip = new AnimationClip();
            clip.name = "swoop";
            clip.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.Linear(0f, 0f, 0.2f, 3f));
            animation.AddClip(clip, "swoop");
            int calls = 0;
            m_Manager.PlayAnimation("Swoop Camera", "swoop", delegate { calls++; });
            Assert.IsTrue(animation.IsPlaying("swoop"));
            Assert.AreEqual(0, calls);
            // The engine's frames play the clip; the manager's updates count its length.
            Assert.IsTrue(RunUntil(delegate
            {
                m_Manager.UpdateEffects(Frame);
                return calls == 1;
            }, 30));
            TestFrames.Run(Frame, 2);
            Assert.AreEqual(3f, swooping.transform.localPosition.y, 1e-3f, "the clip moved the camera to its end");
        }

        [TestCase(2.0f, true)]
        [TestCase(2.5f, false)]
        public void Shake_AboveTwiceTheTimeScale_OnlyCallsBack(float timeScale, bool shakes)
        {
            CameraShaker shaker = NewShaker(m_Main);
            int calls = 0;
            Time.timeScale = timeScale;
            m_Manager.Shake(null, 2, Vector3.one, Vector3.one, 0.1f, 50f, 0.2f, 1f, delegate { calls++; });
            Assert.AreEqual(shakes, shaker.isShaking);
            Assert.AreEqual(shakes ? 0 : 1, calls);
            Assert.IsTrue(RunUntil(delegate { return calls == 1; }, 100));
            Assert.IsFalse(shaker.isShaking);
        }

        [Test]
        public void ShakeOf_WritesTheValuesIntoTheShaker()
        {
            CameraShaker shaker = NewShaker(null);
            Camera other = NewCamera("Other", Vector3.zero);
            m_Manager.ShakeOf(other, 3, new Vector3(1f, 0f, 0f), new Vector3(0f, 2f, 0f), 0.3f, 40f, 0.5f, 0.25f, null);
            Assert.AreSame(other, shaker.camera);
            Assert.AreEqual(3, shaker.shakeCount);
            Assert.AreEqual(0.3f, shaker.amplitude);
            Assert.AreEqual(40f, shaker.cycleSpeed);
            Assert.AreEqual(0.5f, shaker.decay);
            Assert.AreEqual(0.25f, shaker.verticalOffset);
            Assert.AreEqual(1f, shaker.guiFactor);
            Assert.IsTrue(shaker.shakeCounts.ContainsKey(other));
        }

        [Test]
        public void WithoutAShaker_AShakeIsSkippedButCallsBack()
        {
            int calls = 0;
            m_Manager.Shake(null, 2, Vector3.one, Vector3.one, 0.1f, 50f, 0.2f, 1f, delegate { calls++; });
            Assert.AreEqual(1, calls);
        }

        [Test]
        public void TheManagerUpdatesAtPriorityOne()
        {
            Assert.AreEqual(1, m_Manager.GetPriority());
            GameObject target = NewObject("Target", new Vector3(0f, 2f, -9f));
            m_Manager.MoveTo(target, 1f, 0f, null);
            m_Manager.OnUpdate(0.5f);
            AssertNear(new Vector3(0f, 2f, -9.5f), m_Main.transform.position, 1e-4f, "one step");
        }
    }
}
