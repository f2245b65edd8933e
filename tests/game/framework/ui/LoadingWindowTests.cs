using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class LoadingWindowTests
    {
        // A scene whose level this build does not have.
        private const int kUnbuiltScene = 50;
        private const string kUnbuiltLevel = "Unbuilt";

        private MainBehaviourScope m_Main;
        private GameObject m_Screen;

        [SetUp]
        public void ShowTheLoadingScreen()
        {
            TestFrames.Begin();
            UIManager.ReleaseInstance();
            SceneRegistry.Release();
            m_Main = new MainBehaviourScope(false);
            m_Screen = new GameObject(GameMain.LoadingScreenName);
            SceneRegistry.Instance.Register(kUnbuiltScene, kUnbuiltLevel, null, null);
        }

        [TearDown]
        public void TakeItAway()
        {
            Object.DestroyImmediate(m_Screen);
            m_Main.Dispose();
            SceneRegistry.Release();
            UIManager.ReleaseInstance();
            TestFrames.End();
        }

        [Test]
        public void TheCount_Takes20Frames_ThenLoadsTheTargetLevel()
        {
            LoadingWindow window = m_Screen.AddComponent<LoadingWindow>();
            List<object> loaded = new List<object>();
            window.targetSceneId = kUnbuiltScene;
            window.loadedCallback = delegate(object id) { loaded.Add(id); };
            window.Open(null);
            TestLog.Clear();

            // The first frame finishes the show; the count runs from the next.
            TestFrames.Run(0.02f, 20);
            Assert.AreEqual(95, window.progress);
            Assert.IsTrue(window.counting);
            Assert.AreEqual(0, TestLog.CountContaining("couldn't be loaded", TestLog.Error));

            TestFrames.Run(0.02f);
            Assert.AreEqual(100, window.progress);
            Assert.IsFalse(window.counting);
            // The engine says that the level is not in the build, and the
            // callback is skipped.
            Assert.AreEqual(1, TestLog.CountContaining("'" + kUnbuiltLevel + "'", TestLog.Error));
            TestFrames.Run(0.02f, 3);
            Assert.AreEqual(100, window.progress);
            Assert.IsEmpty(loaded);
            Assert.IsNull(window.levelLoad);
        }

        [Test]
        public void AChangeWhoseLoadingLevelDoesNotLoad_EndsSilently()
        {
            LoadingWindow window = m_Screen.AddComponent<LoadingWindow>();
            window.counting = false;
            List<string> heard = new List<string>();
            NotificationCenter.Instance.AddObserver(BaseScene.SceneLoadedNotification, delegate { heard.Add("x"); });
            TestFrames.Run(0.02f, 2);
            heard.Clear();

            m_Main.Main.GoToScene(SceneRegistry.TownScene, 12, null);
            TestFrames.Run(0.02f, 3);

            Assert.AreEqual(SceneRegistry.TownScene, m_Main.Main.SceneId);
            Assert.AreEqual(0, window.targetSceneId);
            Assert.IsNull(window.loadedCallback);
            Assert.IsEmpty(heard);
            Assert.AreEqual(12, m_Main.Main.PendingWindow);
            NotificationCenter.Instance.RemoveAllObservers();
        }

        [Test]
        public void TheDirectChange_RunsTheSceneLoadedStepsEvenWithoutALevel()
        {
            List<string> heard = new List<string>();
            NotificationCenter.Instance.AddObserver(BaseScene.SceneLoadedNotification, delegate { heard.Add("x"); });
            TestFrames.Run(0.02f, 2);
            heard.Clear();

            m_Main.Main.GoToSceneEx(kUnbuiltScene, 12, false, null);
            Assert.AreEqual(12, m_Main.Main.PendingWindow);
            TestFrames.Run(0.02f, 2);

            CollectionAssert.AreEqual(new[] { "x" }, heard);
            Assert.AreEqual(-1, m_Main.Main.PendingWindow);
            CollectionAssert.Contains(UIManager.Instance.openTypes, (EnumUIType)12);
            NotificationCenter.Instance.RemoveAllObservers();
        }
    }
}
