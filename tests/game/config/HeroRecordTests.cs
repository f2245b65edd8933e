using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Config
{
    // The unit record as the hero formulas fill it: every write in order.
    internal class RecordingUnit : IUnitAttributes
    {
        public readonly List<KeyValuePair<int, float>> Writes = new List<KeyValuePair<int, float>>();
        public readonly List<int> Groups = new List<int>();

        public void SetAttribute(int group, int attribute, float value)
        {
            Groups.Add(group);
            Writes.Add(new KeyValuePair<int, float>(attribute, value));
        }

        public float[] Values()
        {
            float[] values = new float[Writes.Count];
            for (int i = 0; i < values.Length; i++)
                values[i] = Writes[i].Value;
            return values;
        }
    }

    [TestFixture]
    public class HeroRecordTests
    {
        private const string kTable = ConfigVersionManager.ConfigPrefix + "HeroCases.xml";
        private static readonly int[] kWrittenIds = { 100012, 100011, 100013, 100014, 10004, 10005, 10003 };

        private MainBehaviourScope m_Main;

        private static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
        }

        [SetUp]
        public void LoadTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            Assert.IsTrue(SampleConfigSet.LoadGameTables());
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        // One hero record of its own table, loaded; null when it failed.
        private static HeroPrototype LoadHero(int id, string attributes)
        {
            SampleConfigSet.AddBuiltIn(kTable, SampleConfigSet.Table("HeroPrototype", "Id=\"" + id + "\" " + attributes));
            Store.LoadTable(kTable);
            return Store.GetPrototype<HeroPrototype>(id);
        }

        private static int[] Ids(RecordingUnit unit)
        {
            List<int> ids = new List<int>();
            foreach (KeyValuePair<int, float> write in unit.Writes)
                ids.Add(write.Key);
            return ids.ToArray();
        }

        // Attack, hit points, the two defences, then StatF, StatG, StatE.
        [TestCase(10, new float[] { 200f, 980f, 50f, 40f, 7f, 9f, 30f })]
        [TestCase(0, new float[] { 80f, 500f, 20f, 10f, 7f, 9f, 30f })]
        [TestCase(3, new float[] { 116f, 644f, 29f, 19f, 7f, 9f, 30f })]
        public void AtLevel_WritesTheSevenAttributesOfTheWorkedHeroInGroupZero(int level, float[] expected)
        {
            RecordingUnit unit = new RecordingUnit();
            HeroStatsAtLevel.ApplyToUnit(unit, 10010001, level);

            CollectionAssert.AreEqual(kWrittenIds, Ids(unit));
            CollectionAssert.AreEqual(expected, unit.Values());
            CollectionAssert.AreEqual(new int[7], unit.Groups);
        }

        [Test]
        public void AtLevel_WithGrowthZeroAndTheBaseOperation_GiveTheBaseValues()
        {
            RecordingUnit grown = new RecordingUnit();
            RecordingUnit based = new RecordingUnit();
            HeroStatsAtLevel.ApplyToUnit(grown, 10010002, 50);
            HeroStatsBase.ApplyToUnit(based, 10010002);
            CollectionAssert.AreEqual(new float[] { 0f, 300f, 0f, 0f, 0f, 0f, 0f }, grown.Values());
            CollectionAssert.AreEqual(grown.Values(), based.Values());

            RecordingUnit knight = new RecordingUnit();
            HeroStatsBase.ApplyToUnit(knight, 10010001);
            CollectionAssert.AreEqual(kWrittenIds, Ids(knight));
            CollectionAssert.AreEqual(new float[] { 80f, 500f, 20f, 10f, 7f, 9f, 30f }, knight.Values());
        }

        [Test]
        public void Apply_ForAnIdTheStoreLacks_WritesNothing()
        {
            RecordingUnit unit = new RecordingUnit();
            HeroStatsAtLevel.ApplyToUnit(unit, 10019999, 4);
            HeroStatsBase.ApplyToUnit(unit, 10019999);
            Assert.IsEmpty(unit.Writes);
        }

        [Test]
        public void TheSampleHero_ReadsEveryKindOfField()
        {
            HeroPrototype knight = Store.GetPrototype<HeroPrototype>(10010001);
            Assert.AreEqual("Knight", knight.Name);
            CollectionAssert.AreEqual(new[] { 2001, 0, 2003 }, knight.SkillIds);
            CollectionAssert.AreEqual(new[] { "knight", "knight_alt" }, knight.ModelNames);
            Assert.AreEqual("knight", knight.ModelName);
            Assert.AreEqual(new Vector3(1.5f, 2f, 3f), knight.DisplayScale);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), knight.BattleScale);
            Assert.IsTrue(knight.FlagE);
            Assert.AreEqual(6, knight.ParamU);
            CollectionAssert.AreEqual(new[] { 1, 2 }, knight.IdListC);
            Assert.AreEqual(40, knight.FirstMapKValue());
            Assert.AreEqual(15, knight.GetAttributeValue100062());
            Assert.AreEqual(1, Store.GetList<HeroPostionPrototype>(SampleConfigSet.HeroPositionTable)[0].Level);
            Assert.AreEqual(5, Store.GetList<HeroPostionPrototype>(SampleConfigSet.HeroPositionTable)[1].Level);
        }

        [Test]
        public void AHeroNamesItsNextAdvance_WhoseRecordKeepsItsCostsInTableOrder()
        {
            Assert.AreEqual(13640001, LoadHero(10011002, "Models=\"a\" AdvanceId=\"13640001\"").AdvanceId);
            Assert.AreEqual(0, Store.GetPrototype<HeroPrototype>(10010001).AdvanceId, "the last advance names none");

            HeroAdvanceRecord advance = Store.GetPrototype<HeroAdvanceRecord>(13640001);
            Assert.AreEqual(1, advance.Stage);
            Assert.AreEqual(10, advance.RequiredLevel);
            CollectionAssert.AreEqual(new[] { HeroAdvanceRecord.CurrencyKey, HeroAdvanceRecord.OwnKindKey, 1000102 },
                                      advance.Costs.Keys);
            CollectionAssert.AreEqual(new[] { 2500, 1, 3 }, advance.Costs.Values);
            HeroAdvanceRecord bare = Store.GetPrototype<HeroAdvanceRecord>(13640002);
            Assert.AreEqual(0, bare.RequiredLevel);
            Assert.IsEmpty(bare.Costs);
        }

        [Test]
        public void AHeroWithOnlyItsModel_HasZerosEmptyCollectionsAndUnitScales()
        {
            HeroPrototype hero = LoadHero(10011001, "Models=\",,bare\"");

            Assert.AreEqual("bare", hero.ModelName);
            Assert.AreEqual(0, hero.Growth + hero.ParamQ + hero.NumberA + hero.StatE + hero.AltKey + hero.ParamU);
            Assert.AreEqual(0f, hero.BaseHp + hero.BaseAttack + hero.BaseDefence0 + hero.BaseDefence1);
            Assert.IsFalse(hero.FlagB || hero.FlagC || hero.FlagE || hero.FlagF || hero.FlagG);
            Assert.IsNull(hero.LabelB);
            CollectionAssert.AreEqual(new[] { 0, 0, 0 }, hero.SkillIds);
            Assert.IsEmpty(hero.IdListC);
            Assert.IsEmpty(hero.IdListD);
            Assert.IsEmpty(hero.MapA);
            Assert.IsEmpty(hero.MapD);
            Assert.IsEmpty(hero.MapJ);
            Assert.IsEmpty(hero.MapK);
            Assert.IsEmpty(hero.AttributeValues);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), hero.DisplayScale);
            Assert.AreEqual(new Vector3(1f, 1f, 1f), hero.BattleScale);
            Assert.AreEqual(0, hero.FirstMapKValue());
            Assert.AreEqual(0, hero.GetAttributeValue100062());
        }

        [TestCase("1.5,2,3", 1.5f, 2f, 3f)]
        [TestCase("1.5,2", 1f, 1f, 1f)]
        [TestCase("1,2,3,4", 1f, 2f, 3f)]
        [TestCase("", 1f, 1f, 1f)]
        public void TheVectorRule_NeedsThreePieces(string text, float x, float y, float z)
        {
            HeroPrototype hero = LoadHero(10011002, "Models=\"m\" BattleScale=\"" + text + "\"");
            Assert.AreEqual(new Vector3(x, y, z), hero.BattleScale);
        }

        [TestCase("1", true)]
        [TestCase("2", false)]
        [TestCase("0", false)]
        [TestCase("-1", false)]
        public void TheFlagRule_IsTrueForOneOnly(string text, bool expected)
        {
            Assert.AreEqual(expected, LoadHero(10011003, "Models=\"m\" FlagG=\"" + text + "\"").FlagG);
        }

        // A missing model, a bad number, a map key given as 7 and 07: the
        // record fails and the table with it.
        [TestCase("")]
        [TestCase("Models=\",,\"")]
        [TestCase("Models=\"m\" BaseHp=\"x\"")]
        [TestCase("Models=\"m\" MapA=\"7=1,07=2\"")]
        [TestCase("Models=\"m\" IdListD=\"1,b\"")]
        public void ABadHeroRecord_FailsItsTable(string attributes)
        {
            Assert.IsNull(LoadHero(10011004, attributes));
            Assert.IsTrue(TestLog.CountContaining(kTable, TestLog.Error) > 0);
        }

        [Test]
        public void FindByAltKey_GivesTheFirstRecordLoadedWithTheKeyAndNullForAnUnknownKey()
        {
            Assert.AreSame(Store.GetPrototype<HeroPrototype>(10010001), HeroPrototype.FindByAltKey(501));
            Assert.AreEqual(10010002, HeroPrototype.FindByAltKey(502).Id);
            Assert.IsNull(HeroPrototype.FindByAltKey(987654));
        }
    }
}
