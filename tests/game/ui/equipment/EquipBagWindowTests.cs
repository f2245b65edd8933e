using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Equipment
{
    // The equipment bag (type 30) in both forms, from their described
    // prefabs: its two tabs, the capacity and its expansion, the sale, the
    // badge, new pieces, the rows' buttons and composing shards.
    [TestFixture]
    public class EquipBagWindowTests
    {
        private const int Knight = 10098001;
        private const int Sword = 10098101;
        private const int Crown = 10098102;
        private const int Dagger = 10098103;
        private const int SwordShards = 10098201;
        private const int CrownShards = 10098202;

        private WindowBench m_Bench;
        private EquipWorld m_World;
        // A path keeps the first prefab put under it: the list-view form is
        // registered on the first opening, unless a test put the other there.
        private bool m_Registered;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new EquipWorld(m_Bench);
            m_Registered = false;
            foreach (string part in new[] { EquipBagWindow.EquipCellPath, EquipBagWindow.ShardCellPath })
                m_Bench.RegisterPart(part);
            foreach (EnumUIType type in new[] { EnumUIType.Window32, EnumUIType.Window33, EnumUIType.Window34,
                                                EnumUIType.Window35, EnumUIType.Window36, EnumUIType.Window49 })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(FeatureManager491.ConfirmationText, LevelGate.AboveEightText,
                          EquipPieceWindowBase.GradeTooLowText, 100011, 100012);
            m_World.Heroes.FormattedTexts(EquipBagWindowBase.ExpandConfirmText);
            m_Bench.Requests.Catch(EquipWindowKeys.CapacityExpandRequest, EquipWindowKeys.ShardCapacityExpandRequest,
                                   EquipWindowKeys.ComposeRequest);
            m_World.Heroes.Record(Knight, 4, 20);
            m_World.Heroes.Hero(7, Knight, 30, 1);
            m_World.Record(Sword, 5, EquipWorld.Weapon);
            m_World.Record(Crown, 3, EquipWorld.Helm, 12, new float[] { 100011, 0.4f, 100012, 3f }, null);
            m_World.Record(Dagger, 4, EquipWorld.Weapon);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private EquipBagWindow Open(object data)
        {
            if (!m_Registered)
                m_Bench.RegisterWindow(EquipBagWindowBase.WindowType);
            m_Registered = true;
            EquipBagWindow window = m_Bench.Open<EquipBagWindow>(EquipBagWindowBase.WindowType, data);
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

        // Open data: the tab shown, whether its toggle is checked.
        [TestCase(null, 1)]
        [TestCase(new object[] { EnumEquipListMode.Pieces }, 1)]
        [TestCase(new object[] { EnumEquipListMode.ShardStacks }, 2)]
        [TestCase(new object[] { 2 }, 1)]
        [TestCase(new object[] { EnumPackTab.Treasures }, 1)]
        public void TheOpenDataChoosesTheTab(object[] data, int tab)
        {
            m_World.Piece(1, Sword, 1, 0);
            m_World.Shard(SwordShards, Sword, 10, 5, 3);

            EquipBagWindow window = Open(data);

            Assert.AreEqual(tab, window.currentTab);
            Assert.AreEqual(tab == 2, window.shardTabToggle.isChecked);
            Assert.AreEqual(tab == 1, window.equipTabToggle.isChecked);
            Assert.AreEqual(tab == 1, window.equipPage.gameObject.activeSelf);
            Assert.AreEqual(tab == 2, window.shardPage.gameObject.activeSelf);
            Assert.AreEqual(1, tab == 1 ? Rows<EquipBagCell>(window.equipTable).Count : Rows<EquipShardCell>(window.shardTable).Count);
        }

        [Test]
        public void TheCapacityCountsThePiecesOnNoHero_AndTheStacks()
        {
            m_World.Piece(1, Sword, 1, 0);
            m_World.Piece(2, Sword, 1, 7);
            m_World.Piece(3, Dagger, 1, 0);
            m_World.Shard(SwordShards, Sword, 10, 5, 3);

            EquipBagWindow window = Open(null);
            Assert.AreEqual("2/30", window.capacityLabel.text);

            m_Bench.Click(window.shardTabToggle.gameObject);
            Assert.AreEqual("1/50", window.capacityLabel.text);
        }

        // Tab, capacity, currency: the cost in the confirm box, or the recharge offer.
        [TestCase(1, 30, 25, "T1000307:25", null)]
        [TestCase(1, 31, 30, "T1000307:30", null)]
        [TestCase(1, 31, 29, null, "T20005")]
        [TestCase(2, 50, 25, "T1000307:25", null)]
        [TestCase(2, 50, "lots", null, "T20005")]
        public void TheExpansionCostsFiveAPlaceAboveTheBase(int tab, int capacity, object currency, string confirm,
                                                           string recharge)
        {
            m_Bench.Manager<FeatureManager491>();
            m_World.Equip.equipCapacity = tab == 1 ? capacity : 30;
            m_World.Equip.shardCapacity = tab == 2 ? capacity : 50;
            m_Bench.Attribute(PlayerAttributeStore.Premium, currency);
            EquipBagWindow window = Open(new object[] { (EnumEquipListMode)tab });

            m_Bench.Click(window.expandButton);

            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual(confirm ?? recharge, m_Bench.Boxes[0].Text);
        }

        // Tab, the answer's capacity: what the label and the manager show after it.
        [TestCase(1, 35L, "0/35")]
        [TestCase(2, "60", "0/60")]
        [TestCase(1, "many", "0/30")]
        public void AConfirmedExpansionAsksTheServer_AndItsAnswerSetsTheCapacity(int tab, object answered, string label)
        {
            m_Bench.Attribute(PlayerAttributeStore.Premium, 1000);
            EquipBagWindow window = Open(new object[] { (EnumEquipListMode)tab });
            m_Bench.Click(window.expandButton);
            m_Bench.PressOk();

            string name = tab == 1 ? EquipWindowKeys.CapacityExpandRequest : EquipWindowKeys.ShardCapacityExpandRequest;
            Notification request = m_Bench.Requests.Last(name);
            Assert.IsNotNull(request);
            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { tab == 1 ? EquipWindowKeys.CapacityKey : EquipWindowKeys.ShardCapacityKey, answered },
            });
            m_Bench.Frame();

            Assert.AreEqual(label, window.capacityLabel.text);
        }

        // Player level, tab: the sale window's data, or the gate's tip.
        [TestCase(8, 1, null)]
        [TestCase(9, 1, EnumBatchSelectType.EquipmentPieces)]
        [TestCase(9, 2, EnumBatchSelectType.EquipmentShards)]
        public void TheSaleOpensOnTheTabsList_AboveLevelEight(int level, int tab, object mode)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            EquipBagWindow window = Open(new object[] { (EnumEquipListMode)tab });

            m_Bench.Click(window.saleButton);
            m_Bench.Frame();

            if (mode == null)
            {
                Assert.AreEqual(new[] { "T1000748" }, m_Bench.Tips.ToArray());
                Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window36));
            }
            else
            {
                CollectionAssert.AreEqual(new[] { mode }, (object[])m_Bench.Opened(EnumUIType.Window36));
            }
        }

        // ---- Notices.

        [Test]
        public void NewPiecesAreMarkedUntilTheBagCloses_AndTheBadgeCountsTheStacksReady()
        {
            m_World.Piece(1, Sword, 1, 0);
            m_World.Piece(2, Dagger, 1, 0);
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewEquipment, 2, 1);
            NoticeManager.Instance.AddNotice(EnumNoticeUI.EquipShardsReady, SwordShards, 1);

            EquipBagWindow window = Open(null);

            List<EquipBagCell> rows = Rows<EquipBagCell>(window.equipTable);
            Assert.AreEqual(new[] { false, true }, rows.ConvertAll(r => r.newMark.gameObject.activeSelf).ToArray());
            Assert.IsTrue(window.badge.gameObject.activeSelf);
            Assert.AreEqual("1", window.badgeCountLabel.text);

            NoticeManager.Instance.AddNotice(EnumNoticeUI.EquipShardsReady, CrownShards, 1);
            Assert.AreEqual("2", window.badgeCountLabel.text);

            m_Bench.Close(EquipBagWindowBase.WindowType);
            m_Bench.Frame();
            Assert.IsNull(NoticeManager.Instance.GetNotices(EnumNoticeUI.NewEquipment));
            window = Open(null);
            Assert.AreEqual(new[] { false, false }, Rows<EquipBagCell>(window.equipTable).ConvertAll(r => r.newMark.gameObject.activeSelf).ToArray());
        }

        // ---- The rows.

        [Test]
        public void APieceRowShowsThePiece_AValueBelowOneWithItsSuffix()
        {
            m_World.Piece(1, Crown, 6, 7);

            EquipBagCell row = Rows<EquipBagCell>(Open(null).equipTable)[0];

            Assert.AreEqual("G3Piece" + Crown, row.nameLabel.text);
            Assert.AreEqual("6", row.levelLabel.text);
            Assert.AreEqual(EquipBagCell.WearerPrefix + "Hero" + Knight, row.wearerLabel.text);
            Assert.AreEqual("grey_" + Crown, row.greyedIconSprite.spriteName);
            Assert.AreEqual(new[] { "0" + EquipBagCell.FractionSuffix, "3" }, new[] { row.attributeValues[0].text, row.attributeValues[1].text });
            Assert.IsTrue(row.suitMark.gameObject.activeSelf);
        }

        // Record, button: the window it opens (close-others), or the tip.
        [TestCase(Sword, "Detail", EnumUIType.Window32)]
        [TestCase(Crown, "Detail", EnumUIType.Window33)]
        [TestCase(Sword, "Strengthen", EnumUIType.Window34)]
        [TestCase(Sword, "Refine", EnumUIType.Window35)]
        [TestCase(Crown, "Refine", EnumUIType.NetWaiting)]
        public void APieceRowsButtonsOpenItsWindows(int record, string button, EnumUIType opened)
        {
            m_World.Piece(1, record, 6, 0);
            EquipBagCell row = Rows<EquipBagCell>(Open(null).equipTable)[0];
            m_Bench.Frame();

            m_Bench.Click(row.transform.Find(button).gameObject);
            m_Bench.Frame();

            if (opened == EnumUIType.NetWaiting)
            {
                Assert.AreEqual(new[] { "T30042" }, m_Bench.Tips.ToArray());
                Assert.IsTrue(m_Bench.IsOpen(EquipBagWindowBase.WindowType));
            }
            else
            {
                Assert.IsTrue(m_Bench.IsOpen(opened));
                Assert.IsFalse(m_Bench.IsOpen(EquipBagWindowBase.WindowType));
            }
        }

        [Test]
        public void AStackShortOfShardsHidesCompose_AndAFullOneComposesThroughTheBag()
        {
            m_World.Shard(SwordShards, Sword, 10, 5, 3);
            m_World.Shard(CrownShards, Crown, 10, 5, 12);
            EquipBagWindow window = Open(new object[] { EnumEquipListMode.ShardStacks });
            m_Bench.Frame();

            List<EquipShardCell> rows = Rows<EquipShardCell>(window.shardTable);
            EquipShardCell shortRow = rows.Find(r => r.shard.configId == SwordShards);
            EquipShardCell fullRow = rows.Find(r => r.shard.configId == CrownShards);
            Assert.IsFalse(shortRow.composeButton.activeSelf);
            Assert.IsTrue(shortRow.shortageObject.gameObject.activeSelf);
            Assert.AreEqual("grey_" + Sword, shortRow.targetSprite.spriteName);
            Assert.IsTrue(fullRow.composeButton.activeSelf);

            m_Bench.Click(fullRow.composeButton);
            Notification request = m_Bench.Requests.Last(EquipWindowKeys.ComposeRequest);
            Assert.AreEqual(CrownShards, request.GetParam(EquipWindowKeys.ShardIdKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { EquipAnswerKeys.Shard, new Dictionary<string, object>
                    { { EquipKeys.ShardCount, 2 }, { EquipKeys.ShardId, CrownShards } } },
            });
            m_Bench.Frame();

            Assert.AreEqual(2, m_World.Equip.GetShard(CrownShards).count);
            EquipShardCell after = Rows<EquipShardCell>(window.shardTable).Find(r => r.shard.configId == CrownShards);
            Assert.AreEqual("2", after.countLabel.text, "the list is read again");
            Assert.IsFalse(after.composeButton.activeSelf);
        }

        [Test]
        public void AStacksDetailShowsThePieceItMakes_BackOnTheShardList()
        {
            m_World.Shard(SwordShards, Sword, 10, 5, 3);
            EquipShardCell row = Rows<EquipShardCell>(Open(new object[] { EnumEquipListMode.ShardStacks }).shardTable)[0];
            m_Bench.Frame();

            m_Bench.Click(row.detailButton);

            CollectionAssert.AreEqual(new object[] { EnumEquipListMode.ShardStacks }, (object[])m_Bench.Opened(EnumUIType.Window32));
        }

        // ---- The form that places its rows.

        // The input block is loaded outside the open windows' list.
        private static bool Blocked()
        {
            return UIManager.Instance.GetWindowObject(UIManager.SecondWaitingType) != null;
        }

        [Test]
        public void TheSlideFormHoldsTouchesUntilItsLastRow_AndClosedMidFillLetsThemGo()
        {
            m_Bench.Register(UIManager.Instance.GetWindowPath(EquipBagWindowBase.WindowType),
                             EquipmentPrefabs.EquipBagSlideWindow(m_Bench.Build));
            m_Bench.RegisterRecording(UIManager.SecondWaitingType);
            for (int i = 1; i <= 8; i++)
                m_World.Piece(i, Sword, i, 0);

            EquipBagSlideWindow window = m_Bench.Open<EquipBagSlideWindow>(EquipBagWindowBase.WindowType, null);
            m_Bench.Frame();
            m_Bench.Frame();
            Assert.IsTrue(window.filling);
            Assert.IsTrue(Blocked());
            Assert.Less(window.equipListParent.GetComponentsInChildren<EquipBagCell>().Length, 8);

            m_Bench.Frames(8);
            Assert.AreEqual(8, window.equipListParent.GetComponentsInChildren<EquipBagCell>().Length);
            Assert.IsFalse(window.filling);
            Assert.IsFalse(Blocked());

            m_Bench.Click(window.shardTabToggle.gameObject);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.equipTabToggle.gameObject);
            m_Bench.Frame();
            Assert.IsTrue(Blocked());
            m_Bench.Close(EquipBagWindowBase.WindowType);
            m_Bench.Frame();
            Assert.IsFalse(Blocked(), "the block goes with the window");
        }
    }
}
