using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The legion bar, the legion hall (type 79) and the hand-over password
    // prompt (type 158), from their described prefabs.
    [TestFixture]
    public class LegionHallTests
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

        // The contact window as far as the legion bar needs it.
        public class ContactProbe : RecordingWindow, IReturnWindow
        {
            public int ReturnWindow { get; set; }
        }

        private LegionMainWindow OpenHall()
        {
            LegionMainWindow hall = m_Bench.Open<LegionMainWindow>(LegionMainWindow.WindowType, null);
            m_Bench.Frame();
            return hall;
        }

        private static bool[] Active(LegionNavBar bar, System.Func<int, GameObject> part)
        {
            bool[] active = new bool[LegionNavBar.Layouts];
            for (int k = 0; k < active.Length; k++)
                active[k] = part(k).activeSelf;
            return active;
        }

        // ---- The bar.

        // post, applications, layout -> the layout's dot
        [TestCase(1, 2, 0, false)]
        [TestCase(1, 2, 2, false)]
        [TestCase(2, 1, 1, true)]
        [TestCase(3, 1, 3, true)]
        [TestCase(2, 0, 3, false)]
        public void TheDot_ShowsAnOfficerThatApplicationsWait(int post, int applications, int layout, bool dot)
        {
            m_World.Legion(post);
            for (int i = 0; i < applications; i++)
                m_World.Applicant("a" + i, 10, "");
            LegionNavBar bar = m_Bench.Instantiate<LegionNavBar>(LegionWindows.NavBarPath);
            bar.Dot(layout).SetActive(!dot);

            bar.SetLayout(layout);

            Assert.AreEqual(dot, bar.Dot(layout).activeSelf);
            Assert.IsTrue(bar.Layout(layout).activeSelf);
        }

        [Test]
        public void TheMembersAnswer_ShowsAHallLayout_AndLeavesEarlierOnes_ALayoutOutOfRangeNothing()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            m_World.Applicant("a1", 10, "");
            LegionNavBar bar = m_Bench.Instantiate<LegionNavBar>(LegionWindows.NavBarPath);
            m_Bench.Frame();
            bar.SetLayout(3);

            NotificationCenter.Instance.PostNotification(LegionTraffic.MembersChanged, m_World.Manager, null);
            Assert.AreEqual(new[] { false, true, false, true }, Active(bar, bar.Layout));
            Assert.IsTrue(bar.noticeDot1.activeSelf);

            bar.SetLayout(4);
            bar.SetLayout(-1);
            Assert.AreEqual(new[] { false, true, false, true }, Active(bar, bar.Layout));

            m_World.Legion(LegionInfoItemData.MemberPost);
            NotificationCenter.Instance.PostNotification(LegionTraffic.MembersChanged, m_World.Manager, null);
            Assert.AreEqual(new[] { true, true, false, true }, Active(bar, bar.Layout));
            Assert.IsFalse(bar.noticeDot0.activeSelf);
        }

        [Test]
        public void TheBarsButtons_AskTheManager_OpenTheMenu_AndCloseTheHall()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionMainWindow hall = OpenHall();
            LegionNavBar bar = hall.navBar;

            m_Bench.Tap(bar.memberButtons[1]);
            Assert.AreEqual((int)EnumLegionMemberTab.Members,
                            m_Bench.Requests.Last(LegionTraffic.MembersRequest).GetParam(Notification.ContextKey));
            m_Bench.Tap(bar.logButtons[1]);
            Assert.AreEqual(1, m_Bench.Requests.Count(LegionTraffic.EventsRequest));
            m_Bench.Tap(bar.manageButtons[0]);
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.ManageWindow));
            Assert.IsTrue(m_Bench.IsOpen(LegionMainWindow.WindowType), "the menu opens over the hall");

            m_Bench.Tap(bar.closeButtons[1]);
            Assert.IsFalse(m_Bench.IsOpen(LegionMainWindow.WindowType));
        }

        [Test]
        public void TheContactButton_OpensTheContactWindowInItsLegionMode_ComingBackToTheHall()
        {
            ContactProbe contact = m_Bench.Build.Root<ContactProbe>("Contact");
            contact.type = LegionWindows.ContactWindow;
            m_Bench.Register(UIManager.Instance.GetWindowPath(LegionWindows.ContactWindow), contact.gameObject);
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMainWindow hall = OpenHall();

            m_Bench.Tap(hall.navBar.contactButtons[0]);

            Assert.AreEqual(new object[] { LegionWindows.ContactLegionMode }, m_Bench.Opened(LegionWindows.ContactWindow));
            ContactProbe opened = UIManager.Instance.GetWindow<ContactProbe>(LegionWindows.ContactWindow);
            Assert.AreEqual((int)LegionMainWindow.WindowType, opened.ReturnWindow);
            Assert.IsFalse(m_Bench.IsOpen(LegionMainWindow.WindowType), "the others closed");
        }

        // ---- The hall.

        // post -> the bar's layout, the notice button
        [TestCase(1, 0, false)]
        [TestCase(2, 1, true)]
        [TestCase(3, 1, true)]
        public void ThePost_PicksTheBarsLayout_AndTheNoticeButton(int post, int layout, bool edit)
        {
            m_World.Legion(post);
            LegionMainWindow hall = OpenHall();

            Assert.IsTrue(hall.navBar.Layout(layout).activeSelf);
            Assert.IsFalse(hall.navBar.Layout(layout == 0 ? 1 : 0).activeSelf);
            Assert.AreEqual(edit, hall.editNoticeButton.activeSelf);
            Assert.AreEqual(1, hall.navBarAnchor.GetComponentsInChildren<LegionNavBar>(true).Length);
        }

        [Test]
        public void TheHall_AsksForTheLegionAfresh_AndShowsTheManagersLegion()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            m_World.Member(LegionWorld.Own, "Me", 30);
            m_World.Manager.facility = new LegionFacilityItemData("10640003");
            m_World.Manager.shopInfo = new LegionShopInfoItemData("10650002", 0, null);

            LegionMainWindow hall = OpenHall();

            Notification asked = m_Bench.Requests.Last(LegionTraffic.MembersRequest);
            Assert.AreEqual((int)EnumLegionMemberTab.Refresh, asked.GetParam(Notification.ContextKey));
            Assert.AreEqual(new[] { "Iron Wolves", "Hunt at dawn", "4", "12/30", "5000000000", "250" },
                            new[] { hall.nameLabel.text, hall.noticeLabel.text, hall.levelLabel.text, hall.membersLabel.text,
                                    hall.fundsLabel.text, hall.contributionLabel.text });
            Assert.AreEqual(new[] { "0", "0", "0" }, new[] { hall.legionLevelLabel.text, hall.shopLevelLabel.text,
                                                             hall.visitLevelLabel.text }, "no level records loaded");
            Assert.IsFalse(hall.visitedMark.activeSelf);
        }

        [Test]
        public void TheBuildingLevels_AreTheirRecordsNumbers()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            m_Bench.Record<LegionShopPrototype>(10640003);
            m_Bench.Record<LegionShopPrototype>(10650002);
            m_Bench.Record<LegionShopPrototype>(10660007);
            m_World.Manager.facility = new LegionFacilityItemData("10640003");
            m_World.Manager.shopInfo = new LegionShopInfoItemData("10650002", 0, null);
            m_World.Manager.progressFacility = new LegionProgressItemData("10660007", 0, 0);

            LegionMainWindow hall = OpenHall();

            Assert.AreEqual(new[] { "3", "2", "7" }, new[] { hall.legionLevelLabel.text, hall.shopLevelLabel.text,
                                                             hall.visitLevelLabel.text });
        }

        [Test]
        public void OnPlatformFive_TheExtrasHide_AndTheUnavailableButtonIsOff_AtEveryRedraw()
        {
            m_Bench.Main.platformCode = 5;
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMainWindow hall = OpenHall();
            Assert.AreEqual(new[] { false, false, false, false },
                            new[] { hall.platformHidden1.activeSelf, hall.platformHidden2.activeSelf,
                                    hall.platformHidden3.activeSelf, hall.unavailableButton.isEnabled });

            hall.platformHidden2.SetActive(true);
            hall.unavailableButton.isEnabled = true;
            hall.DrawInfo();
            Assert.IsFalse(hall.platformHidden2.activeSelf);
            Assert.IsFalse(hall.unavailableButton.isEnabled);
        }

        [Test]
        public void ElsewhereTheExtrasStay_AndTheUnavailableButtonTips()
        {
            m_Bench.Texts(LegionMainWindow.UnavailableText);
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMainWindow hall = OpenHall();
            Assert.IsTrue(hall.platformHidden1.activeSelf);

            m_Bench.Tap(hall.unavailableButton.gameObject);
            CollectionAssert.AreEqual(new[] { "T30122" }, m_Bench.Tips);
        }

        [Test]
        public void TheHallsButtons_OpenTheirWindows()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionMainWindow hall = OpenHall();

            m_Bench.Tap(hall.editNoticeButton);
            Assert.AreEqual((int)EnumLegionTextEditMode.Notice,
                            UIManager.Instance.GetWindow<LegionTextEditWindow>(LegionWindows.TextEditWindow).mode);
            Assert.IsTrue(m_Bench.IsOpen(LegionMainWindow.WindowType));

            string[] buttons = { "Donate", "Shop", "Visit" };
            EnumUIType[] opened = { LegionWindows.DonateWindow, LegionWindows.ShopWindow, LegionWindows.VisitWindow };
            for (int i = 0; i < buttons.Length; i++)
            {
                hall = OpenHall();
                m_Bench.Tap(ButtonOf(hall, buttons[i]));
                Assert.IsTrue(m_Bench.IsOpen(opened[i]), buttons[i]);
                Assert.IsFalse(m_Bench.IsOpen(LegionMainWindow.WindowType), "the hall closes for " + buttons[i]);
            }
        }

        private static GameObject ButtonOf(LegionMainWindow hall, string name)
        {
            return hall.rootWidget.transform.Find(name).gameObject;
        }

        // The list is the manager's answer: the hall asks for the current page
        // of the current search, to open a new window.
        [Test]
        public void TheListButton_AsksForTheListToOpen()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMainWindow hall = OpenHall();

            m_Bench.Tap(hall.listButton);

            Notification asked = m_Bench.Requests.Last(LegionTraffic.ListRequest);
            Assert.AreEqual(new object[] { "1", "", (int)EnumLegionListMode.Browse },
                            new[] { asked.GetParam(LegionTraffic.Page), asked.GetParam(LegionTraffic.SearchText),
                                    asked.GetParam(Notification.ContextKey) });
            Assert.IsFalse(m_World.Manager.listInPlace);
        }

        // ---- The password prompt.

        private LegionActionPasswordWindow OpenPrompt(object data)
        {
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(LegionActionPasswordWindow.PasswordRule);
            rule.Minimum = 4;
            rule.Maximum = 16;
            rule.Kind = TextValidator.AccountKind;
            LegionActionPasswordWindow prompt = m_Bench.Open<LegionActionPasswordWindow>(LegionActionPasswordWindow.WindowType,
                                                                                          data);
            m_Bench.Frame();
            return prompt;
        }

        [Test]
        public void AnEmptyPassword_Tips_AndARefusedOneStays_SendingNothing()
        {
            m_Bench.Texts(LegionActionPasswordWindow.EmptyText, TextValidator.AccountTooShortText);
            LegionActionPasswordWindow prompt = OpenPrompt(new object[] { "m-5" });

            m_Bench.Tap(prompt.confirmButton);
            prompt.textInput.text = "ab";
            m_Bench.Tap(prompt.confirmButton);

            Assert.AreEqual("T30121", m_Bench.Tips[0]);
            Assert.AreEqual(2, m_Bench.Tips.Count, "the rule's own tip");
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.MemberActionRequest));
            Assert.IsTrue(m_Bench.IsOpen(LegionActionPasswordWindow.WindowType));
        }

        // arguments -> the member the hand-over names
        private static IEnumerable<TestCaseData> PromptArguments()
        {
            yield return new TestCaseData(new object[] { "m-5" }, "m-5");
            yield return new TestCaseData(new object[] { 42L }, "42");
            yield return new TestCaseData(new object[0], "");
            yield return new TestCaseData(new object[] { "m-5", "m-6" }, "");
        }

        [TestCaseSource("PromptArguments")]
        public void AValidPassword_HandsOverToTheMemberTheArgumentNames(object[] arguments, string member)
        {
            LegionActionPasswordWindow prompt = OpenPrompt(arguments);
            TestLog.Clear();
            prompt.textInput.text = "Secret77";

            m_Bench.Tap(prompt.confirmButton);

            Notification sent = m_Bench.Requests.Last(LegionTraffic.MemberActionRequest);
            Assert.AreEqual(new object[] { "TransferLeader", member, "Secret77" },
                            new[] { sent.GetParam(LegionTraffic.Operation), sent.GetParam(LegionTraffic.Target),
                                    sent.GetParam(LegionTraffic.EditText3) });
            Assert.IsFalse(m_Bench.IsOpen(LegionActionPasswordWindow.WindowType));
            int logged = 0;
            for (int type = 0; type <= 4; type++)
                logged += TestLog.CountContaining("Secret77", type);
            Assert.AreEqual(0, logged, "the password is never logged");
        }

        [Test]
        public void ThePromptsPasswordField_IsMasked()
        {
            LegionActionPasswordWindow prompt = OpenPrompt(new object[] { "m-5" });
            Assert.IsTrue(prompt.textInput.masked);
        }
    }
}
