using System.Collections.Generic;
using GameTests.UI.Equipment;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Treasure
{
    // The bag's list rows, made from their described prefabs: the ticked
    // treasure row in its four lists, the sale's item row and the pack's
    // treasure row with its three buttons.
    [TestFixture]
    public class TreasureCellsTests
    {
        private const int Knight = 11450001;
        private const int Charm = 11450101;
        private const int Ring = 11450102;
        private const int Herb = 11450201;

        private WindowBench m_Bench;
        private TreasureWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new TreasureWorld(m_Bench);
            foreach (string part in new[] { TreasureListCell.PrefabPath, PropsSaleCell.PrefabPath,
                                            BagTreasureCellUI.PrefabPath })
                m_Bench.RegisterPart(part);
            m_Bench.Texts(TreasureListCell.ListFullText, TreasureListCell.OnePickFullText, BagTreasureCellUI.NoStrengthenText,
                          BagTreasureCellUI.NoRefineText, 100011);
            m_World.Heroes.Record(Knight, 3, 10);
            TalismanPrototype charm = m_World.Record(Charm, 3);
            charm.IntAttributes[TreasureViews.Money] = 40;
            charm.TalismanMap[TreasureViews.MaterialValueKey] = 30;
            m_World.Record(Ring, 2);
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

        private TreasureListCell Row(TreasureItemData treasure, int mode)
        {
            TreasureListCell row = m_Bench.Instantiate<TreasureListCell>(TreasureListCell.PrefabPath);
            row.SetData(mode, treasure);
            m_Bench.Frame();
            return row;
        }

        // Mode: the value shown and which marker.
        [TestCase(TreasureListCell.SaleMode, "190", true, false)]
        [TestCase(TreasureListCell.MaterialMode, "40", false, true)]
        [TestCase(TreasureListCell.PicksMode, "", false, false)]
        [TestCase(7, "-", false, false)]
        public void TheValueIsTheSaleOrMaterialWorthOfTheMode(int mode, string value, bool sale, bool material)
        {
            TreasureListCell row = m_Bench.Instantiate<TreasureListCell>(TreasureListCell.PrefabPath);
            row.valueLabel.text = "-";
            row.SetData(mode, m_World.Treasure(1, Charm, 2, 10, 0, 1));

            Assert.AreEqual(value, row.valueLabel.text);
            Assert.AreEqual(sale, TreasureWorld.Shown(row.saleValueMarker));
            Assert.AreEqual(material, TreasureWorld.Shown(row.materialValueMarker));
            Assert.AreEqual(new[] { "2", "G3Charm" + Charm, "3", "1", "1" },
                            new[] { row.levelLabel.text, row.nameLabel.text, row.gradeLabel.text, row.numberLabel.text,
                                    row.refineStarsLabel.text });
            Assert.AreEqual("+126", row.attributeValues[0].text, "120 and 3 a level, at level 2");
        }

        // Mode, the bag's list it mirrors and writes, the window told, the limit.
        [TestCase(TreasureListCell.SaleMode, EnumUIType.Window36, "1/0")]
        [TestCase(TreasureListCell.PicksMode, EnumUIType.Window60, "1/5")]
        [TestCase(TreasureListCell.OnePickMode, EnumUIType.Window60, "1/1")]
        public void ATickWritesTheModesListAndTellsItsWindow(int mode, EnumUIType window, string told)
        {
            TickSummaryTestWindow summary = Summary(window);
            TreasureListCell row = Row(m_World.Treasure(1, Charm), mode);
            List<long> list = mode == TreasureListCell.SaleMode ? m_World.Bag.selectedTreasureIds : m_World.Bag.spareTreasureIds;

            m_Bench.Click(row.checkButton);

            CollectionAssert.AreEqual(new long[] { 1 }, list);
            Assert.AreEqual(new[] { told }, summary.told.ToArray());
            m_Bench.Wait(0.3125f);
            m_Bench.Click(row.checkBox.gameObject);
            Assert.IsEmpty(list, "the box's own tap unticks");
        }

        // A full list refuses a new tick: the box goes off again and the list stays.
        [TestCase(TreasureListCell.MaterialMode, 5, "T30133")]
        [TestCase(TreasureListCell.PicksMode, 5, "T30133")]
        [TestCase(TreasureListCell.OnePickMode, 1, "T30134")]
        public void AFullListRefusesAnotherTreasure(int mode, int limit, string text)
        {
            List<long> list = mode == TreasureListCell.MaterialMode ? m_World.Bag.materialTreasureIds : m_World.Bag.spareTreasureIds;
            for (int i = 0; i < limit; i++)
                list.Add(100 + i);
            List<long> before = new List<long>(list);
            TreasureListCell row = Row(m_World.Treasure(1, Charm), mode);

            m_Bench.Click(row.checkButton);

            Assert.AreEqual(new[] { text }, m_Bench.Boxes.ConvertAll(b => b.Text).ToArray());
            Assert.IsFalse(row.checkBox.isChecked);
            CollectionAssert.AreEqual(before, list);
        }

        // A full list still shows its own ticks: filling a row of a chosen
        // treasure leaves it chosen.
        [Test]
        public void ARowOfAChosenTreasureInAFullList_StaysChosen()
        {
            m_World.Bag.materialTreasureIds.AddRange(new long[] { 1, 2, 3, 4, 5 });
            TreasureListCell row = Row(m_World.Treasure(1, Charm), TreasureListCell.MaterialMode);

            Assert.IsTrue(row.checkBox.isChecked);
            row.OnCheckChanged();
            Assert.IsEmpty(m_Bench.Boxes);
            Assert.AreEqual(5, m_World.Bag.materialTreasureIds.Count);
        }

        [Test]
        public void APropsRowShowsWhatSellingAllOfItYields_AndItsTickWritesTheSaleList()
        {
            TickSummaryTestWindow sale = Summary(EnumUIType.Window36);
            PropsPrototype herb = m_World.PropsRecord(Herb, 1);
            herb.IntAttributes[TreasureViews.Money] = 10;
            PropsSaleCell row = m_Bench.Instantiate<PropsSaleCell>(PropsSaleCell.PrefabPath);
            row.Props = m_World.Props(Herb, 3);
            m_Bench.Frame();

            Assert.AreEqual("30", row.saleValueLabel.text);
            Assert.AreEqual(new[] { "G2Item" + Herb, "3" }, new[] { row.nameLabel.text, row.countLabel.text });
            Assert.IsFalse(row.checkBox.isChecked);

            m_Bench.Click(row.checkButton);
            CollectionAssert.AreEqual(new[] { Herb }, m_World.Bag.selectedPropsIds);
            Assert.AreEqual(new[] { "1/0" }, sale.told.ToArray());

            // An item that yields no money keeps the value of the row before.
            herb.IntAttributes.Clear();
            row.Props = m_World.Props(Herb, 5);
            Assert.AreEqual("30", row.saleValueLabel.text);
            Assert.IsTrue(row.checkBox.isChecked, "the box mirrors the list");
        }

        private BagTreasureCellUI BagRow(TreasureItemData treasure)
        {
            BagTreasureCellUI row = m_Bench.Instantiate<BagTreasureCellUI>(BagTreasureCellUI.PrefabPath);
            row.SetData(treasure, true);
            m_Bench.Frame();
            return row;
        }

        // The hero's kind: the wearer shown (the lead hero is the player).
        [TestCase(BaseItemData.FirstLeadKind, "Worn by " + GameTests.UI.Heroes.HeroWorld.PlayerName)]
        [TestCase(0, "Worn by Hero" + "11450001")]
        public void AWornTreasureNamesItsWearer(int kind, string text)
        {
            HeroItemData hero = m_World.Heroes.Hero(7, Knight);
            hero.kind = kind;
            BagTreasureCellUI row = BagRow(m_World.Treasure(1, Charm, 1, 0, 7, 0));

            Assert.AreEqual(text, row.wearerLabel.text);
            Assert.IsTrue(TreasureWorld.Shown(row.wearerLabel));
            Assert.IsTrue(TreasureWorld.Shown(row.newFlag));

            row.SetData(m_World.Treasure(2, Charm));
            Assert.IsFalse(TreasureWorld.Shown(row.wearerLabel), "a free treasure");
            Assert.IsFalse(TreasureWorld.Shown(row.newFlag), "a plain fill shows no new mark");
        }

        // Bonds of the record: the detail window the row opens.
        [TestCase(true, EnumUIType.Window68)]
        [TestCase(false, EnumUIType.Window69)]
        public void TheDetailButtonOpensTheDetailWithBonds_OnlyForATreasureWithBonds(bool bonds, EnumUIType detail)
        {
            m_Bench.RegisterRecording(EnumUIType.Window68);
            m_Bench.RegisterRecording(EnumUIType.Window69);
            if (bonds)
                m_World.Record(Charm, 3).IdListC[700001] = 12000001;
            TreasureItemData treasure = m_World.Treasure(1, Charm);
            BagTreasureCellUI row = BagRow(treasure);

            m_Bench.Click(row.detailButton);
            m_Bench.Frame();

            Assert.AreEqual(new object[] { EnumUIType.Window38, treasure }, m_Bench.Opened(detail));
        }

        [Test]
        public void StrengthenAndRefineNeedTheRecordsFlags()
        {
            TalismanPrototype ring = m_World.Record(Ring, 2);
            ring.FlagC = false;
            ring.FlagL = false;
            BagTreasureCellUI row = BagRow(m_World.Treasure(1, Ring));

            m_Bench.Click(row.strengthenButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(row.refineButton);

            Assert.AreEqual(new[] { "T1000765", "T30132" }, m_Bench.Boxes.ConvertAll(b => b.Text).ToArray());
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window43));
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window67));
        }

        // The real strengthening and refining windows, for the pack.
        [Test]
        public void WithTheFlags_TheRowOpensTheStrengtheningAndRefiningOfItsTreasure()
        {
            m_Bench.RegisterWindow(EnumUIType.Window43);
            m_Bench.RegisterWindow(EnumUIType.Window67);
            m_World.Bag.materialTreasureIds.Add(5);
            TreasureItemData treasure = m_World.Treasure(1, Charm);
            BagTreasureCellUI row = BagRow(treasure);

            m_Bench.Click(row.strengthenButton);
            TreasureStrengthenWindow strengthen = UIManager.Instance.GetWindow<TreasureStrengthenWindow>(EnumUIType.Window43);
            Assert.AreSame(treasure, strengthen.treasure);
            Assert.AreEqual(38, strengthen.returnType);
            Assert.IsEmpty(m_World.Bag.materialTreasureIds, "the pack starts a new choice");

            m_Bench.Frame();
            m_Bench.Wait(0.3125f);
            m_Bench.Click(row.refineButton);
            TreasureRefineWindow refine = UIManager.Instance.GetWindow<TreasureRefineWindow>(EnumUIType.Window67);
            Assert.AreSame(treasure, refine.treasure);
            Assert.AreEqual(38, refine.source);
        }
    }
}
