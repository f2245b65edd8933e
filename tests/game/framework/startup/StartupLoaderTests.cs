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

        [SetUp]
        public void Begin()
        {
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
            TestFrames.Begin();
            m_Shown.Clear();
            StartupHooks.ShowProgress = (loader, value, text) => m_Shown.Add(value.ToString("0.00") + " " + text);
            m_LoaderObject = new GameObject("StartupLoader");
            m_Loader = m_LoaderObject.AddComponent<StartupLoader>();
        }

        [TearDown]
        public void Finish()
        {
            StartupHooks.ShowProgress = null;
            NexilEngine.Object.DestroyImmediate(m_LoaderObject);
            TestFrames.End();
            m_Main.Dispose();
            SoundManager.Release();
        }

        private int StepLogged(int step)
        {
            return TestLog.CountContaining(StartupLoader.StepLogText + step + ".", TestLog.Plain);
        }

        [Test]
        public void TheSteps_RunEveryFiveFrames_AndTheProgressStopsAtAHundred()
        {
            int frames = 0;
            while (frames < 60)
            {
                try
                {
                    TestFrames.Run(0.02f);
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
                    TestFrames.Run(0.02f);
                }
                catch (System.Exception)
                {
                    // A failing step is reported out of its frame; the next ones still run.
                }
                if (runningAt < 0 && m_Main.Main.gameState == GameMain.StateRunning)
                    runningAt = frame;
            }
            Assert.AreEqual(95, runningAt);
            Assert.AreEqual(SceneRegistry.LoginScene, m_Main.Main.SceneId);
            Assert.AreEqual(100, m_Loader.Counter, "the counter stays at its end");
            Assert.AreEqual("1.00 100", m_Shown[m_Shown.Count - 1]);
            foreach (int step in new[] { 80, 85, 90, 95, 100 })
                Assert.AreEqual(1, StepLogged(step), "step " + step);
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
