using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The detail switches: which of the three renderers shows, by the
    // viewer's horizontal distance.
    [TestFixture]
    public class SceneDetailSwitchTests : ClockFixture
    {
        private Transform m_Viewer;

        // A switch at the origin with three renderers, seen from a viewer
        // (with a camera) that has not moved yet.
        private SceneDetailSwitch NewSwitch()
        {
            GameObject eye = NewObject("viewer");
            eye.AddComponent<Camera>();
            m_Viewer = eye.transform;
            GameObject go = NewObject("tree");
            SceneDetailSwitch s = go.AddComponent<SceneDetailSwitch>();
            s.nearRenderer = NewChild(go, "near").AddComponent<MeshRenderer>();
            s.middleRenderer = NewChild(go, "middle").AddComponent<MeshRenderer>();
            s.farRenderer = NewChild(go, "far").AddComponent<MeshRenderer>();
            s.viewer = m_Viewer;
            return s;
        }

        // Which renderers show: n, m, f or - for each of near, middle, far.
        private static string Shown(SceneDetailSwitch s)
        {
            return (s.nearRenderer.enabled ? "n" : "-") + (s.middleRenderer.enabled ? "m" : "-") +
                   (s.farRenderer.enabled ? "f" : "-");
        }

        // Each row: how far off the viewer stands (it stands 7 units higher,
        // which the horizontal distance ignores), the level and what shows
        // after a first check from close by.
        [TestCase(19.9f, 1, "n--")]
        [TestCase(20f, 2, "-m-")]
        [TestCase(39.9f, 2, "-m-")]
        [TestCase(40f, 3, "--f")]
        [TestCase(60f, 3, "--f")]
        [TestCase(60.5f, 0, "---")]
        public void TheRangeCheck_ShowsTheDetailOfTheDistance_AndHidesAllBeyondTheRange(float d, int level,
                                                                                       string shown)
        {
            SceneDetailSwitch s = NewSwitch();
            m_Viewer.position = new Vector3(0f, 7f, 1f);
            s.RangeCheck();
            m_Viewer.position = new Vector3(0f, 7f, d);

            s.RangeCheck();

            Assert.AreEqual(level, s.level);
            Assert.AreEqual(shown, Shown(s));
        }

        [Test]
        public void AViewerThatHasNotMoved_ChangesNothing_EvenWhenTheObjectMoved()
        {
            SceneDetailSwitch s = NewSwitch();
            m_Viewer.position = new Vector3(0f, 0f, 10f);
            s.RangeCheck();
            Assert.AreEqual("n--", Shown(s));

            s.transform.position = new Vector3(0f, 0f, 50f);
            s.RangeCheck();

            Assert.AreEqual("n--", Shown(s));
            Assert.AreEqual(1, s.level);
        }

        // Each row: the distance, on a layer whose cull distance is 30, and
        // the level after the check (the switch starts at level 1, near).
        [TestCase(25f, 2)]
        [TestCase(35f, 2)]
        [TestCase(35.01f, 1)]
        public void TheCullCheck_LeavesAnObjectBeyondItsLayersCullDistanceAndAMargin(float d, int level)
        {
            SceneDetailSwitch s = NewSwitch();
            s.gameObject.layer = 27;
            float[] distances = new float[32];
            distances[27] = 30f;
            m_Viewer.GetComponent<Camera>().layerCullDistances = distances;
            s.level = 1;
            m_Viewer.position = new Vector3(d, 0f, 0f);

            s.CullCheck();

            Assert.AreEqual(level, s.level);
        }

        [Test]
        public void OnlyInItsOwnMode_ASwitchSchedulesItsChecks_FromTheMainCamera()
        {
            SceneDetailSwitch s = NewSwitch();
            s.viewer = null;
            m_Viewer.gameObject.tag = "MainCamera";
            m_Viewer.position = new Vector3(0f, 0f, 30f);
            s.interval = 0.1f;

            s.StartRangeChecks();
            RunFrames(10);
            Assert.AreEqual(0, s.level, "not its mode");

            s.mode = SceneDetailSwitch.SelfScheduledMode;
            s.StartRangeChecks();
            RunFrames(10);
            Assert.AreSame(m_Viewer, s.viewer);
            Assert.AreEqual(2, s.level);
            m_Viewer.position = new Vector3(0f, 0f, 5f);
            RunFrames(10);
            Assert.AreEqual(1, s.level, "checked again on the timer");
        }
    }
}
