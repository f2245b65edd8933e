using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class EquipRecordTests
    {
        private const string kTable = ConfigVersionManager.ConfigPrefix + "EquipCases.xml";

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

        [Test]
        public void TheSampleEquipment_ReadsItsMapsAndLeavesAbsentOnesEmpty()
        {
            EquipPrototype sword = Store.GetPrototype<EquipPrototype>(10020001);
            Assert.AreEqual(3, sword.Growth);
            Assert.IsTrue(sword.FlagA);
            Assert.AreEqual(4, sword.IntAttributes[100053]);
            Assert.AreEqual(12.5f, sword.FloatAttributes[100012]);
            Assert.AreEqual(1f, sword.FloatAttributes[100013]);
            Assert.AreEqual("blade", sword.LabelA);
            Assert.IsNull(sword.LabelB);
            Assert.AreEqual(12, sword.DisplayNumber);

            EquipPrototype shield = Store.GetPrototype<EquipPrototype>(10020002);
            Assert.IsEmpty(shield.IntAttributes);
            Assert.IsEmpty(shield.FloatAttributes);
            Assert.IsEmpty(shield.ValueB);
            Assert.IsEmpty(shield.MapC);
            Assert.IsEmpty(shield.MapD);
            Assert.IsFalse(shield.FlagA || shield.FlagB || shield.FlagC);
            Assert.AreEqual(0, shield.DisplayNumber);
        }

        [Test]
        public void TheSampleSet_ListsItsMembersInOrder()
        {
            EquipSetPrototype set = Store.GetPrototype<EquipSetPrototype>(12930001);
            Assert.AreEqual(new[] { 10020001, 10020002 }, set.members.ToArray());
            Assert.AreEqual(7, set.threePieceBonus[100012]);
        }

        // Level 2 was given twice: the later record answers.
        [TestCase(7, 1, 100)]
        [TestCase(8, 1, 150)]
        [TestCase(7, 2, 250)]
        [TestCase(8, 2, 0)]
        [TestCase(7, 9, 0)]
        public void GetValue_AnswersFromTheLastRecordOfTheLevelOrZero(int key, int level, int expected)
        {
            Assert.AreEqual(expected, EquipLevelUpPrototype.GetValue(key, level));
        }

        [Test]
        public void TheGoodsRecords_ShareTheirAttributeNames()
        {
            SampleConfigSet.AddBuiltIn(kTable, SampleConfigSet.Table("EquipGoodsPrototype",
                "Id=\"10040001\" ParamA=\"1\" ParamB=\"2\" MapA=\"3=4\" FlagA=\"1\" IntAttributes=\"5=6\""));
            Assert.IsTrue(Store.LoadTable(kTable));
            EquipGoodsPrototype goods = Store.GetPrototype<EquipGoodsPrototype>(10040001);
            Assert.AreEqual(3, goods.ParamA + goods.ParamB);
            Assert.AreEqual(4, goods.MapA[3]);
            Assert.AreEqual(6, goods.IntAttributes[5]);
            Assert.IsTrue(goods.FlagA);

            const string heroGoods = ConfigVersionManager.ConfigPrefix + "HeroGoodsCases.xml";
            SampleConfigSet.AddBuiltIn(heroGoods, SampleConfigSet.Table("HeroGoodsPrototype",
                "Id=\"10050001\" ParamA=\"7\" MapA=\"8=9\"", "Id=\"10050002\""));
            Assert.IsTrue(Store.LoadTable(heroGoods));
            Assert.AreEqual(9, Store.GetPrototype<HeroGoodsPrototype>(10050001).MapA[8]);
            Assert.IsEmpty(Store.GetPrototype<HeroGoodsPrototype>(10050002).MapA);
        }

        // A bad rate, a key twice by number, a bad flag: the table fails, and
        // the level records read before the bad one keep their entries.
        [TestCase("EquipPrototype", "FloatAttributes=\"1=x\"")]
        [TestCase("EquipPrototype", "ValueB=\"1=2,01=3\"")]
        [TestCase("EquipGoodsPrototype", "FlagA=\"yes\"")]
        [TestCase("EquipLevelUpPrototype", "Level=\"31\" ValueA=\"1=2.5\"")]
        public void ABadRecord_FailsItsTable(string recordClass, string attributes)
        {
            SampleConfigSet.AddBuiltIn(kTable, SampleConfigSet.Table(recordClass,
                "Id=\"10060001\" Level=\"30\" ValueA=\"1=300\"", "Id=\"10060002\" " + attributes));
            Assert.IsFalse(Store.LoadTable(kTable));
            Assert.IsNull(Store.GetPrototype<BasePrototype>(10060002));
            if (recordClass == "EquipLevelUpPrototype")
                Assert.AreEqual(300, EquipLevelUpPrototype.GetValue(1, 30));
        }
    }
}
