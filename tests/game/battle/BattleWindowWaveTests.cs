using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle window over a running battle of two waves: the scene
    // opens it, its events drive the banner and the round label, the bar
    // switch reaches the units on the ground.
    [TestFixture]
    public class BattleWindowWaveTests
    {
        private const int StageId = 10301;
        private const int FrameLimit = 4000;

        private WindowBench m_Bench;
        private BattleSceneWorld m_World;
        private BattleScene m_Scene;

        [SetUp]
        public void StartTheBattle()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(BattleWindow.WindowType);
            m_Bench.RegisterPart(StageBanner.PrefabPath);
            m_Bench.RegisterPart(SpriteHeadBar.PrefabPath);
            m_Bench.Record<DungeonPrototype>(StageId).Name = "Gate";
            BattleRecordManager.accountSettings = new System.Collections.Generic.Dictionary<string, int>();
            BattleRecordManager.savedToggle = true;
            m_World = new BattleSceneWorld();
            BattleSceneHooks.Output = new WindowedOutput();
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 30f, 1f));
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 30f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 120f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 1, 5000f, 120f));
            m_Scene = new BattleScene();
            m_Scene.SceneId = StageId;
            GameMain.Instance.SceneObject = m_Scene;
            m_World.Start(m_Scene);
            m_Bench.Frame();
        }

        [TearDown]
        public void StopTheBattle()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            GameMain.Instance.SceneObject = null;
            m_World.Dispose();
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private BattleWindow Window
        {
            get { return UIManager.Instance.GetWindow<BattleWindow>(BattleWindow.WindowType); }
        }

        private void PlayUntil(System.Func<bool> done, string what)
        {
            Assert.Less(m_World.RunUntil(done, FrameLimit), FrameLimit, what);
        }

        [Test]
        public void AWonFirstWave_ShowsTheBannerOfTheSecond_WhichItsPlaybackHides()
        {
            BattleWindow window = Window;
            Assert.IsNotNull(window, "the scene opened the battle window");
            m_World.GoAhead();
            m_Scene.StartPlayback();
            PlayUntil(() => m_Scene.GetWaveNumber() == 2, "the second wave did not come");

            Assert.IsTrue(window.stageBanner.gameObject.activeSelf, "the banner of the wave to come");
            Assert.AreEqual("2/2", window.stageBanner.counterLabel.text);
            Assert.AreEqual("Gate", window.stageBanner.titleLabel.text);
            Assert.AreEqual("1/30", window.roundLabel.text, "the next wave starts at its first round");
            Assert.IsTrue(window.stageBanner.GetComponent<UIPositionTween>().enabled, "the banner's slide replays");

            m_World.GoAhead();
            m_Scene.StartPlayback();

            Assert.IsFalse(window.stageBanner.gameObject.activeSelf);
            PlayUntil(() => m_World.Has("7:True"), "no result");
            Assert.IsFalse(window.stageBanner.gameObject.activeSelf, "the last wave brings no banner");
        }

        [Test]
        public void TheBarSwitch_HidesTheLivingUnitsBars_AndIsKept()
        {
            BattleWindow window = Window;
            m_World.GoAhead();
            m_Scene.StartPlayback();
            FightSprite hero = m_Scene.GetUnit(1, 0);
            Assert.IsNotNull(hero.headBar);
            Assert.IsTrue(hero.headBar.gameObject.activeSelf);

            m_Bench.Click(window.barsButton);

            Assert.IsFalse(hero.headBar.gameObject.activeSelf);
            Assert.IsFalse(BattleRecordManager.savedToggle);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.barsButton);
            Assert.IsTrue(hero.headBar.gameObject.activeSelf);
            Assert.IsTrue(BattleRecordManager.savedToggle);
        }
    }
}
