using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A stage battle as the player's game runs it: the scene object the
    // registry makes for the stage's id, on the level's battle ground, with
    // the stage's own setup reading the selected stage's waves and the
    // player's lineup; its units stand on the ground's places, play each
    // wave back to the values its simulation wrote, walk to the next point
    // between the waves and end with the stage's result window.
    [TestFixture]
    public class StageBattleRunTests
    {
        private const int StageId = 10205;
        private const int EnemyHero = 3001;
        private const int PlayerHero = 501;

        private SetupWorld m_Setup;
        private BattleSceneWorld m_World;
        private MainBehaviourScope m_Main;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void StartTheGame()
        {
            TestFrames.Begin();
            m_Main = new MainBehaviourScope(false);
            m_Main.Main.gameState = GameMain.StateRunning;
            Camera camera = Keep(new GameObject("main camera")).AddComponent<Camera>();
            CameraManager.Clear();
            CameraManager.Instance.Register();
            CameraManager.Instance.SetMainCamera(camera);
            TestRandom.Seed(91u);
            TimeHelper.Release();
            new CountDownManager();
            TimeHelper.Instance.SetServerTime(1000000);

            m_Setup = new SetupWorld();
            m_World = new BattleSceneWorld();
            // The scene makes its stage's own setup; the world only records.
            BattleSceneHooks.CreateDataSource = null;
            BattleModeClasses.Install();
            SceneRegistry.Instance.Register(StageId, "10205", SceneClasses.Stage, null);
        }

        [TearDown]
        public void StopTheGame()
        {
            SceneRegistry.Instance.Unregister(StageId);
            SceneClasses.Scene5 = SceneClasses.SharedBattle = SceneClasses.Scene7 = SceneClasses.Scene8 = null;
            SceneClasses.Scene10 = SceneClasses.Stage = SceneClasses.EliteStage = SceneClasses.Activity = null;
            SceneClasses.SpecialStage = SceneClasses.ActivityOpening = SceneClasses.Tower = null;
            SceneClasses.HiddenTower = SceneClasses.Scene14 = null;
            GameMain.Instance.SceneObject = null;
            m_World.Dispose();
            m_Setup.Dispose();
            CountDownManager.Instance.Release();
            TimeHelper.Release();
            CameraManager.Clear();
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
            m_Main.Dispose();
            TestFrames.End();
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }

        private static GameObject Child(GameObject parent, string name, Vector3 at)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            child.transform.localPosition = at;
            return child;
        }

        // The level's ground: two battle points 12 apart, the player's places
        // at z 0 and the enemies' at z 8 of the formation.
        private GameObject Level()
        {
            GameObject root = Keep(new GameObject("ground"));
            Child(root, BattleGround.PointPrefix + "1", Vector3.zero);
            Child(root, BattleGround.PointPrefix + "2", new Vector3(0f, 0f, 12f));
            GameObject formation = Keep(new GameObject("formation"));
            FormationPoints points = formation.AddComponent<FormationPoints>();
            for (int i = 0; i < 6; i++)
            {
                points.playerPoints[i] = Child(formation, "player" + i, new Vector3(i * 2f, 0f, 0f));
                points.enemyPoints[i] = Child(formation, "enemy" + i, new Vector3(i * 2f, 0f, 8f));
            }
            points.centre = Child(formation, "centre", new Vector3(0f, 5f, -6f));
            GameObject level = Keep(new GameObject("battle level"));
            BattleGround ground = level.AddComponent<BattleGround>();
            ground.root = root;
            ground.formation = formation;
            TestFrames.Run(0.05f);
            Keep(ground.root);
            Keep(ground.formation);
            return level;
        }

        // The scene object of the stage's id, with its level's view, started
        // as the level's scene entry starts it.
        private StageBattleScene EnterStage(GameObject level)
        {
            BaseScene made = GameMain.Instance.CreateSceneObject(StageId);
            Assert.IsInstanceOf<StageBattleScene>(made, "the registry's class for a stage");
            StageBattleScene scene = (StageBattleScene)made;
            scene.SceneId = StageId;
            scene.View = SceneEntry.FindView(level);
            GameMain.Instance.SceneObject = scene;
            m_World.Start(scene);
            return scene;
        }

        private void Frame()
        {
            TestFrames.Run(BattleSceneWorld.FrameTime);
            m_World.Frame();
        }

        // The tutorial's stage battle gives itself its go-ahead a moment later.
        private void PassTheGoAhead()
        {
            TimeHelper.Instance.SetServerTime(TimeHelper.Instance.ServerTimeMs + 1000);
            CountDownManager.Instance.OnUpdate(0f);
        }

        [Test]
        public void AStageOfTwoWaves_RunsFromItsSetupToItsResult_AsItsSimulationWrote()
        {
            // Plain strikes only: the playback's stand-in step plays one step a skill.
            m_Setup.Hero(EnemyHero, BattleSceneWorld.Plain).BaseHp = 6f;
            m_Setup.Hero(PlayerHero, BattleSceneWorld.Plain).BaseAttack = 200f;
            m_Setup.Stage(StageId, "0," + EnemyHero, EnemyHero + ",0,0");
            m_Setup.Campaign.SelectStage(StageId);
            m_Setup.OwnHero(11, PlayerHero);
            m_Setup.OwnHero(12, PlayerHero);
            m_Setup.OwnHero(13, PlayerHero);
            m_Setup.SetLineup(11, 12, 13);
            GameObject level = Level();
            BattleGround ground = level.GetComponent<BattleGround>();

            StageBattleScene scene = EnterStage(level);

            Assert.IsInstanceOf<BattleSetup>(scene.GetDataSource(), "the stage's own setup");
            Assert.AreEqual(2, scene.GetWaveCount(), "the stage record's waves");
            FightSprite enemy = scene.GetUnit(0, 1);
            Assert.AreEqual(EnemyHero, enemy.unitInfo.prototypeId);
            Assert.AreEqual(new Vector3(2f, 0.01f, 8f), enemy.unitInfo.position, "the enemy stands on its place");
            Assert.AreEqual(new Vector3(4f, 0.01f, 0f), scene.GetUnit(1, 2).unitInfo.position);
            Assert.AreEqual(12L, ((HeroUnitInfo)scene.GetUnit(1, 1).unitInfo).heroId, "the lineup's second hero");
            List<SpriteBattleData> firstWave = new List<SpriteBattleData>(m_World.Simulated);
            Assert.AreEqual(4, firstWave.Count);
            Assert.IsFalse(scene.IsPlaying(), "the playback waits for its go-ahead");

            NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null);
            PassTheGoAhead();
            Assert.IsTrue(scene.IsPlaying(), "the go-ahead lets the playback run");
            m_World.RunUntil(() => m_World.Has("3:True"), 4000);

            Assert.IsTrue(m_World.Has("3:True"), "the first wave was won as computed");
            BattleSceneWorld.AssertEndsAsSimulated(scene, firstWave);
            m_World.AssertReadEverything();
            float wounded = scene.GetUnit(1, 0).Health;
            m_World.RunUntil(() => scene.GetWaveNumber() == 2, 100);
            Assert.AreEqual(2, scene.GetWaveNumber(), "the second wave is built half a second later");
            Assert.Less(wounded, 1000f);
            Assert.AreEqual(1000f, scene.GetUnit(1, 0).Health, "with the heroes as the wave is computed with");
            Assert.IsNull(scene.GetUnit(0, 1), "the first wave's enemy has gone");
            Assert.AreEqual(EnemyHero, scene.GetUnit(0, 0).unitInfo.prototypeId, "the second wave's stands in place 0");
            Assert.AreEqual(2, ground.pointNumber, "on the second point");
            Assert.AreEqual(new Vector3(0f, 0.01f, 20f), scene.GetUnit(0, 0).unitInfo.position);
            List<SpriteBattleData> secondWave = new List<SpriteBattleData>(m_World.Simulated);

            PassTheGoAhead();
            string secondPlayback = (int)EnumSceneNotifyType.PlaybackBegins + ":1";
            for (int i = 0; i < 200 && !m_World.Has(secondPlayback); i++)
                Frame();
            Assert.IsTrue(m_World.Has(secondPlayback), "the walk to the next point starts the second playback");
            Assert.AreEqual(12f, scene.GetUnit(1, 0).Transform.position.z, 0.01f, "the heroes walked there");
            for (int i = 0; i < 6000 && !m_World.Notices.Exists(n => n.StartsWith("7:")); i++)
                Frame();

            Assert.IsTrue(scene.IsVictory(), "the heroes win the stage");
            Assert.IsTrue(m_World.Has("7:True"), "the battle's result");
            BattleSceneWorld.AssertEndsAsSimulated(scene, secondWave);
            m_World.AssertReadEverything();
            Assert.IsTrue(m_World.Output.Has("window 26 [1]"), "the stage's victory window");
        }
    }
}
