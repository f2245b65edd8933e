using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Equipment
{
    // A window that tells how many entries its rows ticked.
    public class TickSummaryTestWindow : BaseWindow, ISelectionSummary
    {
        public EnumUIType type;
        public readonly List<string> told = new List<string>();

        public override EnumUIType GetUIType()
        {
            return type;
        }

        public void OnSelectionChanged(int count, int limit)
        {
            told.Add(count + "/" + limit);
        }

        // One under the type's path, opened.
        internal static TickSummaryTestWindow Open(WindowBench bench, EnumUIType type)
        {
            TickSummaryTestWindow template = bench.Build.Window<TickSummaryTestWindow>("Summary" + (int)type);
            template.type = type;
            bench.Register(UIManager.Instance.GetWindowPath(type), template.gameObject);
            return bench.Open<TickSummaryTestWindow>(type, null);
        }
    }

    // The equipment tick rows of the sale and selection windows, made from
    // their described prefabs: the box mirrors the equipment manager's list
    // and a tick writes into it.
    [TestFixture]
    public class EquipSelectCellsTests
    {
        private const int Sword = 10099101;
        private const int Crown = 10099102;
        private const int Shards = 10099201;

        private WindowBench m_Bench;
        private EquipWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new EquipWorld(m_Bench);
            m_Bench.RegisterPart(EquipSelectCell.PrefabPath);
            m_Bench.RegisterPart(ShardSelectCell.PrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window32);
            m_Bench.Texts(EquipSelectCell.MaterialsFullText, EquipSelectCell.OneMaterialFullText, 100011, 100012);
            m_World.Record(Sword, 4, EquipWorld.Weapon);
            m_World.Record(Crown, 5, EquipWorld.Helm);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private TickSummaryTestWindow Summary(EnumUIType type)
        {
            return TickSummaryTestWindow.Open(m_Bench, type);
        }

        private EquipSelectCell Row(EquipItemData piece, int mode)
        {
            EquipSelectCell row = m_Bench.Instantiate<EquipSelectCell>(EquipSelectCell.PrefabPath);
            row.SetData(piece, mode);
            return row;
        }

        [Test]
        public void ASaleRowShowsThePiecesValue_AndItsTickWritesTheSaleList()
        {
            TickSummaryTestWindow sale = Summary(EnumUIType.Window36);
            EquipItemData piece = m_World.Piece(1, Sword, 3, 0);
            piece.attributeValue = 40;
            m_World.Equip.selectedEquipIds.Add(9);
            EquipSelectCell row = Row(piece, EquipSelectCell.SaleMode);
            m_Bench.Frame();

            Assert.IsFalse(row.checkBox.isChecked);
            Assert.AreEqual("40", row.saleValueLabel.text);
            Assert.IsTrue(row.saleValueObject.gameObject.activeSelf);

            m_Bench.Click(row.checkButton);
            Assert.AreEqual(new long[] { 9, 1 }, m_World.Equip.selectedEquipIds.ToArray());
            Assert.IsTrue(row.checkBox.isChecked);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(row.checkButton);
            Assert.AreEqual(new long[] { 9 }, m_World.Equip.selectedEquipIds.ToArray());
            Assert.AreEqual(new[] { "2/0", "1/0" }, sale.told.ToArray());

            m_World.Equip.selectedEquipIds.Add(1);
            row.SetData(piece, EquipSelectCell.SaleMode);
            Assert.IsTrue(row.checkBox.isChecked, "the box follows the list when the row is filled");
        }

        // Mode, already picked: the message of a pick past the limit.
        [TestCase(EquipSelectCell.MaterialsMode, 5, "T30133", "5/5")]
        [TestCase(EquipSelectCell.OneMaterialMode, 1, "T30134", "1/1")]
        public void APickPastTheMaterialsLimitIsRefused(int mode, int picked, string refused, string told)
        {
            TickSummaryTestWindow selection = Summary(EnumUIType.Window60);
            for (int i = 0; i < picked; i++)
                m_World.Equip.spareEquipIds.Add(100 + i);
            EquipSelectCell row = Row(m_World.Piece(1, Sword, 3, 0), mode);
            m_Bench.Frame();

            m_Bench.Click(row.checkButton);

            Assert.AreEqual(refused, m_Bench.Boxes[0].Text);
            Assert.IsFalse(row.checkBox.isChecked);
            Assert.AreEqual(picked, m_World.Equip.spareEquipIds.Count);
            Assert.AreEqual(new[] { told }, selection.told.ToArray());
            Assert.AreEqual(string.Empty, row.saleValueLabel.text);
            Assert.IsFalse(row.saleValueObject.gameObject.activeSelf);
        }

        [Test]
        public void UntickingAPieceNotInTheList_LeavesTheList()
        {
            m_World.Equip.spareEquipIds.Add(5);
            EquipSelectCell row = Row(m_World.Piece(1, Sword, 3, 0), EquipSelectCell.MaterialsMode);
            row.checkBox.isChecked = false;

            row.OnSelectionChanged();

            Assert.AreEqual(new long[] { 5 }, m_World.Equip.spareEquipIds.ToArray());
        }

        // The row's grade, the grade asked: ticked, the id handed back.
        [TestCase(5, 4, false, 0L)]
        [TestCase(4, 4, true, 1L)]
        public void CheckIfGradeTicksOnlyAPieceOfTheGrade(int grade, int asked, bool ticked, long id)
        {
            EquipSelectCell row = Row(m_World.Piece(1, grade == 5 ? Crown : Sword, 3, 0), EquipSelectCell.SaleMode);
            m_Bench.Frame();
            long given;

            Assert.AreEqual(ticked, row.CheckIfGrade(asked, out given));
            Assert.AreEqual(id, given);
            Assert.AreEqual(ticked, row.checkBox.isChecked);
            Assert.IsEmpty(m_World.Equip.selectedEquipIds, "the caller adds the ids");
        }

        [Test]
        public void OnlyTheSaleRowsDetailOpensThePiece_BackOnTheSale()
        {
            EquipItemData piece = m_World.Piece(1, Sword, 3, 0);
            EquipSelectCell material = Row(piece, EquipSelectCell.MaterialsMode);
            m_Bench.Frame();
            m_Bench.Click(material.detailButton);
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window32));

            EquipSelectCell sale = Row(piece, EquipSelectCell.SaleMode);
            m_Bench.Frame();
            m_Bench.Wait(0.3125f);
            m_Bench.Click(sale.detailButton);
            CollectionAssert.AreEqual(new object[] { EnumEquipListMode.Pieces }, (object[])m_Bench.Opened(EnumUIType.Window32));
        }

        [Test]
        public void AShardRowSellsForItsCoinsPerShard_AndItsTickWritesTheShardSaleList()
        {
            TickSummaryTestWindow sale = Summary(EnumUIType.Window36);
            EquipShardItemData shard = m_World.Shard(Shards, Sword, 10, 10, 3);
            ShardSelectCell row = m_Bench.Instantiate<ShardSelectCell>(ShardSelectCell.PrefabPath);
            row.Shard = shard;
            m_Bench.Frame();

            Assert.AreEqual("30", row.saleValueLabel.text);
            Assert.AreEqual("3", row.countLabel.text);
            Assert.AreEqual("grey_" + Sword, row.targetSprite.spriteName);
            Assert.AreSame(shard, row.Shard);

            m_Bench.Click(row.checkBox.gameObject);

            Assert.IsTrue(row.checkBox.isChecked);
            Assert.AreEqual(new[] { Shards }, m_World.Equip.selectedShardIds.ToArray());
            Assert.AreEqual("1/0", sale.told[sale.told.Count - 1], "told once or twice, the list the same");
        }
    }
}
