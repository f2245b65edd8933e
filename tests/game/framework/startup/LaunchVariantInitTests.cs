using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Startup
{
    // The two launch variants woken on "MainGame" as the start-up scene wakes
    // the main behaviour, on a small configuration: one dungeon table in the
    // start-up's ranges and one table at 9999, which no start-up loads.
    [TestFixture]
    public class LaunchVariantInitTests
    {
        private const int kFrameLimit = 60;
        private const int kStageScene = 7;
        private const int kLateRecord = 99990001;

        private GameObject m_MainObject;
        private readonly List<int> m_Modes = new List<int>();
        private readonly List<string> m_Announced = new List<string>();

        [SetUp]
        public void Begin()
        {
            TestFrames.Begin();
            UIManager.ReleaseInstance();
            SceneRegistry.Release();
            m_Modes.Clear();
            m_Announced.Clear();
            LaunchVariants.SetLaunchMode = mode => m_Modes.Add(mode);
            SampleConfigSet.Reset();
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.VersionListName,
                                       SampleConfigSet.Table("ConfigVersionData",
                                                             SampleConfigSet.VersionEntry(1010, "Dungeons", 0, 1),
                                                             SampleConfigSet.VersionEntry(9999, "Late", 0, 1)));
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.ConfigPrefix + "Dungeons.xml",
                                       SampleConfigSet.Table("DungeonPrototype",
                                                             "Id=\"" + LaunchVariants.StageRecordId +
                                                             "\" Name=\"Keep\" SceneParam=\"" + kStageScene + "\""));
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.ConfigPrefix + "Late.xml",
                                       SampleConfigSet.Table("DungeonPrototype", "Id=\"" + kLateRecord + "\" Name=\"Late\""));
            NotificationCenter.Instance.AddObserver(BaseScene.SceneLoadedNotification,
                                                    delegate { m_Announced.Add(Application.loadedLevelName); });
        }

        [TearDown]
        public void Finish()
        {
            if (m_MainObject != null)
                NexilEngine.Object.DestroyImmediate(m_MainObject);
            LaunchVariants.SetLaunchMode = null;
            NotificationCenter.Instance.RemoveAllObservers();
            ManagerRegistry.Instance.RemoveAll();
            TestLevels.RemoveAll();
            SoundManager.Release();
            SampleConfigSet.Reset();
            SceneRegistry.Release();
            UIManager.ReleaseInstance();
            TestFrames.End();
        }

        private T Wake<T>() where T : GameMain
        {
            m_MainObject = new GameObject("MainGame");
            T main = m_MainObject.AddComponent<T>();
            Assert.AreSame(main, GameMain.Instance, "the variant is the game's main behaviour");
            return main;
        }

        private static bool RunUntil(System.Func<bool> condition)
        {
            for (int frame = 0; frame < kFrameLimit && !condition(); frame++)
                TestFrames.Run(0.02f);
            return condition();
        }

        // What both variants' Init does at once, before any frame.
        private static void AssertLoadedAtOnce(GameMain main)
        {
            Assert.AreEqual(GameMain.StateRunning, main.gameState);
            Assert.AreEqual(PrototypeManager.StateLoaded, PrototypeManager.Instance.State);
            Assert.IsNotNull(PrototypeManager.Instance.GetPrototype<DungeonPrototype>(LaunchVariants.StageRecordId));
            Assert.IsFalse(PrototypeManager.Instance.RecordsById.ContainsKey(kLateRecord), "the tables stop before 9999");
            Assert.IsNotNull(SoundManager.Instance.MusicChannel, "the sound channels exist");
            Assert.AreEqual(LaunchVariants.LoadingResourceName,
                            SceneRegistry.Instance.GetResourceName(SceneRegistry.LoadingScene));
            // The managers of the reduced list start; the left-out ones do not.
            foreach (string name in LaunchVariants.ReducedManagerNames())
                Assert.IsNotNull(ManagerRegistry.Instance.GetManager(name), name + " started");
            Assert.IsNull(ManagerRegistry.Instance.GetManager("HeroSkinManager"), "left out");
            Assert.IsNull(ManagerRegistry.Instance.GetManager("OfficialEventsManager"), "left out");
            Assert.IsNotNull(GameObject.Find(GameMain.PoolHolderName), "the pool holder is made");
        }

        [Test]
        public void VariantA_LoadsAtOnce_NamesScene5AfterTheStageRecord_AndGoesThereThroughTheLoadingLevel()
        {
            Assert.IsTrue(TestLevels.Write(LaunchVariants.LoadingResourceName, "loading root"));

            GameMainVariantA main = Wake<GameMainVariantA>();

            AssertLoadedAtOnce(main);
            Assert.AreEqual(kStageScene.ToString(), SceneRegistry.Instance.GetResourceName(LaunchVariants.DirectScene));
            CollectionAssert.AreEqual(new[] { LaunchVariants.ModeA }, m_Modes);
            Assert.AreEqual(LaunchVariants.DirectScene, main.SceneId);
            Assert.IsTrue(RunUntil(delegate { return GameObject.Find("loading root") != null; }),
                          "the change goes through the loading level");
            Assert.IsNotNull(GameObject.Find("MainGame"));
        }

        [Test]
        public void VariantB_LoadsAtOnce_ThenOnItsStartGoesStraightToTheBattlesTestVariant()
        {
            Assert.IsTrue(TestLevels.Write(LaunchVariants.DirectSceneResourceName, "battle root"));

            GameMainVariantB main = Wake<GameMainVariantB>();

            AssertLoadedAtOnce(main);
            SceneInfo direct = SceneRegistry.Instance.Get(LaunchVariants.DirectScene);
            Assert.AreEqual(LaunchVariants.DirectSceneResourceName, direct.ResourceName);
            Assert.AreEqual(typeof(TestBattleScene), direct.SceneType);
            Assert.IsEmpty(m_Modes, "the mode waits for the start");
            Assert.AreEqual(0, main.SceneId);

            Assert.IsTrue(RunUntil(delegate { return m_Announced.Count > 0; }));

            CollectionAssert.AreEqual(new[] { LaunchVariants.ModeB }, m_Modes);
            Assert.AreEqual(LaunchVariants.DirectScene, main.SceneId);
            CollectionAssert.AreEqual(new[] { LaunchVariants.DirectSceneResourceName }, m_Announced);
            Assert.IsNotNull(GameObject.Find("battle root"));
        }
    }
}
