using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The camera step of the skill scripts on the real camera manager, and
    // the battle camera's set-up and placing.
    [TestFixture]
    public class CameraActionTests
    {
        private PresentationKit m_Kit;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new PresentationKit();
        }

        [TearDown]
        public void DropKit()
        {
            m_Kit.Dispose();
        }

        private CameraAction Step(string attributes)
        {
            return m_Kit.Action<CameraAction>(attributes, m_Kit.Unit(1, 0), m_Kit.Units(), null);
        }

        private static string Id(FightSprite unit)
        {
            return unit.configId.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.Less(Vector3.Distance(expected, actual), 0.001f, what + ": " + actual + " for " + expected);
        }

        [Test]
        public void AFade_LastsTheStepsDelay_AndFinishesOnItsCallBack()
        {
            CameraAction action = Step("kind=\"12\" fade=\"0.6\" PlacementFactor=\"800\"");
            ActionWatch watch = m_Kit.Start(action);

            ScreenFadeEffect fade = (ScreenFadeEffect)CameraManager.Instance.effects.Find(e => e is ScreenFadeEffect);
            Assert.AreEqual(0.6f, fade.amount);
            Assert.AreEqual(0.8f, fade.duration, 1e-6f);
            Assert.That(m_Kit.RunUntilFinished(watch, 40), Is.InRange(16, 17), "0.8 s of 0.05 s frames");
        }

        [Test]
        public void Attaching_ParentsTheCameraToTheUnit_AndUnitMinusOneDetachesIt_BothAtOnce()
        {
            FightSprite unit = m_Kit.Unit(0, 2);
            Assert.IsTrue(m_Kit.Start(Step("kind=\"6\" unit=\"" + Id(unit) + "\"")).Finished);
            Assert.AreSame(unit.Transform, m_Kit.MainCamera.transform.parent);

            Assert.IsTrue(m_Kit.Start(Step("kind=\"6\" unit=\"-1\"")).Finished);
            Assert.IsNull(m_Kit.MainCamera.transform.parent);
        }

        [Test]
        public void ALookAtAUnitNotOnTheFieldYet_WaitsAndLooksInTheFirstFrameItStandsThere()
        {
            ActionWatch watch = m_Kit.Start(Step("kind=\"5\" unit=\"999\""));
            m_Kit.Frame();
            m_Kit.Frame();
            Assert.IsFalse(watch.Finished);

            TableUnitInfo info = BattleTestScope.Info(0, 5, BattleTestScope.Hero(999));
            info.position = new Vector3(20f, 0f, 6f);
            FightSprite late = new FightSprite();
            late.unitInfo = info;
            m_Kit.Scene.AddSprite(late);
            late.Start();
            m_Kit.Frame();

            Assert.IsTrue(watch.Finished);
            Vector3 towards = (new Vector3(20f, 0f, 6f) - m_Kit.MainCamera.transform.position).normalized;
            AssertNear(towards, m_Kit.MainCamera.transform.forward, "looking at the late unit");
        }

        [Test]
        public void AMoveToAUnit_EndsOnItsAnchor_AndLeavesNoAnchorBehind()
        {
            FightSprite unit = m_Kit.Unit(0, 1);
            ActionWatch watch = m_Kit.Start(Step("kind=\"0\" unit=\"" + Id(unit) + "\" anchorOffset=\"0,1,0\" time=\"20\" amount=\"0\""));
            Assert.IsNotNull(GameObject.Find(CameraAction.AnchorName));

            Assert.Less(m_Kit.RunUntilFinished(watch, 60), 60);
            m_Kit.Frame();
            AssertNear(unit.Transform.position + new Vector3(0f, 1f, 0f), m_Kit.MainCamera.transform.position, "on the anchor");
            Assert.IsNull(GameObject.Find(CameraAction.AnchorName));
        }

        [Test]
        public void AZoomOfNoNumber_PushesByNothing()
        {
            CameraAction action = Step("kind=\"9\" time=\"1\" amount=\"0\" zoom=\"near\"");
            Assert.AreEqual(0f, action.zoomValue);
            Vector3 before = m_Kit.MainCamera.transform.position;
            Assert.AreEqual(1, m_Kit.RunUntilFinished(m_Kit.Start(action), 10));
            AssertNear(before, m_Kit.MainCamera.transform.position, "no push");
        }

        [Test]
        public void AStoppedTurn_PutsTheMainCameraBackAsItWasStored()
        {
            Quaternion stored = m_Kit.MainCamera.transform.rotation;
            CameraAction action = Step("kind=\"11\" rotation=\"0,90,0\" time=\"20\" amount=\"0\"");
            ActionWatch watch = m_Kit.Start(action);
            m_Kit.Frame();
            m_Kit.Frame();
            Assert.Greater(Quaternion.Angle(stored, m_Kit.MainCamera.transform.rotation), 1f, "turning");

            action.Stop();
            m_Kit.Frame();
            Assert.Less(Quaternion.Angle(stored, m_Kit.MainCamera.transform.rotation), 0.01f);
            Assert.IsFalse(watch.Finished, "a late call back does not finish a stopped step");
        }

        [Test]
        public void TheBattleCamera_TakesTheLevelsMainCamera_AndThePlaceItIsPutAtBecomesItsHome()
        {
            GameObject eye = m_Kit.Keep(new GameObject("level camera"));
            eye.tag = "MainCamera";
            Camera level = eye.AddComponent<Camera>();
            CameraManager.Instance.LoadExtraCamera();

            BattleCamera.SetUp(false);
            Assert.AreSame(level, CameraManager.Instance.GetCamera(CameraType.Main));
            Assert.IsNull(CameraManager.Instance.GetCamera(CameraType.Extra), "no close-up camera is left over");

            BattleCamera.Place(new Vector3(0f, 5f, -5f), Vector3.zero);
            AssertNear(new Vector3(0f, 5f, -5f), eye.transform.position, "placed");
            AssertNear(new Vector3(0f, -5f, 5f).normalized, eye.transform.forward, "facing the field");
            AssertNear(new Vector3(0f, 5f, -5f), CameraManager.Instance.homePosition, "its home");
        }
    }
}
