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

            Assert.IsTrue(RunUntil(delegate { return loaded.Count > 0; }));

            CollectionAssert.AreEqual(new object[] { SceneRegistry.TownScene }, loaded);
            Assert.IsTrue(screen == null);
            Assert.IsNotNull(GameObject.Find("town root"));
            CollectionAssert.AreEqual(new[] { SceneRegistry.TownSceneName }, m_Heard);
        }

        // The sample data's own loading level, read by the loader: its
        // window finds every widget it shows the count, the tip and the
        // picture on, and the change still ends in the target level.
        [Test]
        public void TheSampleLoadingLevel_ShowsTheCountTipAndPictureOnItsWidgets_ThenLoadsTheTarget()
        {
            Assert.IsTrue(TestLevels.UseSample("level2", SceneRegistry.LoadingSceneName));
            m_Main.Main.GoToScene(SceneRegistry.TownScene, 12, null);
            Assert.IsTrue(RunUntil(delegate { return GameObject.Find(GameMain.LoadingScreenName) != null; }));
            GameObject screen = GameObject.Find(GameMain.LoadingScreenName);
            LoadingWindow window = screen.GetComponent<LoadingWindow>();
            Assert.IsNotNull(window, "the level's root carries the loading window");
            Assert.IsNotNull(screen.GetComponent<UIWidgetPanel>(), "its widgets draw in the root's panel");
            Assert.IsFalse(m_Main.Main.ReadyFlag);
            Transform root = window.rootWidget.transform;
            foreach (Component widget in new Component[]
                     {
                         window.progressSlider, window.runner, window.progressLabel, window.tipLabel,
                         window.pictureCaption, window.pictureSprite,
                     })
            {
                Assert.IsNotNull(widget);
                Assert.IsTrue(widget.transform.IsChildOf(root), widget.name + " is under the window's root");
                Assert.AreEqual(8, widget.gameObject.layer, widget.name + " is on the UI camera's layer");
            }
            Assert.IsNotNull(window.progressSlider.fillTarget);

            // Half the count: the label, the bar and the runner follow it.
            Assert.IsTrue(RunUntil(delegate { return window.progress >= 50; }));
            int shown = window.progress;
            Assert.AreEqual(shown.ToString(System.Globalization.CultureInfo.InvariantCulture), window.progressLabel.text);
            Assert.AreEqual(shown / 100f, window.progressSlider.sliderValue, 1e-6f);
            Assert.AreEqual(window.runnerStart.x + LoadingWindow.BarLength * shown / 100f, window.runner.localPosition.x,
                            1e-3f);
            List<string> tips = new List<string>();
            foreach (string id in LoadingWindow.TipIds)
                tips.Add(TextManager.Instance.GetText(int.Parse(id, System.Globalization.CultureInfo.InvariantCulture)));
            CollectionAssert.Contains(tips, window.tipLabel.text);
            StringAssert.StartsWith(LoadingWindow.PictureSpritePrefix, window.pictureSprite.spriteName);
            Assert.IsNotNull(window.pictureSprite.atlas, "the picture draws with the sample atlas");
            Assert.IsNotNull(window.pictureSprite.atlas.GetSprite(window.pictureSprite.spriteName),
                             "the atlas has the picture " + window.pictureSprite.spriteName);

            Assert.IsTrue(RunUntil(delegate { return m_Heard.Count > 0; }));
            CollectionAssert.AreEqual(new[] { SceneRegistry.TownSceneName }, m_Heard);
            Assert.IsTrue(screen == null, "the loading level goes with the change");
            Assert.IsTrue(m_Main.Main.ReadyFlag);
        }
    }
}
