using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    [TestFixture]
    public class SkillEffectTests
    {
        private BattleTestScope m_Scope;
        private BattleSkillManager m_Manager;
        private readonly StoreRecords m_Records = new StoreRecords();
        private TestBattleDriver m_Battle;
        private readonly List<SpriteBattleData> m_Units = new List<SpriteBattleData>();

        [SetUp]
        public void MakeScope()
        {
            m_Scope = new BattleTestScope();
            m_Manager = new BattleSkillManager();
            m_Manager.Start();
            m_Battle = new TestBattleDriver();
            m_Units.Clear();
            foreach (int buff in new[] { 55, 61, 62, 63, 71 })
                BuffRecord(buff);
        }

        [TearDown]
        public void DropScope()
        {
            m_Records.Dispose();
            m_Manager.Release();
            m_Scope.Dispose();
        }

        // A plain two-round buff whose kind is its id.
        private void BuffRecord(int id)
        {
            EffectPrototype record = new EffectPrototype();
            record.Parse(StoreRecords.Node("<R ClassType=\"Buff\" OptionL=\"2\" Type=\"" + id + "\"/>"));
            record.Id = id;
            m_Records.Add(record);
        }

        // The buffs the units took, as "record from source place", in unit order.
        private List<string> Given()
        {
            List<string> given = new List<string>();
            foreach (SpriteBattleData unit in m_Units)
                if (unit.Effects != null)
                    foreach (IBattleStatusEffect effect in unit.Effects)
                    {
                        Buff buff = (Buff)effect;
                        given.Add(buff.RecordId + " from " + ((SpriteBattleData)buff.source).index);
                    }
            return given;
        }

        private List<bool> BuffHits
        {
            get { return m_Scope.Action.flagsB; }
        }

        private SkillEffectPrototype Effect(int id, string type, int buff, string chance)
        {
            SkillEffectPrototype record = new SkillEffectPrototype();
            record.Parse(StoreRecords.Node("<R EffectType=\"" + type + "\" buff=\"" + buff + "\" chance=\"" + chance +
                                           "\"/>"));
            record.Id = id;
            m_Records.Add(record);
            return record;
        }

        private List<SpriteBattleData> Units(int side, int count)
        {
            List<SpriteBattleData> units = new List<SpriteBattleData>();
            for (int i = 0; i < count; i++)
            {
                SpriteBattleData unit = new SpriteBattleData();
                unit.Init(BattleTestScope.Info(side, i, BattleTestScope.Hero(200 + side * 10 + i)), m_Battle.Sides);
                units.Add(unit);
                m_Units.Add(unit);
            }
            return units;
        }

        private static ChanceBuffEffect ChanceBuff(SkillEffectPrototype record, SpriteBattleData caster,
                                             List<SpriteBattleData> targets)
        {
            ChanceBuffEffect effect = (ChanceBuffEffect)record.CreateEffect();
            effect.Set(caster, targets);
            return effect;
        }

        [TestCase("50")]
        [TestCase("99")]
        [TestCase("150")]
        [TestCase("0")]
        [TestCase("-5")]
        public void AChanceBuff_DrawsOncePerTarget_AndWritesEachOutcome(string chance)
        {
            SpriteBattleData caster = Units(1, 1)[0];
            List<SpriteBattleData> targets = Units(0, 4);
            TestRandom.Seed(808u);
            List<bool> expected = new List<bool>();
            for (int i = 0; i < 4; i++)
                expected.Add(NexilEngine.Random.Range(1, 100) <= int.Parse(chance));
            TestRandom.Seed(808u);
            ChanceBuff(Effect(740001, "ChanceBuffEffect", 55, chance), caster, targets).Apply();
            CollectionAssert.AreEqual(expected, BuffHits);
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(expected[i], targets[i].Effects != null && targets[i].Effects.Count == 1, "target " + i);
            Assert.AreEqual(expected.FindAll(hit => hit).Count, Given().Count);
        }

        [Test]
        public void ChanceBoundaries_NinetyNineAlwaysHits_AndZeroNever()
        {
            SpriteBattleData caster = Units(1, 1)[0];
            List<SpriteBattleData> targets = Units(0, 6);
            TestRandom.Seed(3u);
            ChanceBuff(Effect(740002, "ChanceBuffEffect", 55, "99"), caster, targets).Apply();
            ChanceBuff(Effect(740003, "ChanceBuffEffect", 55, "0"), caster, targets).Apply();
            CollectionAssert.AreEqual(new[] { true, true, true, true, true, true, false, false, false, false, false, false },
                                      BuffHits);
            StringAssert.EndsWith("from 0", Given()[0], "the buff's source is the caster");
        }

        [Test]
        public void AGroup_BuildsTheEffectsWithAClass_AndAppliesThemInOrder()
        {
            Effect(740011, "ChanceBuffEffect", 61, "99");
            Effect(740012, "NoSuchEffect", 62, "99");
            Effect(740013, "ChanceBuffEffect", 63, "99");
            SkillEffectGroupPrototype group = new SkillEffectGroupPrototype();
            group.Parse(StoreRecords.Node("<R Effects=\"740011,740012,740013\"/>"));
            group.Id = 740010;
            m_Records.Add(group);
            SpriteBattleData caster = Units(1, 1)[0];
            List<SpriteBattleData> targets = Units(0, 1);
            SkillEffectGroup fired = SkillEffectGroup.Fire(740010, caster, targets);
            Assert.AreEqual(2, fired.effects.Count);
            Assert.AreSame(targets, fired.effects[1].targets);
            Assert.AreEqual(new[] { "61 from 0", "63 from 0" }, Given().ToArray());
        }

        [Test]
        public void ADeferredEffectParameter_ReadsAsTheDefault_AndKeepsItsName()
        {
            SkillEffectPrototype record = Effect(740021, "ChanceBuffEffect", 7, "%odds");
            ChanceBuffEffect effect = (ChanceBuffEffect)record.CreateEffect();
            Assert.AreEqual(-1, effect.chance);
            Assert.AreEqual(7, effect.buffId);
            Assert.AreEqual("odds", effect.deferredParams["chance"]);
        }

        [Test]
        public void AComputedStepsEffectId_FiresThatGroupAtTheStepsTargets()
        {
            Effect(740031, "ChanceBuffEffect", 71, "99");
            SkillEffectGroupPrototype group = new SkillEffectGroupPrototype();
            group.Parse(StoreRecords.Node("<R Effects=\"740031\"/>"));
            group.Id = 740030;
            m_Records.Add(group);
            BattleTestScope.SetEffect(m_Scope.AddSkill(7, (int)EnumAttackRangeType.RangeAllEnemies, 0), 0, 740030);
            List<SpriteBattleData> units = new List<SpriteBattleData>();
            for (int i = 0; i < 3; i++)
            {
                SpriteBattleData unit = new SpriteBattleData();
                int side = i == 0 ? 1 : 0;
                unit.Init(BattleTestScope.Info(side, i, BattleTestScope.Hero(250 + i, 7)), m_Battle.Sides);
                m_Battle.Place(unit);
                units.Add(unit);
                m_Units.Add(unit);
            }
            units[0].TakeTurn();
            Assert.AreEqual(new[] { true, true }, BuffHits.ToArray(), "one flag per struck enemy");
            Assert.AreEqual(new[] { "71 from 0", "71 from 0" }, Given().ToArray());
        }
    }
}
