using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Effects
{
    // The tap effect that ends with the touch and the effect that flies to
    // its target before it ends.
    [TestFixture]
    public class WindowEffectMotionTests
    {
        private const string Glow = "Effects/Glow";
        private WindowBench m_Bench;
        private int m_Finished;

        [SetUp]
        public void Begin()
        {
            m_Bench = new WindowBench();
            m_Bench.Register(Glow, m_Bench.Build.Root("Glow"));
            m_Finished = 0;
        }

        [TearDown]
        public void End()
        {
            TestInput.SetMouseButton(0, false);
            m_Bench.Frame();
            m_Bench.Dispose();
        }

        private EffectParams Counting()
        {
            EffectParams effectParams = new EffectParams();
            effectParams.onFinished = delegate { m_Finished++; };
            return effectParams;
        }

        [Test]
        public void TheTapEffect_StaysWhileTheTouchIsDown_AndEndsWhenItLifts()
        {
            TestInput.SetMouseButton(0, true);
            m_Bench.Frame();
            GameObject tap = EffectSpawner.Instance.PlayTouchUIEffect(Glow, Counting(), -1f, 0);
            m_Bench.Frames(5);
            Assert.AreEqual(0, m_Finished);
            Assert.IsFalse(tap == null);

            TestInput.SetMouseButton(0, false);
            m_Bench.Frame();
            Assert.AreEqual(1, m_Finished);
            m_Bench.Frames(2);
            Assert.IsTrue(tap == null);
            Assert.AreEqual(1, m_Finished);
        }

        private static void AssertNear(Vector3 expected, Vector3 actual)
        {
            Assert.Less(Vector3.Distance(expected, actual), 1e-3f, "expected " + expected + ", was " + actual);
        }

        [Test]
        public void TheTapEffect_FollowsTheFingerOnThePlaneJustInFrontOfTheUICamera()
        {
            m_Bench.Screen(640, 960);
            GameObject eye = m_Bench.Build.Root("UI Camera");
            eye.transform.parent = null;
            eye.transform.position = new Vector3(0f, 0f, -100f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 480f;
            eye.AddComponent<UICamera>();
            try
            {
                TestInput.SetMouseButton(0, true);
                TestInput.SetMousePosition(420f, 530f);
                GameObject tap = EffectSpawner.Instance.PlayTouchUIEffect(Glow, Counting(), -1f, 0);
                m_Bench.Frame();
                AssertNear(new Vector3(100f, 50f, -99f), tap.transform.localPosition);
                TestInput.SetMousePosition(220f, 380f);
                m_Bench.Frame();
                AssertNear(new Vector3(-100f, -100f, -99f), tap.transform.localPosition);
                Assert.AreEqual(0, m_Finished);
            }
            finally
            {
                Object.DestroyImmediate(eye);
            }
        }

        [Test]
        public void AFlyingEffect_FliesToItsTargetFirst_ThenGoesAndCallsBack()
        {
            int id = EffectSpawner.Instance.PlayFlyingUIEffect(Glow, Counting(), 100f, 0, new Vector3(80f, -40f, 0f));
            GameObject flying = EffectSpawner.Instance.GetRunner(id).gameObject;
            m_Bench.Frames(16);
            Assert.IsFalse(flying == null, "its lifetime is over, but it is on its way");
            Assert.AreEqual(0, m_Finished);
            Vector3 halfway = flying.transform.localPosition;
            Assert.Greater(halfway.x, 0f);
            Assert.Less(halfway.x, 80f);

            m_Bench.Frames(16);
            Assert.IsTrue(flying == null);
            Assert.AreEqual(1, m_Finished);
        }
    }
}
