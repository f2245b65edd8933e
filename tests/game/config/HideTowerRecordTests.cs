using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class HideTowerRecordTests : RecordTableCases
    {
        [Test]
        public void TheStartUp_ReadsTheHiddenTowerTableWithItsClass()
        {
            SampleConfigSet.LoadStartUp();

            List<HideTowerPrototype> floors = Store.GetList<HideTowerPrototype>(SampleConfigSet.HiddenTowerTable);
            Assert.AreEqual(1, floors.Count);
            HideTowerPrototype floor = floors[0];
            Assert.AreEqual("tower_1", floor.SceneParam);
            CollectionAssert.AreEqual(new[] { 5, 6 }, floor.Waves);
            Assert.AreEqual(31, floor.SoundId);
            Assert.AreEqual("Hidden", floor.LabelJ);
            Assert.IsNull(floor.OptionK);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        // Text -> the waves; null for a record that must fail.
        [TestCase(null, new int[0])]
        [TestCase("Waves=\"\"", new int[0])]
        [TestCase("Waves=\"4\"", new[] { 4 })]
        [TestCase("Waves=\" 4,5 \"", new[] { 4, 5 })]
        [TestCase("Waves=\"4,,5\"", null)]
        [TestCase("Waves=\"4,\"", null)]
        [TestCase("Waves=\"4;5\"", null)]
        public void TheTowerList_IsAlwaysThereAndFailsOnAnEmptyPiece(string attributes, int[] expected)
        {
            if (expected == null)
            {
                AssertFails("HideTowerPrototype", attributes);
                return;
            }
            HideTowerPrototype floor = Load<HideTowerPrototype>(10850002, attributes ?? "");
            CollectionAssert.AreEqual(expected, floor.Waves);
        }

        [Test]
        public void TheTowerTexts_AreKeptAsText()
        {
            HideTowerPrototype floor = Load<HideTowerPrototype>(10850003,
                "SceneParam=\"4\" OptionK=\" k \" SettingF=\"2\" SoundId=\"9\" LabelJ=\"\"");
            Assert.AreEqual("4", floor.SceneParam);
            Assert.AreEqual(" k ", floor.OptionK);
            Assert.AreEqual("", floor.LabelJ);
            Assert.AreEqual(new[] { 2, 9 }, new[] { floor.SettingF, floor.SoundId });
        }

        [Test]
        public void FindInGroup_KeepsTheFirstRecordOfAGroupAndKey()
        {
            string fileName;
            Assert.IsTrue(LoadCase("GroupedEntryPrototype", out fileName,
                                   "Id=\"11910101\" Grade=\"41\" ValueB=\"3\" PairsC=\"1=2\"",
                                   "Id=\"11910102\" Grade=\"41\" ValueB=\"3\" ParamY=\"8\"",
                                   "Id=\"11910103\" Grade=\"41\" ValueB=\"4\""));

            Assert.AreEqual(11910101, GroupedEntryPrototype.FindInGroup(41, 3).Id);
            Assert.AreEqual(11910103, GroupedEntryPrototype.FindInGroup(41, 4).Id);
            Assert.IsNull(GroupedEntryPrototype.FindInGroup(41, 5));
            Assert.IsNull(GroupedEntryPrototype.FindInGroup(42, 3));
            Assert.AreEqual(2, GroupedEntryPrototype.FindInGroup(41, 3).PairsC[1]);
            Assert.IsNull(Store.GetPrototype<GroupedEntryPrototype>(11910102).PairsC);

            // A later table does not take the pair over either.
            Assert.IsTrue(LoadCase("GroupedEntryPrototype", out fileName,
                                   "Id=\"11910104\" Grade=\"41\" ValueB=\"3\""));
            Assert.AreEqual(11910101, GroupedEntryPrototype.FindInGroup(41, 3).Id);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void AGroupedRecordWithoutGrade_FallsIntoGroupZero()
        {
            GroupedEntryPrototype entry = Load<GroupedEntryPrototype>(11910201, "ValueB=\"987654\"");
            Assert.AreSame(entry, GroupedEntryPrototype.FindInGroup(0, 987654));
            Assert.AreSame(Store.GetPrototype<GroupedEntryPrototype>(11910001),
                           GroupedEntryPrototype.FindInGroup(SampleConfigSet.SampleEntryGroup, 1));
        }

        [Test]
        public void TheSmallRecordsOfTheTower_GiveTheirFields()
        {
            RatioEntryPrototype ratio = Store.GetPrototype<RatioEntryPrototype>(11920001);
            Assert.AreEqual(new[] { 1, 3 }, new[] { ratio.ValueA, ratio.ParamX });
            Assert.AreEqual(0.25f, ratio.RatioA);
            TripleValuePrototype triple = Store.GetPrototype<TripleValuePrototype>(11930001);
            Assert.AreEqual(new[] { 1, 2, 3 }, new[] { triple.ParamE, triple.SettingS, triple.ParamG });
            Assert.AreEqual("click", triple.LabelC);
            LabelPairPrototype labels = Store.GetPrototype<LabelPairPrototype>(11940001);
            Assert.AreEqual("left", labels.LabelF);
            Assert.AreEqual("right", labels.LabelG);
            RatioTablePrototype table = Store.GetPrototype<RatioTablePrototype>(11950001);
            Assert.AreEqual(1, table.ParamO);
            CollectionAssert.AreEqual(new[] { 4, 5 }, table.IdListB);
            Assert.AreEqual(0.5f, table.FloatAttributes[100012]);
            Assert.IsTrue(table.FlagD);

            RatioTablePrototype bare = Store.GetPrototype<RatioTablePrototype>(11950002);
            Assert.IsEmpty(bare.IdListB);
            Assert.IsEmpty(bare.FloatAttributes);
            Assert.IsFalse(bare.FlagD);
            Assert.IsFalse(Load<RatioTablePrototype>(11950003, "FlagD=\"2\" IdListB=\",7,\"").FlagD);
            CollectionAssert.AreEqual(new[] { 7 }, Store.GetPrototype<RatioTablePrototype>(11950003).IdListB);
        }

        [TestCase("GroupedEntryPrototype", "ValueB=\"1=2\"")]
        [TestCase("GroupedEntryPrototype", "PairsC=\"1=2,01=3\"")]
        [TestCase("RatioEntryPrototype", "RatioA=\"half\"")]
        [TestCase("RatioEntryPrototype", "ValueA=\"1.5\"")]
        [TestCase("TripleValuePrototype", "SettingS=\"\"")]
        [TestCase("RatioTablePrototype", "FloatAttributes=\"x=0.5\"")]
        [TestCase("RatioTablePrototype", "FlagD=\"yes\"")]
        public void AMalformedNumber_FailsTheRecord(string recordClass, string attributes)
        {
            AssertFails(recordClass, attributes);
        }
    }
}
