using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Polling
{
    [TestFixture]
    public class PollingManagerTests
    {
        private MainBehaviourScope m_Main;
        private RecordingReceiver m_Requests;
        private PollingManager m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            TimeHelper.Release();
            LoginData.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_Main = new MainBehaviourScope(false);
            m_Main.Main.gameState = GameMain.StateRunning;
            LoginData.Instance.sessionKey = "logged-in";
            m_Requests = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(PollingManager.PollRequest, m_Requests);
            m_Manager = new PollingManager();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            m_Manager.Release();
            NotificationCenter.Instance.RemoveReceiver(PollingManager.PollRequest);
            NotificationCenter.Instance.RemoveAllObservers();
            PollingManager.NetworkAvailable = () => true;
            m_Main.Dispose();
            LoginData.Release();
            TimeHelper.Release();
        }

        private List<string> Sent()
        {
            return m_Requests.executed.ConvertAll(request =>
                request.GetParam(PollingManager.ChannelParam) + "/" + request.GetParam(PollingManager.ValueParam) + "/" +
                request.GetParam(PollingManager.ElapsedParam));
        }

        private PollChannel Channel(int kind)
        {
            return m_Manager.channels[kind - 1];
        }

        [Test]
        public void TheFiveChannels_StartDisabled_WithTheirIntervals()
        {
            CollectionAssert.AreEqual(new[] { 1, 2, 3, 4, 5 }, m_Manager.channels.ConvertAll(c => c.kind));
            CollectionAssert.AreEqual(new[] { 10000, 2000, 2000, 2000, 5000 }, m_Manager.channels.ConvertAll(c => c.interval));
            CollectionAssert.AreEqual(new[] { false, true, true, true, false }, m_Manager.channels.ConvertAll(c => c.keepsItems));
            Assert.IsTrue(m_Manager.channels.TrueForAll(c => !c.enabled && c.limit == 30));
        }

        [Test]
        public void AChannel_SendsOnlyWhenEnabledOrForced_AndWhenDue()
        {
            PollChannel channel = Channel(2);
            m_Manager.CheckChannel(channel, m_Manager, 10000, false);
            Assert.IsEmpty(Sent());

            m_Manager.CheckChannel(channel, m_Manager, 10000, true);
            channel.value = 33;
            m_Manager.CheckChannel(channel, m_Manager, 11999, true);
            m_Manager.GetChannel(2, true);
            m_Manager.CheckChannel(channel, m_Manager, 50000, false);

            CollectionAssert.AreEqual(new[] { "2/0/0", "2/33/49000" }, Sent());
            Assert.AreEqual(2, channel.sentCount);
            Assert.AreEqual(52000, channel.nextDue);
        }

        [Test]
        public void ChannelFive_SendsItsValuePlusTheTimeSince_AndNothingOutsideThePlayingState()
        {
            PollChannel five = Channel(5);
            m_Main.Main.gameState = GameMain.StateCreated;
            m_Manager.CheckChannel(five, m_Manager, 10000, true);
            Assert.IsEmpty(Sent());
            Assert.AreEqual(0, five.sentCount);

            m_Main.Main.gameState = GameMain.StateRunning;
            m_Manager.CheckChannel(five, m_Manager, 10000, true);
            five.value = 100;
            m_Manager.CheckChannel(five, m_Manager, 16000, true);
            CollectionAssert.AreEqual(new[] { "5/0/0", "5/100/6100" }, Sent());
        }

        [TestCase(false, "logged-in")]
        [TestCase(true, "0")]
        public void WithoutNetworkOrLogin_NothingIsSent_ButTheChannelStillAdvances(bool network, string session)
        {
            PollingManager.NetworkAvailable = () => network;
            LoginData.Instance.sessionKey = session;
            PollChannel channel = Channel(3);
            m_Manager.CheckChannel(channel, m_Manager, 20000, true);

            Assert.IsEmpty(Sent());
            Assert.AreEqual(1, channel.sentCount);
            Assert.AreEqual(20000, channel.lastSent);
            Assert.AreEqual(22000, channel.nextDue);
        }

        [Test]
        public void StartPolling_SwitchesOnOneAndFive_AndForcesTwoToFour()
        {
            TimeHelper.Instance.SetServerTime(90000);
            m_Manager.StartPolling();
            CollectionAssert.AreEqual(new[] { "2/0/0", "3/0/0", "4/0/0" }, Sent());
            CollectionAssert.AreEqual(new[] { true, false, false, false, true }, m_Manager.channels.ConvertAll(c => c.enabled));
            m_Manager.StopPolling();
            Assert.IsTrue(m_Manager.channels.TrueForAll(c => !c.enabled));
        }

        [Test]
        public void AnAnswer_StoresTheValue_KeepsAtMostTheLimitOfItems_AndMovesTheClockOnlyForward()
        {
            int posts = 0;
            NotificationCenter.Instance.AddObserver(PollingManager.ItemsNotification, delegate { posts++; });
            PollChannel channel = Channel(2);
            channel.limit = 2;
            TimeHelper.Instance.SetServerTime(500000);

            Answer("2", "71", new List<object> { "a", "b", "c", "d" }, "400000");
            Answer("1", "5", new List<object> { "x" }, "600000");
            Answer("2", "72", new List<object>(), null);

            Assert.AreEqual(72, channel.value);
            CollectionAssert.AreEqual(new object[] { "b", "c", "d" }, channel.items);
            Assert.IsEmpty(Channel(1).items, "channel 1 keeps no items");
            Assert.AreEqual(5, Channel(1).value);
            Assert.AreEqual(1, posts);
            Assert.AreEqual(600000, TimeHelper.Instance.ServerTimeMs);
        }

        // The answer names its channel by the number and the channel's place
        // in the list; for the game's channels both are the number.
        private static void Answer(string channel, string value, List<object> items, string serverTime)
        {
            Answer(channel, channel, value, items, serverTime);
        }

        private static void Answer(string channel, string index, string value, List<object> items, string serverTime)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { PollingManager.ChannelParam, channel }, { PollingManager.ValueParam, value },
                { PollingManager.ItemsKey, items }
            };
            if (index != null)
                data.Add(PollingManager.SecondKey, index);
            if (serverTime != null)
                data.Add(PollingManager.ServerTimeKey, serverTime);
            NotificationCenter.Instance.NotifyObservers(new Notification(PollingManager.PollRequest, null, data));
        }

        // Only an answer whose number and place both name the channel reaches
        // it; one that names another place, or none, changes no channel, and
        // its server time still moves the clock on.
        [TestCase("3", TestName = "AnAnswerNamingAnotherPlace_ReachesNoChannel")]
        [TestCase(null, TestName = "AnAnswerNamingNoPlace_ReachesNoChannel")]
        public void AnAnswer_ReachesTheChannelOfItsNumberAndPlaceOnly(string index)
        {
            TimeHelper.Instance.SetServerTime(500000);
            Answer("2", index, "71", new List<object> { "a" }, "600000");
            Assert.AreEqual(0, Channel(2).value);
            Assert.AreEqual(0, Channel(3).value);
            Assert.IsEmpty(Channel(2).items);
            Assert.AreEqual(600000, TimeHelper.Instance.ServerTimeMs);

            Answer("2", "2", "71", new List<object> { "a" }, null);
            Assert.AreEqual(71, Channel(2).value);
        }

        // Once started the manager polls by itself: each enabled channel asks
        // again when its interval has run out, channel 5 only while playing.
        [Test]
        public void StartedPolling_AsksAgainOnEveryUpdateWhoseTimeIsDue()
        {
            TimeHelper.Instance.SetServerTime(90000);
            m_Manager.StartPolling();
            m_Requests.executed.Clear();

            m_Manager.OnUpdate(0.02f);
            CollectionAssert.AreEqual(new[] { "1/0/0", "5/0/0" }, Sent(), "the two enabled channels' first asks");
            m_Manager.OnUpdate(0.02f);
            Assert.AreEqual(2, Sent().Count, "nothing is due again yet");

            TimeHelper.Instance.SetServerTime(95000);
            m_Manager.OnUpdate(0.02f);
            Assert.AreEqual("5/0/5000", Sent()[2], "channel 5 every 5 s");
            TimeHelper.Instance.SetServerTime(100000);
            m_Main.Main.gameState = GameMain.StateCreated;
            m_Manager.OnUpdate(0.02f);
            CollectionAssert.AreEqual(new[] { "1/0/0", "5/0/0", "5/0/5000", "1/0/99000" }, Sent());
        }

        [Test]
        public void TheReport_CarriesNoSecret()
        {
            RecordingReceiver reports = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(PollingManager.ReportRequest, reports);
            LoginData.Instance.accountId = "7_raw";
            LoginData.Instance.sessionKey = "very-secret-session";
            m_Manager.SendReport();
            NotificationCenter.Instance.RemoveReceiver(PollingManager.ReportRequest);

            string json = (string)reports.executed[0].GetParam(PollingManager.ReportParam);
            StringAssert.Contains("7_raw", json);
            StringAssert.DoesNotContain("very-secret-session", json);
            Assert.AreEqual(true, reports.executed[0].GetParam(Notification.WaitingKey));
        }
    }
}
