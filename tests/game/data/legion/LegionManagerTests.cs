using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Legion
{
    internal sealed class LegionWindowLog : ILegionWindows
    {
        public readonly List<int> opened = new List<int>();
        public readonly List<object[]> arguments = new List<object[]>();
        public int closedAll;

        public void OpenWindow(int type, object[] args)
        {
            opened.Add(type);
            arguments.Add(args);
        }

        public void CloseAllWindows()
        {
            closedAll++;
        }
    }

    // The legion manager's state and queries, and its answers as the network
    // layer delivers them.
    [TestFixture]
    public class LegionManagerTests
    {
        private MainBehaviourScope m_LegionMain;
        private PlayerModelWorld m_LegionWorld;
        private LegionManager m_Legion;
        private LegionWindowLog m_LegionWindows;
        private List<string> m_LegionPosts;
        private string m_LegionAccount;

        [SetUp]
        public void StartTheManager()
        {
            m_LegionMain = new MainBehaviourScope(false);
            m_LegionWorld = new PlayerModelWorld();
            m_LegionAccount = LoginData.Instance.accountId;
            LoginData.Instance.accountId = "A7";
            m_LegionWindows = new LegionWindowLog();
            LegionManager.Windows = m_LegionWindows;
            m_Legion = new LegionManager();
            m_Legion.Start();
            m_LegionPosts = new List<string>();
            foreach (string name in new[] { LegionTraffic.ListChanged, LegionTraffic.MembersChanged, LegionTraffic.LegionChanged })
            {
                string seen = name;
                NotificationCenter.Instance.AddObserver(name, delegate { m_LegionPosts.Add(seen); });
            }
        }

        [TearDown]
        public void ReleaseIt()
        {
            LegionManager.Windows = null;
            LoginData.Instance.accountId = m_LegionAccount;
            m_Legion.Release();
            NotificationCenter.Instance.RemoveAllObservers();
            ManagerRegistry.Instance.RemoveAll();
            m_LegionWorld.Dispose();
            m_LegionMain.Dispose();
        }

        private void Answer(string name, Dictionary<string, object> data, object passed)
        {
            Notification answer = new Notification(name, this, data);
            answer.SetParam(Notification.ContextKey, passed);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        private static Dictionary<string, object> Applicant(string account, int level, long amountA, long amountB, string text)
        {
            return new Dictionary<string, object>
            {
                { LegionKeys.AccountId, account }, { LegionKeys.PlayerName, "N" }, { LegionKeys.Level, level.ToString() },
                { LegionKeys.PlayerValueA, "0" }, { LegionKeys.PlayerAmountA, amountA.ToString() }, { LegionKeys.PlayerValueB, "0" },
                { LegionKeys.PlayerAmountB, amountB.ToString() }, { LegionKeys.ApplyText, text },
            };
        }

        [TestCase(0, new[] { "d", "b", "c", "a" }, TestName = "Kind0_ByTextOrdinal")]
        [TestCase(1, new[] { "b", "c", "a", "d" }, TestName = "Kind1_ByLevelLargestFirst_EqualLevelsKeepServerOrder")]
        [TestCase(2, new[] { "c", "a", "d", "b" }, TestName = "Kind2_ByFirstAmountLargestFirst")]
        [TestCase(3, new[] { "b", "a", "d", "c" }, TestName = "Kind3_BySecondAmountSmallestFirst")]
        [TestCase(5, new[] { "a", "b", "c", "d" }, TestName = "Kind5_KeepsServerOrder")]
        public void TheSortedApplicants(int kind, string[] order)
        {
            m_Legion.ParseApplicants(new Dictionary<string, object>
            {
                { LegionTraffic.ApplicantList, new List<object>
                    {
                        Applicant("a", 3, 50, 20, "b"), Applicant("b", 9, 10, 10, "B"), Applicant("c", 9, 90, 40, "a"),
                        Applicant("d", 1, 30, 30, "A"),
                    } },
            });

            CollectionAssert.AreEqual(order, m_Legion.GetSortedApplicantList(kind).ConvertAll(a => a.accountId));
            CollectionAssert.AreEqual(new[] { "a", "b", "c", "d" }, m_Legion.GetApplicantList().ConvertAll(a => a.accountId));
        }

        [Test]
        public void AMemberListWithoutThePlayer_KeepsTheOwnEntry()
        {
            m_Legion.ParseMembers(new Dictionary<string, object>
                { { LegionTraffic.MemberList, new List<object> { LegionRecordTests.Member("B1"), LegionRecordTests.Member("A7") } } });
            LegionMemberItemData self = m_Legion.selfMember;
            Assert.IsNotNull(self);

            m_Legion.ParseMembers(new Dictionary<string, object>
                { { LegionTraffic.MemberList, new List<object> { LegionRecordTests.Member("B1") } } });

            Assert.AreSame(self, m_Legion.selfMember);
            CollectionAssert.AreEqual(new[] { "B1" }, m_Legion.GetMembers().Keys);
        }

        [Test]
        public void ABadMemberElement_LeavesTheOldListWhole()
        {
            m_Legion.ParseMembers(new Dictionary<string, object>
                { { LegionTraffic.MemberList, new List<object> { LegionRecordTests.Member("B1") } } });
            Dictionary<string, object> broken = LegionRecordTests.Member("C1");
            broken[LegionKeys.Level] = "x";

            Assert.Throws<System.FormatException>(() => m_Legion.ParseMembers(new Dictionary<string, object>
                { { LegionTraffic.MemberList, new List<object> { LegionRecordTests.Member("D1"), broken } } }));
            CollectionAssert.AreEqual(new[] { "B1" }, m_Legion.GetMembers().Keys);
        }

        private static Dictionary<string, object> Event(string id, string kind)
        {
            return new Dictionary<string, object>
            {
                { LegionKeys.EventId, id }, { LegionKeys.AccountId, "x" }, { LegionKeys.PlayerName, "N" },
                { LegionKeys.PlayerValueA, "0" }, { LegionKeys.SharedValue, "0" }, { LegionKeys.EventKind, kind },
                { LegionKeys.EventText2, "t" }, { LegionKeys.Level, "1" },
            };
        }

        [Test]
        public void TheEventFilters_KeepListedKindsInServerOrder()
        {
            Answer(LegionTraffic.EventsRequest, new Dictionary<string, object>
            {
                { LegionTraffic.EventList, new List<object>
                    {
                        Event("e1", LegionTraffic.EventKinds[1]), Event("e2", "other"), Event("e3", LegionTraffic.EventKinds[9]),
                        Event("e4", LegionTraffic.EventKinds[0].ToUpperInvariant()), Event("e5", LegionTraffic.EventKinds[1]),
                    } },
            }, null);

            CollectionAssert.AreEqual(new[] { LegionManager.EventsWindow }, m_LegionWindows.opened);
            CollectionAssert.AreEqual(new[] { "e1", "e3", "e5" }, m_Legion.GetEventsOfListedKinds().Keys);
            CollectionAssert.AreEqual(new[] { "e1", "e5" }, m_Legion.GetEventsOfOneKind().Keys);
        }

        [TestCase(0, 0, TestName = "MembersOnTab0_PostOnlyTheChange")]
        [TestCase(2, 1, TestName = "MembersOnTab2_OpenTheMemberWindow")]
        public void OnMembers(int tab, int windows)
        {
            Answer(LegionTraffic.MembersRequest, new Dictionary<string, object>
                { { LegionTraffic.MemberList, new List<object> { LegionRecordTests.Member("B1") } } }, tab);

            Assert.AreEqual(windows, m_LegionWindows.opened.Count);
            if (windows > 0)
                Assert.AreEqual(new object[] { (EnumLegionMemberTab)tab }, m_LegionWindows.arguments[0]);
            CollectionAssert.AreEqual(tab == 0 ? new[] { LegionTraffic.MembersChanged } : new string[0], m_LegionPosts);
            Assert.AreEqual(1, m_Legion.GetMembers().Count);
        }

        [TestCase(1, "L1", 1, new string[0], TestName = "Leaving_ClosesAllWindowsAndPostsNothing")]
        [TestCase(0, "L9", 0, new[] { LegionTraffic.ListChanged, LegionTraffic.LegionChanged }, TestName = "ApplyingToAnUnlistedLegion_StillPostsBoth")]
        [TestCase(0, null, 0, new string[0], TestName = "AnAnswerWithoutALegionId_Stops")]
        public void OnJoinAction(int action, string legionId, int closed, string[] posts)
        {
            Dictionary<string, object> data = new Dictionary<string, object>();
            if (legionId != null)
                data[LegionKeys.LegionId] = legionId;

            Answer(LegionTraffic.JoinActionRequest, data, action);

            Assert.AreEqual(closed, m_LegionWindows.closedAll);
            CollectionAssert.AreEqual(posts, m_LegionPosts);
        }
    }
}
