using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The scene optimizer: cull distances, its central detail checks, its
    // billboards and its global colours.
    [TestFixture]
    public class SceneOptimizerTests : ClockFixture
    {
        private const float kPi = 3.14159265f;

        private Camera m_Camera;

        [TearDown]
        public void PlayAgain()
        {
            TestPlaying.Set(true);
        }

        // An inactive optimizer (active 1) and a main camera as its viewer.
        private SceneOptimizer NewOptimizer()
        {
            GameObject eye = NewObject("viewer");
            eye.tag = "MainCamera";
            m_Camera = eye.AddComponent<Camera>();
            GameObject go = NewObject("optimizer");
            go.SetActive(false);
            SceneOptimizer optimizer = go.AddComponent<SceneOptimizer>();
            optimizer.active = SceneOptimizer.ActiveValue;
            return optimizer;
        }

        private SceneBillboard NewBillboard(string name, Vector3 position)
        {
            GameObject go = NewObject(name);
            go.transform.position = position;
            SceneBillboard b = go.AddComponent<SceneBillboard>();
            b.renderer = go.AddComponent<MeshRenderer>();
            b.transform = go.transform;
            return b;
        }

        [Test]
        public void Start_GivesTheMainCameraTheFourCullDistances()
        {
            SceneOptimizer optimizer = NewOptimizer();
            optimizer.gameObject.SetActive(true);
            RunFrames(1);

            Assert.AreSame(m_Camera.transform, optimizer.viewer);
            float[] d = m_Camera.layerCullDistances;
            CollectionAssert.AreEqual(new[] { 30f, 60f, 200f, 1000f }, new[] { d[26], d[27], d[28], d[29] });
            Assert.AreEqual(0f, d[25]);
        }

        [Test]
        public void WithoutAMainCamera_TheViewerIsTheMarkedCamera_AndAnInactiveOptimizerDoesNothing()
        {
            SceneOptimizer optimizer = NewOptimizer();
            m_Camera.gameObject.tag = "Untagged";
            GameObject marked = NewObject("marked");
            marked.AddComponent<Camera>();
            marked.AddComponent<SceneMarkerA>();
            optimizer.active = 0;
            optimizer.gameObject.SetActive(true);
            RunFrames(1);
            Assert.IsNull(optimizer.viewer);

            GameObject again = NewObject("again");
            SceneOptimizer second = again.AddComponent<SceneOptimizer>();
            second.active = SceneOptimizer.ActiveValue;
            RunFrames(1);
            Assert.AreSame(marked.transform, second.viewer);
        }

        [Test]
        public void TheCentralCheck_SwitchesEveryEntryAtItsOwnPosition_OnOneMovementTest()
        {
            SceneOptimizer optimizer = NewOptimizer();
            SceneDetailSwitch[] switches = new SceneDetailSwitch[2];
            for (int i = 0; i < 2; ++i)
            {
                GameObject go = NewObject("detail" + i);
                switches[i] = go.AddComponent<SceneDetailSwitch>();
                switches[i].nearRenderer = NewChild(go, "near").AddComponent<MeshRenderer>();
                switches[i].middleRenderer = NewChild(go, "middle").AddComponent<MeshRenderer>();
                switches[i].farRenderer = NewChild(go, "far").AddComponent<MeshRenderer>();
            }
            optimizer.detailSwitches = switches;
            optimizer.detailPositions = new[] { new Vector3(0f, 0f, 0f), new Vector3(0f, 0f, 110f) };
            optimizer.detailLevels = new int[2];
            optimizer.detailInterval = 0.1f;
            m_Camera.transform.position = new Vector3(0f, 3f, 45f);
            optimizer.gameObject.SetActive(true);

            RunFrames(10);

            CollectionAssert.AreEqual(new[] { 3, 0 }, optimizer.detailLevels, "45 away: far; 65: beyond the range");
            Assert.IsTrue(switches[0].farRenderer.enabled);
            Assert.AreEqual(0, switches[0].level, "the switch's own level is not the optimizer's");
        }

        [Test]
        public void ABillboardInRange_IsShownAndTurnedAboutTheVertical_OutOfRange_HiddenOnceAndLeftAlone()
        {
            SceneOptimizer optimizer = NewOptimizer();
            SceneBillboard near = NewBillboard("near", new Vector3(0f, 0f, 10f));
            SceneBillboard far = NewBillboard("far", new Vector3(0f, 0f, 100f));
            optimizer.billboards = new[] { near, far };
            optimizer.billboardPositions = new[] { near.transform.position, far.transform.position };
            optimizer.billboardStates = new[] { 0, 1 };
            near.renderer.enabled = false;
            m_Camera.transform.position = new Vector3(10f, 5f, 10f);
            optimizer.gameObject.SetActive(true);
            RunFrames(5);

            Assert.IsTrue(near.renderer.enabled);
            Assert.AreEqual(1, optimizer.billboardStates[0]);
            Vector3 facing = near.transform.forward;
            Assert.AreEqual(1f, facing.x, 1e-4f, "towards the viewer, level");
            Assert.AreEqual(0f, facing.y, 1e-4f);
            Assert.IsFalse(far.renderer.enabled);
            Assert.AreEqual(0, optimizer.billboardStates[1]);

            far.renderer.enabled = true;
            RunFrames(5);
            Assert.IsTrue(far.renderer.enabled, "hidden once, then left alone");

            optimizer.billboardsFullRotation = true;
            RunFrames(5);
            Assert.Greater(near.transform.forward.y, 0.4f, "fully: up towards the higher viewer");
        }

        [Test]
        public void TheBillboardCullCheck_TurnsOnlyWhatTheCameraStillDraws()
        {
            SceneOptimizer optimizer = NewOptimizer();
            optimizer.billboardRangeCheck = false;
            optimizer.applyCullDistances = false;
            SceneBillboard near = NewBillboard("near", new Vector3(0f, 0f, 10f));
            SceneBillboard far = NewBillboard("far", new Vector3(0f, 0f, 50f));
            far.gameObject.layer = 26;
            near.gameObject.layer = 26;
            float[] distances = new float[32];
            distances[26] = 30f;
            m_Camera.layerCullDistances = distances;
            optimizer.billboards = new[] { near, far };
            optimizer.billboardPositions = new[] { near.transform.position, far.transform.position };
            optimizer.billboardStates = new[] { 1, 1 };
            m_Camera.transform.position = new Vector3(10f, 0f, 10f);
            optimizer.gameObject.SetActive(true);

            RunFrames(5);

            Assert.AreEqual(1f, near.transform.forward.x, 1e-4f);
            Assert.AreEqual(Vector3.forward, far.transform.forward, "beyond 30: left as it was");
        }

        private static void AssertNear(Vector4 expected, string global)
        {
            Vector4 actual = TestRendering.GlobalVector(global);
            Vector4 d = actual - expected;
            Assert.Less(Mathf.Abs(d.x) + Mathf.Abs(d.y) + Mathf.Abs(d.z) + Mathf.Abs(d.w), 1e-5f,
                        global + ": " + actual + " for " + expected);
        }

        [Test]
        public void ThePulsingColours_SwingRedGreenAndBlue_AndKeepThePulsesAlpha()
        {
            SceneOptimizer optimizer = NewOptimizer();
            optimizer.pulseColor = new Vector4(0.8f, 0.4f, 0.2f, 0.5f);
            optimizer.shadowColor = new Color(0.1f, 0.2f, 0.3f, 1f);

            // sin(t x 0.75) = 1, sin(t x 1.5) = 0 at t = pi / 1.5.
            optimizer.WritePulseColors(kPi / 1.5f);
            AssertNear(new Vector4(0.8f, 0.4f, 0.2f, 0.5f), SceneOptimizer.PulseColorAProperty);
            AssertNear(new Vector4(0f, 0f, 0f, 0.5f), SceneOptimizer.PulseColorBProperty);
            // sin = -1 for the first: minus the base, alpha kept.
            optimizer.WritePulseColors(3f * kPi / 1.5f);
            AssertNear(new Vector4(-0.8f, -0.4f, -0.2f, 0.5f), SceneOptimizer.PulseColorAProperty);
            Assert.AreEqual(new Vector4(0.1f, 0.2f, 0.3f, 1f),
                            TestRendering.GlobalVector(SceneOptimizer.ShadowColorProperty));
            Assert.AreEqual(SceneOptimizer.ShadowStrength,
                            TestRendering.GlobalFloat(SceneOptimizer.ShadowStrengthProperty));
        }

        [Test]
        public void InTheEditorsPreview_TheChecksRunEveryFrame_AndTheStatusSaysWhatIsConfigured()
        {
            SceneOptimizer optimizer = NewOptimizer();
            SceneBillboard near = NewBillboard("near", new Vector3(0f, 0f, 10f));
            optimizer.billboards = new[] { near };
            optimizer.billboardPositions = new[] { near.transform.position };
            optimizer.billboardStates = new[] { 0 };
            optimizer.previewBillboards = true;
            optimizer.viewer = m_Camera.transform;
            m_Camera.farClipPlane = 500f;
            TestPlaying.Set(false);
            near.renderer.enabled = false;
            optimizer.gameObject.SetActive(true);

            RunFrames(1);

            Assert.IsTrue(near.renderer.enabled, "checked in the frame");
            Assert.AreEqual(500f, m_Camera.layerCullDistances[26], "the far plane, unless previewed");
            bool configured;
            Assert.AreEqual(SceneOptimizer.CullDistancesOnText, optimizer.StatusText(0, out configured));
            Assert.IsTrue(configured);
            Assert.AreEqual(SceneOptimizer.DetailEmptyText, optimizer.StatusText(1, out configured));
            Assert.IsFalse(configured);
            optimizer.billboardsEnabled = false;
            Assert.AreEqual(SceneOptimizer.BillboardsOffText, optimizer.StatusText(2, out configured));
            Assert.IsFalse(configured);
        }
    }
}
