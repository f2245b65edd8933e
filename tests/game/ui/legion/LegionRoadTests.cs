using System;
using System.Diagnostics;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The legion windows against the loopback game server the player plays
    // with: from the hub's legion request, without a legion, to a legion
    // founded and its hall.
    [TestFixture]
    public class LegionRoadTests
    {
        private const int WaitLimitMs = 20000;
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private LegionManager m_Manager;
        private string m_Account;

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            m_Account = LoginData.Instance.accountId;
            LoginData.Instance.accountId = LegionWorld.Own;
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (command.name.StartsWith("Legion", StringComparison.Ordinal))
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            m_Net.AddCommand(LegionTraffic.LegionIdRequest, "code=\"" + LoopbackLegion.LegionId + "\" address=\"g\"");
            foreach (EnumUIType type in new[] { LegionWindows.MainWindow, LegionWindows.ListWindow, LegionWindows.CreateWindow,
                                                LegionWindows.DissolveWindow, LegionWindows.DonateWindow,
                                                LegionWindows.VisitWindow, LegionVisitWindow.ResultWindow })
                m_Bench.RegisterWindow(type);
            foreach (string part in new[] { LegionWindows.NavBarPath, LegionWindows.ListCellPath, LegionWindows.ListMoreCellPath,
                                            LegionWindows.DonateLogCellPath })
                m_Bench.RegisterPart(part);
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(SampleGameContent.LegionNameRule);
            rule.Minimum = 2;
            rule.Maximum = 12;
            rule.Kind = 3;
            InputRulePrototype password = m_Bench.Record<InputRulePrototype>(SampleGameContent.LegionPasswordRule);
            password.Minimum = 4;
            password.Maximum = 16;
            password.Kind = TextValidator.AccountKind;
            LoopbackLegion.Reset(LegionTraffic.NoLegion, LegionWorld.Own);
            LoopbackLegion.waitMs = "0";
            m_Manager = m_Bench.Manager<LegionManager>();
        }

        [TearDown]
        public void StopTheGame()
        {
            m_Net.Dispose();
            m_Bench.Dispose();
            LoginData.Instance.accountId = m_Account;
            ManagerRegistry.Instance.RemoveAll();
        }

        private void FramesUntil(Func<bool> done, string what)
        {
            Stopwatch waited = Stopwatch.StartNew();
            while (!done())
            {
                if (waited.ElapsedMilliseconds > WaitLimitMs)
                    throw new TimeoutException(what);
                if (NetResponseQueue.Instance.Count == 0)
                    System.Threading.Thread.Sleep(2);
                m_Bench.Frame();
            }
        }

        [Test]
        public void WithoutALegion_TheListOpens_AndAFoundedLegionOpensItsHall()
        {
            m_Manager.RequestLegionId(LegionWindows.MainWindow);
            FramesUntil(() => m_Bench.IsOpen(LegionWindows.ListWindow), "no legion list");
            m_Bench.Frame();
            LegionListWindow list = UIManager.Instance.GetWindow<LegionListWindow>(LegionWindows.ListWindow);
            LegionListCell[] cells = list.listContent.GetComponentsInChildren<LegionListCell>(true);
            Assert.AreEqual(new[] { "Legion L1", "Legion L2" }, Array.ConvertAll(cells, c => c.nameLabel.text));
            Assert.AreEqual(new[] { false, true }, Array.ConvertAll(cells, c => c.cancelButton.activeSelf),
                            "the server's applications");

            m_Bench.Tap(list.createButton);
            LegionCreateWindow create = UIManager.Instance.GetWindow<LegionCreateWindow>(LegionWindows.CreateWindow);
            m_Bench.Attribute(PlayerAttributeStore.Premium, "600");
            create.nameInput.text = "Night \"Owls\"";
            m_Bench.Tap(create.createBy100054Button);

            FramesUntil(() => m_Bench.IsOpen(LegionWindows.MainWindow), "no hall");
            m_Bench.Frame();
            LegionMainWindow hall = UIManager.Instance.GetWindow<LegionMainWindow>(LegionWindows.MainWindow);
            Assert.AreEqual("Night \"Owls\"", hall.nameLabel.text);
            Assert.AreEqual("1/2", hall.membersLabel.text);
            Assert.IsTrue(hall.navBar.layout1.activeSelf, "the founder leads");
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.ListWindow));
            Assert.AreEqual(LoopbackLegion.playerLegion, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
            Assert.AreEqual(LegionWorld.Own, LoopbackLegion.leader);
        }

        [Test]
        public void FoundingASecondLegion_IsRefusedByTheServer_AndTheWindowStays()
        {
            LoopbackLegion.Reset("L5", LegionWorld.Own);
            m_Bench.Attribute(PlayerAttributeStore.Premium, "600");
            LegionCreateWindow create = m_Bench.Open<LegionCreateWindow>(LegionWindows.CreateWindow, null);
            m_Bench.Frame();
            create.nameInput.text = "Owls";
            m_Bench.Tap(create.createBy100054Button);

            FramesUntil(() => m_Net.requestFailed > 0, "no refusal");
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.CreateWindow));
            Assert.AreEqual("L5", LoopbackLegion.playerLegion);
        }

        // password typed -> dissolved
        [TestCase("wrong1", false)]
        [TestCase(LoopbackLegion.Password, true)]
        public void TheServerJudgesTheDissolvePassword(string typed, bool dissolved)
        {
            LoopbackLegion.Reset("L5", LegionWorld.Own);
            LoopbackLegion.leader = LegionWorld.Own;
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.LegionId, "L5");
            LegionDissolveWindow window = m_Bench.Open<LegionDissolveWindow>(LegionWindows.DissolveWindow, null);
            m_Bench.Frame();
            window.passwordInput.text = typed;
            m_Bench.Tap(window.submitButton);

            FramesUntil(() => m_Net.requestFailed > 0 || !m_Bench.IsOpen(LegionWindows.DissolveWindow), "no answer");
            Assert.AreEqual(dissolved, !m_Bench.IsOpen(LegionWindows.DissolveWindow));
            Assert.AreEqual(dissolved ? LegionTraffic.NoLegion : "L5", LoopbackLegion.playerLegion);
            Assert.AreEqual(dissolved ? LegionTraffic.NoLegion : "L5",
                            PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
        }

        [Test]
        public void AMemberDonatesOncePerPeriod_FromTheHall()
        {
            m_Bench.Record<LegionDonatePrototype>(LegionDonateWindow.FirstTier).Rewards =
                new System.Collections.Generic.Dictionary<int, int> { { LegionDonatePrototype.FundsItem, 100 } };
            LoopbackLegion.Reset("L5", LegionWorld.Own);
            m_Manager.RequestLegionId(LegionWindows.MainWindow);
            FramesUntil(() => m_Bench.IsOpen(LegionWindows.MainWindow), "no hall");
            m_Bench.Frame();
            m_Bench.Tap(UIManager.Instance.GetWindow<LegionMainWindow>(LegionWindows.MainWindow).donateButton);
            m_Bench.Frame();
            LegionDonateWindow donate = UIManager.Instance.GetWindow<LegionDonateWindow>(LegionWindows.DonateWindow);
            Assert.IsFalse(donate.upgradeButton.activeSelf, "an ordinary member");

            m_Bench.Tap(donate.donateButton1);
            FramesUntil(() => donate.donatedMark1.activeSelf, "the donation was not answered");

            Assert.AreEqual("110", donate.fundsLabel.text);
            LegionDonateLogCell[] rows = donate.logContent.GetComponentsInChildren<LegionDonateLogCell>(true);
            Assert.AreEqual(new[] { LegionWorld.Own + " 100" }, Array.ConvertAll(rows, r => r.nameLabel.text + " " + r.valueLabel.text));
            CollectionAssert.AreEqual(new[] { LegionWorld.Own }, LoopbackLegion.donated);
        }

        [Test]
        public void TheLeaderRaisesTheLegion_WithItsFunds()
        {
            for (int i = 0; i < SampleGameContent.LegionLevels; i++)
            {
                LegionLevelPrototype level = m_Bench.Record<LegionLevelPrototype>(SampleGameContent.FirstLegionLevel + i);
                level.Level = i + 1;
                level.NextLevelId = i + 1 < SampleGameContent.LegionLevels ? level.Id + 1 : 0;
                level.UpgradeCost = new System.Collections.Generic.Dictionary<int, int>
                {
                    { LegionDonatePrototype.FundsItem, SampleGameContent.LegionUpgradeCost },
                };
            }
            LoopbackLegion.Reset("L5", LegionWorld.Own);
            LoopbackLegion.leader = LegionWorld.Own;
            LoopbackLegion.funds = 500;
            m_Manager.RequestLegionId(LegionWindows.DonateWindow);
            FramesUntil(() => m_Bench.IsOpen(LegionWindows.DonateWindow), "no donation hall");
            m_Bench.Frame();
            LegionDonateWindow donate = UIManager.Instance.GetWindow<LegionDonateWindow>(LegionWindows.DonateWindow);
            Assert.AreEqual(new[] { "1", "500" }, new[] { donate.levelLabel.text, donate.fundsLabel.text });

            m_Bench.Tap(donate.upgradeButton);
            FramesUntil(() => donate.levelLabel.text == "2", "the legion did not rise");

            Assert.AreEqual("300", donate.fundsLabel.text);
        }

        // After the period's free visit a visit costs contribution, which the
        // server takes; the result follows.
        [Test]
        public void APaidVisit_SpendsContribution_AndShowsItsResult()
        {
            LoopbackLegion.Reset("L5", LegionWorld.Own);
            LoopbackLegion.visited.Add(LegionWorld.Own);
            LoopbackLegion.contribution[LegionWorld.Own] = 60;
            m_Manager.RequestLegionId(LegionWindows.VisitWindow);
            FramesUntil(() => m_Bench.IsOpen(LegionWindows.VisitWindow), "no visit window");
            m_Bench.Frame();
            LegionVisitWindow visit = UIManager.Instance.GetWindow<LegionVisitWindow>(LegionWindows.VisitWindow);
            Assert.IsTrue(visit.visitedMark.activeSelf);

            m_Bench.Tap(visit.visitButton);
            FramesUntil(() => m_Bench.IsOpen(LegionVisitWindow.ResultWindow), "no visit result");

            Assert.AreEqual("1", visit.visitCountLabel.text);
            Assert.AreEqual(10L, LoopbackLegion.contribution[LegionWorld.Own]);
            Assert.AreEqual(10, m_Manager.selfMember.memberValue1);
        }
    }
}
