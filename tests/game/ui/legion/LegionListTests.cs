using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The legion list (type 83) with its cells, the legion detail (type 89)
    // and the founding window (type 88), from their described prefabs.
    [TestFixture]
    public class LegionListTests
    {
        private LegionWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new LegionWorld();
            m_Bench = m_World.Bench;
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(LegionListWindow.NameRule);
            rule.Minimum = 2;
            rule.Maximum = 12;
            rule.Kind = 3;
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private LegionListWindow OpenList(object mode)
        {
            LegionListWindow list = m_Bench.Open<LegionListWindow>(LegionListWindow.WindowType, new[] { mode });
            m_Bench.Frame();
            return list;
        }

        private static List<LegionListCell> Cells(LegionListWindow list)
        {
            List<LegionListCell> cells = new List<LegionListCell>(list.listContent.GetComponentsInChildren<LegionListCell>(true));
            cells.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return cells;
        }

        private static string Buttons(LegionListCell cell)
        {
            return (cell.applyButton.activeSelf ? "apply" : "") + (cell.cancelButton.activeSelf ? "cancel" : "");
        }

        // ---- The list.

        [TestCase(9, false)]
        [TestCase(10, true)]
        public void ARowEvery105_NumberedFromOne_AFullPageEndsInTheMoreCell(int legions, bool more)
        {
            for (int i = 1; i <= legions; i++)
                m_World.Listed("L" + i, false);
            LegionListWindow list = OpenList(EnumLegionListMode.Join);

            List<LegionListCell> cells = Cells(list);
            Assert.AreEqual(legions, cells.Count);
            float top = ScreenAdapter.GetEdgeOffset(list.listPanel, list.listScroll, list.cellPrefab);
            for (int i = 0; i < cells.Count; i++)
            {
                Assert.AreEqual(top - LegionWindows.RowStep * i, cells[i].transform.localPosition.y, 0.001f);
                Assert.AreEqual((i + 1).ToString(), cells[i].rankLabel.text);
                Assert.AreEqual("Legion L" + (i + 1), cells[i].nameLabel.text, "in the manager's order");
            }
            LegionListMoreCell[] moreCells = list.listContent.GetComponentsInChildren<LegionListMoreCell>(true);
            Assert.AreEqual(more ? 1 : 0, moreCells.Length);
            if (more)
                Assert.AreEqual(top - LegionWindows.RowStep * legions, moreCells[0].transform.localPosition.y, 0.001f);
        }

        [Test]
        public void ACellShowsItsLegion()
        {
            LegionListItemData brief = m_World.Listed("L1", false);
            brief.listValue4 = 2;
            LegionListCell cell = Cells(OpenList(EnumLegionListMode.Join))[0];
            Assert.AreEqual(new[] { "Legion L1", "6", LegionWindows.MarkedLeaderPrefix + "Boss L1", "9/30", "About L1" },
                            new[] { cell.nameLabel.text, cell.levelLabel.text, cell.leaderLabel.text,
                                    cell.membersLabel.text, cell.declarationLabel.text });
            Assert.IsTrue(cell.lockMark.activeSelf, "figure A set: joining takes a password");
            brief.listValue4 = 0;
            brief.listValue2 = 0;
            cell.Redraw();
            Assert.AreEqual(LegionWindows.LeaderPrefix + "Boss L1", cell.leaderLabel.text);
            Assert.IsFalse(cell.lockMark.activeSelf, "an open legion shows no padlock");
        }

        // The manager opens the list with its boxed mode; a number or a name
        // of the server's is read as well, anything else draws nothing.
        private static IEnumerable<TestCaseData> Modes()
        {
            yield return new TestCaseData(EnumLegionListMode.Browse, "", false, true);
            yield return new TestCaseData(EnumLegionListMode.Join, "apply/cancel", true, false);
            yield return new TestCaseData("1", "apply/cancel", true, false);
            yield return new TestCaseData(0L, "", false, true);
            yield return new TestCaseData(7, "applycancel/applycancel", true, false);
        }

        [TestCaseSource("Modes")]
        public void TheMode_DecidesTheButtons(object mode, string buttons, bool create, bool bar)
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            m_World.Listed("L1", false);
            m_World.Listed("L2", true);
            LegionListWindow list = OpenList(mode);

            List<LegionListCell> cells = Cells(list);
            Assert.AreEqual(buttons, buttons.Length == 0 ? Buttons(cells[0]) + Buttons(cells[1])
                                                         : Buttons(cells[0]) + "/" + Buttons(cells[1]));
            Assert.AreEqual(create, list.createButton.activeSelf);
            Assert.AreEqual(bar, list.navBar != null);
            if (bar)
                Assert.IsTrue(list.navBar.layout3.activeSelf, "an officer's layout");
        }

        [Test]
        public void WithoutAMode_TheListHasNoModeNorCountdown()
        {
            m_World.Manager.listTime = 600;
            int timers = CountDownManager.Instance.Count;
            LegionListWindow list = m_Bench.Open<LegionListWindow>(LegionListWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Assert.AreEqual(-1, list.mode);
            Assert.AreEqual(timers, CountDownManager.Instance.Count);
            Assert.IsNull(list.navBar);
        }

        [Test]
        public void DuringTheRejoinWait_ApplyingAndFoundingTip_UntilTheWaitEnds()
        {
            m_Bench.Texts(LegionListCell.WaitApplyText, LegionListWindow.WaitCreateText);
            m_World.Listed("L1", false);
            m_World.Manager.listTime = 600;
            LegionListWindow list = OpenList(EnumLegionListMode.Join);
            Assert.IsTrue(list.countdownLabel.gameObject.activeSelf);
            StringAssert.StartsWith(LegionWindows.CountdownPrefix, list.countdownLabel.text);

            m_Bench.Tap(Cells(list)[0].applyButton);
            m_Bench.Tap(list.createButton);
            Assert.AreEqual(new[] { "T30120", "T30107" }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.JoinActionRequest));
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.CreateWindow));

            CountDownManager.Instance.ExpireTimer(list.timerId);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.IsFalse(list.countdownLabel.gameObject.activeSelf);
            m_Bench.Tap(Cells(list)[0].applyButton);
            m_Bench.Tap(list.createButton);
            Notification applied = m_Bench.Requests.Last(LegionTraffic.JoinActionRequest);
            Assert.AreEqual(new object[] { "L1", "Apply" },
                            new[] { applied.GetParam(LegionKeys.LegionId), applied.GetParam(LegionTraffic.Operation) });
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.CreateWindow));
        }

        [Test]
        public void WithoutAWait_TheCountdownHides_AndNoTimerStarts()
        {
            int timers = CountDownManager.Instance.Count;
            LegionListWindow list = OpenList(EnumLegionListMode.Join);
            Assert.IsFalse(list.countdownLabel.gameObject.activeSelf);
            Assert.AreEqual(timers, CountDownManager.Instance.Count);
        }

        [Test]
        public void ClosingTheList_ResetsTheManagersList_AndDropsTheTimer()
        {
            m_World.Listed("L1", false);
            m_World.Manager.nextPage = 3;
            m_World.Manager.searchText = "wolf";
            m_World.Manager.listTime = 600;
            int timers = CountDownManager.Instance.Count;
            LegionListWindow list = OpenList(EnumLegionListMode.Join);
            Assert.AreEqual(timers + 1, CountDownManager.Instance.Count);

            m_Bench.Tap(list.backButton);

            Assert.IsFalse(m_Bench.IsOpen(LegionListWindow.WindowType));
            Assert.AreEqual(timers, CountDownManager.Instance.Count);
            Assert.AreEqual(new object[] { 0, 1, "" },
                            new object[] { m_World.Manager.GetLegionList().Count, m_World.Manager.nextPage,
                                           m_World.Manager.searchText });
        }

        [Test]
        public void ASearch_StartsAFreshListOnPageOne_AndItsAnswerRebuildsTheList()
        {
            m_World.Listed("L1", false);
            m_World.Manager.nextPage = 3;
            LegionListWindow list = OpenList(EnumLegionListMode.Join);
            list.searchInput.text = "Wolf";

            m_Bench.Tap(list.searchButton);

            Notification asked = m_Bench.Requests.Last(LegionTraffic.ListRequest);
            Assert.AreEqual(new object[] { "1", "Wolf" },
                            new[] { asked.GetParam(LegionTraffic.Page), asked.GetParam(LegionTraffic.SearchText) });
            Assert.IsTrue(m_World.Manager.listInPlace);
            Assert.AreEqual(0, m_World.Manager.GetLegionList().Count);
            m_World.AnswerLast(LegionTraffic.ListRequest, new Dictionary<string, object>
            {
                { LegionTraffic.LegionList, new List<object> { ListEntry("W1"), ListEntry("W2") } },
            });
            Assert.AreEqual(new[] { "Legion W1", "Legion W2" }, Cells(list).ConvertAll(c => c.nameLabel.text).ToArray());
            Assert.IsTrue(m_Bench.IsOpen(LegionListWindow.WindowType));
        }

        [Test]
        public void ASearchTheRuleRefuses_SendsNothing()
        {
            LegionListWindow list = OpenList(EnumLegionListMode.Join);
            list.searchInput.text = "W";
            m_Bench.Tap(list.searchButton);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.ListRequest));
            Assert.AreEqual(1, m_Bench.Tips.Count, "the rule's tip");
        }

        [Test]
        public void TheMoreCell_AsksForTheNextPageOfTheSameSearch()
        {
            for (int i = 1; i <= 10; i++)
                m_World.Listed("L" + i, false);
            m_World.Manager.nextPage = 2;
            m_World.Manager.searchText = "Wolf";
            LegionListWindow list = OpenList(EnumLegionListMode.Join);

            m_Bench.Tap(list.listContent.GetComponentInChildren<LegionListMoreCell>().moreButton);

            Notification asked = m_Bench.Requests.Last(LegionTraffic.ListRequest);
            Assert.AreEqual(new object[] { "2", "Wolf", (int)EnumLegionListMode.Browse },
                            new[] { asked.GetParam(LegionTraffic.Page), asked.GetParam(LegionTraffic.SearchText),
                                    asked.GetParam(Notification.ContextKey) });
            Assert.AreEqual(3, m_World.Manager.nextPage);
        }

        [Test]
        public void AnApplicationsAnswer_TurnsTheCellsButton()
        {
            m_World.Listed("L1", false);
            LegionListWindow list = OpenList(EnumLegionListMode.Join);
            m_Bench.Tap(Cells(list)[0].applyButton);
            m_World.AnswerLast(LegionTraffic.JoinActionRequest, new Dictionary<string, object> { { LegionKeys.LegionId, "L1" } });
            Assert.AreEqual("cancel", Buttons(Cells(list)[0]));

            m_Bench.Tap(Cells(list)[0].cancelButton);
            Assert.AreEqual("CancelApply", m_Bench.Requests.Last(LegionTraffic.JoinActionRequest).GetParam(LegionTraffic.Operation));
            m_World.AnswerLast(LegionTraffic.JoinActionRequest, new Dictionary<string, object> { { LegionKeys.LegionId, "L1" } });
            Assert.AreEqual("apply", Buttons(Cells(list)[0]));
            Assert.AreEqual(1, Cells(list).Count, "the cells are rebuilt, not stacked");
        }

        [Test]
        public void TheListsBack_GoesToTheHallInBrowsing()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionListWindow list = OpenList(EnumLegionListMode.Browse);
            m_Bench.Tap(list.backButton);
            Assert.IsTrue(m_Bench.IsOpen(LegionMainWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(LegionListWindow.WindowType));
        }

        // The hall's list button, answered: the manager opens the list in the
        // mode it asked for.
        [Test]
        public void TheManagersListAnswer_OpensTheList()
        {
            m_World.Manager.RequestLegionList(EnumLegionListMode.Join, "1", "", false);
            m_World.AnswerLast(LegionTraffic.ListRequest, new Dictionary<string, object>
            {
                { LegionTraffic.LegionList, new List<object> { ListEntry("W1") } }, { LegionTraffic.AppliedIds, new List<object> { "W1" } },
            });
            LegionListWindow list = UIManager.Instance.GetWindow<LegionListWindow>(LegionListWindow.WindowType);
            Assert.IsNotNull(list);
            m_Bench.Frame();
            Assert.AreEqual((int)EnumLegionListMode.Join, list.mode);
            Assert.AreEqual("cancel", Buttons(Cells(list)[0]));
        }

        private static Dictionary<string, object> ListEntry(string id)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>
            {
                { LegionKeys.LegionId, id }, { LegionKeys.LeaderId, "x" }, { LegionKeys.ListText1, "Boss" },
                { LegionKeys.LegionText1, "Legion " + id }, { LegionKeys.LegionText2, "About" },
            };
            foreach (string key in new[] { LegionKeys.ListValue1, LegionKeys.ListValue2, LegionKeys.ListAmount1,
                                           LegionKeys.SharedValue, LegionKeys.PlayerValueB, LegionKeys.Level,
                                           LegionKeys.LegionValue1, LegionKeys.LegionValue2, LegionKeys.LegionAmount2 })
                entry[key] = "1";
            return entry;
        }

        // ---- The detail.

        private LegionDetailWindow OpenDetail(object[] data)
        {
            LegionDetailWindow detail = m_Bench.Open<LegionDetailWindow>(LegionDetailWindow.WindowType, data);
            m_Bench.Frame();
            return detail;
        }

        [Test]
        public void TheDetail_ShowsTheLeadersHero_AndKeepsItsLegionWhenReopenedWithout()
        {
            HeroPrototype hero = m_Bench.Record<HeroPrototype>(10010004);
            hero.Icon = "hero_4";
            hero.SecondIcon = "frame_4";
            LegionListItemData brief = m_World.Listed("L1", false);
            brief.listValue1 = 10010004;
            LegionListWindow list = OpenList(EnumLegionListMode.Join);
            m_Bench.Tap(Cells(list)[0].detailButton);
            LegionDetailWindow detail = UIManager.Instance.GetWindow<LegionDetailWindow>(LegionDetailWindow.WindowType);
            m_Bench.Frame();

            Assert.AreEqual(new[] { "hero_4", "frame_4", LegionWindows.LeaderPrefix + "Boss L1", "1500", "7000000000" },
                            new[] { detail.iconSprite.spriteName, detail.frameSprite.spriteName, detail.leaderLabel.text,
                                    detail.statALabel.text, detail.statBLabel.text });
            Assert.IsTrue(m_Bench.IsOpen(LegionListWindow.WindowType), "over the list");

            Assert.AreSame(detail, OpenDetail(null), "the open window");
            Assert.AreSame(brief, detail.brief);
            Assert.AreEqual(LegionWindows.LeaderPrefix + "Boss L1", detail.leaderLabel.text);
        }

        [Test]
        public void ALeaderWithoutAHeroRecord_ShowsNoPortrait()
        {
            LegionListItemData brief = m_World.Listed("L1", false);
            brief.listValue1 = 4242;
            LegionDetailWindow detail = OpenDetail(new object[] { brief });
            Assert.IsFalse(detail.iconSprite.gameObject.activeSelf);
            Assert.IsFalse(detail.frameSprite.gameObject.activeSelf);
            Assert.AreEqual("1500", detail.statALabel.text);
        }

        [Test]
        public void OnesOwnLegion_TipsInsteadOfAskingOrWriting()
        {
            m_Bench.Texts(LegionDetailWindow.OwnFriendText, LegionDetailWindow.OwnContactText);
            m_Bench.RegisterRecording(LegionWindows.ContactWindow);
            LegionListItemData brief = m_World.Listed("L1", false);
            brief.leaderId = LegionWorld.Own;
            LegionDetailWindow detail = OpenDetail(new object[] { brief });

            m_Bench.Tap(detail.friendButton);
            m_Bench.Tap(detail.contactButton);

            Assert.AreEqual(new[] { "T30096", "T1000747" }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(FriendKeys.FriendRequest));
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.ContactWindow));
            Assert.IsTrue(m_Bench.IsOpen(LegionDetailWindow.WindowType));
        }

        [Test]
        public void AFriendRequest_ClosesTheDetail_AndTipsBeforeAnyAnswer()
        {
            m_Bench.Texts(LegionDetailWindow.FriendSentText);
            m_Bench.Manager<FriendManager>();
            LegionDetailWindow detail = OpenDetail(new object[] { m_World.Listed("L1", false) });

            m_Bench.Tap(detail.friendButton);

            Assert.IsFalse(m_Bench.IsOpen(LegionDetailWindow.WindowType));
            CollectionAssert.AreEqual(new[] { "T30106" }, m_Bench.Tips);
            Assert.AreEqual("lead-L1", m_Bench.Requests.Last(FriendKeys.FriendRequest).GetParam(FriendKeys.PlayerId));
        }

        [Test]
        public void TheContactButton_AddressesTheLeaderByName()
        {
            m_Bench.RegisterRecording(LegionWindows.ContactWindow);
            LegionDetailWindow detail = OpenDetail(new object[] { m_World.Listed("L1", false) });
            m_Bench.Tap(detail.contactButton);
            Assert.AreEqual(new object[] { LegionWindows.ContactPlayerMode, "Boss L1" }, m_Bench.Opened(LegionWindows.ContactWindow));
        }

        // ---- Founding.

        private LegionCreateWindow OpenCreate(string name)
        {
            LegionCreateWindow create = m_Bench.Open<LegionCreateWindow>(LegionCreateWindow.WindowType, null);
            m_Bench.Frame();
            create.nameInput.text = name;
            return create;
        }

        // premium, coins, paying with premium -> the cost sent, or what shows
        [TestCase("500", "0", true, "PayPremium")]
        [TestCase("499", "0", true, "box T20005")]
        [TestCase("", "0", true, "box T20005")]
        [TestCase("3000000000", "0", true, "PayPremium")]
        [TestCase("0", "500000", false, "PayCoins")]
        [TestCase("0", "499999", false, "tip [ff4040]T20004[-]")]
        [TestCase("0", "lots", false, "tip [ff4040]T20004[-]")]
        [TestCase("0", "9000000000", false, "PayCoins")]
        public void FoundingCosts500PremiumOr500000Coins(string premium, string coins, bool payPremium, string outcome)
        {
            m_Bench.Texts(FeatureManager491.ConfirmationText, LegionCreateWindow.TooFewCoinsText);
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Attribute(PlayerAttributeStore.Premium, premium);
            m_Bench.Attribute(PlayerAttributeStore.Coins, coins);
            LegionCreateWindow create = OpenCreate("Wolves");

            m_Bench.Tap(payPremium ? create.createBy100054Button : create.createBy100053Button);

            Notification sent = m_Bench.Requests.Last(LegionTraffic.CreateRequest);
            string shown = sent != null ? (string)sent.GetParam(LegionTraffic.CreateCost)
                           : m_Bench.Boxes.Count > 0 ? "box " + m_Bench.Boxes[0].Text
                           : m_Bench.Tips.Count > 0 ? "tip " + m_Bench.Tips[0] : "nothing";
            Assert.AreEqual(outcome, shown);
            if (sent != null)
            {
                Assert.AreEqual("Wolves", sent.GetParam(LegionTraffic.LegionName));
                Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
            }
        }

        [TestCase("")]
        [TestCase("W")]
        [TestCase("AVeryLongLegionName")]
        public void ANameTheRuleRefuses_SendsNothing(string name)
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, 9999);
            LegionCreateWindow create = OpenCreate(name);
            m_Bench.Tap(create.createBy100054Button);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.CreateRequest));
            Assert.AreEqual(1, m_Bench.Tips.Count);
            Assert.IsTrue(m_Bench.IsOpen(LegionCreateWindow.WindowType));
        }

        // The server knows the two ways to pay by these names.
        [Test]
        public void TheCostsNames_AreTheServers()
        {
            Assert.AreEqual(new[] { "PayCoins", "PayPremium" },
                            new[] { EnumLegionCreateCost.PayCoins.ToString(), EnumLegionCreateCost.PayPremium.ToString() });
        }

        [Test]
        public void TheFoundingsAnswer_KeepsTheNewLegion_ClosesAndOpensTheHall()
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, 9999);
            LegionCreateWindow create = OpenCreate("Wolves");
            m_Bench.Tap(create.createBy100054Button);
            create.nameInput.text = "Edited since";

            m_World.AnswerLast(LegionTraffic.CreateRequest, new Dictionary<string, object>
            {
                { LegionTraffic.InfoSection, new Dictionary<string, object>
                    {
                        { LegionKeys.LegionId, "L9" }, { LegionKeys.LegionText1, "Wolves" }, { LegionKeys.LegionText2, "" },
                        { LegionKeys.LegionText3, "" }, { LegionKeys.Level, "1" }, { LegionKeys.LeaderId, LegionWorld.Own },
                        { LegionKeys.LegionValue1, "1" }, { LegionKeys.LegionValue2, "20" }, { LegionKeys.LegionAmount1, "0" },
                        { LegionKeys.LegionAmount2, "0" },
                    } },
            });

            Assert.AreEqual("Wolves", create.pendingName, "the name sent, not the one typed since");
            Assert.IsFalse(m_Bench.IsOpen(LegionCreateWindow.WindowType));
            LegionMainWindow hall = UIManager.Instance.GetWindow<LegionMainWindow>(LegionMainWindow.WindowType);
            Assert.IsNotNull(hall);
            m_Bench.Frame();
            Assert.AreEqual("Wolves", hall.nameLabel.text);
            Assert.AreEqual("L9", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
            Assert.AreEqual(LegionInfoItemData.LeaderPost, m_World.Manager.legionInfo.post);
            Assert.IsTrue(hall.navBar.layout1.activeSelf);
        }
    }
}
