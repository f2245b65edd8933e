using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The member list (type 91) with its two cells and the application sort
    // dialog (type 162), from their described prefabs.
    [TestFixture]
    public class LegionMembersTests
    {
        private LegionWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new LegionWorld();
            m_Bench = m_World.Bench;
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private LegionMemberListWindow OpenMembers(object tab)
        {
            LegionMemberListWindow window = m_Bench.Open<LegionMemberListWindow>(LegionMemberListWindow.WindowType,
                                                                                 new[] { tab });
            m_Bench.Frame();
            return window;
        }

        private static List<T> Rows<T>(GameObject content) where T : Component
        {
            List<T> rows = new List<T>(content.GetComponentsInChildren<T>(true));
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return rows;
        }

        private void ThreeApplicants()
        {
            m_World.Applicant("a1", 20, "a");
            m_World.Applicant("a2", 40, "c");
            m_World.Applicant("a3", 30, "b");
        }

        [Test]
        public void TheMembers_StandFromTheTopEdgeDown105Apart()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            m_World.Member("boss-1", "Boss", 50);
            m_World.Member(LegionWorld.Own, "Me", 30);
            m_World.Member("m-3", "Third", 20);
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Members);

            List<LegionMemberCell> rows = Rows<LegionMemberCell>(window.membersContent);
            float y = ScreenAdapter.GetEdgeOffset(window.membersPanel, window.membersScroll, window.memberCellPrefab);
            Assert.AreEqual(new[] { y, y - 105f, y - 210f }, rows.ConvertAll(r => r.transform.localPosition.y).ToArray());
            Assert.AreEqual(new[] { "Boss", "Me", "Third" }, rows.ConvertAll(r => r.nameLabel.text).ToArray());
            Assert.AreEqual(new[] { "50", "3", "40000000000", "250", LegionWindows.LeaderPostText, LegionWindows.OnlineText },
                            new[] { rows[0].levelLabel.text, rows[0].number1Label.text, rows[0].number2Label.text,
                                    rows[0].number3Label.text, rows[0].postLabel.text, rows[0].stateLabel.text });
            Assert.AreEqual(new[] { true, false }, new[] { rows[0].leaderMark.activeSelf, rows[1].leaderMark.activeSelf });
            Assert.IsTrue(window.membersObjects.activeSelf);
            Assert.IsFalse(window.applicationsObjects.activeSelf);
            Assert.IsTrue(window.membersToggle.isChecked);
        }

        // post -> the bar's layout
        [TestCase(1, 2)]
        [TestCase(2, 3)]
        [TestCase(3, 3)]
        public void TheBar_FollowsThePost(int post, int layout)
        {
            m_World.Legion(post);
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Members);
            Assert.IsTrue(window.navBar.Layout(layout).activeSelf);
            Assert.IsFalse(window.navBar.Layout(5 - layout).activeSelf);
        }

        [Test]
        public void WithoutApplications_SortAndRefuseAllOnlyTip()
        {
            m_Bench.Texts(LegionMemberListWindow.NoApplicationsText);
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Applicants);
            Assert.IsFalse(window.applicationDot.activeSelf);
            Assert.IsFalse(window.applicationCountLabel.gameObject.activeSelf);

            m_Bench.Tap(window.sortButton);
            m_Bench.Tap(window.rejectAllButton);

            Assert.AreEqual(new[] { "T30101", "T30101" }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Boxes.Count);
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.ApplySortWindow));
        }

        [Test]
        public void RefusingAll_AsksFirst_ThenSendsTheAction()
        {
            m_Bench.Texts(LegionMemberListWindow.RejectAllText);
            m_World.Legion(LegionInfoItemData.LeaderPost);
            ThreeApplicants();
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Applicants);
            Assert.AreEqual("3", window.applicationCountLabel.text);
            Assert.IsTrue(window.applicationDot.activeSelf);

            m_Bench.Tap(window.rejectAllButton);
            Assert.AreEqual("T30102", m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.MemberActionRequest));
            m_Bench.PressOk();

            Notification sent = m_Bench.Requests.Last(LegionTraffic.MemberActionRequest);
            Assert.AreEqual(new object[] { "RejectAllApplicants", "" },
                            new[] { sent.GetParam(LegionTraffic.Operation), sent.GetParam(LegionTraffic.Target) });
        }

        [Test]
        public void AnApplicationsButtons_AcceptOrRefuseIt_AndTheAnswerRebuildsTheLists()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            ThreeApplicants();
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Applicants);
            List<LegionApplyCell> rows = Rows<LegionApplyCell>(window.applicationsContent);

            m_Bench.Tap(rows[1].acceptButton);
            Notification accepted = m_Bench.Requests.Last(LegionTraffic.MemberActionRequest);
            Assert.AreEqual(new object[] { "AcceptApplicant", "a3" },
                            new[] { accepted.GetParam(LegionTraffic.Operation), accepted.GetParam(LegionTraffic.Target) });
            m_Bench.Tap(rows[2].refuseButton);
            Assert.AreEqual("RejectApplicant", m_Bench.Requests.Last(LegionTraffic.MemberActionRequest).GetParam(LegionTraffic.Operation));

            m_World.Manager.applicants.Clear();
            m_World.Applicant("a1", 20, "a");
            m_World.Member("a3", "P-a3", 30);
            m_World.AnswerLast(LegionTraffic.MemberActionRequest, null);

            Assert.AreEqual(new[] { "P-a1" }, Rows<LegionApplyCell>(window.applicationsContent).ConvertAll(r => r.nameLabel.text).ToArray());
            Assert.AreEqual(new[] { "P-a3" }, Rows<LegionMemberCell>(window.membersContent).ConvertAll(r => r.nameLabel.text).ToArray());
            Assert.AreEqual("1", window.applicationCountLabel.text);
            Assert.AreEqual(1, window.navBarAnchor.GetComponentsInChildren<LegionNavBar>(true).Length, "one bar");
        }

        [Test]
        public void ATabToggle_SwitchesTheLists_TheSameTabNothing()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            m_World.Member("boss-1", "Boss", 50);
            ThreeApplicants();
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Members);

            m_Bench.Tap(window.applicationsToggle.gameObject);
            Assert.AreEqual((int)EnumLegionMemberTab.Applicants, window.tab);
            Assert.AreEqual(new[] { false, true }, new[] { window.membersObjects.activeSelf, window.applicationsObjects.activeSelf });
            Assert.AreEqual(3, Rows<LegionApplyCell>(window.applicationsContent).Count);

            m_Bench.Tap(window.applicationsToggle.gameObject);
            Assert.AreEqual(3, Rows<LegionApplyCell>(window.applicationsContent).Count);
            m_Bench.Tap(window.membersToggle.gameObject);
            Assert.AreEqual(new[] { true, false }, new[] { window.membersObjects.activeSelf, window.applicationsObjects.activeSelf });
        }

        // A tab the server boxed as a number or text is read too; an unknown
        // one shows no list.
        [TestCase("2", 3, 0)]
        [TestCase(1L, 0, 1)]
        [TestCase(9, 0, 0)]
        public void TheOpeningTab_AsTheAnswerGivesIt(object tab, int applications, int members)
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            m_World.Member("boss-1", "Boss", 50);
            ThreeApplicants();
            LegionMemberListWindow window = OpenMembers(tab);
            Assert.AreEqual(applications, Rows<LegionApplyCell>(window.applicationsContent).Count);
            Assert.AreEqual(members, Rows<LegionMemberCell>(window.membersContent).Count);
        }

        [Test]
        public void AMembersRow_OpensTheMembersWindow()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionMemberItemData member = m_World.Member("m-3", "Third", 20);
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Members);
            m_Bench.Tap(Rows<LegionMemberCell>(window.membersContent)[0].openButton);
            Assert.AreSame(member, UIManager.Instance.GetWindow<LegionMemberWindow>(LegionWindows.MemberWindow).member);
            Assert.IsTrue(m_Bench.IsOpen(LegionMemberListWindow.WindowType));
        }

        // ---- Sorting.

        private static string[] Names(LegionMemberListWindow window)
        {
            return Rows<LegionApplyCell>(window.applicationsContent).ConvertAll(r => r.nameLabel.text).ToArray();
        }

        private static bool[] Marks(LegionApplySortWindow sort)
        {
            return System.Array.ConvertAll(sort.optionMarks, m => m.activeSelf);
        }

        [Test]
        public void AnOptionIsKeptAtOnce_AndConfirmingResortsTheOpenList()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            ThreeApplicants();
            m_Bench.Posted.Watch(LegionApplySortWindow.SortChanged);
            LegionMemberListWindow window = OpenMembers(EnumLegionMemberTab.Applicants);
            Assert.AreEqual(new[] { "P-a1", "P-a3", "P-a2" }, Names(window), "sort 0: by the text");

            m_Bench.Tap(window.sortButton);
            LegionApplySortWindow sort = UIManager.Instance.GetWindow<LegionApplySortWindow>(LegionWindows.ApplySortWindow);
            Assert.AreEqual(new[] { true, false, false, false }, Marks(sort));
            m_Bench.Tap(sort.optionButton1);
            Assert.AreEqual(1, m_World.Manager.applySortIndex);
            Assert.AreEqual(new[] { false, true, false, false }, Marks(sort));
            m_Bench.Tap(sort.closeButton2);
            Assert.AreEqual(0, m_Bench.Posted.Of(LegionApplySortWindow.SortChanged).Count);
            Assert.AreEqual(1, m_World.Manager.applySortIndex, "closing keeps the choice");

            m_Bench.Tap(window.sortButton);
            sort = UIManager.Instance.GetWindow<LegionApplySortWindow>(LegionWindows.ApplySortWindow);
            Assert.AreEqual(new[] { false, true, false, false }, Marks(sort), "the last choice shows");
            m_Bench.Tap(sort.confirmButton);

            Assert.AreEqual(1, m_Bench.Posted.Of(LegionApplySortWindow.SortChanged).Count, "the same index still posts");
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.ApplySortWindow));
            Assert.AreEqual(new[] { "P-a2", "P-a3", "P-a1" }, Names(window), "sort 1: by level, highest first");
            m_World.Manager.applySortIndex = 3;
            NotificationCenter.Instance.PostNotification(LegionApplySortWindow.SortChanged, null, null);
            Assert.AreEqual(new[] { "P-a3", "P-a2", "P-a1" }, Names(window), "sort 3: by the second amount");
        }

        [Test]
        public void AStoredIndexWithoutAnOption_MarksNothing()
        {
            m_World.Manager.applySortIndex = 6;
            LegionApplySortWindow sort = m_Bench.Open<LegionApplySortWindow>(LegionWindows.ApplySortWindow, null);
            Assert.AreEqual(new[] { false, false, false, false }, Marks(sort));
            m_Bench.Tap(sort.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.ApplySortWindow));
        }
    }
}
