using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class SmallRecordTests : RecordTableCases
    {
        [Test]
        public void TheSampleSmallTables_GiveTheirFields()
        {
            LevelPairPrototype level = Store.GetPrototype<LevelPairPrototype>(11810001);
            Assert.AreEqual(new[] { 1, 50 }, new[] { level.Level, level.SettingR });
            ParamPairPrototype pair = Store.GetPrototype<ParamPairPrototype>(11820001);
            Assert.AreEqual(new[] { 1, 2 }, new[] { pair.ParamA, pair.ParamB });
            ModelSetPrototype models = Store.GetPrototype<ModelSetPrototype>(11830001);
            Assert.AreEqual("knight,knight_alt", models.ModelNames);
            Assert.AreEqual(new[] { 1, 2, 3, 4, 5, 6 },
                            new[] { models.ModelParamA, models.ModelParamB, models.ModelParamC, models.ModelParamD,
                                    models.ModelParamE, models.ModelParamF });
            CollectionAssert.AreEqual(new[] { 10010001 }, models.ModelIds);
            Assert.AreEqual(2, models.MapA[1]);
            PlainPrototype plain = Store.GetPrototype<PlainPrototype>(11840001);
            Assert.AreEqual("Plain", plain.Name);
            Assert.AreEqual(2, plain.Grade);
            Assert.AreEqual("Unread", Store.GetPrototype<UnreadPairPrototype>(11860001).Name);
            FourValuePrototype four = Store.GetPrototype<FourValuePrototype>(11880001);
            Assert.AreEqual(new[] { 1, 2, 3, 4 },
                            new[] { four.FourParamA, four.BundleParamA, four.FourParamC, four.FourParamB });
        }

        [Test]
        public void TheOptionalMaps_StayNullWhenAbsentAndTheModelIdsAreAlwaysThere()
        {
            ModelSetPrototype models = Load<ModelSetPrototype>(11830002, "");
            Assert.IsNull(models.MapA);
            Assert.IsNull(models.ModelNames);
            Assert.IsEmpty(models.ModelIds);
            Assert.IsNull(Load<MapAndValuePrototype>(11850002, "").ValueMap);
            Assert.IsEmpty(Load<MapAndValuePrototype>(11850003, "ValueMap=\"\"").ValueMap);
        }

        [TestCase("9000000000", 9000000000L)]
        [TestCase("-9223372036854775808", long.MinValue)]
        [TestCase(" 42 ", 42L)]
        public void TheBigValue_KeepsANumberBeyondTheIntRange(string text, long expected)
        {
            MapAndValuePrototype record = Load<MapAndValuePrototype>(11850004, "BigValue=\"" + text + "\"");
            Assert.AreEqual(expected, record.BigValue);
            Assert.AreEqual(0, record.ExtraValue);
        }

        [Test]
        public void TheFieldsNoTableFills_StayZeroWhateverTheElementCarries()
        {
            UnreadPairPrototype unread = Load<UnreadPairPrototype>(11860002, "UnreadA=\"5\" UnreadB=\"6\"");
            Assert.AreEqual(0, unread.UnreadA + unread.UnreadB);
            MapAndValuePrototype record = Load<MapAndValuePrototype>(11850005, "ExtraValue=\"7\"");
            Assert.AreEqual(0, record.ExtraValue);
        }

        // Type -> the text id shown: TypeTextBase + Type - 1.
        [TestCase(1, "Kind 1")]
        [TestCase(3, "Kind 3")]
        [TestCase(0, "Kind 0")]
        public void TheTypeText_IsTheTextTableEntryOfTheType(int type, string expected)
        {
            TextManager.Instance.Load();
            TypedRateMapPrototype record = Load<TypedRateMapPrototype>(11870003, "Type=\"" + type + "\"");
            Assert.AreEqual(expected, record.GetTypeText());
        }

        [Test]
        public void TheTypeText_OfATypeWithoutText_IsThePlaceholder()
        {
            TextManager.Instance.Load();
            TypedRateMapPrototype record = Load<TypedRateMapPrototype>(11870004, "Type=\"50\"");
            StringAssert.EndsWith("1000343", record.GetTypeText());
            Assert.AreEqual(1, TestLog.CountContaining("1000343", TestLog.Warning));
        }

        [Test]
        public void TryGetFirstEntry_GivesTheFirstPairInTheMapsOrder()
        {
            int key, value;
            TypedRateMapPrototype sample = Store.GetPrototype<TypedRateMapPrototype>(11870001);
            Assert.IsTrue(sample.TryGetFirstEntry(out key, out value));
            Assert.AreEqual(new[] { 100012, 20 }, new[] { key, value });
            Assert.IsTrue(Load<TypedRateMapPrototype>(11870005, "FloatAttributes=\"5=20,6=30\"")
                              .TryGetFirstEntry(out key, out value));
            Assert.AreEqual(new[] { 5, 20 }, new[] { key, value });

            // Empty, and absent (the map null): false with 0 and 0.
            foreach (string attributes in new[] { "FloatAttributes=\"\"", "" })
            {
                key = value = 9;
                TypedRateMapPrototype record = Load<TypedRateMapPrototype>(11870006, attributes);
                Assert.IsFalse(record.TryGetFirstEntry(out key, out value), attributes);
                Assert.AreEqual(new[] { 0, 0 }, new[] { key, value });
            }
            Assert.IsNull(Store.GetPrototype<TypedRateMapPrototype>(11870002).FloatAttributes);
        }

        [TestCase("LevelPairPrototype", "SettingR=\"1.0\"")]
        [TestCase("ModelSetPrototype", "ModelIds=\"1,,x\"")]
        [TestCase("ModelSetPrototype", "MapA=\"7=1,07=1\"")]
        [TestCase("MapAndValuePrototype", "BigValue=\"9223372036854775808\"")]
        [TestCase("TypedRateMapPrototype", "FloatAttributes=\"1=0.5\"")]
        [TestCase("FourValuePrototype", "BundleParamA=\"\"")]
        public void AMalformedNumber_FailsTheSmallRecord(string recordClass, string attributes)
        {
            AssertFails(recordClass, attributes);
        }
    }
}
