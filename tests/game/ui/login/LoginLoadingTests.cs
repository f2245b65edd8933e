using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Login
{
    // The start screen's loading check, one step per frame, with the version
    // lists and the files downloaded from the loopback server.
    [TestFixture]
    public class LoginLoadingTests
    {
        private const int WaitLimitMs = 10000;
        private const int NewFile = 3901;
        private const string NewFileName = ConfigVersionManager.ConfigPrefix + "LoginNew.xml";

        private LoginBench m_Login;
        private WindowBench m_Bench;
        private LoopbackGameServer m_Server;
        private string m_BaseUrl;

        private static ConfigVersionManager Versions
        {
            get { return ConfigVersionManager.Instance; }
        }

        [SetUp]
        public void StartBench()
        {
            m_Login = new LoginBench();
            m_Bench = m_Login.bench;
            m_Login.Windows(LoginWindow.WindowType, ResourceUpdateWindow.WindowType);
            m_Bench.RegisterRecording(LoginWindow.AccountLoginType);
            m_Server = new LoopbackGameServer();
            m_BaseUrl = Versions.BaseUrl;
            Versions.BaseUrl = m_Server.Url("/");
            ForgetPending();
            m_Server.ServeFile("/" + ConfigVersionManager.ResourceVersionListName,
                               SampleConfigSet.Table("ResourcesVersionPrototype"));
            m_Login.Login.SaveAccount("acc", "pw");
        }

        [TearDown]
        public void StopBench()
        {
            ForgetPending();
            Versions.BaseUrl = m_BaseUrl;
            Versions.ResetProgress();
            m_Server.Dispose();
            m_Login.Dispose();
            string copy = FileUtil.GetDataFolder() + NewFileName;
            if (File.Exists(copy))
                File.Delete(copy);
        }

        private static void ForgetPending()
        {
            Versions.PendingIds.Clear();
            Versions.NewVersions.Clear();
            Versions.SavePendingIds();
            Versions.TotalSize = 0f;
        }

        private void ServeVersionList(bool withNewFile)
        {
            string[] entries = withNewFile
                                   ? new[] { SampleConfigSet.VersionEntry(NewFile, "LoginNew", 1, 1) }
                                   : new string[0];
            m_Server.ServeFile("/" + ConfigVersionManager.VersionListName, SampleConfigSet.Table("ConfigVersionData", entries));
        }

        // The login window, logged in, with its first server list delivered.
        private LoginWindow OpenWithList()
        {
            LoginWindow window = m_Login.OpenLogin();
            m_Login.Answer(LoginKeys.AccountLoginRequest, null);
            m_Login.Answer(LoginKeys.ServerListRequest, LoginBench.List(LoginBench.Server(12, "Twelve", 0, null)));
            return window;
        }

        // Frames (with the downloads' real time between them) until the test
        // holds, within the wait limit.
        private void FramesUntil(Func<bool> done, string what)
        {
            Stopwatch waited = Stopwatch.StartNew();
            while (!done())
            {
                if (waited.ElapsedMilliseconds > WaitLimitMs)
                    throw new TimeoutException(what + " (progress " + LoginWindow.progress + ")");
                System.Threading.Thread.Sleep(1);
                m_Bench.Frame();
            }
        }

        [Test]
        public void TheTip_ChangesEveryTenFrames_AndCycles()
        {
            LoginWindow.busy = true;
            LoginWindow window = OpenWithList();
            List<string> shown = new List<string>();
            for (int frame = 0; frame < 60; frame++)
            {
                m_Bench.Frame();
                shown.Add(window.tipLabel.text);
            }
            // Runs of one tip: every run but the first and the last is ten
            // frames long, and the runs follow the five tips round.
            List<int> runs = new List<int>();
            List<string> order = new List<string>();
            for (int frame = 0; frame < shown.Count; frame++)
            {
                if (frame == 0 || shown[frame] != shown[frame - 1])
                {
                    runs.Add(0);
                    order.Add(shown[frame]);
                }
                runs[runs.Count - 1]++;
            }
            for (int run = 1; run + 1 < runs.Count; run++)
                Assert.AreEqual(10, runs[run], "run " + run);
            int first = Array.IndexOf(window.tips, order[0]);
            for (int run = 0; run < order.Count; run++)
                Assert.AreEqual(window.tips[(first + run) % 5], order[run], "run " + run);
            Assert.GreaterOrEqual(order.Count, 6, "the tips came round again");
            Assert.AreEqual(5, window.tips.Length);
            Assert.AreEqual(0, LoginWindow.progress, "busy holds every step back");
            Assert.AreEqual("0" + LoginWindow.PercentSuffix, window.percentLabel.text);
        }

        [Test]
        public void NothingToUpdate_EndsAtStepSix()
        {
            ServeVersionList(false);
            LoginWindow window = OpenWithList();
            Assert.IsTrue(window.loadingGroup.activeSelf);
            FramesUntil(() => !window.loading, "the loading did not end");

            Assert.AreEqual(6, LoginWindow.progress);
            Assert.IsFalse(LoginWindow.busy);
            Assert.IsFalse(window.loadingGroup.activeSelf);
            Assert.IsTrue(window.loginPanel.activeSelf);
            Assert.AreEqual(0.05f, window.progressBar.sliderValue, 1e-6f);
            Assert.IsFalse(m_Bench.IsOpen(ResourceUpdateWindow.WindowType));
            Assert.AreEqual(Versions.GetProgressText(), window.progressTextLabel.text);
            Assert.AreEqual(window.progressTextLabel.text, window.progressTextLabel2.text);

            m_Bench.Frames(5);
            Assert.AreEqual(6, LoginWindow.progress, "no step after the end");
        }

        [Test]
        public void AnUpdate_WaitsForThePrompt_DownloadsAtThirty_AndEndsAtAHundred()
        {
            ServeVersionList(true);
            m_Server.ServeFile("/" + NewFileName, "<LoginNew/>");
            LoginWindow window = OpenWithList();
            FramesUntil(() => m_Bench.IsOpen(ResourceUpdateWindow.WindowType), "the prompt did not open");

            Assert.AreEqual(6, LoginWindow.progress);
            Assert.IsTrue(LoginWindow.busy);
            Assert.IsFalse(window.loginPanel.activeSelf);
            Assert.IsFalse(window.loadingGroup.activeSelf);
            Assert.IsTrue(window.updateNotice.activeSelf);
            m_Bench.Frames(10);
            Assert.AreEqual(6, LoginWindow.progress, "the steps wait for the player");

            ResourceUpdateWindow prompt = UIManager.Instance.GetWindow<ResourceUpdateWindow>(ResourceUpdateWindow.WindowType);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(prompt.confirmButton);
            Assert.IsFalse(LoginWindow.busy);
            FramesUntil(() => LoginWindow.progress >= 30, "the download step was not reached");
            FramesUntil(() => !window.loading, "the loading did not end");

            Assert.AreEqual(100, LoginWindow.progress);
            Assert.IsTrue(window.loginPanel.activeSelf);
            Assert.IsFalse(window.updateNotice.activeSelf);
            Assert.IsTrue(File.Exists(FileUtil.GetDataFolder() + NewFileName));
            Assert.IsEmpty(Versions.PendingIds);
        }

        // A failed download offers a retry, which steps the counter back so
        // that the same step runs again.
        [Test]
        public void AFailedDownload_IsRetriedFromTheSameStep()
        {
            ServeVersionList(true);
            LoginWindow window = OpenWithList();
            FramesUntil(() => m_Bench.IsOpen(ResourceUpdateWindow.WindowType), "the prompt did not open");
            LoginWindow.busy = false;
            FramesUntil(() => m_Bench.Boxes.Count > 0, "no retry was offered");
            Assert.AreEqual(30, LoginWindow.progress);
            Assert.IsTrue(LoginWindow.busy, "a failure leaves the steps waiting");

            m_Server.ServeFile("/" + NewFileName, "<LoginNew/>");
            m_Bench.PressOk();
            Assert.AreEqual(29, LoginWindow.progress);
            Assert.IsFalse(LoginWindow.busy);
            FramesUntil(() => !window.loading, "the loading did not end after the retry");
            Assert.AreEqual(100, LoginWindow.progress);
            Assert.IsTrue(File.Exists(FileUtil.GetDataFolder() + NewFileName));
        }

        [Test]
        public void ALaterLoginWindow_DoesNotLoadAgain()
        {
            ServeVersionList(false);
            LoginWindow first = OpenWithList();
            FramesUntil(() => !first.loading, "the loading did not end");
            m_Bench.Close(LoginWindow.WindowType);
            m_Bench.Frame();

            LoginWindow second = m_Login.OpenLogin();
            NotificationCenter.Instance.PostNotification(LoginKeys.ServerListNotification, null, null);
            Assert.IsFalse(second.loading);
            Assert.IsFalse(second.loadingGroup.activeSelf);
            Assert.AreEqual(6, LoginWindow.progress);
        }

        // Loading that ends without any remembered account asks for one.
        [Test]
        public void TheEndOfLoading_WithoutAnAccount_OpensTheAccountWindow()
        {
            ServeVersionList(false);
            LoginWindow window = OpenWithList();
            m_Bench.Close(LoginWindow.AccountLoginType);
            LoginData.Instance.SaveAccount(string.Empty, string.Empty);
            FramesUntil(() => !window.loading, "the loading did not end");
            CollectionAssert.AreEqual(new object[] { true }, (object[])m_Bench.Opened(LoginWindow.AccountLoginType));
        }
    }
}
