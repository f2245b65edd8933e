using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class GameMainSceneTests
    {
        private const int kWindow = 12;

        private sealed class WorldScene : BaseScene
        {
        }

        // Counts its loaded steps: the level-loaded notify and the ready hook.
        private sealed class ReadyScene : BaseScene
        {
            public int levelLoaded;
            public int ready;

            public ReadyScene()
            {
                SceneNotify += (sender, type, data) =>
                {
                    if (type == EnumSceneNotifyType.LevelLoaded)
                        levelLoaded++;
                };
            }

            protected override void OnSceneReadyHook()
            {
                ready++;
            }
        }

        private MainBehaviourScope m_Main;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            UIManager.ReleaseInstance();
            SceneRegistry.Release();
            ManagerRegistry.Instance.RemoveAll();
            TestLog.Clear();
            m_Main = new MainBehaviourScope(false);
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
            TestScreen.SetSize(720, 1280);
            SceneClasses.WorldScene = null;
            ManagerRegistry.Instance.RemoveAll();
            NotificationCenter.Instance.RemoveAllObservers();
            SceneRegistry.Release();
            TimeHelper.Release();
            UIManager.ReleaseInstance();
        }

        private static RecordingUpdatable Item(string label, int priority, List<string> updates)
        {
            RecordingUpdatable item = new RecordingUpdatable();
            item.label = label;
            item.priority = priority;
            item.updates = updates;
            return item;
        }

        [Test]
        public void WakingUp_RegistersTheFixedScenesKeepsTheDeviceAwakeAndChangesToTheStartupScene()
        {
            // Woken again on a screen that may sleep.
            m_Main.Dispose();
            Screen.sleepTimeout = 0;
            Assert.AreNotEqual(-1, TestScreen.SleepTimeout());
            m_Main = new MainBehaviourScope(false);
            GameMain main = m_Main.Main;
            Assert.AreEqual(-1, TestScreen.SleepTimeout());
            Assert.IsTrue(SceneRegistry.Instance.Contains(SceneRegistry.LoginScene));
            Assert.AreEqual(SceneRegistry.StartupScene, main.SceneId);
            Assert.AreEqual(0, main.PreviousSceneId);
            Assert.IsNull(main.SceneObject);
            Assert.AreEqual(-1, main.PendingWindow);
            Assert.IsNotNull(main.transform.Find(GameMain.PoolHolderName));
            Assert.AreEqual(40, Application.targetFrameRate);
        }

        [Test]
        public void TheUpdateList_KeepsObjectsOfEqualPriorityInTheOrderTheyWereAdded()
        {
            List<string> updates = new List<string>();
            GameMain main = m_Main.Main;
            string[] labels = { "a", "b", "c", "d", "e", "f", "g", "h" };
            RecordingUpdatable first = null;
            foreach (string label in labels)
            {
                RecordingUpdatable item = Item(label, 2, updates);
                if (first == null)
                    first = item;
                main.AddUpdate(item);
            }
            main.AddUpdate(Item("early", 1, updates));
            main.AddUpdate(Item("late", 3, updates));
            main.AddUpdate(first);
            main.gameState = GameMain.StateRunning;

            m_Main.Frame();

            CollectionAssert.AreEqual(new[] { "early", "a", "b", "c", "d", "e", "f", "g", "h", "late" }, updates);
        }

        [TestCase(720, 0.5f)]
        [TestCase(360, 1.0f)]
        [TestCase(320, 1.0f)]
        [TestCase(1080, 1f / 3f)]
        public void UiScale_IsTheReferenceWidthOverTheScreensAtMostOne(int width, float scale)
        {
            Assert.AreEqual(scale, GameMain.UiScaleFor(width), 1e-6f);
            TestScreen.SetSize(width, 1280);
            m_Main.Dispose();
            m_Main = new MainBehaviourScope(false);
            Assert.AreEqual(scale, m_Main.Main.uiScale, 1e-6f);
        }

        [Test]
        public void GoToScene_ToTheCurrentScene_OpensThePendingWindowAtOnceWithoutLoading()
        {
            GameMain main = m_Main.Main;
            TestLog.Clear();
            object data = new object();

            main.GoToScene(main.SceneId, kWindow, data);

            Assert.AreEqual(-1, main.PendingWindow);
            Assert.AreEqual(SceneRegistry.StartupScene, main.SceneId);
            Assert.AreEqual(0, main.PreviousSceneId);
            CollectionAssert.Contains(UIManager.Instance.openTypes, (EnumUIType)kWindow);
            Assert.AreEqual(0, TestLog.CountContaining("couldn't be loaded", TestLog.Error));
        }

        [Test]
        public void GoToScene_ToAnotherScene_OpensTheWindowOnlyWhenThatSceneIsReady()
        {
            GameMain main = m_Main.Main;
            List<string> heard = new List<string>();
            NotificationCenter.Instance.AddObserver(BaseScene.SceneLoadedNotification,
                                                    delegate { heard.Add("loaded"); });

            main.GoToScene(SceneRegistry.TownScene, kWindow, null);

            Assert.AreEqual(SceneRegistry.TownScene, main.SceneId);
            Assert.AreEqual(SceneRegistry.StartupScene, main.PreviousSceneId);
            Assert.AreEqual(kWindow, main.PendingWindow);
            CollectionAssert.DoesNotContain(UIManager.Instance.openTypes, (EnumUIType)kWindow);

            main.OnSceneReady();

            CollectionAssert.AreEqual(new[] { "loaded" }, heard);
            Assert.AreEqual(-1, main.PendingWindow);
            CollectionAssert.Contains(UIManager.Instance.openTypes, (EnumUIType)kWindow);
        }

        [Test]
        public void ASceneStartedBeforeItsLevelIsReady_WaitsForTheNotification_OncePerLevel()
        {
            GameMain main = m_Main.Main;
            main.GoToScene(SceneRegistry.TownScene, -1, null);
            Assert.AreEqual(0, main.ReadyLevel, "a level being changed to is not ready");
            ReadyScene scene = new ReadyScene();
            try
            {
                scene.Start();
                Assert.AreEqual(0, scene.ready, "nothing before the level is ready");

                main.OnSceneReady();
                Assert.AreEqual(1, scene.ready);
                Assert.AreEqual(1, scene.levelLoaded);

                // A scene that outlives the level (the world scene, the
                // tutorial driver) hears the next level's readiness too.
                main.ChangeSceneByState(SceneRegistry.LoginScene);
                Assert.AreEqual(1, scene.ready, "leaving the level runs no step");
                main.OnSceneReady();
                Assert.AreEqual(2, scene.ready);
                Assert.AreEqual(2, scene.levelLoaded);
            }
            finally
            {
                scene.Release();
            }
        }

        [Test]
        public void ASceneStartedAfterItsLevelIsReady_RunsItsLoadedStepAtOnce_AndOnlyOnce()
        {
            GameMain main = m_Main.Main;
            main.GoToScene(SceneRegistry.TownScene, -1, null);
            main.OnSceneReady();
            Assert.AreNotEqual(0, main.ReadyLevel);

            ReadyScene late = new ReadyScene();
            // Started by an observer of the notification itself: the walk then
            // reaches the scene's own observer too, and the step still runs once.
            ReadyScene during = new ReadyScene();
            NotificationCenter.Instance.AddObserver(BaseScene.SceneLoadedNotification, delegate
            {
                if (during.ready == 0 && main.ReadyLevel != 0)
                    during.Start();
            });
            try
            {
                late.Start();
                Assert.AreEqual(1, late.ready, "the scene started after the notification");
                Assert.AreEqual(1, late.levelLoaded);

                main.ChangeSceneByState(SceneRegistry.LoginScene);
                Assert.AreEqual(0, main.ReadyLevel, "the ready state goes with the level");
                main.OnSceneReady();
                Assert.AreEqual(2, late.ready, "the next level's notification still reaches it");
                Assert.AreEqual(1, during.ready, "started during the notification");
                Assert.AreEqual(1, during.levelLoaded);

                // Once the game has left the level, a scene started before the
                // next one is ready waits again.
                main.ChangeScene(SceneRegistry.TownScene);
                ReadyScene next = new ReadyScene();
                next.Start();
                Assert.AreEqual(0, next.ready);
                next.Release();
            }
            finally
            {
                late.Release();
                during.Release();
            }
        }

        [Test]
        public void LeavingTheTown_ClosesTheMainCamerasClipPlanes_AndNoOtherSceneDoes()
        {
            GameObject eye = new GameObject("Main Camera");
            GameObject other = new GameObject("Other Camera");
            try
            {
                eye.tag = "MainCamera";
                Camera main = eye.AddComponent<Camera>();
                Camera second = other.AddComponent<Camera>();
                main.nearClipPlane = 0.3f;
                main.farClipPlane = 1000f;
                second.nearClipPlane = 0.5f;
                second.farClipPlane = 50f;
                GameMain game = m_Main.Main;

                game.ChangeSceneByState(SceneRegistry.LoginScene);
                Assert.AreEqual(0.3f, main.nearClipPlane, "leaving the start-up scene");
                Assert.AreEqual(1000f, main.farClipPlane);

                game.ChangeSceneByState(SceneRegistry.TownScene);
                game.ChangeScene(SceneRegistry.LoginScene);
                Assert.AreEqual(0f, main.nearClipPlane, "leaving the town");
                Assert.AreEqual(0f, main.farClipPlane);
                Assert.AreEqual(0.5f, second.nearClipPlane, "only the main camera");
                Assert.AreEqual(50f, second.farClipPlane);

                // Without a main camera, leaving the town changes no camera.
                eye.tag = "Untagged";
                main.nearClipPlane = 0.3f;
                game.ChangeSceneByState(SceneRegistry.TownScene);
                Assert.DoesNotThrow(() => game.ChangeSceneByState(SceneRegistry.LoginScene));
                Assert.AreEqual(0.3f, main.nearClipPlane);
                Assert.AreEqual(50f, second.farClipPlane);
            }
            finally
            {
                Object.DestroyImmediate(eye);
                Object.DestroyImmediate(other);
            }
        }

        [Test]
        public void Restart_BeforeTheGameRuns_DoesNothing()
        {
            GameMain main = m_Main.Main;
            main.GoToScene(SceneRegistry.TownScene, -1, null);
            TimeHelper clock = TimeHelper.Instance;

            main.Restart();

            Assert.AreEqual(GameMain.StateCreated, main.gameState);
            Assert.AreEqual(SceneRegistry.TownScene, main.SceneId);
            Assert.AreSame(clock, TimeHelper.Instance);
            Assert.IsNull(ManagerRegistry.Instance.GetManager<CountDownManager>(), "no manager started");
        }

        [Test]
        public void Restart_TearsDownAndStartsTheManagersAgainOnTheLoginScene()
        {
            GameMain main = m_Main.Main;
            SceneClasses.WorldScene = typeof(WorldScene);
            main.SetWorldScene();
            BaseScene world = main.WorldScene;
            Assert.AreEqual(EnumObjectState.Starting, world.State);
            CountDownManager old = new CountDownManager();
            old.Start();
            TimeHelper.Instance.SetServerTime(1000);
            NotificationCenter.Instance.AddObserver("Anything", delegate { });
            main.gameState = GameMain.StateRunning;
            main.debugLog = true;
            EffectSpawner spawner = EffectSpawner.Instance;
            EffectManager.Instance.runningEffects.Add(100001);
            TestLog.Clear();
            int cameraCalls = 0;
            CameraManager.Instance.ScreenFade(0f, 1f, delegate { cameraCalls++; });
            main.RemoveUpdate(CameraManager.Instance);

            main.Restart();

            // The camera manager is back on the update list, its effects
            // finished without their callbacks.
            Assert.IsTrue(main.IsUpdating(CameraManager.Instance));
            Assert.AreEqual(0, CameraManager.Instance.effects.Count);
            Assert.AreEqual(0, cameraCalls);
            main.RemoveUpdate(CameraManager.Instance);
            Tweener.DestroyScreenFade();

            Assert.AreEqual(GameMain.StateRunning, main.gameState);
            Assert.IsNull(main.WorldScene);
            Assert.AreEqual(EnumObjectState.Released, world.State);
            Assert.AreEqual(EnumObjectState.Released, old.State);
            Assert.AreEqual(0, TimeHelper.Instance.ServerTimeMs);
            Assert.IsFalse(NotificationCenter.Instance.HasObserver("Anything", false));
            Assert.AreNotSame(old, ManagerRegistry.Instance.GetManager<CountDownManager>());
            Assert.AreNotSame(spawner, EffectSpawner.Instance, "the effect ids count from the start again");
            Assert.IsEmpty(EffectManager.Instance.runningEffects, "and no handle of the last run is kept");
            // Every listed manager is a class of the game, and each started anew.
            foreach (string name in GameMain.ManagerClassNames)
                Assert.IsNotNull(ManagerRegistry.Instance.GetManager(name), name + " started");
            Assert.AreEqual(0, TestLog.CountContaining(GameMain.MissingManagerText, TestLog.Error));
            Assert.AreEqual(SceneRegistry.LoginScene, main.SceneId);
            Assert.AreEqual(SceneRegistry.StartupScene, main.PreviousSceneId);
        }

        [Test]
        public void CreateSceneObject_MakesTheRegisteredClass_OrNothing()
        {
            SceneRegistry.Instance.Register(40, "Forty", typeof(WorldScene), null);
            Assert.IsInstanceOf<WorldScene>(m_Main.Main.CreateSceneObject(40));
            Assert.IsNull(m_Main.Main.CreateSceneObject(SceneRegistry.LoadingScene));
            Assert.IsNull(m_Main.Main.CreateSceneObject(41));
        }

        [Test]
        public void TheSecondTick_AdvancesTheClockAndPostsTheTick()
        {
            int ticks = 0;
            NotificationCenter.Instance.AddObserver(GameMain.SecondTickNotification, delegate { ticks++; });
            TimeHelper.Release();

            m_Main.Main.OnSecondTick();

            Assert.AreEqual(1, ticks);
            Assert.AreEqual(1000f, TimeHelper.Instance.Elapsed);
        }

        [Test]
        public void Quitting_StopsTheSecondTickAndClearsTheConfigurationTables()
        {
            TestFrames.Begin();
            try
            {
                int ticks = 0;
                NotificationCenter.Instance.AddObserver(GameMain.SecondTickNotification, delegate { ticks++; });
                PrototypeManager.Instance.RecordsByTable[1010] = new Dictionary<int, BasePrototype>();
                TestFrames.Run(0.25f, 5);
                Assert.Greater(ticks, 0);

                m_Main.GameObject.SendMessage("OnApplicationQuit");
                ticks = 0;
                TestFrames.Run(0.25f, 8);

                Assert.AreEqual(0, ticks);
                Assert.IsEmpty(PrototypeManager.Instance.RecordsByTable);
            }
            finally
            {
                TestFrames.End();
            }
        }

        [Test]
        public void Quitting_StopsTheRequestWorker_WhoseThreadWouldKeepTheProcessAlive()
        {
            bool background = NetRequestWorker.BackgroundThread;
            NetRequestWorker.BackgroundThread = false;
            try
            {
                NetRequestWorker worker = RequestCommand.GetWorker();
                Assert.IsTrue(worker.IsAlive);

                m_Main.GameObject.SendMessage("OnApplicationQuit");

                System.Diagnostics.Stopwatch waited = System.Diagnostics.Stopwatch.StartNew();
                while (worker.IsAlive && waited.ElapsedMilliseconds < 5000)
                    System.Threading.Thread.Sleep(5);
                Assert.IsFalse(worker.IsAlive);
                Assert.AreNotSame(worker, RequestCommand.GetWorker(), "the next request makes a new worker");
            }
            finally
            {
                RequestCommand.StopWorker();
                NetRequestWorker.BackgroundThread = background;
            }
        }

        [Test]
        public void LockFor_SetsTheTimedLockForTheGivenTime()
        {
            TestFrames.Begin();
            try
            {
                m_Main.Main.LockFor(0.5f);
                Assert.IsTrue(m_Main.Main.timedLock);
                TestFrames.Run(0.2f, 2);
                Assert.IsTrue(m_Main.Main.timedLock);
                TestFrames.Run(0.2f, 1);
                Assert.IsFalse(m_Main.Main.timedLock);
            }
            finally
            {
                TestFrames.End();
            }
        }
    }
}
