using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // The hero list (type 11) in its list-view form, opened through the window
    // manager from its described prefab, with its hero and shard rows.
    [TestFixture]
    public class HeroListWindowTests
    {
        private const int Knight = 10015001;
        private const int Archer = 10015002;
        private const int LeadRecord = 10015003;
        private const int KnightShard = 2015001;
        private const int ArcherShard = 2015002;

        private WindowBench m_Bench;
        private HeroWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterWindow(HeroListWindowBase.WindowType);
            m_Bench.RegisterPart(HeroListWindow.HeroCellPath);
            m_Bench.RegisterPart(HeroListWindow.ShardCellPath);
            m_Bench.RegisterWindow(Window860.WindowType);
            m_Bench.RegisterWindow(ShardSourceWindow.WindowType);
            m_Bench.RegisterPart(GameUtil.LabelPrefabPath);
            m_Bench.RegisterRecording(HeroLevelUpWindow.WindowType);
            m_Bench.RegisterRecording(HeroAdvanceWindow.WindowType);
            m_Bench.RegisterRecording(HeroListWindowBase.SaleWindow);
            m_Bench.Texts(FeatureManager491.ConfirmationText, LevelGate.AboveEightText);
            m_World.FormattedTexts(HeroListWindowBase.ExpandConfirmText);
            m_Bench.Requests.Catch(HeroWindowKeys.CapacityExpandRequest, HeroWindowKeys.ShardSummonRequest);
            m_World.Record(Knight, 4, 30);
            m_World.Record(Archer, 2, 20);
            m_World.Record(LeadRecord, 3, 10);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private HeroListWindow Open(object data)
        {
            HeroListWindow window = m_Bench.Open<HeroListWindow>(HeroListWindowBase.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<T> Rows<T>(TableView table) where T : ListItemBase
        {
            List<T> rows = new List<T>();
            foreach (IListItem cell in table.layout.VisibleCells)
                rows.Add((T)cell);
            return rows;
        }

        // ---- Tabs.

        [Test]
        public void OpenedOnTheShardTab_ShowsTheShardsWithoutTheHeroTabsButtons()
        {
            m_World.Shard(KnightShard, Knight, 3, 10);

            HeroListWindow window = Open(new object[] { EnumHeroListTab.Shards });

            Assert.AreEqual((int)EnumHeroListTab.Shards, window.tab);
            Assert.IsFalse(window.heroTabToggle.isChecked);
            Assert.IsTrue(window.shardTabToggle.isChecked);
            Assert.IsFalse(window.expandButton.activeSelf);
            Assert.IsFalse(window.gateButton.activeSelf);
            Assert.IsFalse(window.heroTabOnly.activeSelf);
            Assert.IsTrue(window.shardTable.gameObject.activeSelf);
            Assert.IsFalse(window.heroTable.gameObject.activeSelf);
            Assert.AreEqual(1, Rows<HeroShardCell>(window.shardTable).Count);
        }

        [TestCaseSource("NotATab")]
        public void OtherOpenDataKeepsTheHeroTab(object data)
        {
            m_World.Hero(1, Knight);

            HeroListWindow window = Open(data);

            Assert.AreEqual((int)EnumHeroListTab.Heroes, window.tab);
            Assert.IsTrue(window.expandButton.activeSelf);
            Assert.AreEqual(1, Rows<HeroListCell>(window.heroTable).Count);
        }

        private static IEnumerable<TestCaseData> NotATab()
        {
            yield return new TestCaseData(new object[] { null }).SetName("NoData");
            // A boxed number is not the tab: openers box the tab itself.
            yield return new TestCaseData(new object[] { new object[] { 2 } }).SetName("ANumber");
            yield return new TestCaseData(new object[] { new object[] { EnumUIType.Window2 } }).SetName("AnotherEnumeration");
        }

        [Test]
        public void TappingTheShownTabRebuildsNothing_TheOtherTabRebuildsIt()
        {
            m_World.Hero(1, Knight);
            HeroListWindow window = Open(null);
            m_World.Hero(2, Archer);

            m_Bench.Click(window.heroTabToggle.gameObject);
            Assert.AreEqual(1, window.heroes.Count, "the shown tab is not rebuilt");

            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.shardTabToggle.gameObject);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.heroTabToggle.gameObject);
            Assert.AreEqual(2, window.heroes.Count);
            Assert.AreEqual(2, Rows<HeroListCell>(window.heroTable).Count);
        }

        // ---- The capacity and its expansion.

        // Capacity, currency: the cost shown in the confirm box, or the recharge offer.
        [TestCase(100, 25, "T1000307:25", null)]
        [TestCase(110, 75, "T1000307:75", null)]
        [TestCase(110, 74, null, "T20005")]
        [TestCase(100, "", null, "T20005")]
        [TestCase(100, "lots", null, "T20005")]
        public void TheExpansionCostsFiveAPlaceAboveAHundred(int capacity, object currency, string confirm, string recharge)
        {
            m_Bench.Manager<FeatureManager491>();
            m_World.Heroes.capacity = capacity;
            m_Bench.Attribute(PlayerAttributeStore.Premium, currency);
            HeroListWindow window = Open(null);

            m_Bench.Click(window.expandButton);

            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual(confirm ?? recharge, m_Bench.Boxes[0].Text);
            Assert.AreEqual(confirm != null ? 1 : 0, m_Bench.Boxes[0].Kind, "the cost asks for a confirmation");
        }

        [TestCase(120L)]
        [TestCase("120")]
        public void AConfirmedExpansionSendsTheRequest_AndTheAnswerRedrawsTheCapacity(object answered)
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, 1000);
            m_World.Hero(1, Knight);
            m_World.Hero(2, Archer);
            m_World.Roster(1);
            HeroListWindow window = Open(null);
            Assert.AreEqual("2/100", window.capacityLabel.text, "every hero, lineup and bench, against the capacity");

            m_Bench.Click(window.expandButton);
            m_Bench.PressOk();
            Notification request = m_Bench.Requests.Last(HeroWindowKeys.CapacityExpandRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object> { { HeroWindowKeys.CapacityKey, answered } });
            m_Bench.Frame();

            Assert.AreEqual(120, m_World.Heroes.capacity);
            Assert.AreEqual("2/120", window.capacityLabel.text);
        }

        [Test]
        public void ACapacityAnswerThatIsNoNumberChangesNothing()
        {
            HeroListWindow window = Open(null);
            string shown = window.capacityLabel.text;

            new Notification(HeroWindowKeys.CapacityExpandRequest, null,
                             new Dictionary<string, object> { { HeroWindowKeys.CapacityKey, "many" } }).Post();

            Assert.AreEqual(100, m_World.Heroes.capacity);
            Assert.AreEqual(shown, window.capacityLabel.text);
            Assert.AreEqual(1, TestLog.CountContaining(HeroListWindowBase.BadCapacityText, TestLog.Warning));
        }

        [TestCase(8, false)]
        [TestCase(9, true)]
        public void TheSaleButtonOpensTheSaleAboveLevelEight(int level, bool opens)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            HeroListWindow window = Open(null);

            m_Bench.Click(window.gateButton);

            Assert.AreEqual(opens, m_Bench.IsOpen(HeroListWindowBase.SaleWindow));
            CollectionAssert.AreEqual(opens ? new string[0] : new[] { "T1000748" }, m_Bench.Tips);
            if (opens)
                CollectionAssert.AreEqual(new object[] { HeroListWindowBase.SaleWindowMode },
                                          (object[])m_Bench.Opened(HeroListWindowBase.SaleWindow));
        }

        // ---- The red dot and the notices.

        [Test]
        public void TheShardDotFollowsOnlyTheShardNotices()
        {
            HeroListWindow window = Open(null);
            Assert.IsFalse(window.shardDot.activeSelf);

            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.HeroShardsReady, KnightShard, 1);
            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.HeroShardsReady, ArcherShard, 1);
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            Assert.IsFalse(window.shardDot.activeSelf, "a notice of another kind leaves the dot");

            NoticeManager.Instance.AddNotice(EnumNoticeUI.HeroShardsReady, 2015003, 1);
            Assert.IsTrue(window.shardDot.activeSelf);
            Assert.AreEqual("3", window.shardDotLabel.text);

            NoticeManager.Instance.RemoveNotice(EnumNoticeUI.HeroShardsReady);
            Assert.IsFalse(window.shardDot.activeSelf);
            Assert.IsFalse(window.shardDotLabel.gameObject.activeSelf);
        }

        [Test]
        public void NewHeroesAreMarked_AndClosingClearsTheirNotices()
        {
            m_World.Hero(1, Knight);
            m_World.Hero(2, Archer);
            NoticeManager.Instance.AddNoticeSilently(EnumNoticeUI.NewHero, 2, 1);
            HeroListWindow window = Open(null);

            Dictionary<long, bool> marked = new Dictionary<long, bool>();
            foreach (HeroListCell row in Rows<HeroListCell>(window.heroTable))
                marked[row.Hero.id] = row.newMark.activeSelf;
            Assert.AreEqual(false, marked[1]);
            Assert.AreEqual(true, marked[2]);

            window.Hide();

            Assert.IsNull(NoticeManager.Instance.GetNotices(EnumNoticeUI.NewHero));
        }

        // ---- The hero rows.

        [Test]
        public void AHeroRowShowsItsHero_TheLeadWithThePlayersLevelAndName()
        {
            m_World.Hero(BaseItemData.FirstLeadId, LeadRecord, 12, 0);
            m_World.Hero(5, Knight, 37, 0);
            m_World.Roster(BaseItemData.FirstLeadId, 5);
            HeroListWindow window = Open(null);

            List<HeroListCell> rows = Rows<HeroListCell>(window.heroTable);
            HeroListCell lead = rows[0];
            HeroListCell knight = rows[1];
            Assert.AreEqual("G3" + HeroWorld.PlayerName, lead.nameLabel.text);
            Assert.AreEqual(new[] { "5", "0" }, new[] { lead.levelDigits[0].spriteName, lead.levelDigits[1].spriteName },
                            "the player's level, 50");
            Assert.AreEqual("G4Hero" + Knight, knight.nameLabel.text);
            Assert.AreEqual("3", knight.levelDigits[0].spriteName);
            Assert.AreEqual("7", knight.levelDigits[1].spriteName);
            Assert.IsFalse(knight.levelDigits[2].gameObject.activeSelf);
            Assert.IsTrue(knight.teamMark.activeSelf);
            Assert.AreEqual("icon_" + Knight, knight.iconSprite.spriteName);
            Assert.AreEqual("frame_" + Knight, knight.frameSprite.spriteName);
            bool[] stars = new bool[knight.starSprites.Length];
            for (int i = 0; i < stars.Length; i++)
                stars[i] = knight.starSprites[i].gameObject.activeSelf;
            Assert.AreEqual(new[] { true, true, true, true, false, false }, stars);
        }

        [Test]
        public void TheRowsButtonsOpenTheDetailTheLevelUpAndTheAdvanceForTheirHero()
        {
            HeroItemData knight = m_World.Hero(5, Knight);
            HeroListWindow window = Open(null);
            HeroListCell row = Rows<HeroListCell>(window.heroTable)[0];

            m_Bench.Click(row.trainButton);
            CollectionAssert.AreEqual(new object[] { HeroListWindowBase.WindowType, knight, true },
                                      (object[])m_Bench.Opened(HeroLevelUpWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(HeroListWindowBase.WindowType), "the others close");

            window = Open(null);
            row = Rows<HeroListCell>(window.heroTable)[0];
            m_Bench.Wait(0.3125f);
            m_Bench.Click(row.detailButton);
            Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            Assert.AreSame(knight, detail.hero);
            Assert.AreEqual(11, detail.originWindow);
            Assert.AreEqual(Window860.OwnedMode, detail.mode);
        }

        // ---- The shard rows.

        [TestCase(9, 10, false)]
        [TestCase(10, 10, true)]
        public void AShardRowOffersTheSummonOnceThereAreEnough(int owned, int needed, bool summon)
        {
            m_World.Shard(KnightShard, Knight, owned, needed);
            HeroListWindow window = Open(new object[] { EnumHeroListTab.Shards });

            HeroShardCell row = Rows<HeroShardCell>(window.shardTable)[0];
            Assert.AreEqual("G4Hero" + Knight, row.nameLabel.text);
            Assert.AreEqual(owned.ToString(), row.ownedLabel.text);
            Assert.AreEqual(needed.ToString(), row.neededLabel.text);
            Assert.AreEqual(summon, row.summonButton.activeSelf);
            Assert.AreEqual(!summon, row.notEnoughMark.activeSelf);
            Assert.AreEqual("shard_frame_" + KnightShard, row.frameSprite.spriteName);
            Assert.AreEqual("icon_" + Knight, row.iconSprite.spriteName);
        }

        [Test]
        public void TheSummonSendsTheShard_AndItsAnswerStoresTheHeroAndRebuildsTheShards()
        {
            m_World.Shard(KnightShard, Knight, 10, 10);
            m_World.Shard(ArcherShard, Archer, 1, 10);
            HeroListWindow window = Open(new object[] { EnumHeroListTab.Shards });
            HeroShardCell row = Rows<HeroShardCell>(window.shardTable)[0];
            Assert.AreEqual(KnightShard, row.Shard.shardId, "a shard that can summon comes first");

            m_Bench.Click(row.summonButton);
            Notification request = m_Bench.Requests.Last(HeroWindowKeys.ShardSummonRequest);
            Assert.AreEqual(KnightShard, request.GetParam(HeroWindowKeys.ShardKey));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { PlayerDataKeys.ShardEntry, new Dictionary<string, object>
                    { { PlayerDataKeys.ShardId, KnightShard }, { PlayerDataKeys.ShardCount, 0 } } },
                { PlayerDataKeys.HeroEntry, HeroWorld.Entry(77, Knight, 1, 0) },
            });
            m_Bench.Frame();

            Assert.IsNotNull(m_World.Heroes.GetHero(77));
            List<HeroShardCell> rows = Rows<HeroShardCell>(window.shardTable);
            Assert.AreEqual(1, rows.Count, "the spent shard is gone");
            Assert.AreEqual(ArcherShard, rows[0].Shard.shardId);
        }

        [Test]
        public void AShardRowPreviewsItsHeroAndShowsWhereItDrops()
        {
            HeroShardItemData shard = m_World.Shard(KnightShard, Knight, 3, 10);
            m_Bench.Manager<FeatureManager468>();
            HeroListWindow window = Open(new object[] { EnumHeroListTab.Shards });

            m_Bench.Click(Rows<HeroShardCell>(window.shardTable)[0].previewButton);
            Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            Assert.AreEqual(Knight, detail.hero.prototypeId);
            Assert.AreEqual(0, detail.hero.id, "a hero the player does not own");
            Assert.AreEqual(Window860.PreviewMode, detail.mode);

            window = Open(new object[] { EnumHeroListTab.Shards });
            m_Bench.Wait(0.3125f);
            m_Bench.Click(Rows<HeroShardCell>(window.shardTable)[0].sourcesButton);
            ShardSourceWindow sources = UIManager.Instance.GetWindow<ShardSourceWindow>(ShardSourceWindow.WindowType);
            Assert.AreSame(shard, sources.heroShard);
            Assert.AreEqual(11, sources.returnWindow);
        }

        // ---- Many heroes.

        [Test]
        public void AListOfThreeHundredHeroesMakesCellsOnlyForTheRowsInSight()
        {
            for (int i = 1; i <= 300; i++)
                m_World.Hero(i, i % 2 == 0 ? Knight : Archer);

            HeroListWindow window = Open(null);

            Assert.AreEqual(300, window.heroes.Count);
            int cells = window.heroTable.dragPanel.GetComponentsInChildren<HeroListCell>(true).Length;
            Assert.LessOrEqual(cells, 8, "600 visible over rows of 100, and a margin");
        }
    }
}
