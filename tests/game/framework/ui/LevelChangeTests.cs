using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    // Scene changes that load real levels, built by the test.
    [TestFixture]
    public class LevelChangeTests
    {
        // The level loads on the loading thread, which a loaded machine
        // starves: the frames stop as soon as the level is in, so a generous
        // limit costs nothing when it is not needed.
        private const int kFrameLimit = 3000;

        private MainBehaviourScope m_Main;
        private readonly List<string> m_Heard = new List<string>();

        [SetUp]
        public void WakeTheGame()
        {
            TestFrames.Begin();
            UIManager.ReleaseInstance();
            SceneRegistry.Release();
            m_Main = new MainBehaviourScope(false);
            m_Heard.Clear();
            NotificationCenter.Instance.AddObserver(BaseScene.SceneLoadedNotification,
                                                    delegate { m_Heard.Add(Application.loadedLevelName); });
            Assert.IsTrue(TestLevels.Write(SceneRegistry.TownSceneName, "town root"));
            TestFrames.Run(0.02f, 2);
            m_Heard.Clear();
        }

        [TearDown]
        public void Done()
        {
            NotificationCenter.Instance.RemoveAllObservers();
            TestLevels.RemoveAll();
            m_Main.Dispose();
            SceneRegistry.Release();
            UIManager.ReleaseInstance();
            TestFrames.End();
        }

        private static bool RunUntil(System.Func<bool> condition)
        {
            for (int frame = 0; frame < kFrameLimit; frame++)
            {
                if (condition())
                    return true;
                TestFrames.Run(0.02f);
            }
            return condition();
        }

        [Test]
        public void TheDirectChange_LoadsTheLevel_ThenAnnouncesItAndOpensThePendingWindow()
        {
            GameObject stays = new GameObject("left behind");
            m_Main.Main.GoToSceneEx(SceneRegistry.TownScene, 12, false, null);

            Assert.IsTrue(RunUntil(delegate { return m_Heard.Count > 0; }));

            CollectionAssert.AreEqual(new[] { SceneRegistry.TownSceneName }, m_Heard);
            Assert.IsNotNull(GameObject.Find("town root"));
            Assert.IsTrue(stays == null, "the old scene's objects go with it");
            Assert.IsNotNull(GameObject.Find("MainGame"), "the main behaviour survives scene loads");
            Assert.AreEqual(-1, m_Main.Main.PendingWindow);
            CollectionAssert.Contains(UIManager.Instance.openTypes, (EnumUIType)12);
        }

        [Test]
        public void TheLoadingWindow_LoadsTheTargetLevelAndCallsBackWithItsId_AfterItsOwnObjectIsGone()
        {
            GameObject screen = new GameObject(GameMain.LoadingScreenName);
            LoadingWindow window = screen.AddComponent<LoadingWindow>();
            List<object> loaded = new List<object>();
            window.targetSceneId = SceneRegistry.TownScene;
            window.loadedCallback = delegate(object id) { loaded.Add(id); };
            window.loadedCallback += m_Main.Main.OnSceneLoaded;
            window.Open(null);

            Assert.IsTrue(RunUntil(delegate { return loaded.Count > 0; }));

            CollectionAssert.AreEqual(new object[] { SceneRegistry.TownScene }, loaded);
            Assert.IsTrue(screen == null);
            Assert.IsNotNull(GameObject.Find("town root"));
            CollectionAssert.AreEqual(new[] { SceneRegistry.TownSceneName }, m_Heard);
        }
    }
}
