using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle.Scenes
{
    // Stands in for the tutorial scripting: keeps each scene's handlers by
    // event name, so that a test can fire an event, and records the steps.
    internal sealed class RecordingTutorialScripting : ITutorialScripting
    {
        public readonly List<string> calls = new List<string>();
        public readonly Dictionary<string, TutorialEventHandler> handlers = new Dictionary<string, TutorialEventHandler>();

        public void Step(BaseScene scene, float deltaTime)
        {
            calls.Add("step:" + deltaTime);
        }

        public void AddHandler(BaseScene scene, string eventName, TutorialEventHandler handler)
        {
            calls.Add("handler:" + eventName);
            handlers[eventName] = handler;
        }

        public void ReleaseScene(BaseScene scene)
        {
            calls.Add("release");
        }

        public void Fire(string eventName, params object[] args)
        {
            handlers[eventName](args);
        }

        public List<string> Handlers()
        {
            return calls.FindAll(call => call.StartsWith("handler:"));
        }
    }

    internal sealed class RecordingSceneWindows : IPlainSceneWindows
    {
        public readonly List<string> calls = new List<string>();

        public void OpenWindowGroup(int windowType, bool closeOthers)
        {
            calls.Add("group:" + windowType + ":" + closeOthers);
        }

        public void OpenWindow(int windowType, bool closeOthers)
        {
            calls.Add("window:" + windowType + ":" + closeOthers);
        }
    }

    // The requests routed to it, kept.
    internal sealed class SceneRequestReceiver : CommandBase
    {
        public readonly List<Notification> executed = new List<Notification>();

        protected override void OnExecute(Notification notification)
        {
            executed.Add(notification);
        }
    }

    public class TestSceneView : MonoBehaviour, ISceneView
    {
        public void UpdateView(float deltaTime)
        {
        }

        public void ResetView()
        {
        }
    }

    // One test's town: a running main behaviour, the recording tutorial and
    // windows, the music ids asked for, a started tutorial progress manager
    // over two chained tutorial groups, and the campaign manager.
    internal sealed class PlainSceneWorld : System.IDisposable
    {
        private static int s_Tables;
        public readonly MainBehaviourScope main = new MainBehaviourScope(true);
        public readonly RecordingTutorialScripting tutorial = new RecordingTutorialScripting();
        public readonly RecordingSceneWindows windows = new RecordingSceneWindows();
        public readonly SceneRequestReceiver saves = new SceneRequestReceiver();
        public readonly List<int> music = new List<int>();
        public readonly FeatureManager420 progress;
        public readonly FeatureManager468 campaign;

        public PlainSceneWorld()
        {
            SampleConfigSet.Reset();
            SceneHooks.Tutorial = tutorial;
            PlainSceneHooks.Reset();
            PlainSceneHooks.Windows = windows;
            CampaignHooks.Reset();
            SoundHooks.FindSound = id => { music.Add(id); return null; };
            NotificationCenter.Instance.SetReceiver(FeatureManager420.SaveRequest, saves);
            main.Main.gameState = GameMain.StateRunning;
            SoundManager.Instance.Init();
            LoadTable("TutorialPrototype", "Id=\"10741\" StepIds=\"3000101,3000102\" NextTutorialId=\"0\"");
            LoadTable("TutorialPrototype", "Id=\"3000101\"", "Id=\"3000102\"");
            progress = new FeatureManager420();
            progress.Start();
            progress.ApplyLoginData(new Dictionary<string, object>
            {
                { FeatureManager420.GroupKey, "10741" }, { FeatureManager420.StepKey, "3000101" },
                { FeatureManager420.FinishedKey, "False" },
            });
            campaign = new FeatureManager468();
            campaign.Start();
        }

        public void Dispose()
        {
            NotificationCenter.Instance.RemoveReceiver(FeatureManager420.SaveRequest);
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            ManagerRegistry.Instance.RemoveAll();
            SceneHooks.Tutorial = null;
            PlainSceneHooks.Reset();
            CampaignHooks.Reset();
            SoundHooks.Reset();
            SoundManager.Release();
            main.Dispose();
            PrototypeManager.Instance.Clear();
        }

        // The main behaviour as it is after changing from one scene to another.
        public void Enter(int fromScene, int toScene)
        {
            main.Main.ChangeSceneByState(fromScene);
            main.Main.ChangeSceneByState(toScene);
        }

        public List<string> SavedSteps()
        {
            return saves.executed.ConvertAll(save => (string)save.GetParam(FeatureManager420.StepKey));
        }

        private static void LoadTable(string recordClass, params string[] records)
        {
            string name = ConfigVersionManager.ConfigPrefix + "PlainScene" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, SampleConfigSet.Table(recordClass, records));
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), recordClass);
        }
    }

    [TestFixture]
    public class PlainSceneTests
    {
        private PlainSceneWorld m_World;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new PlainSceneWorld();
        }

        [TearDown]
        public void DropTheWorld()
        {
            m_World.Dispose();
        }

        // From the login scene the town also listens for its first-entry
        // event; coming back from scene 6 it keeps the music that plays.
        [TestCase(SceneRegistry.LoginScene, new[] { "handler:TownReady", "handler:TownFirstEntry" }, true)]
        [TestCase(6, new[] { "handler:TownReady" }, false)]
        [TestCase(9, new[] { "handler:TownReady" }, true)]
        public void TheTownListensAndPlaysByTheSceneItCameFrom(int fromScene, string[] handlers, bool music)
        {
            m_World.Enter(fromScene, SceneRegistry.TownScene);
            MainScene town = new MainScene();
            town.Start();

            Assert.That(m_World.tutorial.Handlers(), Is.EqualTo(handlers));
            Assert.That(m_World.tutorial.calls, Has.Member("step:0"));
            Assert.That(m_World.windows.calls, Is.EqualTo(new[] { "group:8:True" }));
            Assert.That(town.GetProperty(MainScene.TutorialProperty).Value, Is.EqualTo(false));
            Assert.That(m_World.music, Is.EqualTo(music ? new[] { MainScene.MusicId } : new int[0]));
            town.Release();
        }

        [Test]
        public void TheFirstEntryEventSetsTheFourthFlagAndReachesTheTownWindow()
        {
            List<object[]> windowCalls = new List<object[]>();
            PlainSceneHooks.FirstEntryWindowStep = windowCalls.Add;
            m_World.Enter(SceneRegistry.LoginScene, SceneRegistry.TownScene);
            MainScene town = new MainScene();
            town.Start();
            Assert.That(m_World.progress.Flag4, Is.EqualTo(0));

            m_World.tutorial.Fire(MainScene.FirstEntryEventName, "a", 7);
            Assert.That(m_World.progress.Flag4, Is.EqualTo(1));
            Assert.That(windowCalls.Count, Is.EqualTo(1));
            Assert.That(windowCalls[0], Is.EqualTo(new object[] { "a", 7 }));
            town.Release();
        }

        [Test]
        public void TheTownRechecksTheTutorialOnlyAfterUnitAndSceneEvents()
        {
            MainScene town = new MainScene();
            town.Start();
            m_World.tutorial.calls.Clear();
            for (int type = 0; type <= 14; type++)
                town.Notify((EnumSceneNotifyType)type, null);
            Assert.That(m_World.tutorial.calls, Is.EqualTo(new[] { "step:0", "step:0", "step:0", "step:0" }));
            town.Release();
        }

        [Test]
        public void TheOtherPlainScenesOpenTheirWindowsAndMusic()
        {
            StartScene login = new StartScene();
            login.Start();
            WindowScene545 arena = new WindowScene545();
            arena.Start();
            WindowScene547 boss = new WindowScene547();
            boss.Start();
            Assert.That(m_World.windows.calls, Is.EqualTo(new[] { "group:1:True", "window:40:True", "group:5:True" }));
            Assert.That(m_World.music, Is.EqualTo(new[] { StartScene.MusicId }));
            login.Release();
            arena.Release();
            boss.Release();
        }

        [Test]
        public void TheSceneEntryStartsTheCurrentScenesObjectWithTheLevelsView()
        {
            SceneClasses.FindPlainScenes();
            SceneRegistry.Release();
            SceneRegistry.Instance.RegisterFixedScenes();
            m_World.Enter(SceneRegistry.LoginScene, SceneRegistry.TownScene);
            GameObject level = new GameObject("Level");
            TestSceneView view = level.AddComponent<TestSceneView>();
            level.AddComponent<SceneEntry>();
            try
            {
                level.SendMessage("Start", null, SendMessageOptions.RequireReceiver);
                BaseScene scene = m_World.main.Main.SceneObject;
                Assert.That(scene, Is.InstanceOf<MainScene>());
                Assert.That(scene.State, Is.Not.EqualTo(EnumObjectState.Initialized));
                Assert.That(scene.View, Is.SameAs(view));
                Assert.That(scene.SceneId, Is.EqualTo(SceneRegistry.TownScene));
            }
            finally
            {
                Object.DestroyImmediate(level);
                SceneRegistry.Release();
            }
        }

        [Test]
        public void TheFirstChangeThroughTheLoadingSceneStartsTheTutorialDriverOnce()
        {
            SceneClasses.FindPlainScenes();
            GameMain main = m_World.main.Main;
            main.GoToScene(SceneRegistry.TownScene, -1, null);
            TutorialDriver driver = main.TutorialDriver as TutorialDriver;
            Assert.That(driver, Is.Not.Null);
            Assert.That(driver.progress, Is.SameAs(m_World.progress));
            main.GoToScene(9, -1, null);
            Assert.That(main.TutorialDriver, Is.SameAs(driver));

            // Every frame steps the driver's tutorial, scene object or not.
            m_World.tutorial.calls.Clear();
            m_World.main.Frame();
            Assert.That(m_World.tutorial.calls.Count, Is.EqualTo(1));
            StringAssert.StartsWith("step:", m_World.tutorial.calls[0]);
        }
    }
}
