using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Hub
{
    // The saved account, the guest's registration form, the input-blocking
    // wait and the milestone rewards.
    [TestFixture]
    public class HubWindowsTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            GameTests.UI.Login.LoginBench.InstallInputRules(m_Bench);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
            GameTests.UI.Login.LoginBench.ClearPreferences();
            LoginData.Release();
        }

        private T Open<T>(EnumUIType type, object data) where T : BaseWindow
        {
            m_Bench.RegisterWindow(type);
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        // ---- The registration form.

        // The checks stop at the first refusal, in this order; only a form
        // that passes them all is sent.
        [TestCase("", "pw", "pw", "", "T30201")]
        [TestCase("acc", "", "", "", "T30121")]
        [TestCase("b!d", "pw", "pw", "", "A:T30208")]
        [TestCase("acc", "pw", "pw", "bad", "T30202")]
        [TestCase("acc", "pw", "px", "", "T30110")]
        [TestCase("a", "pw", "pw", "", "T30146")]
        [TestCase("acc", "pw", "pw", "", null)]
        public void TheRegistrationForm_ChecksInOrder_ThenSends(string account, string password, string confirm,
                                                               string extra, string tip)
        {
            m_Bench.Texts(30201, 30121, 30202, 30110, 30146);
            m_Bench.Requests.Catch(LoginKeys.RegisterRequest);
            m_Bench.Manager<ServerManager>();
            AccountRegisterWindow window = Open<AccountRegisterWindow>(AccountRegisterWindow.WindowType, new object[0]);
            Assert.IsTrue(window.passwordInput.masked);
            Assert.IsTrue(window.repeatInput.masked);
            window.accountInput.text = account;
            window.passwordInput.text = password;
            window.repeatInput.text = confirm;
            window.optionalInput.text = extra;

            Click(window.submitButton);

            bool sent = tip == null;
            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Count(LoginKeys.RegisterRequest));
            if (tip != null)
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            CollectionAssert.IsEmpty(m_Bench.Boxes, "this form refuses by tips only");
        }

        [Test]
        public void TheRegistrationForm_ClosesItself()
        {
            AccountRegisterWindow window = Open<AccountRegisterWindow>(AccountRegisterWindow.WindowType, new object[0]);
            Click(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(AccountRegisterWindow.WindowType));
        }

        // ---- The saved account.

        [Test]
        public void TheSavedAccount_ShowsTheGuestAndLeadsOn()
        {
            LoginData.Instance.SaveGuestId("G123");
            m_Bench.RegisterRecording(AccountEntryWindow.AccountLoginType);
            m_Bench.RegisterRecording(AccountEntryWindow.RegisterType);
            AccountEntryWindow window = Open<AccountEntryWindow>(AccountEntryWindow.WindowType, new object[0]);

            Assert.AreEqual(AccountEntryWindow.AccountPrefix + "G123", window.accountLabel.text);
            Assert.IsTrue(window.secretLabel.masked);
            Assert.AreEqual(AccountEntryWindow.HiddenSecret, window.secretLabel.text);

            Click(window.returnButton);
            Assert.IsFalse(m_Bench.IsOpen(AccountEntryWindow.WindowType));
            CollectionAssert.AreEqual(new object[] { false }, (object[])m_Bench.Opened(AccountEntryWindow.AccountLoginType));

            AccountEntryWindow again = Open<AccountEntryWindow>(AccountEntryWindow.WindowType, new object[0]);
            Click(again.registerButton);
            Assert.IsTrue(m_Bench.IsOpen(AccountEntryWindow.RegisterType));
            Assert.IsFalse(m_Bench.IsOpen(AccountEntryWindow.AccountLoginType), "the others close");
        }

        // ---- The second wait.

        [Test]
        public void TheSecondWait_BlocksTouches_AndOpensAndClosesSilently()
        {
            m_Bench.RegisterWindow(StaticPanelWindow.WindowType);
            UIManager.Instance.OpenSecondWaitingWindow();
            m_Bench.Frame();
            StaticPanelWindow window = UIManager.Instance.GetWindow<StaticPanelWindow>(StaticPanelWindow.WindowType);
            Assert.IsNotNull(window);
            Assert.IsNotNull(window.GetComponentInChildren<BoxCollider>());
            UIManager.Instance.CloseSecondWaitingWindow();
            m_Bench.Frame();
            Assert.IsTrue(window == null);
            CollectionAssert.IsEmpty(m_Bench.Sounds);
        }

        // ---- Milestone rewards.

        private void Milestone(int id, int group, int level, int claimValue, params int[] rewards)
        {
            LevelRewardPrototype record = m_Bench.Record<LevelRewardPrototype>(id);
            record.LevelRewardParam = group;
            record.Level = level;
            record.Grade = claimValue;
            record.Rewards = new Dictionary<int, int>();
            for (int i = 0; i + 1 < rewards.Length; i += 2)
                record.Rewards[rewards[i]] = rewards[i + 1];
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(MilestoneRewardWindow.RewardTable, out table))
            {
                table = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[MilestoneRewardWindow.RewardTable] = table;
            }
            table[id] = record;
        }

        private void Item(int id, string name, int grade)
        {
            PropsPrototype item = m_Bench.Record<PropsPrototype>(id);
            item.Name = name;
            item.Grade = grade;
            item.Icon = "icon_" + id;
            item.SecondIcon = "frame_" + id;
        }

        private List<ItemSlotView> Slots(MilestoneRewardWindow window)
        {
            return new List<ItemSlotView>(window.slotGrid.GetComponentsInChildren<ItemSlotView>(true));
        }

        [Test]
        public void TheNextMilestone_OfTheGroup_ShowsItsDistanceAndItsRewards()
        {
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            Item(1001, "Potion", 2);
            Item(1002, "Scroll", 4);
            Milestone(10690001, 10, 10, 1, 1001, 5);
            Milestone(10690002, 20, 20, 2, 1001, 1);
            Milestone(10690003, 10, 30, 3, 1001, 2, 9999, 1, 1002, 7);
            FeatureManager464 welfare = m_Bench.Manager<FeatureManager464>();
            welfare.claimedB = new WelfareClaimedData(new List<int> { 1 });

            MilestoneRewardWindow window = Open<MilestoneRewardWindow>(MilestoneRewardWindow.WindowType,
                                                                        new object[] { 10 });

            Assert.AreEqual("20", window.distanceLabel.text);
            List<ItemSlotView> slots = Slots(window);
            Assert.AreEqual(2, slots.Count, "an item without a record gets no slot");
            Assert.AreEqual(1001, slots[0].itemId);
            Assert.AreEqual(-108f, slots[0].transform.localPosition.x, 1e-4f);
            Assert.AreEqual(1002, slots[1].itemId);
            Assert.AreEqual(-38f, slots[1].transform.localPosition.x, 1e-4f);
            Assert.AreEqual("G4Scroll", slots[1].nameLabel.text.Replace(ItemSlotView.GradeSeparator, ""));
        }

        [Test]
        public void WhenEveryMilestoneOfTheGroupIsClaimed_TheLastOnesDistanceShows_AndNoReward()
        {
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            Item(1001, "Potion", 2);
            Milestone(10690001, 10, 10, 1, 1001, 5);
            Milestone(10690003, 10, 30, 3, 1001, 2);
            FeatureManager464 welfare = m_Bench.Manager<FeatureManager464>();
            welfare.claimedB = new WelfareClaimedData(new List<int> { 1, 3 });

            MilestoneRewardWindow window = Open<MilestoneRewardWindow>(MilestoneRewardWindow.WindowType,
                                                                        new object[] { 10 });

            Assert.AreEqual("20", window.distanceLabel.text);
            CollectionAssert.IsEmpty(Slots(window));
            Click(window.secondCloseButton);
            Assert.IsFalse(m_Bench.IsOpen(MilestoneRewardWindow.WindowType));
        }

        [Test]
        public void WithoutData_TheMilestoneWindowFillsNothing()
        {
            MilestoneRewardWindow window = Open<MilestoneRewardWindow>(MilestoneRewardWindow.WindowType, new object[0]);
            Assert.AreEqual("", window.distanceLabel.text);
        }
    }
}
