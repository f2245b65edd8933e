using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class FarmFestivalRecordTests : RecordTableCases
    {
        [Test]
        public void TheSampleFarmTable_IsTable1103AndFoundByItsParamH()
        {
            List<FarmPrototype> farm = Store.GetList<FarmPrototype>(SampleConfigSet.FarmTable);
            FarmPrototype first = farm.Find(f => f.ParamH == 1);
            Assert.AreEqual(new[] { 2, 3, 4, 5 }, new[] { first.OptionC, first.SettingL, first.ParamK, first.ParamL });
            CollectionAssert.AreEqual(new[] { 3, 5, 8 }, first.IdsC);
            Assert.AreEqual(1, first.MapE[1]);
            Assert.IsEmpty(first.MapF);
            FarmPrototype second = farm.Find(f => f.ParamH == 2);
            Assert.IsNull(second.IdsC);
            Assert.IsNull(second.MapE);
            Assert.IsNull(second.MapF);
        }

        // The farm list keeps every piece between the commas, so an empty
        // one fails; other id lists of the game drop it.
        [TestCase("IdsC=\"3,,8\"")]
        [TestCase("IdsC=\"3,5,\"")]
        [TestCase("IdsC=\"\"")]
        [TestCase("IdsC=\",3\"")]
        [TestCase("MapE=\"1=1,01=2\"")]
        [TestCase("ParamH=\"h\"")]
        public void AnEmptyListPieceOrAMalformedNumber_FailsTheFarmRecord(string attributes)
        {
            AssertFails("FarmPrototype", attributes);
        }

        [Test]
        public void TheFarmList_ReadsSpacedNumbersAndOneNumber()
        {
            CollectionAssert.AreEqual(new[] { 3, 5 }, Load<FarmPrototype>(11030003, "IdsC=\" 3, 5 \"").IdsC);
            CollectionAssert.AreEqual(new[] { 7 }, Load<FarmPrototype>(11030004, "IdsC=\"7\"").IdsC);
        }

        [Test]
        public void TheFestivalMaps_AreNullWhenAbsentAndEmptyWhenGivenEmpty()
        {
            FestivalActiveDetailPrototype lanterns = Store.GetPrototype<FestivalActiveDetailPrototype>(11890001);
            Assert.AreEqual("Lanterns", lanterns.CaptionF);
            Assert.AreEqual("Light them all", lanterns.CaptionG);
            Assert.AreEqual(new[] { 1, 2 }, new[] { lanterns.SettingG, lanterns.ParamN });
            Assert.AreEqual(1, lanterns.MapG[1000101]);
            Assert.IsEmpty(lanterns.MapH);
            Assert.IsNull(lanterns.MapI);

            FestivalActiveDetailPrototype quiet = Store.GetPrototype<FestivalActiveDetailPrototype>(11890002);
            Assert.IsNull(quiet.CaptionG);
            Assert.IsNull(quiet.MapG);
            Assert.IsNull(quiet.MapH);
            Assert.IsNull(quiet.MapI);
            FestivalMapsPrototype maps = Load<FestivalMapsPrototype>(11900002, "MapH=\"\"");
            Assert.IsNull(maps.MapG);
            Assert.IsEmpty(maps.MapH);
            Assert.IsNull(maps.MapI);
        }

        [Test]
        public void OneMapText_GivesEqualMapsInBothFestivalRecords()
        {
            const string maps = "MapG=\"5=1,6=2\" MapH=\"7=3\" MapI=\"8=4,9=5\"";
            FestivalActiveDetailPrototype detail = Load<FestivalActiveDetailPrototype>(11890003, maps);
            FestivalMapsPrototype alone = Load<FestivalMapsPrototype>(11900003, maps);
            CollectionAssert.AreEqual(detail.MapG, alone.MapG);
            CollectionAssert.AreEqual(detail.MapH, alone.MapH);
            CollectionAssert.AreEqual(detail.MapI, alone.MapI);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 8, 4 }, { 9, 5 } }, alone.MapI);
        }

        [TestCase("FestivalActiveDetailPrototype", "SettingG=\"1.5\"")]
        [TestCase("FestivalActiveDetailPrototype", "MapI=\"1=x\"")]
        [TestCase("FestivalMapsPrototype", "MapG=\"3=1,03=2\"")]
        public void AMalformedNumber_FailsTheFestivalRecord(string recordClass, string attributes)
        {
            AssertFails(recordClass, attributes);
        }
    }
}
