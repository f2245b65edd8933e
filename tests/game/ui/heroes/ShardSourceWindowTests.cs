using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // The shard source window (type 49) over the campaign's acts, with the
    // stage rows of the stage selection.
    [TestFixture]
    public class ShardSourceWindowTests
    {
        private const int Knight = 10021001;
        private const int KnightShard = 2021001;
        private const int KnownAct = 10111001;
        private const int OtherAct = 10111002;

        private WindowBench m_Bench;
        private HeroWorld m_World;
        private FeatureManager468 m_Campaign;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterWindow(ShardSourceWindow.WindowType);
            m_Bench.RegisterPart(PveStageWindow.CellPrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window11);
            m_Bench.RegisterRecording(EnumUIType.Window18);
            m_Bench.RegisterRecording((EnumUIType)ShardSourceWindow.EquipmentListWindow);
            m_Campaign = m_Bench.Manager<FeatureManager468>();
            m_World.Record(Knight, 4, 30);
            Act(KnownAct);
            Act(OtherAct);
            m_Campaign.SetAct(KnownAct, new PVEBigItemData(KnownAct, 0, null));
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void Act(int id)
        {
            DungeonPrototype act = m_Bench.Record<DungeonPrototype>(id);
            act.Name = "Act" + id;
            act.OptionA = 1;
        }

        private HeroShardItemData Shard(params int[] drops)
        {
            HeroShardItemData shard = m_World.Shard(KnightShard, Knight, 3, 10);
            shard.config.Icon = "shard_icon";
            shard.config.Description = "Found in the hills";
            shard.config.Grade = 3;
            for (int i = 0; i + 1 < drops.Length; i += 2)
                shard.config.MapA.Add(drops[i], drops[i + 1]);
            return shard;
        }

        private ShardSourceWindow Open()
        {
            UIManager.Instance.OpenWindow(true, ShardSourceWindow.WindowType, null);
            return UIManager.Instance.GetWindow<ShardSourceWindow>(ShardSourceWindow.WindowType);
        }

        private static List<PveStageCell> Rows(ShardSourceWindow window)
        {
            return new List<PveStageCell>(window.listPanel.GetComponentsInChildren<PveStageCell>(true));
        }

        [Test]
        public void AShardThatDropsNowhereShowsTheHeaderAndTheHintOnly()
        {
            ShardSourceWindow window = Open();

            window.ShowHeroShard(Shard(), 11);

            Assert.AreEqual("shard_icon", window.iconSprite.spriteName);
            Assert.AreEqual("shard_frame_" + KnightShard, window.secondSprite.spriteName);
            Assert.AreEqual("G3Shard" + KnightShard, window.nameLabel.text);
            Assert.AreEqual("Found in the hills", window.descriptionLabel.text);
            Assert.AreEqual("3", window.gradeLabel.text);
            Assert.AreEqual(0, Rows(window).Count);
            Assert.IsTrue(window.emptyHint.gameObject.activeSelf);
        }

        [Test]
        public void EveryActOfTheDropTableGetsARowSeventyApartFromTheTop()
        {
            ShardSourceWindow window = Open();

            window.ShowHeroShard(Shard(OtherAct, 7, KnownAct, 5), 11);

            List<PveStageCell> rows = Rows(window);
            Assert.AreEqual(2, rows.Count);
            float top = ScreenAdapter.GetEdgeOffset(window.listPanel, window.listPanel.GetComponent<UIDragScrollPanel>(),
                                                    window.stageCellPrefab);
            Assert.AreEqual(new Vector3(0f, top, 0f), rows[0].transform.localPosition);
            Assert.AreEqual(new Vector3(0f, top - 70f, 0f), rows[1].transform.localPosition);
            Assert.AreEqual("Act" + OtherAct, rows[0].actNameLabel.text, "in the table's order");
            Assert.IsFalse(window.emptyHint.gameObject.activeSelf);
        }

        [Test]
        public void AnActOfTheCampaignLeadsToItsStages_AnUnknownOneIsLocked()
        {
            ShardSourceWindow window = Open();
            window.ShowHeroShard(Shard(KnownAct, 5, OtherAct, 7), 11);
            List<PveStageCell> rows = Rows(window);

            m_Bench.Click(rows[0].mainButton);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window18));
            CollectionAssert.AreEqual(new object[] { EnumUIType.Window49 }, (object[])m_Bench.Opened(EnumUIType.Window18));
            Assert.AreEqual(5, m_Campaign.selectionTag, "the row carries its drop value");

            m_Bench.Close(EnumUIType.Window18);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(rows[1].mainButton);
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window18), "a fresh act record is flagged locked");
            Assert.AreEqual(1, m_Bench.Tips.Count);
        }

        [Test]
        public void ASecondCallRebuildsTheList()
        {
            ShardSourceWindow window = Open();
            window.ShowHeroShard(Shard(KnownAct, 5, OtherAct, 7), 11);
            List<PveStageCell> first = Rows(window);

            window.ShowHeroShard(window.heroShard, 11);

            List<PveStageCell> second = Rows(window);
            Assert.AreEqual(2, second.Count);
            Assert.IsFalse(first[0] != null, "the first rows are gone at once");
            Assert.IsFalse(first[1] != null);
        }

        [Test]
        public void AnEquipmentShardShowsItsRecord()
        {
            EquipGoodsPrototype record = m_Bench.Record<EquipGoodsPrototype>(2022001);
            record.Name = "Plate";
            record.Grade = 5;
            record.MapA.Add(KnownAct, 2);
            ShardSourceWindow window = Open();

            window.ShowEquipShard(new EquipShardItemData(4, 2022001), 30);

            Assert.AreEqual("G5Plate", window.nameLabel.text);
            Assert.AreEqual(1, Rows(window).Count);
        }

        [Test]
        public void BackReturnsToTheShardTabOfTheOpener_AndBeforeAnyShardDoesNothing()
        {
            ShardSourceWindow window = Open();
            m_Bench.Click(window.backButton);
            Assert.IsTrue(m_Bench.IsOpen(ShardSourceWindow.WindowType));

            window.ShowHeroShard(Shard(), 11);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.backButton);
            CollectionAssert.AreEqual(new object[] { EnumHeroListTab.Shards }, (object[])m_Bench.Opened(EnumUIType.Window11));
            Assert.IsFalse(m_Bench.IsOpen(ShardSourceWindow.WindowType));

            window = Open();
            window.ShowEquipShard(new EquipShardItemData(1, 2022002), 30);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.backButton);
            CollectionAssert.AreEqual(new object[] { EnumEquipListMode.ShardStacks },
                                      (object[])m_Bench.Opened((EnumUIType)ShardSourceWindow.EquipmentListWindow));
        }
    }
}
