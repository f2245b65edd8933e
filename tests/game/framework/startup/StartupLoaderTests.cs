using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Startup
{
    // The loader on its own object beside a main behaviour, its steps run by
    // engine frames.
    [TestFixture]
    public class StartupLoaderTests
    {
        private MainBehaviourScope m_Main;
        private GameObject m_LoaderObject;
        private StartupLoader m_Loader;
        private readonly List<string> m_Shown = new List<string>();
        private UISliderControl m_Slider;
        private UITextWidget m_Label;

        [SetUp]
        public void Begin()
        {
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
            TestFrames.Begin();
            MakeLoader();
        }

        // The loader with its progress bar and number, as the scene sets them;
        // each frame's progress is written down after the frame.
        private void MakeLoader()
        {
            m_Shown.Clear();
            m_LoaderObject = new GameObject("StartupLoader");
            GameObject bar = new GameObject("ProgressBar");
            bar.transform.parent = m_LoaderObject.transform;
            GameObject fill = new GameObject("Fill");
            fill.transform.parent = bar.transform;
            fill.transform.localScale = new Vector3(200f, 20f, 1f);
            m_Slider = bar.AddComponent<UISliderControl>();
            m_Slider.fillTarget = fill.transform;
            GameObject number = new GameObject("ProgressNumber");
            number.transform.parent = m_LoaderObject.transform;
            m_Label = number.AddComponent<UITextWidget>();
            m_Loader = m_LoaderObject.AddComponent<StartupLoader>();
            m_Loader.progressSlider = m_Slider;
            m_Loader.progressLabel = m_Label;
        }

        private void Frame()
        {
            try
            {
                TestFrames.Run(0.02f);
            }
            finally
            {
                m_Shown.Add(m_Slider.sliderValue.ToString("0.00") + " " + m_Label.text);
            }
        }

        [TearDown]
        public void Finish()
        {
            NexilEngine.Object.DestroyImmediate(m_LoaderObject);
            EffectSpawner.Destroy();
            TestPrefabs.Clear();
            TestFrames.End();
            m_Main.Dispose();
            SoundManager.Release();
        }

        [Test]
        public void TheLoader_PlaysItsGlowOnTheBar_WhichCarriesItAsItsHandle()
        {
            TestPrefabs.Register(StartupLoader.ProgressEffectName, TestPrefabs.New("LoadingBar"));
            Frame();
            Transform glow = m_Slider.handle;
            Assert.IsNotNull(glow);
            Assert.AreSame(m_Slider.transform, glow.parent);
            Assert.AreEqual(Vector3.one, glow.localScale);
            UIEffectAI runner = glow.GetComponent<UIEffectAI>();
            Assert.AreEqual(StartupLoader.ProgressEffectQueueOffset, runner.renderQueueOffset);
            Assert.LessOrEqual(runner.lifetime, 0f, "it lives as long as the loader");
            Assert.AreSame(runner, EffectSpawner.Instance.GetRunner(runner.effectParams.id));
        }

        [Test]
        public void WithoutTheGlowsPrefab_TheBarHasNoHandle()
        {
            Frame();
            Assert.IsNull(m_Slider.handle);
        }

        private int StepLogged(int step)
        {
            return TestLog.CountContaining(StartupLoader.StepLogText + step + ".", TestLog.Plain);
        }

        // One manager a frame: the managers outlast the frames before the
        // device's report, so the counter holds before it (no frame finishes
        // the rest at once) and goes on once every one has started.
        [Test]
        public void SlowManagers_HoldTheCounterBeforeTheDeviceReport_UntilAllHaveStarted()
        {
            m_Loader.managerMillisecondsPerFrame = 0;
            int frames = 0;
            int heldAt = -1;
            int heldFrames = 0;
            while (m_Loader.Counter < 90 && frames < 400)
            {
                int before = m_Loader.Counter;
                try
                {
                    Frame();
                }
                finally
                {
                    frames++;
                }
                if (m_Loader.Counter == before)
                {
                    heldAt = before;
                    heldFrames++;
                }
            }
            Assert.AreEqual(90, m_Loader.Counter);
            Assert.AreEqual(StartupLoader.ManagersStartedBy - 1, heldAt);
            Assert.Greater(heldFrames, 0);
            Assert.AreEqual(1, StepLogged(90));
            Assert.IsTrue(m_Main.Main.ContinueManagers(0), "every manager started before the report");
        }

        [Test]
        public void TheSteps_RunEveryFiveFrames_AndTheProgressStopsAtAHundred()
        {
            int frames = 0;
            while (frames < 60)
            {
                try
                {
                    Frame();
                }
                finally
                {
                    frames++;
                }
            }
            Assert.AreEqual(60, m_Loader.Counter);
            foreach (int step in new[] { 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60 })
                Assert.AreEqual(1, StepLogged(step), "step " + step);
            Assert.AreEqual(0, StepLogged(5));
            Assert.AreEqual(PrototypeManager.StateLoaded, PrototypeManager.Instance.State);
            Assert.IsNotNull(SoundManager.Instance.MusicChannel, "the sound channels exist from step 50");
            Assert.AreEqual(typeof(RequestCommand),
                            NotificationCenter.Instance.GetReceiverType(StartupLoader.RequestCommandElement));
            Assert.AreEqual("0.60 60", m_Shown[m_Shown.Count - 1]);
        }

        [Test]
        public void TheLastSteps_StartTheManagersAfterTheReceivers_RunTheGame_AndLeaveForTheLoginScene()
        {
            int runningAt = -1;
            for (int frame = 1; frame <= 110; frame++)
            {
                try
                {
                    Frame();
                }
                catch (System.Exception)
                {
                    // A failing step is reported out of its frame; the next ones still run.
                }
                if (runningAt < 0 && m_Main.Main.gameState == GameMain.StateRunning)
                    runningAt = frame;
            }
            WaitForTheLoginScene();
            Assert.AreEqual(95, runningAt);
            Assert.AreEqual(SceneRegistry.LoginScene, m_Main.Main.SceneId);
            Assert.AreEqual(100, m_Loader.Counter, "the counter stays at its end");
            Assert.AreEqual("1.00 100", m_Shown[m_Shown.Count - 1]);
            foreach (int step in new[] { 80, 85, 90, 95, 100 })
                Assert.AreEqual(1, StepLogged(step), "step " + step);
        }

        private void RunToTheLoginScene()
        {
            for (int frame = 1; frame <= 110; frame++)
                Frame();
            WaitForTheLoginScene();
        }

        // The steps count frames, but the login scene arrives through a level
        // load, which a loaded machine can take many more frames to finish.
        private void WaitForTheLoginScene()
        {
            for (int frame = 0; frame < 3000 && m_Main.Main.SceneId != SceneRegistry.LoginScene; frame++)
                Frame();
        }

        [Test]
        public void ASecondStartUpInTheSameProcess_RunsEveryStepAsTheFirstDid()
        {
            RunToTheLoginScene();
            Assert.AreEqual(SceneRegistry.LoginScene, m_Main.Main.SceneId);
            int firstErrors = TestLog.CountContaining("", TestLog.Error);

            // The game ends and starts again in the same process.
            NexilEngine.Object.DestroyImmediate(m_LoaderObject);
            m_Main.Dispose();
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
            MakeLoader();
            RunToTheLoginScene();

            Assert.AreEqual(firstErrors, TestLog.CountContaining("", TestLog.Error),
                            "no step fails that did not fail the first time");
            Assert.AreEqual(0, TestLog.CountContaining("same key", TestLog.Error), "the receiver type is registered again");
            Assert.AreEqual(GameMain.StateRunning, m_Main.Main.gameState);
            Assert.AreEqual(SceneRegistry.LoginScene, m_Main.Main.SceneId);
            Assert.AreEqual(typeof(RequestCommand),
                            NotificationCenter.Instance.GetReceiverType(StartupLoader.RequestCommandElement));
            Assert.AreEqual("1.00 100", m_Shown[m_Shown.Count - 1], "the new loader's bar is full");
        }

        [Test]
        public void TheTableSlices_CoverEveryTableFromAThousandOnce_AndNeverTheLastId()
        {
            int[] slices = StartupLoader.TableSlices;
            Assert.AreEqual(1000, slices[0]);
            Assert.AreEqual(9999, slices[slices.Length - 1], "the end is excluded");
            for (int i = 1; i < slices.Length; i++)
                Assert.Less(slices[i - 1], slices[i]);
            Assert.AreEqual(5, slices.Length - 1, "five slices");
        }
    }
}
