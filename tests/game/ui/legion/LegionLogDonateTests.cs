using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The legion log (type 92) and the donation hall (type 80) with their
    // cells, from their described prefabs.
    [TestFixture]
    public class LegionLogDonateTests
    {
        private const int Gold = 11400001;
        private const int Hero = 10010004;
        private LegionWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new LegionWorld();
            m_Bench = m_World.Bench;
            m_Bench.Grades();
            m_Bench.Record<PropsPrototype>(Gold).Name = "Gold";
            LegionDonatePrototype tier = m_Bench.Record<LegionDonatePrototype>(LegionDonateWindow.FirstTier);
            tier.Cost = new Dictionary<int, int> { { Gold, 10 } };
            tier.Rewards = new Dictionary<int, int> { { LegionDonatePrototype.FundsItem, 100 }, { LegionDonatePrototype.SecondRewardItem, 5 } };
            HeroPrototype hero = m_Bench.Record<HeroPrototype>(Hero);
            hero.Icon = "hero_4";
            hero.SecondIcon = "frame_4";
            hero.Grade = 5;
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private T Open<T>(EnumUIType type) where T : Component
        {
            T window = m_Bench.Open<T>(type, null);
            m_Bench.Frame();
            return window;
        }

        private static List<T> Rows<T>(GameObject content) where T : Component
        {
            List<T> rows = new List<T>(content.GetComponentsInChildren<T>(true));
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return rows;
        }

        // ---- The log.

        [Test]
        public void TheLog_ShowsTheListedKinds_105Apart()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            m_World.Event("e1", "join", "a", "", Hero, 10);
            m_World.Event("e2", "no-such-kind", "b", "", Hero, 10);
            m_World.Event("e3", "expel", "c", "", Hero, 10);
            LegionLogWindow log = Open<LegionLogWindow>(LegionWindows.LogWindow);

            List<LegionLogCell> rows = Rows<LegionLogCell>(log.logContent);
            Assert.AreEqual(new[] { "e1", "e3" }, rows.ConvertAll(r => r.entry.eventId).ToArray());
            float y = ScreenAdapter.GetEdgeOffset(log.logPanel, log.logScroll, log.logCellPrefab);
            Assert.AreEqual(new[] { y, y - 105f }, rows.ConvertAll(r => r.transform.localPosition.y).ToArray());
            Assert.AreEqual(new[] { "hero_4", "frame_4", TimeHelper.Instance.FormatDateTime(1700000000000L) },
                            new[] { rows[0].iconSprite.spriteName, rows[0].frameSprite.spriteName, rows[0].timeLabel.text });
            Assert.IsTrue(log.navBar.layout2.activeSelf);

            m_Bench.Tap(log.backButton);
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.MainWindow));
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.LogWindow));
        }

        [Test]
        public void AMember_ShowsTheirLevelNow_ADepartedOneTheEventsLevel()
        {
            m_World.Member("a", "A", 33);
            LegionLogCell cell = m_Bench.Instantiate<LegionLogCell>(LegionWindows.LogCellPath);
            cell.SetData(m_World.Event("e1", "join", "a", "", Hero, 10));
            Assert.AreEqual("33", cell.levelLabel.text);
            cell.SetData(m_World.Event("e2", "leave", "gone", "", Hero, 12));
            Assert.AreEqual("12", cell.levelLabel.text);
        }

        [Test]
        public void AMissingHero_ShowsNoPortrait_AndTheThirdGradesColour()
        {
            LegionLogCell cell = m_Bench.Instantiate<LegionLogCell>(LegionWindows.LogCellPath);
            cell.SetData(m_World.Event("e1", "join", "a", "", 4242, 10));
            Assert.IsFalse(cell.iconSprite.gameObject.activeSelf);
            Assert.IsFalse(cell.frameSprite.gameObject.activeSelf);
            Assert.AreEqual("G3N-a[-] joined the legion.", cell.descriptionLabel.text);
        }

        // kind, parameter -> the line (the actor's hero is of grade 5)
        [TestCase("notice", "10621", "G5N-a[-] donated 10[-]Gold to the legion, which gained 100 funds and 5 honour.")]
        [TestCase("notice", "99", "G5N-a[-] donated ")]
        [TestCase("notice", "ten", "G5N-a[-] donated ")]
        [TestCase("join", "", "G5N-a[-] joined the legion.")]
        [TestCase("leave", "", " xG5N-a[-] left the legion.")]
        [TestCase("upgrade", "7", " xG5N-a[-] raised the legion to level 7.")]
        [TestCase("expel", "", "G5N-a[-] was expelled.")]
        [TestCase("appoint", "", "G5N-a[-] was appointed vice leader.")]
        [TestCase("transfer", "", "G5N-a[-] now leads the legion.")]
        [TestCase("contribute", "", "G5N-a[-] contributed to the legion.")]
        [TestCase("donate", "", "")]
        [TestCase(null, "", "")]
        public void EachKind_TellsItsLine(string kind, string param, string line)
        {
            LegionEventItemData entry = m_World.Event("e1", kind, "a", param, Hero, 10);
            Assert.AreEqual(line, LegionLogCell.BuildDescription(entry, PrototypeManager.Instance.GetPrototype<HeroPrototype>(Hero)));
        }

        [Test]
        public void AShopEvent_NamesTheGoodsOfItsRecord()
        {
            LegionShopPrototype goods = m_Bench.Record<LegionShopPrototype>(10600001);
            goods.Goods = new Dictionary<int, int> { { Gold, 3 } };
            LegionEventItemData entry = m_World.Event("e1", "shop", "a", "10600001", Hero, 10);
            Assert.AreEqual("G5N-a[-] bought Gold x3[-]",
                            LegionLogCell.BuildDescription(entry, PrototypeManager.Instance.GetPrototype<HeroPrototype>(Hero)));
        }

        [Test]
        public void ABadTime_ShowsNoTime()
        {
            LegionLogCell cell = m_Bench.Instantiate<LegionLogCell>(LegionWindows.LogCellPath);
            LegionEventItemData entry = m_World.Event("e1", "join", "a", "", Hero, 10);
            entry.eventText2 = "yesterday";
            cell.SetData(entry);
            Assert.AreEqual("", cell.timeLabel.text);
        }

        // The bar's log button, answered: the manager opens the log.
        [Test]
        public void TheLogAnswer_OpensTheLog()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            m_World.Manager.RequestEvents();
            m_World.AnswerLast(LegionTraffic.EventsRequest, new Dictionary<string, object>
            {
                { LegionTraffic.EventList, new List<object>
                    {
                        new Dictionary<string, object>
                        {
                            { LegionKeys.EventId, "e9" }, { LegionKeys.AccountId, "a" }, { LegionKeys.PlayerName, "Ann" },
                            { LegionKeys.PlayerValueA, "0" }, { LegionKeys.SharedValue, "0" }, { LegionKeys.EventKind, "join" },
                            { LegionKeys.EventText2, "1700000000000" }, { LegionKeys.Level, "9" },
                        },
                    } },
            });
            m_Bench.Frame();
            LegionLogWindow log = UIManager.Instance.GetWindow<LegionLogWindow>(LegionWindows.LogWindow);
            Assert.IsNotNull(log);
            Assert.AreEqual("G3Ann[-] joined the legion.", Rows<LegionLogCell>(log.logContent)[0].descriptionLabel.text);
        }

        // ---- The donations.

        private LegionLevelPrototype Level(int level, int next, int cost)
        {
            LegionLevelPrototype record = m_Bench.Record<LegionLevelPrototype>(10630000 + level);
            record.Level = level;
            record.NextLevelId = next;
            record.UpgradeCost = new Dictionary<int, int> { { LegionDonatePrototype.FundsItem, cost } };
            m_World.Manager.facility = new LegionFacilityItemData(WindowText.Number(record.Id));
            return record;
        }

        [TestCase(1, false)]
        [TestCase(2, true)]
        [TestCase(3, true)]
        public void OnlyOfficers_SeeTheUpgrade(int post, bool shown)
        {
            m_World.Legion(post);
            LegionDonateWindow window = Open<LegionDonateWindow>(LegionWindows.DonateWindow);
            Assert.AreEqual(shown, window.upgradeButton.activeSelf);
            Assert.IsTrue(window.navBar.Layout(shown ? 3 : 2).activeSelf);
        }

        // funds, cost, next level -> the upgrade sent, or the tip
        [TestCase(2000000000L, 2000000000, 10630005, null)]
        [TestCase(5000000000L, 2000000000, 10630005, null)]
        [TestCase(1999999999L, 2000000000, 10630005, "T30104")]
        [TestCase(99L, 0, 0, "T30105")]
        public void TheUpgrade_NeedsTheFundsAndANextLevel(long funds, int cost, int next, string tip)
        {
            m_Bench.Texts(LegionDonateWindow.LastLevelText, LegionDonateWindow.TooFewFundsText);
            m_World.Legion(LegionInfoItemData.LeaderPost).infoAmount1 = funds;
            Level(4, next, cost);
            LegionDonateWindow window = Open<LegionDonateWindow>(LegionWindows.DonateWindow);
            Assert.AreEqual(next != 0 ? WindowText.Number(cost) : LegionDonateWindow.LastLevelCost, window.upgradeCostLabel.text);

            m_Bench.Tap(window.upgradeButton);

            Notification request = m_Bench.Requests.Last(LegionDonateWindow.DonateRequest);
            if (tip != null)
            {
                Assert.IsNull(request);
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
                return;
            }
            Assert.AreEqual(new object[] { "Upgrade", "0", (int)EnumLegionDonateAction.Upgrade },
                            new[] { request.GetParam(LegionDonateWindow.ActionKey), request.GetParam(LegionDonateWindow.TierKey),
                                    request.GetParam(Notification.ContextKey) });
        }

        [Test]
        public void TheHall_ShowsTheLegionAndTheCurrencies_AndTheLastLevelsCost()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            Level(9, 0, 0);
            m_Bench.Attribute(PlayerAttributeStore.Coins, "1200");
            m_Bench.Attribute(PlayerAttributeStore.Premium, "30");
            LegionDonateWindow window = Open<LegionDonateWindow>(LegionWindows.DonateWindow);
            Assert.AreEqual(new[] { "9", "5000000000", LegionDonateWindow.LastLevelCost, "1200", "30" },
                            new[] { window.levelLabel.text, window.fundsLabel.text, window.upgradeCostLabel.text,
                                    window.label100053.text, window.label100054.text });

            m_Bench.Attribute(LegionDonateWindow.HonourAttribute, "77");
            Assert.AreEqual("77", window.label100060.text, "every attribute change redraws them");
        }

        // The answer's pass-through value as the intake may hand it back.
        private static IEnumerable<TestCaseData> Actions()
        {
            yield return new TestCaseData(0, true, true);
            yield return new TestCaseData(0L, true, true);
            yield return new TestCaseData("0", true, true);
            yield return new TestCaseData(1L, true, false);
            yield return new TestCaseData("x", false, false);
        }

        [TestCaseSource("Actions")]
        public void ADonationsAnswer_SwapsTheTiersForTheMarks_AndRebuildsTheList(object action, bool redrawn, bool rebuilt)
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            m_World.Member(LegionWorld.Own, "Me", 30);
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.LegionId, "77");
            LegionDonateWindow window = Open<LegionDonateWindow>(LegionWindows.DonateWindow);
            Assert.AreEqual(new[] { true, false }, new[] { window.donateButton2.activeSelf, window.donatedMark2.activeSelf });

            m_Bench.Tap(window.donateButton2);
            Notification sent = m_Bench.Requests.Last(LegionDonateWindow.DonateRequest);
            Assert.AreEqual(new object[] { "77", "Donate", "10622" },
                            new[] { sent.GetParam(LegionKeys.LegionId), sent.GetParam(LegionDonateWindow.ActionKey),
                                    sent.GetParam(LegionDonateWindow.TierKey) });
            m_World.Manager.selfMember.memberText = "donated";
            m_World.Event("e1", LegionLogCell.DonationKind, LegionWorld.Own, "10621", Hero, 30);
            sent.SetParam(Notification.ContextKey, action);
            m_World.AnswerLast(LegionDonateWindow.DonateRequest, null);

            Assert.AreEqual(redrawn, !window.donateButton1.activeSelf && !window.donateButton2.activeSelf &&
                                     !window.donateButton3.activeSelf);
            Assert.AreEqual(redrawn, window.donatedMark1.activeSelf && window.donatedMark2.activeSelf &&
                                     window.donatedMark3.activeSelf);
            Assert.AreEqual(rebuilt ? 1 : 0, Rows<LegionDonateLogCell>(window.logContent).Count);
        }

        [Test]
        public void TheDonations_Stand15Apart_WithTheFundsTheirTierBrought()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            m_World.Event("e1", LegionLogCell.DonationKind, "a", "10621", Hero, 30);
            m_World.Event("e2", "join", "b", "", Hero, 30);
            m_World.Event("e3", LegionLogCell.DonationKind, "c", "10999", Hero, 30);
            LegionDonateWindow window = Open<LegionDonateWindow>(LegionWindows.DonateWindow);

            List<LegionDonateLogCell> rows = Rows<LegionDonateLogCell>(window.logContent);
            float y = ScreenAdapter.GetEdgeOffset(window.logPanel, window.logScroll, window.logCellPrefab);
            Assert.AreEqual(new[] { y, y - 15f }, rows.ConvertAll(r => r.transform.localPosition.y).ToArray());
            Assert.AreEqual(new[] { "N-a 100", "N-c " }, rows.ConvertAll(r => r.nameLabel.text + " " + r.valueLabel.text).ToArray());

            m_World.Manager.events.Clear();
            window.BuildLog();
            Assert.AreEqual(0, Rows<LegionDonateLogCell>(window.logContent).Count, "an empty list empties the panel");
        }
    }
}
