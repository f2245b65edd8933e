using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Platform
{
    [TestFixture]
    public class LocalPushSchedulerTests
    {
        // A receiver that writes down each report as it is sent: the scheduler
        // empties its tables right after.
        private sealed class SnapshotCommand : CommandBase
        {
            public readonly List<string> reports = new List<string>();

            protected override void OnExecute(Notification notification)
            {
                reports.Add(notification.GetParam(LocalPushScheduler.TypeKey) + " " +
                            Render(notification.GetParam(LocalPushScheduler.DataKey)));
            }

            private static string Render(object value)
            {
                IDictionary table = value as IDictionary;
                if (table == null)
                    return Convert.ToString(value, CultureInfo.InvariantCulture);
                List<string> entries = new List<string>();
                foreach (DictionaryEntry entry in table)
                    entries.Add(Convert.ToString(entry.Key, CultureInfo.InvariantCulture) + "=" + Render(entry.Value));
                entries.Sort(StringComparer.Ordinal);
                return "{" + string.Join(",", entries.ToArray()) + "}";
            }
        }

        private MainBehaviourScope m_Main;
        private RecordingNetwork m_Network;
        private JournalPlatformGame m_Game;
        private List<string> m_Journal;
        private SnapshotCommand m_Reports;
        private LocalPushScheduler m_Scheduler;

        [SetUp]
        public void InTheTown()
        {
            UIManager.ReleaseInstance();
            LocalPushScheduler.Release();
            TimeHelper.Release();
            TestDevice.Reset();
            m_Network = new RecordingNetwork();
            NetworkHooks.Game = m_Network;
            m_Journal = new List<string>();
            m_Game = new JournalPlatformGame(m_Journal);
            PlatformHooks.Game = m_Game;
            m_Reports = new SnapshotCommand();
            NotificationCenter.Instance.SetReceiver(LocalPushScheduler.StatisticsName, m_Reports);
            m_Main = new MainBehaviourScope(false);
            m_Main.Main.GoToScene(SceneRegistry.TownScene, -1, null);
            m_Main.Main.gameState = GameMain.StateRunning;
            m_Scheduler = LocalPushScheduler.Instance;
            PlayerPrefs.DeleteKey(LocalPushScheduler.PauseTimeKey);
            PlayerPrefs.DeleteKey(LocalPushScheduler.DayKey);
        }

        [TearDown]
        public void Leave()
        {
            m_Main.Dispose();
            NotificationCenter.Instance.RemoveReceiver(LocalPushScheduler.StatisticsName);
            NotificationCenter.Instance.RemoveAllObservers();
            NetworkHooks.Game = null;
            PlatformHooks.Game = null;
            LocalPushScheduler.Release();
            TimeHelper.Release();
            ManagerRegistry.Instance.RemoveAll();
            TestDevice.Reset();
            UIManager.ReleaseInstance();
        }

        private static long LocalMs(DateTime local)
        {
            return (local - TimeHelper.Instance.ToDateTime(0)).Ticks / 10000;
        }

        private void ServerTimeAt(DateTime local)
        {
            TimeHelper.Release();
            TimeHelper.Instance.SetServerTime(LocalMs(local));
        }

        [Test]
        public void TwentyUnforcedFlushesInTheTown_SendOneCounterAndOneEventReport()
        {
            m_Scheduler.CountWindowOpen(12);
            m_Scheduler.CountWindowOpen(12);
            m_Scheduler.Register("shop");

            for (int i = 0; i < 19; i++)
                m_Scheduler.Flush(false);
            Assert.IsEmpty(m_Reports.reports);
            m_Scheduler.Flush(false);

            CollectionAssert.AreEqual(new[] { "counters {windows={12=2}}", "events {events={0=shop}}" },
                                      m_Reports.reports);
            Assert.AreEqual(0, m_Scheduler.FlushCounter);
        }

        [Test]
        public void Flushes_OutsideTheTownOrBeforeALogin_SendNothingAndCountNothing()
        {
            m_Scheduler.CountCost(3);
            m_Main.Main.GoToScene(5, -1, null);
            for (int i = 0; i < 20; i++)
                m_Scheduler.Flush(false);
            Assert.AreEqual(0, m_Scheduler.FlushCounter);

            m_Network.connectionMode = LocalPushScheduler.NoLoginConnectionMode;
            m_Scheduler.Flush(true);
            Assert.IsEmpty(m_Reports.reports);

            m_Network.connectionMode = "1";
            m_Scheduler.Flush(true);
            CollectionAssert.AreEqual(new[] { "counters {costs={3=1}}" }, m_Reports.reports);
        }

        [Test]
        public void EventLabels_KeepTheirRunningNumberAcrossReports()
        {
            m_Scheduler.Register("a");
            m_Scheduler.Register("b");
            m_Scheduler.Register("c");
            m_Scheduler.ReportEvents();
            m_Scheduler.Register("d");
            m_Scheduler.ReportEvents();

            CollectionAssert.AreEqual(new[] { "events {events={0=a,1=b,2=c}}", "events {events={3=d}}" },
                                      m_Reports.reports);
        }

        [TestCase(181, "restart")]
        [TestCase(180, "select True")]
        [TestCase(0, "select True")]
        public void BackInTheForeground_AfterMoreThanThreeMinutesRestarts_OtherwiseLogsInAgain(int away, string effect)
        {
            long now = TimeHelper.Instance.LocalTimeSeconds;
            string paused = away == 0 ? "not a number" : (now - away).ToString(CultureInfo.InvariantCulture);
            PlayerPrefs.SetString(LocalPushScheduler.PauseTimeKey, paused);

            m_Scheduler.OnEnterForeground();

            if (effect == "restart")
            {
                Assert.AreEqual(SceneRegistry.LoginScene, m_Main.Main.SceneId);
                Assert.IsEmpty(m_Journal);
            }
            else
            {
                CollectionAssert.AreEqual(new[] { effect }, m_Journal);
                Assert.AreEqual(SceneRegistry.TownScene, m_Main.Main.SceneId);
            }
            Assert.AreEqual(1, TestDevice.PushClears());
        }

        [Test]
        public void TheForeground_OnTheLoginSceneOrWithTheBackKeyOff_ChangesNothing()
        {
            m_Main.Main.backKeyEnabled = false;
            m_Scheduler.OnEnterForeground();
            m_Main.Main.backKeyEnabled = true;
            m_Main.Main.GoToScene(SceneRegistry.LoginScene, -1, null);
            m_Scheduler.OnEnterForeground();

            Assert.IsEmpty(m_Journal);
            Assert.AreEqual(0, TestDevice.PushClears());
        }

        [Test]
        public void TheBackground_StoresThePauseTimeAndSchedulesTheReminders()
        {
            m_Game.rewardSeconds = 90;
            m_Game.rechargeSeconds = 0;

            m_Scheduler.OnEnterBackground();

            StringAssert.StartsWith("90 ", TestDevice.Pushes());
            Assert.AreEqual(1, TestDevice.Pushes().Split('\n').Length - 1);
            long stored = long.Parse(PlayerPrefs.GetString(LocalPushScheduler.PauseTimeKey, ""),
                                     CultureInfo.InvariantCulture);
            Assert.AreEqual(TimeHelper.Instance.LocalTimeSeconds, stored, 2);
        }

        [TestCase(9, 30, false, false, "1800")]
        [TestCase(10, 0, false, false, null)]
        [TestCase(23, 0, true, true, "39600")]
        [TestCase(23, 0, true, false, null)]
        public void TheDailyActivityReminder_FollowsTheActivitysState(int hour, int minute, bool active, bool entry,
                                                                     string seconds)
        {
            ServerTimeAt(new DateTime(2026, 5, 6, hour, minute, 0));
            m_Game.activityOffered = true;
            m_Game.activityActive = active;
            m_Game.activityHasEntry = entry;

            m_Scheduler.SchedulePushes();

            string pushes = TestDevice.Pushes();
            if (seconds == null)
                Assert.AreEqual(string.Empty, pushes);
            else
                StringAssert.StartsWith(seconds + " ", pushes);
        }

        [TestCase(0, 0, 5, false)]
        [TestCase(0, 1, 6, false)]
        [TestCase(0, 1, 5, true)]
        [TestCase(0, 1, 0, true)]
        [TestCase(1, 0, 5, false)]
        public void CheckDayChange_LogsInAgainOncePerDayJustAfterMidnight(int hour, int minute, int storedDay,
                                                                         bool logsIn)
        {
            ServerTimeAt(new DateTime(2026, 5, 6, hour, minute, 0));
            if (storedDay != 0)
                PlayerPrefs.SetInt(LocalPushScheduler.DayKey, storedDay);

            m_Scheduler.CheckDayChange();

            if (logsIn)
                CollectionAssert.AreEqual(new[] { "select True" }, m_Journal);
            else
                Assert.IsEmpty(m_Journal);
        }
    }
}
