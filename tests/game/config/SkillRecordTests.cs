using System;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class SkillRecordTests
    {
        private const string kTable = ConfigVersionManager.ConfigPrefix + "SkillCases.xml";

        private MainBehaviourScope m_Main;

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        private static SkillPrototype LoadSkill(string attributes)
        {
            SampleConfigSet.AddBuiltIn(kTable, SampleConfigSet.Table("SkillPrototype", "Id=\"10070001\" " + attributes));
            PrototypeManager.Instance.LoadTable(kTable);
            return PrototypeManager.Instance.GetPrototype<SkillPrototype>(10070001);
        }

        [Test]
        public void ASkill_ReadsItsParallelListsEntryByEntry()
        {
            SkillPrototype skill = LoadSkill("Name=\"Cleave\" Desc=\"Hits twice\" Times=\"7,8\" AttackRanges=\"3\" " +
                                             "DamageTypes=\"0,2\" ValueRanges=\"1.2-1.5,2\" Values=\"\" " +
                                             "FloatValues=\"4\" Params=\"a:1;b:2,c:3\" NumberB=\"9\" TextC=\"fx\"");
            Assert.AreEqual("Cleave", skill.NameCopy);
            Assert.AreEqual("Hits twice", skill.DescriptionCopy);
            CollectionAssert.AreEqual(new[] { 7, 8 }, skill.Times);
            CollectionAssert.AreEqual(new[] { (EnumAttackRangeType)3 }, skill.AttackRanges);
            CollectionAssert.AreEqual(new[] { EnumDamageType.Physical, EnumDamageType.Additive }, skill.DamageTypes);
            Assert.AreEqual(1.2f, skill.ValueRanges[0].Min);
            Assert.AreEqual(1.5f, skill.ValueRanges[0].Max);
            Assert.AreEqual(2f, skill.ValueRanges[1].Min);
            Assert.AreEqual(2f, skill.ValueRanges[1].Max);
            Assert.IsEmpty(skill.ValueList);
            CollectionAssert.AreEqual(new[] { 4f }, skill.FloatValues);
            Assert.AreEqual(2, skill.ParamMaps[0].Params.Count);
            Assert.AreEqual("2", skill.ParamMaps[0].Get("b"));
            Assert.AreEqual("3", skill.ParamMaps[1].Get("c"));
            Assert.IsNull(skill.ParamMaps[1].Get("a"));
            Assert.AreEqual(0, skill.NumberA);
            Assert.AreEqual(9, skill.NumberB);
            Assert.AreEqual("fx", skill.TextC);
        }

        [Test]
        public void ASkillWithoutItsLists_HasEmptyOnes()
        {
            SkillPrototype skill = LoadSkill("");
            Assert.IsEmpty(skill.Times);
            Assert.IsEmpty(skill.AttackRanges);
            Assert.IsEmpty(skill.DamageTypes);
            Assert.IsEmpty(skill.ValueRanges);
            Assert.IsEmpty(skill.FloatValues);
            Assert.IsEmpty(skill.ParamMaps);
            Assert.IsNull(skill.NameCopy);
        }

        // A trailing comma reaches the integer rule; fractions are not integers;
        // a range needs two bounds; a pair needs ':'; a key twice fails.
        [TestCase("Times=\"7,\"")]
        [TestCase("FloatValues=\"1.5\"")]
        [TestCase("ValueRanges=\"1.5-\"")]
        [TestCase("ValueRanges=\"x\"")]
        [TestCase("Params=\"a\"")]
        [TestCase("Params=\"a:1;a:2\"")]
        public void ABadEntry_FailsTheSkillAndItsTable(string attributes)
        {
            Assert.IsNull(LoadSkill(attributes));
            Assert.IsTrue(TestLog.CountContaining(kTable, TestLog.Error) > 0);
        }

        [Test]
        public void GetRandom_StaysInTheRange()
        {
            SkillValueRange fixedRange = new SkillValueRange();
            fixedRange.Parse("2");
            Assert.AreEqual(2f, fixedRange.GetRandom(), 1e-6f);
            SkillValueRange range = new SkillValueRange();
            range.Parse("1.2-1.5");
            for (int i = 0; i < 50; i++)
            {
                float value = range.GetRandom();
                Assert.That(value, Is.InRange(1.2f - 1e-6f, 1.5f + 1e-6f));
            }
        }
    }
}
