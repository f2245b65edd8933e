using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    [TestFixture]
    public class CameraShakerTests : CameraFixture
    {
        private Camera m_Camera;
        private CameraShaker m_Shaker;
        private int m_Started;
        private int m_Ended;

        [SetUp]
        public void MakeTheShaker()
        {
            m_Camera = NewCamera("Shaken", Vector3.zero);
            m_Shaker = NewShaker(m_Camera);
            m_Started = 0;
            m_Ended = 0;
            m_Shaker.ShakeStarted += delegate { m_Started++; };
            m_Shaker.ShakeEnded += delegate { m_Ended++; };
        }

        private List<ShakeState> States
        {
            get
            {
                List<ShakeState> list;
                return m_Shaker.shakeStates.TryGetValue(m_Camera, out list) ? list : new List<ShakeState>();
            }
        }

        private Vector3 ViewOffset
        {
            get { return m_Camera.worldToCameraMatrix.GetColumn(3); }
        }

        // The size of a shake's offset and of its rotation factor. The offset
        // is (s sin, s cos, s sin) times the amplitude and the rotation the
        // Euler angles (s cos, s sin, s cos) times the factor, in degrees, so
        // with unit weights both come back from the one state.
        private static void SizesOf(ShakeState state, out float amplitude, out float rotationFactor)
        {
            float x = state.position.x;
            float y = state.position.y;
            amplitude = Mathf.Sqrt(x * x + y * y);
            float sin = x / amplitude;
            float cos = y / amplitude;
            float angle = Quaternion.Angle(Quaternion.identity, state.rotation);
            rotationFactor = angle / Mathf.Sqrt(2f * cos * cos + sin * sin);
        }

        [Test]
        public void TheDefaultShake_RunsTwoCycles_TheSecondAtFourFifthsOfTheSize()
        {
            int calls = 0;
            float begun = Time.time;
            CameraShaker.StartShake(delegate { calls++; });
            Assert.IsTrue(CameraShaker.IsShaking());
            Assert.AreEqual(1, m_Started);
            var amplitudes = new List<float>();
            var factors = new List<float>();
            var times = new List<float>();
            float endedAt = -1f;
            for (int frame = 0; frame < 40 && endedAt < 0f; frame++)
            {
                float amplitude, factor;
                SizesOf(States[0], out amplitude, out factor);
                amplitudes.Add(amplitude);
                factors.Add(factor);
                times.Add(Time.time - begun);
                TestFrames.Run(Frame);
                if (m_Ended > 0)
                    endedAt = Time.time - begun;
            }
            // Passes every second frame (0.04 s): a cycle ends at the first
            // pass past 2 pi / 50 s, the one at 0.16 s; the second at 0.32 s,
            // and the shake two frames later.
            Assert.AreEqual(0.36f, endedAt, 1e-3f);
            Assert.AreEqual(1, calls);
            Assert.AreEqual(1, m_Ended);
            Assert.IsFalse(m_Shaker.isShaking);
            for (int i = 0; i < times.Count; i++)
            {
                bool second = times[i] > 0.19f;
                Assert.AreEqual(second ? 0.08f : 0.1f, amplitudes[i], 1e-4f, "amplitude at " + times[i]);
                Assert.AreEqual(second ? 0.8f : 1f, factors[i], 5e-3f, "rotation at " + times[i]);
            }
            Assert.AreEqual(0, States.Count, "the states are emptied at the end");
        }

        [Test]
        public void ADecayAboveOne_CountsAsOne_SoTheShakeStopsAtThePassAfterTheFirstCycle()
        {
            m_Shaker.decay = 1.5f;
            float begun = Time.time;
            m_Shaker.RunShake();
            Assert.IsTrue(RunUntil(delegate { return m_Ended == 1; }, 40));
            Assert.AreEqual(0.20f, Time.time - begun, 1e-3f);
        }

        [TestCase(1f)]
        [TestCase(0f)]
        public void OneShakeAtPhaseZero_ShiftsTheViewByItsOffsetAndTheVerticalOffset(float verticalOffset)
        {
            m_Shaker.verticalOffset = verticalOffset;
            m_Shaker.RunShake();
            float y = States[0].position.y;
            Assert.AreEqual(0.1f, Mathf.Abs(y), 1e-5f);
            AssertNear(new Vector3(0f, -y - verticalOffset, 0f), ViewOffset, 1e-5f, "view offset");
            AssertNear(Vector3.zero, m_Camera.transform.position, 0f, "the transform stays");
        }

        [Test]
        public void TwoShakes_AreAveraged_AndOnlyTheLastToEndResetsTheCamera()
        {
            Vector3 rest = ViewOffset;
            int calls = 0;
            m_Shaker.RunShake(1, Vector3.one, Vector3.one, 0.1f, 50f, 0.2f, 1f, false, delegate { calls++; });
            m_Shaker.RunShake(3, Vector3.one, Vector3.one, 0.2f, 50f, 0.2f, 1f, false, delegate { calls++; });
            Assert.AreEqual(1, m_Started);
            Assert.AreEqual(2, m_Shaker.shakeCounts[m_Camera]);
            Vector3 first = States[0].position;
            Vector3 second = States[1].position;
            Vector3 mean = -(first + second) / 2f - new Vector3(0f, 1f, 0f);
            AssertNear(mean, ViewOffset, 1e-5f, "negated mean");

            Assert.IsTrue(RunUntil(delegate { return calls == 1; }, 40));
            Assert.AreEqual(0, m_Ended);
            Assert.AreEqual(1, States.Count, "the first shake's state is gone");
            Assert.IsTrue(m_Shaker.isShaking);

            Assert.IsTrue(RunUntil(delegate { return calls == 2; }, 100));
            Assert.AreEqual(1, m_Ended);
            Assert.AreEqual(0, m_Shaker.guiRect.x);
            Assert.AreEqual(0, m_Shaker.guiRect.y);
            AssertNear(rest, ViewOffset, 1e-5f, "the view follows the transform again");
        }

        [Test]
        public void AtHalfTimeScale_TheShakeIsHalvedForItsWholeLength()
        {
            Time.timeScale = 0.5f;
            m_Shaker.RunShake();
            float amplitude, factor;
            SizesOf(States[0], out amplitude, out factor);
            Assert.AreEqual(0.05f, amplitude, 1e-5f);
            Time.timeScale = 1f;
            TestFrames.Run(Frame, 2);
            SizesOf(States[0], out amplitude, out factor);
            Assert.AreEqual(0.05f, amplitude, 1e-5f);
            Assert.AreEqual(0.5f, factor, 5e-3f);

            m_Shaker.scaleWithTimeScale = false;
            m_Shaker.DoStopShake();
            Time.timeScale = 0.5f;
            m_Shaker.RunShake();
            SizesOf(States[0], out amplitude, out factor);
            Assert.AreEqual(0.1f, amplitude, 1e-5f, "without the flag");
        }

        [Test]
        public void ZeroWeights_NeverEndThroughTheirOwnStopTest()
        {
            // No rotation and a decay of 1: only the offset test can end it.
            m_Shaker.RunShake(5, Vector3.one, Vector3.zero, 0.1f, 50f, 1f, 1f, false);
            Assert.IsTrue(RunUntil(delegate { return m_Ended == 1; }, 20));
            // No offset either: it runs all its cycles.
            m_Shaker.RunShake(3, Vector3.zero, Vector3.zero, 0.1f, 50f, 1f, 1f, false);
            Assert.IsFalse(RunUntil(delegate { return m_Ended == 2; }, 18), "still running after two cycles");
            Assert.IsTrue(RunUntil(delegate { return m_Ended == 2; }, 20));
        }

        [Test]
        public void DoStopShake_RestoresAtOnce_WithoutCallbacksOrTheEndEvent()
        {
            Vector3 rest = ViewOffset;
            int calls = 0;
            m_Shaker.DoStopShake();
            Assert.IsFalse(m_Shaker.isShaking, "not shaking: nothing to do");
            m_Shaker.RunShake(delegate { calls++; });
            TestFrames.Run(Frame, 3);
            CameraShaker.StopShake();
            Assert.IsFalse(CameraShaker.IsShaking());
            Assert.AreEqual(0, m_Shaker.shakeCounts[m_Camera]);
            AssertNear(rest, ViewOffset, 1e-5f, "restored");
            TestFrames.Run(Frame, 30);
            Assert.AreEqual(0, calls);
            Assert.AreEqual(0, m_Ended);
        }

        [Test]
        public void DoStopShakeSmoothly_EasesTheOffsetsToZeroOverTheTime()
        {
            Vector3 rest = ViewOffset;
            m_Shaker.RunShake(delegate { Assert.Fail("a stopped shake calls back"); });
            TestFrames.Run(Frame, 2);
            m_Shaker.guiRect.x = 8f;
            m_Shaker.guiRect.y = -4f;
            CameraShaker.StopShakeSmoothly(0.5f);
            Assert.IsTrue(CameraShaker.IsCancelling());
            Vector3 start = m_Shaker.cancelOffsets[0];
            AssertNear(start, ViewOffset, 1e-4f, "the offset in force");
            Assert.AreEqual(0, States.Count);
            m_Shaker.DoStopShake();
            Assert.IsTrue(m_Shaker.isCancelling, "an immediate stop waits for the smooth one");
            for (int step = 1; step < 25; step++)
            {
                TestFrames.Run(Frame);
                float f = step * Frame / 0.5f;
                AssertNear(start * (1f - f), ViewOffset, 1e-3f, "offset at step " + step);
                Assert.AreEqual(8f * (1f - f), m_Shaker.guiRect.x, 1e-3f, "gui x at step " + step);
                Assert.AreEqual(-4f * (1f - f), m_Shaker.guiRect.y, 1e-3f, "gui y at step " + step);
                Assert.IsTrue(m_Shaker.isShaking);
            }
            TestFrames.Run(Frame, 2);
            Assert.IsFalse(m_Shaker.isShaking);
            Assert.IsFalse(m_Shaker.isCancelling);
            Assert.AreEqual(0f, m_Shaker.guiRect.x);
            AssertNear(rest, ViewOffset, 1e-5f, "restored");
            Assert.AreEqual(0, m_Ended);
        }

        [Test]
        public void ASmoothStopOfNoTime_RestoresAtOnce()
        {
            Vector3 rest = ViewOffset;
            m_Shaker.RunShake();
            m_Shaker.DoStopShakeSmoothly(0f);
            Assert.IsFalse(m_Shaker.isShaking);
            Assert.IsFalse(m_Shaker.isCancelling);
            AssertNear(rest, ViewOffset, 1e-5f, "restored");
        }

        [Test]
        public void AShakeStartedDuringASmoothStop_CallsBackAtOnceAndAgainAtItsEnd()
        {
            m_Shaker.RunShake();
            m_Shaker.DoStopShakeSmoothly(0.2f);
            int calls = 0;
            m_Shaker.RunShake(delegate { calls++; });
            Assert.AreEqual(1, calls);
            Assert.IsTrue(RunUntil(delegate { return calls == 2; }, 60));
        }

        [Test]
        public void AShakeWhoseCameraIsDestroyed_CallsBackOnceAndEnds()
        {
            int calls = 0;
            m_Shaker.RunShake(delegate { calls++; });
            TestFrames.Run(Frame, 2);
            Object.DestroyImmediate(m_Camera.gameObject);
            TestFrames.Run(Frame, 30);
            Assert.AreEqual(1, calls);
            Assert.IsFalse(m_Shaker.isShaking);
            Assert.AreEqual(0, m_Ended);
        }

        [Test]
        public void WithoutACamera_NothingStartsAndNothingCallsBack()
        {
            m_Shaker.camera = null;
            int calls = 0;
            m_Shaker.RunShake(delegate { calls++; });
            TestFrames.Run(Frame, 30);
            Assert.AreEqual(0, calls);
            Assert.AreEqual(0, m_Started);
            Assert.IsFalse(m_Shaker.isShaking);
        }

        [Test]
        public void GetCombinedRotation_OfOneState_IsItsRotationNegated()
        {
            Quaternion q = Quaternion.Euler(10f, 20f, 30f);
            var list = new List<ShakeState> { new ShakeState(Vector3.zero, q, Vector2.zero) };
            Quaternion combined = m_Shaker.GetCombinedRotation(list);
            Assert.AreEqual(-q.x, combined.x, 1e-6f);
            Assert.AreEqual(-q.y, combined.y, 1e-6f);
            Assert.AreEqual(-q.z, combined.z, 1e-6f);
            Assert.AreEqual(-q.w, combined.w, 1e-6f);
            list.Add(new ShakeState(Vector3.zero, new Quaternion(-q.x, -q.y, -q.z, -q.w), Vector2.zero));
            Assert.Less(Quaternion.Angle(q, m_Shaker.GetCombinedRotation(list)), 0.01f, "a rotation and its negation agree");
        }

        [Test]
        public void UpdateGuiRect_TakesTheScreenSize_AndKeepsTheOffset()
        {
            m_Shaker.guiRect = new Rect(3f, 4f, 1f, 1f);
            m_Shaker.UpdateGuiRect();
            Assert.AreEqual(3f, m_Shaker.guiRect.x);
            Assert.AreEqual(4f, m_Shaker.guiRect.y);
            Assert.AreEqual((float)Screen.width, m_Shaker.guiRect.width);
            Assert.AreEqual((float)Screen.height, m_Shaker.guiRect.height);
        }

        [Test]
        public void TheShaker_ShakesTheMainCameraItFindsAtWakeUp()
        {
            GameObject eye = NewObject("Eye", Vector3.zero);
            eye.tag = "MainCamera";
            Camera main = eye.AddComponent<Camera>();
            CameraShaker woken = NewObject("Another shaker", Vector3.zero).AddComponent<CameraShaker>();
            Assert.AreSame(main, woken.camera);
            Assert.AreSame(woken, CameraShaker.Instance);
            CameraShaker own = NewObject("Own", Vector3.zero).AddComponent<Camera>().gameObject.AddComponent<CameraShaker>();
            Assert.AreSame(main, own.camera, "the main camera comes first");
        }

        [Test]
        public void TheShakesGUIGroupAndArea_MoveWhatIsDrawnInThemByTheGUIOffset()
        {
            TestGUI.Begin();
            try
            {
                m_Shaker.guiRect = new Rect(30f, 40f, 0f, 0f);
                ShakenGUIProbe probe = NewObject("GUI", Vector3.zero).AddComponent<ShakenGUIProbe>();
                TestGUI.Repaint();
                Assert.AreEqual(new Vector2(30f, 40f), probe.groupOrigin);
                Assert.AreEqual(new Vector2(30f, 40f), probe.areaOrigin);
                Assert.AreEqual(new Rect(30f, 40f, 720f, 1280f), m_Shaker.guiRect, "the screen's size");
                Assert.AreEqual(new Rect(0f, 0f, 720f, 1280f), probe.areaControl, "the area lays out over the screen");
            }
            finally
            {
                TestGUI.End();
            }
        }
    }

    // Where the shaker's group and area put the GUI's origin in the repaint.
    public class ShakenGUIProbe : MonoBehaviour
    {
        public Vector2 groupOrigin;
        public Vector2 areaOrigin;
        public Rect areaControl;

        void OnGUI()
        {
            CameraShaker.BeginShakeGroup();
            Vector2 group = GUIUtility.GUIToScreenPoint(Vector2.zero);
            CameraShaker.EndShakeGroup();
            CameraShaker.BeginShakeArea();
            Vector2 area = GUIUtility.GUIToScreenPoint(Vector2.zero);
            Rect control = GUILayoutUtility.GetRect(720f, 1280f, GUIStyle.none);
            CameraShaker.EndShakeArea();
            if (Event.current.type == EventKind.Paint)
            {
                groupOrigin = group;
                areaOrigin = area;
                areaControl = control;
            }
        }
    }
}
