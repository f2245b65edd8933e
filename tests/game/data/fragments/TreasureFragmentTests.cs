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
        private List<KeyValuePair<int, object[]>> m_Windows;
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
            m_Windows = new List<KeyValuePair<int, object[]>>();
            FeatureManager503.OpenWindowHook = (type, args) => m_Windows.Add(new KeyValuePair<int, object[]>(type, args));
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
            FeatureManager503.OpenWindowHook = null;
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

        // The request's flag, back as the answer's context, picks the window; result -1 clears the effects.
        [TestCase(true, "-1", FeatureManager503.WinWindow, 0)]
        [TestCase(false, "0", FeatureManager503.LoseWindow, 1)]
        public void AContestResultFillsTheRewardsAndOpensTheResultWindow(bool flag, string result, int window, int effectsLeft)
        {
            PlayerEffectManager effects = new PlayerEffectManager();
            effects.Start();
            effects.AddEffect(new PlayerEffectData(1, 2));
            m_Manager.ReadOpponents(new Dictionary<string, object>
            {
                { FeatureManager503.OpponentListKey, new List<object> { Opponent("p1") } },
            });
            m_Manager.SetSelection(962, "p1", "", 0);

            Notification answer = new Notification(FeatureManager503.ContestRequest, null, new Dictionary<string, object>
            {
                { FeatureManager503.ResultKey, result },
                { FeatureManager503.DrawsKey, new List<object> { new Dictionary<string, object> { { "id", "5" }, { "count", "2" }, { "flag", "1" } } } },
            });
            answer.SetParam(FeatureManager503.RequestDataKey, flag);
            answer.Send(false);

            Assert.AreEqual(1, m_Manager.contestDraws.Count);
            Assert.IsTrue(m_Manager.contestDraws[0].flag);
            Assert.AreEqual(effectsLeft, effects.effects.Count);
            Assert.AreEqual(1, m_Windows.Count);
            Assert.AreEqual(window, m_Windows[0].Key);
            object[] expected = flag ? new object[] { FeatureManager503.ResultWindowArgument, 962 } : new object[] { FeatureManager503.ResultWindowArgument };
            Assert.AreEqual(expected, m_Windows[0].Value);
            Assert.AreEqual(1, m_Done);
            // Kept for the face-off, which shows it again only once it has gone.
            Assert.AreEqual(window, m_Manager.resultWindow);
            Assert.AreSame(m_Windows[0].Value, m_Manager.resultArguments);
        }

        [Test]
        public void AResultForAnOpponentNotOfferedChangesNothing()
        {
            m_Manager.SetSelection(962, "gone", "", 0);

            NotificationCenter.Instance.PostNotification(FeatureManager503.ContestRequest, null, new Dictionary<string, object>
            {
                { FeatureManager503.DrawsKey, new List<object> { new Dictionary<string, object> { { "id", "5" }, { "count", "2" } } } },
            });

            Assert.AreEqual(0, m_Manager.contestDraws.Count);
            Assert.AreEqual(0, m_Windows.Count);
            Assert.AreEqual(0, m_Done);
        }
    }
}
