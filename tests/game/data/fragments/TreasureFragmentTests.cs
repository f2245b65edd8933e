using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Fragments
{
    [TestFixture]
    public class TreasureFragmentTests
    {
        // Two treasures of the always-listed set, and one fragment outside it.
        private const int Crown = 951001;
        private const int Sword = 951002;
        private const int Loose = 951003;

        private PlayerModelWorld m_World;
        private FeatureManager503 m_Manager;
        private RecordingReceiver m_Requests;
        private int m_Done;
        private NotificationHandler m_OnDone;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("TreasureDebrisPrototype",
                "Id=\"961\" TreasureId=\"" + Crown + "\" Indexed=\"1\"",
                "Id=\"962\" TreasureId=\"" + Crown + "\" Indexed=\"1\"",
                "Id=\"963\" TreasureId=\"" + Sword + "\" Indexed=\"1\"",
                "Id=\"964\" TreasureId=\"" + Loose + "\"");
            m_Requests = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(FeatureManager503.ContestRequest, m_Requests);
            m_Done = 0;
            m_OnDone = n => m_Done++;
            NotificationCenter.Instance.AddObserver(FeatureManager503.ContestDoneNotification, m_OnDone);
            m_Manager = new FeatureManager503();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            NotificationCenter.Instance.RemoveObserver(FeatureManager503.ContestDoneNotification, m_OnDone);
            NotificationCenter.Instance.RemoveReceiver(FeatureManager503.ContestRequest);
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        private static Dictionary<string, object> Fragment(int id, int count)
        {
            return new Dictionary<string, object> { { "id", id.ToString() }, { "count", count.ToString() } };
        }

        private static Dictionary<string, object> Opponent(string key)
        {
            return new Dictionary<string, object> { { "key", key }, { "name", "N" + key }, { "level", "7" }, { "fightValue", "100" } };
        }

        [Test]
        public void WithoutFragmentsEveryListedTreasureShowsAllItsFragmentsAtZero()
        {
            m_Manager.OnLoginData(new Dictionary<string, object>());

            CollectionAssert.AreEquivalent(new[] { 961, 962 }, m_Manager.GetFragments(Crown).Keys);
            CollectionAssert.AreEquivalent(new[] { 963 }, m_Manager.GetFragments(Sword).Keys);
            Assert.AreEqual(0, m_Manager.GetFragmentTotal(Crown));
            Assert.IsNull(m_Manager.GetFragments(Loose), "outside the listed set");
        }

        [Test]
        public void AddedCountsSumAndANewTreasureGetsItsEntry()
        {
            m_Manager.OnLoginData(new Dictionary<string, object>
            {
                { FeatureManager503.LoginFragmentsKey, new List<object> { Fragment(961, 3), Fragment(99999, 4) } },
            });
            m_Manager.AddFragment(new TreasureDebrisItemData(961, 2));
            m_Manager.AddFragment(new TreasureDebrisItemData(964, 1));

            Assert.AreEqual(5, m_Manager.GetFragments(Crown)[961].count);
            Assert.AreEqual(5, m_Manager.GetFragmentTotal(Crown));
            Assert.AreEqual(1, m_Manager.GetFragmentTotal(Loose));
            Assert.AreEqual(3, m_Manager.treasures.Count, "an unknown fragment (treasure 0) is ignored");
        }

        [TestCase(null, true)]
        [TestCase("0", true)]
        [TestCase("20113", false)]
        public void AFragmentAnswerLoadsWhatCameWhateverItsCode(string code, bool expected)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { FeatureManager503.FragmentListKey, new List<object> { Fragment(963, 6) } },
            };
            if (code != null)
                data[FeatureManager503.CodeKey] = code;

            Assert.AreEqual(expected, m_Manager.ReadFragments(data));
            Assert.AreEqual(6, m_Manager.GetFragmentTotal(Sword));
            Assert.AreEqual(0, m_Manager.GetFragmentTotal(Crown));
        }

        [Test]
        public void TheContestGoesOutOnlyForASelectedFragment()
        {
            m_Manager.ReadOpponents(new Dictionary<string, object>
            {
                { FeatureManager503.OpponentListKey, new List<object> { Opponent("p1"), Opponent("p1"), Opponent("p2") } },
            });
            Assert.AreEqual(2, m_Manager.opponents.Count, "a repeated key is kept once");

            m_Manager.StartContest(true, 9);
            Assert.AreEqual(0, m_Requests.executed.Count);

            m_Manager.SetSelection(961, "p2", "text", 4);
            m_Manager.StartContest(true, 9);

            Assert.AreEqual(1, m_Requests.executed.Count);
            Notification sent = m_Requests.executed[0];
            Assert.AreEqual(961, sent.GetParam(FeatureManager503.FragmentIdKey));
            Assert.AreEqual("p2", sent.GetParam(FeatureManager503.OpponentKeyKey));
            Assert.AreEqual(true, sent.GetParam(FeatureManager503.RequestDataKey));
            Assert.AreEqual(9, sent.GetParam(FeatureManager503.ThirdValueKey));
        }

        // The verdict on a reported fight: its draws, won only for outcome 1,
        // and -1 clears the effects; the fight's scene shows the window.
        [TestCase("1", true, 1)]
        [TestCase("-1", false, 0)]
        [TestCase("0", false, 1)]
        public void AReportsVerdictFillsTheRewards_AndKeepsTheOutcome(string result, bool won, int effectsLeft)
        {
            PlayerEffectManager effects = new PlayerEffectManager();
            effects.Start();
            effects.AddEffect(new PlayerEffectData(1, 2));
            m_Manager.ReadOpponents(new Dictionary<string, object>
            {
                { FeatureManager503.OpponentListKey, new List<object> { Opponent("p1") } },
            });
            m_Manager.SetSelection(962, "p1", "", 0);

            new Notification(FeatureManager503.ContestReportRequest, null, new Dictionary<string, object>
            {
                { FeatureManager503.ResultKey, result },
                { FeatureManager503.DrawsKey, new List<object> { new Dictionary<string, object> { { "id", "5" }, { "count", "2" }, { "flag", "1" } } } },
            }).Send(false);

            Assert.AreEqual(1, m_Manager.contestDraws.Count);
            Assert.IsTrue(m_Manager.contestDraws[0].flag);
            Assert.AreEqual(won, m_Manager.contestWon);
            Assert.AreEqual(effectsLeft, effects.effects.Count);
            Assert.AreEqual(1, m_Done, "the verdict's notice, the fight's go-ahead");
        }

        // The contest's answer lets one fight begin: without a game to change
        // the scene of it stays pending; a report asks with the selection.
        [Test]
        public void AContestAnswer_LetsItsFightBegin_AndTheReportNamesTheSelection()
        {
            Assert.IsFalse(m_Manager.fightPending);
            new Notification(FeatureManager503.ContestRequest, null, new Dictionary<string, object>()).Send(false);
            Assert.IsTrue(m_Manager.fightPending);
            Assert.IsFalse(m_Manager.BeginFight(), "no game here to fight in");

            RecordingReceiver reports = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(FeatureManager503.ContestReportRequest, reports);
            m_Manager.contestWon = true;
            m_Manager.SetSelection(962, "p1", "", 0);
            m_Manager.ReportContest(false, "record|lost");
            NotificationCenter.Instance.RemoveReceiver(FeatureManager503.ContestReportRequest);
            Assert.AreEqual(1, reports.executed.Count);
            Notification sent = reports.executed[0];
            Assert.AreEqual(new object[] { 962, "p1", false, "record|lost" },
                            new[] { sent.GetParam(FeatureManager503.FragmentIdKey), sent.GetParam(FeatureManager503.OpponentKeyKey),
                                    sent.GetParam(FeatureManager503.ReportWonKey), sent.GetParam(FeatureManager503.ReportRecordKey) });
            Assert.IsFalse(m_Manager.contestWon, "the last verdict is gone once a new fight is reported");
        }

        [Test]
        public void AResultForAnOpponentNotOfferedChangesNothing()
        {
            m_Manager.SetSelection(962, "gone", "", 0);

            NotificationCenter.Instance.PostNotification(FeatureManager503.ContestReportRequest, null, new Dictionary<string, object>
            {
                { FeatureManager503.ResultKey, "1" },
                { FeatureManager503.DrawsKey, new List<object> { new Dictionary<string, object> { { "id", "5" }, { "count", "2" } } } },
            });

            Assert.AreEqual(0, m_Manager.contestDraws.Count);
            Assert.IsFalse(m_Manager.contestWon);
            Assert.AreEqual(0, m_Done);
        }
    }
}
