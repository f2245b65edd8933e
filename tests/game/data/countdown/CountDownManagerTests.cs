using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Countdown
{
    [TestFixture]
    public class CountDownManagerTests
    {
        private CountDownManager m_Manager;
        private List<string> m_Calls;

        [SetUp]
        public void MakeTheManager()
        {
            TimeHelper.Release();
            m_Manager = new CountDownManager();
            m_Calls = new List<string>();
        }

        [TearDown]
        public void DropTheManager()
        {
            m_Manager.Release();
            TimeHelper.Release();
        }

        private static void At(long ms)
        {
            TimeHelper.Instance.SetServerTime(ms);
        }

        private CountDownTimeHandler Recorder(string label)
        {
            return delegate(object sender, CountDownTimeEventArgs args)
            {
                m_Calls.Add(label + ":" + args.tag + ":" + ((CountDownTimeData)sender).id);
            };
        }

        [Test]
        public void ASecondsTimer_CountsOnTheServerClock_AndCallsBackOnceWithItsTag()
        {
            At(1000000);
            int id = m_Manager.StartTimer(0, 10, Recorder("h"), 7);
            Assert.AreEqual(1, id);
            Assert.AreEqual(10, m_Manager.GetRemaining(id));

            At(1009999);
            m_Manager.OnUpdate(0f);
            Assert.AreEqual(1, m_Manager.GetRemaining(id));
            Assert.AreEqual(9, m_Manager.GetElapsed(id));
            Assert.IsEmpty(m_Calls);

            At(1010000);
            m_Manager.OnUpdate(0f);
            m_Manager.OnUpdate(0f);
            CollectionAssert.AreEqual(new[] { "h:7:1" }, m_Calls);
            Assert.IsNull(m_Manager.TryGetTimer(id));
        }

        [Test]
        public void AMillisecondTimer_MovesInWholeSeconds()
        {
            At(1000400);
            int id = m_Manager.StartTimer(CountDownTimeData.Milliseconds, 1500, Recorder("ms"), 0);
            CountDownTimeData timer = m_Manager.TryGetTimer(id);
            Assert.AreEqual(1000000, timer.startTime);
            Assert.AreEqual(1001500, timer.endTime);

            At(1001999);
            m_Manager.OnUpdate(0f);
            Assert.IsEmpty(m_Calls);
            Assert.AreEqual(500, m_Manager.GetRemaining(id));
            At(1002000);
            m_Manager.OnUpdate(0f);
            Assert.AreEqual(1, m_Calls.Count);
        }

        [TestCase(CountDownTimeData.Milliseconds, 1999, "00:00:01")]
        [TestCase(CountDownTimeData.Milliseconds, 3600000, "01:00:00")]
        [TestCase(0, 61, "00:01:01")]
        [TestCase(0, 0, TimeHelper.ZeroCountdownText)]
        public void TheRemainingText_IsInWholeSeconds(int unit, long remaining, string text)
        {
            At(5000000);
            int id = m_Manager.StartTimer(unit, remaining, null, 0);
            Assert.AreEqual(text, m_Manager.GetRemainingText(id));
        }

        [Test]
        public void UnknownIds_ReadAsNoTimer_AndIdsAreNeverReused()
        {
            foreach (int id in new[] { 0, 99 })
            {
                Assert.AreEqual(0, m_Manager.GetRemaining(id));
                Assert.AreEqual(0, m_Manager.GetElapsed(id));
                Assert.AreEqual(TimeHelper.ZeroCountdownText, m_Manager.GetRemainingText(id));
                Assert.IsFalse(m_Manager.RemoveTimer(id));
                m_Manager.SetTimerPaused(id, true);
                m_Manager.ExpireTimer(id);
            }
            Assert.AreEqual(0, m_Manager.RegisterTimer(null));
            int first = m_Manager.StartTimer(0, 5, null, 0);
            Assert.IsTrue(m_Manager.RemoveTimer(first));
            Assert.AreEqual(2, m_Manager.StartTimer(0, 5, null, 0));
        }

        [Test]
        public void CallbacksMayRemoveAndStartTimers_DuringThePass()
        {
            At(2000000);
            int second = 0;
            int started = 0;
            m_Manager.StartTimer(0, 1, delegate
            {
                m_Calls.Add("first");
                m_Manager.RemoveTimer(second);
                started = m_Manager.StartTimer(0, 0, Recorder("new"), 3);
            }, 0);
            second = m_Manager.StartTimer(0, 1, Recorder("second"), 0);

            At(2001000);
            m_Manager.OnUpdate(0f);
            CollectionAssert.AreEqual(new[] { "first" }, m_Calls, "a removed timer is skipped, a new one waits");
            m_Manager.OnUpdate(0f);
            CollectionAssert.AreEqual(new[] { "first", "new:3:" + started }, m_Calls);
        }

        [Test]
        public void APausedTimer_NeitherAdvancesNorEnds_AndFiresAtTheFirstUpdateAfterUnpausing()
        {
            At(3000000);
            int id = m_Manager.StartTimer(0, 2, Recorder("p"), 0);
            m_Manager.SetTimerPaused(id, true);
            m_Manager.ExpireTimer(id);
            At(3010000);
            m_Manager.OnUpdate(0f);
            Assert.IsEmpty(m_Calls);
            Assert.AreEqual(0, m_Manager.GetElapsed(id));

            m_Manager.SetTimerPaused(id, false);
            m_Manager.OnUpdate(0f);
            Assert.AreEqual(1, m_Calls.Count);
        }

        [Test]
        public void TheManager_IsTheServiceInstance_AndUpdatesAtPriorityOne()
        {
            Assert.AreSame(m_Manager, CountDownManager.Instance);
            Assert.AreEqual(1, m_Manager.GetPriority());
        }
    }
}
