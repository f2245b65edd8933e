using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A scene view with the battle's anchors that records what the scene asks.
    internal class RecordingStageView : IBattleStageView
    {
        public readonly List<string> Calls = new List<string>();
        public FightSprite[] SideOne;
        private System.Action m_Arrived;

        public event System.Action Arrived
        {
            add { m_Arrived += value; }
            remove { m_Arrived -= value; }
        }

        public bool HasArrivalHandler
        {
            get { return m_Arrived != null; }
        }

        public void Arrive()
        {
            if (m_Arrived != null)
                m_Arrived();
        }

        public Vector3 GetAnchor(int side, int position)
        {
            return new Vector3(side * 100f + position, 0f, 0f);
        }

        public void GetStartAnchor(out Vector3 position, out Vector3 target)
        {
            position = new Vector3(7f, 0f, 0f);
            target = Vector3.zero;
        }

        public void PrepareWave() { Calls.Add("prepare"); }
        public void AdvanceWave() { Calls.Add("advance"); }
        public void SetSideOne(FightSprite[] units) { SideOne = units; Calls.Add("side one"); }
        public void UpdateView(float deltaTime) { }
        public void ResetView() { }
    }

    // The scene's presentation and release: its camera, window and music, the
    // scene view's anchors, wave change and arrival, the side check's
    // clean-up, the tutorial steps and what the release undoes.
    [TestFixture]
    public class BattleSceneStageTests
    {
        private BattleSceneWorld m_World;
        private RecordingStageView m_View;
        private int m_TutorialSteps;

        // Counts the re-checks (steps without time) the scene asks of the
        // tutorial scripting; frame steps carry their time.
        private sealed class CountingTutorial : ITutorialScripting
        {
            private readonly BattleSceneStageTests m_Owner;

            public CountingTutorial(BattleSceneStageTests owner)
            {
                m_Owner = owner;
            }

            public void Step(BaseScene scene, float deltaTime)
            {
                if (deltaTime == 0f)
                    m_Owner.m_TutorialSteps++;
            }

            public void AddHandler(BaseScene scene, string eventName, TutorialEventHandler handler)
            {
            }

            public void ReleaseScene(BaseScene scene)
            {
            }
        }

        [SetUp]
        public void MakeWorld()
        {
            m_World = new BattleSceneWorld();
            m_View = new RecordingStageView();
            m_TutorialSteps = 0;
            SceneHooks.Tutorial = new CountingTutorial(this);
        }

        [TearDown]
        public void DropWorld()
        {
            SceneHooks.Tutorial = null;
            m_World.Dispose();
        }

        private BattleScene StartWithView()
        {
            BattleScene scene = new BattleScene();
            scene.View = m_View;
            return m_World.Start(scene);
        }

        [Test]
        public void Start_SetsUpTheCamera_OpensTheBattleWindowBeside_AndPlaysTheBattleMusic()
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0));
            m_World.Start();
            CollectionAssert.AreEqual(new[] { "camera", "window 23 beside []", "sound 103188" }, m_World.Output.Calls);
        }

        [Test]
        public void Units_StandAtTheViewsAnchors_AndTheViewGetsSideOne_EveryWave()
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 2, 10f, 1f));
            m_World.AddWave(BattleSceneWorld.Idler(0, 5));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 1, 5000f, 900f));

            BattleScene scene = StartWithView();

            Assert.AreEqual(2f, scene.GetUnit(0, 2).unitInfo.position.x);
            Assert.AreEqual(101f, scene.GetUnit(1, 1).unitInfo.position.x);
            Assert.AreSame(scene.GetUnits()[1], m_View.SideOne);
            CollectionAssert.AreEqual(new[] { "side one" }, m_View.Calls);

            m_World.GoAhead();
            scene.StartPlayback();
            m_World.RunUntil(() => scene.GetWaveNumber() == 2, 4000);
            Assert.AreEqual(2, scene.GetWaveNumber());
            CollectionAssert.AreEqual(new[] { "side one", "prepare", "side one" }, m_View.Calls,
                                      "the next wave is prepared before side 0 is replaced");
            Assert.AreEqual(5f, scene.GetUnit(0, 5).unitInfo.position.x);

            m_World.GoAhead();
            CollectionAssert.AreEqual(new[] { "side one", "prepare", "side one", "advance" }, m_View.Calls,
                                      "the go-ahead of an advancing wave moves the view on");
        }

        [Test]
        public void SceneReady_PlacesTheCamera_AndTheArrival_BeginsThePlayback()
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0));
            BattleScene scene = StartWithView();
            int stepsBefore = m_TutorialSteps;

            NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null);

            Assert.Contains("place camera 7", m_World.Output.Calls);
            Assert.IsTrue(m_View.HasArrivalHandler);
            Assert.AreEqual(stepsBefore + 1, m_TutorialSteps, "notification 2 steps the tutorial");
            Assert.IsFalse(m_World.Has("4:0"));
            m_View.Arrive();
            Assert.IsTrue(m_World.Has("4:0"), "the arrival begins the playback");
            Assert.AreEqual(stepsBefore + 2, m_TutorialSteps, "notification 4 steps the tutorial");

            scene.Release();
            Assert.IsFalse(m_View.HasArrivalHandler, "the release removes the arrival handler");
        }

        [TestCase(EnumSceneNotifyType.LevelLoaded, 1)]
        [TestCase(EnumSceneNotifyType.PlaybackBegins, 1)]
        [TestCase(EnumSceneNotifyType.RoundBegins, 1)]
        [TestCase(EnumSceneNotifyType.SideDefeated, 0)]
        [TestCase(EnumSceneNotifyType.WaveSimulated, 0)]
        [TestCase(EnumSceneNotifyType.StepBegins, 0)]
        public void OnlyTheFirstBuild_ThePlaybackStart_AndARound_StepTheTutorial(EnumSceneNotifyType type, int steps)
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0));
            BattleScene scene = m_World.Start();
            int before = m_TutorialSteps;
            scene.Notify(type, null);
            Assert.AreEqual(before + steps, m_TutorialSteps);
        }

        [Test]
        public void ADefeatedSide_StopsAndFinishesEveryUnit()
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 10f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 900f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 1, 5000f, 900f));
            BattleScene scene = m_World.Start();
            m_World.GoAhead();
            scene.StartPlayback();

            m_World.RunUntil(() => m_World.Has("3:True"), 4000);

            Assert.IsTrue(m_World.Has("3:True"));
            Assert.IsTrue(scene.GetUnit(1, 0).interrupted, "finished");
            Assert.IsTrue(scene.GetUnit(1, 1).interrupted, "finished");
            Assert.IsNull(scene.GetUnit(1, 0).CurrentAction(), "its actions stopped");
        }

        [Test]
        public void Release_StopsTheSkills_FadesOut_AndStopsListeningForTheGoAhead()
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0));
            BattleScene scene = m_World.Start();
            m_World.Output.Calls.Clear();

            scene.Release();
            m_World.GoAhead();

            CollectionAssert.AreEqual(new[] { "stop skills", "fade" }, m_World.Output.Calls);
            Assert.IsFalse(scene.IsPlaying(), "a go-ahead after the release reaches no scene");
            Assert.IsNull(scene.GetUnits());
        }
    }
}
