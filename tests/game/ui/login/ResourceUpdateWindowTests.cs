using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Login
{
    [TestFixture]
    public class ResourceUpdateWindowTests
    {
        private LoginBench m_Login;
        private WindowBench m_Bench;
        private float m_Size;

        [SetUp]
        public void StartBench()
        {
            m_Login = new LoginBench();
            m_Bench = m_Login.bench;
            m_Login.Windows(ResourceUpdateWindow.WindowType);
            m_Size = ConfigVersionManager.Instance.TotalSize;
        }

        [TearDown]
        public void StopBench()
        {
            ConfigVersionManager.Instance.TotalSize = m_Size;
            LoginWindow.InstallHooks();
            m_Login.Dispose();
        }

        // Below 1024 in the first unit, from 1024 (and for no number) in the second.
        [TestCase(0f, "0 KB")]
        [TestCase(1023.5f, "1023.5 KB")]
        [TestCase(1024f, "1 MB")]
        [TestCase(1536f, "1.5 MB")]
        [TestCase(float.NaN, "NaN MB")]
        public void TheSize_IsShownInItsUnit(float size, string shown)
        {
            ConfigVersionManager.Instance.TotalSize = size;
            ResourceUpdateWindow window = m_Bench.Open<ResourceUpdateWindow>(ResourceUpdateWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Assert.AreEqual(shown, window.sizeLabel.text);
        }

        [Test]
        public void Accepting_LetsTheLoginStepsGoOn()
        {
            LoginWindow.busy = true;
            ResourceUpdateWindow window = m_Bench.Open<ResourceUpdateWindow>(ResourceUpdateWindow.WindowType, new object[0]);
            m_Bench.Frame();
            m_Bench.Click(window.confirmButton);
            Assert.IsFalse(LoginWindow.busy);
            Assert.IsFalse(m_Bench.IsOpen(ResourceUpdateWindow.WindowType));
        }

        [Test]
        public void ClosedAnyOtherWay_TheStepsKeepWaiting()
        {
            LoginWindow.busy = true;
            m_Bench.Open<ResourceUpdateWindow>(ResourceUpdateWindow.WindowType, new object[0]);
            m_Bench.Frame();
            m_Bench.Close(ResourceUpdateWindow.WindowType);
            Assert.IsTrue(LoginWindow.busy);
        }

        [Test]
        public void Quitting_LeavesTheGame()
        {
            int leaves = 0;
            FrameworkHooks.LeaveGame = delegate { leaves++; };
            ResourceUpdateWindow window = m_Bench.Open<ResourceUpdateWindow>(ResourceUpdateWindow.WindowType, new object[0]);
            m_Bench.Frame();
            m_Bench.Click(window.quitButton);
            Assert.AreEqual(1, leaves);
        }
    }
}
