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

        // The loading level's screen is no window of the window manager (the
        // hub is window 44): nobody opens it, it counts from its first frame.
        // The count's last frame ends the warm-up, once.
        [Test]
        public void TheScreen_IsNoManagerWindow_AndCounts20FramesFromItsFirst_ThenLoadsTheTargetLevel()
        {
            System.Action savedEnd = FrameworkHooks.EndSceneWarmUp;
            List<int> endedAt = new List<int>();
            LoadingWindow window = m_Screen.AddComponent<LoadingWindow>();
            FrameworkHooks.EndSceneWarmUp = () => endedAt.Add(window.progress);
            try
            {
                Assert.IsNull(m_Screen.GetComponent<BaseWindow>());
                List<object> loaded = new List<object>();
                window.targetSceneId = kUnbuiltScene;
                window.loadedCallback = delegate(object id) { loaded.Add(id); };
                TestLog.Clear();

                TestFrames.Run(0.02f, 19);
                Assert.AreEqual(95, window.progress);
                Assert.IsTrue(window.counting);
                Assert.AreEqual(0, TestLog.CountContaining("couldn't be loaded", TestLog.Error));
                Assert.IsEmpty(endedAt);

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
                CollectionAssert.AreEqual(new[] { 100 }, endedAt);
            }
            finally
            {
                FrameworkHooks.EndSceneWarmUp = savedEnd;
            }
        }

        // The warm-up begins once the target is known (it is set after the
        // screen's first frame), is not stepped in the collection's frame,
        // and its steps say whether the collection is behind.
        [Test]
        public void TheWarmUp_BeginsWithTheTarget_AndStepsAroundTheCollection()
        {
            System.Action<int> savedBegin = FrameworkHooks.BeginSceneWarmUp;
            System.Func<int, bool, bool> savedStep = FrameworkHooks.StepSceneWarmUp;
            List<string> heard = new List<string>();
            LoadingWindow window = null;
            FrameworkHooks.BeginSceneWarmUp = id => heard.Add("begin " + id + " at " + window.progress);
            FrameworkHooks.StepSceneWarmUp = (id, collected) =>
            {
                heard.Add("step " + id + " at " + window.progress + (collected ? " collected" : ""));
                return true;
            };
            try
            {
                window = m_Screen.AddComponent<LoadingWindow>();
                TestFrames.Run(0.02f);
                window.targetSceneId = kUnbuiltScene;
                TestFrames.Run(0.02f, 11);
            }
            finally
            {
                FrameworkHooks.BeginSceneWarmUp = savedBegin;
                FrameworkHooks.StepSceneWarmUp = savedStep;
            }
            string t = kUnbuiltScene.ToString(System.Globalization.CultureInfo.InvariantCulture);
            CollectionAssert.AreEqual(new[]
            {
                "step 0 at 5",
                "begin " + t + " at 10", "step " + t + " at 10", "step " + t + " at 15", "step " + t + " at 20",
                "step " + t + " at 25", "step " + t + " at 30", "step " + t + " at 35", "step " + t + " at 40",
                "step " + t + " at 45",
                "step " + t + " at 55 collected", "step " + t + " at 60 collected",
            }, heard);
        }

        // A target whose scene starts late keeps the screen over its new
        // level (the level's own objects go, the screen stays) until the
        // current scene object's start is done, and no longer.
        [Test]
        public void ALateStartingTarget_KeepsTheScreenOverItsLevel_UntilTheSceneHasStarted()
        {
            const int lateScene = 51;
            const string lateLevel = "LateLevel";
            System.Func<int, bool> saved = FrameworkHooks.SceneStartsLate;
            FrameworkHooks.SceneStartsLate = id => id == lateScene;
            Object.DontDestroyOnLoad(m_Main.GameObject);
            GameObject left = new GameObject("LeftBehind");
            PendingScene scene = new PendingScene();
            try
            {
                Assert.IsTrue(TestLevels.Write(lateLevel, "Ground"));
                SceneRegistry.Instance.Register(lateScene, lateLevel, null, null);
                LoadingWindow window = m_Screen.AddComponent<LoadingWindow>();
                window.targetSceneId = lateScene;
                List<object> loaded = new List<object>();
                window.loadedCallback = delegate(object id) { loaded.Add(id); };
                for (int i = 0; i < 40 && loaded.Count == 0; i++)
                    TestFrames.Run(0.02f);
                Assert.AreEqual(1, loaded.Count, "the level loaded");
                Assert.IsTrue(left == null, "the old level's objects went");
                Assert.IsNotNull(GameObject.Find("Ground"));

                m_Main.Main.SceneObject = scene;
                TestFrames.Run(0.02f, 2);
                Assert.IsTrue(m_Screen != null, "kept while the scene has not started");
                scene.pending = true;
                scene.Start();
                TestFrames.Run(0.02f, 3);
                Assert.IsTrue(m_Screen != null, "kept while the scene's start is pending");
                Assert.IsFalse(LoadingWindow.SceneStarted());

                scene.pending = false;
                Assert.IsTrue(LoadingWindow.SceneStarted());
                TestFrames.Run(0.02f, 2);
                Assert.IsTrue(m_Screen == null, "gone once the scene has started");
            }
            finally
            {
                m_Main.Main.SceneObject = null;
                scene.Release();
                FrameworkHooks.SceneStartsLate = saved;
                TestLevels.RemoveAll();
            }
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

        private static T Part<T>(GameObject parent, string name) where T : Component
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child.AddComponent<T>();
        }

        [Test]
        public void TheBar_ShowsTheCountOnItsLabelSliderAndRunner_AndTheGameIsNotReadyMeanwhile()
        {
            m_Screen.SetActive(false);
            LoadingWindow window = m_Screen.AddComponent<LoadingWindow>();
            window.progressLabel = Part<UITextWidget>(m_Screen, "Progress");
            window.progressSlider = Part<UISliderControl>(m_Screen, "Bar");
            window.runner = Part<UISpriteWidget>(m_Screen, "Runner").transform;
            window.runner.localPosition = new Vector3(-110f, 4f, 0f);
            window.targetSceneId = kUnbuiltScene;
            m_Screen.SetActive(true);
            Assert.IsFalse(m_Main.Main.ReadyFlag, "a loading screen exists");

            TestFrames.Run(0.02f, 10);
            Assert.AreEqual("50", window.progressLabel.text);
            Assert.AreEqual(0.5f, window.progressSlider.sliderValue, 1e-6f);
            TestFrames.Run(0.02f, 10);
            Assert.AreEqual("100", window.progressLabel.text);
            Assert.AreEqual(new Vector3(-110f + LoadingWindow.BarLength, 4f, 0f), window.runner.localPosition);

            Object.DestroyImmediate(m_Screen);
            Assert.IsTrue(m_Main.Main.ReadyFlag, "the screen is gone");
        }

        // Always the last of the choices: a generator that draws the highest.
        // A scene whose start is spread: pending until told otherwise.
        private sealed class PendingScene : BaseScene
        {
            public bool pending;

            public override bool StartPending
            {
                get { return pending; }
            }
        }

        private sealed class Highest : System.Random
        {
            public override int Next(int maxValue)
            {
                return maxValue - 1;
            }
        }

        [Test]
        public void EveryTipAndEveryPicture_CanBeDrawn_WithItsTextAndSprite()
        {
            LoadingWindow window = m_Screen.AddComponent<LoadingWindow>();
            window.tipLabel = Part<UITextWidget>(m_Screen, "Tip");
            window.pictureCaption = Part<UITextWidget>(m_Screen, "Caption");
            window.pictureSprite = Part<UISpriteWidget>(m_Screen, "Picture");
            foreach (string tip in LoadingWindow.TipIds)
                TextManager.Instance.Texts[int.Parse(tip)] = "tip " + tip;
            for (int i = 0; i < LoadingWindow.PictureCount; i++)
                TextManager.Instance.Texts[LoadingWindow.FirstPictureText + i] = "caption " + i;
            HashSet<string> tips = new HashSet<string>();
            HashSet<string> pictures = new HashSet<string>();
            window.tipRandom = new System.Random(7);
            window.pictureRandom = new System.Random(7);
            for (int i = 0; i < 200; i++)
            {
                window.ShowRandomTip();
                tips.Add(window.tipLabel.text);
                int id = window.ShowRandomPicture();
                Assert.AreEqual("caption " + (id - LoadingWindow.FirstPictureText), window.pictureCaption.text);
                pictures.Add(window.pictureSprite.spriteName);
            }
            Assert.AreEqual(LoadingWindow.TipIds.Length, tips.Count, "all nine tips");
            Assert.AreEqual(LoadingWindow.PictureCount, pictures.Count, "all five pictures");
            window.tipRandom = new Highest();
            window.ShowRandomTip();
            Assert.AreEqual("tip 1000739", window.tipLabel.text, "the last tip");
            foreach (string tip in LoadingWindow.TipIds)
                TextManager.Instance.Texts.Remove(int.Parse(tip));
            for (int i = 0; i < LoadingWindow.PictureCount; i++)
                TextManager.Instance.Texts.Remove(LoadingWindow.FirstPictureText + i);
        }
    }
}
