using System;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class TimeHelperTests
    {
        private TimeHelper m_Clock;

        [SetUp]
        public void FreshClock()
        {
            TimeHelper.Release();
            m_Clock = TimeHelper.Instance;
        }

        [TearDown]
        public void DropIt()
        {
            Time.timeScale = 1f;
            TimeHelper.Release();
        }

        // The milliseconds of a local wall-clock time, as ToDateTime reads them.
        private long LocalMs(DateTime local)
        {
            return (local - m_Clock.ToDateTime(0)).Ticks / 10000;
        }

        [TestCase(0L, "00:00:00")]
        [TestCase(-5L, "00:00:00")]
        [TestCase(59L, "00:00:59")]
        [TestCase(3661L, "01:01:01")]
        [TestCase(36000L, "10:00:00")]
        [TestCase(2 * 86400L + 3 * 3600L, "51:00:00")]
        [TestCase(2678400L, "744:00:00")]
        public void FormatCountdown_CountsWholeHoursWithoutWrappingAtADay(long seconds, string text)
        {
            Assert.AreEqual(text, m_Clock.FormatCountdown(seconds));
        }

        [TestCase(0, "今天")]
        [TestCase(-1, "")]
        [TestCase(5, "五天前")]
        [TestCase(10, "十天前")]
        [TestCase(11, "十一天前")]
        [TestCase(20, "二十天前")]
        [TestCase(105, "一百零五天前")]
        [TestCase(1000, "一千天前")]
        [TestCase(1001, "一千零一天前")]
        [TestCase(110, "一百一十天前")]
        [TestCase(int.MaxValue, "二十亿一亿四千万七百万四十万八万三千六百四十七天前")]
        public void NumberToText_WritesOnePlaceWordPerDigitAndOneZeroPerRun(int n, string text)
        {
            Assert.AreEqual(text, m_Clock.NumberToText(n));
        }

        [Test]
        public void SetServerTime_NeverGoesBack_AndAnEqualTimeRestartsTheCount()
        {
            m_Clock.SetServerTime(5000);
            m_Clock.Tick();
            Assert.AreEqual(6000, m_Clock.ServerTimeMs);

            m_Clock.SetServerTime(4999);
            Assert.AreEqual(6000, m_Clock.ServerTimeMs);

            m_Clock.SetServerTime(5000);
            Assert.AreEqual(0f, m_Clock.Elapsed);
            Assert.AreEqual(5000, m_Clock.ServerTimeMs);
            Assert.AreEqual(5, m_Clock.ServerTimeSeconds);
        }

        [Test]
        public void Tick_CountsGameTimeAtTheTimeScale()
        {
            Time.timeScale = 2f;
            for (int i = 0; i < 10; i++)
                m_Clock.Tick();
            Assert.AreEqual(5000f, m_Clock.Elapsed);
        }

        [Test]
        public void ServerTimeMs_KeepsEveryMillisecondOfAPresentDayTime()
        {
            const long now = 1700000000123L;
            m_Clock.SetServerTime(now);
            m_Clock.Tick();
            Assert.AreEqual(now + 1000, m_Clock.ServerTimeMs);
        }

        [Test]
        public void ToServerDateTime_IsTheServersWallClockAndInvertsToServerMs()
        {
            Assert.AreEqual(new DateTime(1970, 1, 1, 8, 0, 0), m_Clock.ToServerDateTime(0));
            DateTime noon = new DateTime(2026, 5, 4, 12, 30, 0);
            Assert.AreEqual(noon, m_Clock.ToServerDateTime(m_Clock.ToServerMs(noon)));
        }

        [Test]
        public void ToServerMs_ReadsTheTimeInTheServersZone()
        {
            Assert.AreEqual(0, m_Clock.ToServerMs(new DateTime(1970, 1, 1, 8, 0, 0)));
            Assert.AreEqual(86400000L, m_Clock.ToServerMs(new DateTime(1970, 1, 2, 8, 0, 0, 999)));
        }

        [Test]
        public void DaysSince_CountsCalendarDaysToTheServersToday()
        {
            DateTime now = new DateTime(2026, 3, 10, 12, 30, 0);
            m_Clock.SetServerTime(LocalMs(now));

            Assert.AreEqual(0, m_Clock.DaysSince(LocalMs(new DateTime(2026, 3, 10, 0, 5, 0))));
            Assert.AreEqual(1, m_Clock.DaysSince(LocalMs(new DateTime(2026, 3, 9, 23, 59, 0))));
            Assert.AreEqual(31, m_Clock.DaysSince(LocalMs(new DateTime(2026, 2, 7, 13, 0, 0))));
            Assert.AreEqual("一天前", m_Clock.FormatDaysAgo(LocalMs(new DateTime(2026, 3, 9, 1, 0, 0))));
        }

        [Test]
        public void DateTexts_AreUnpadded()
        {
            long ms = LocalMs(new DateTime(2026, 3, 4, 5, 6, 7));
            Assert.AreEqual("2026-3-4 ", m_Clock.FormatDate(ms));
            Assert.AreEqual("2026-3-4, 5:6:7", m_Clock.FormatDateTime(ms));
            m_Clock.SetServerTime(ms);
            Assert.AreEqual("2026-3-4", m_Clock.GetDateText());
            Assert.AreEqual(5 * 3600 + 6 * 60 + 7, m_Clock.SecondsSinceMidnight());
            Assert.AreEqual(86400 - (5 * 3600 + 6 * 60 + 7), m_Clock.SecondsUntilMidnight());
        }

        [Test]
        public void Release_GivesAFreshClockAtServerTimeZero()
        {
            m_Clock.SetServerTime(123456);
            TimeHelper.Release();
            Assert.AreNotSame(m_Clock, TimeHelper.Instance);
            Assert.AreEqual(0, TimeHelper.Instance.ServerTimeMs);
        }
    }
}
