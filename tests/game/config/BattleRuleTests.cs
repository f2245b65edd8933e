using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    internal class RecordingStats : IBattleStatsSink
    {
        public readonly List<string> Calls = new List<string>();

        public void AddDealt(IAttributeHolder unit, float value)
        {
            Calls.Add("dealt " + value);
        }

        public void AddTaken(IAttributeHolder unit, float value)
        {
            Calls.Add("taken " + value);
        }
    }

    internal class Bonus : IAttackBonus
    {
        public float AttackBonus { get; set; }
    }

    [TestFixture]
    public class BattleRuleTests
    {
        private readonly BattleFormula m_Formula = new BattleFormula();

        [TearDown]
        public void ResetTheSingletons()
        {
            BattleSettings.ResetInstance();
            BattleFormula.StatsSink = null;
        }

        // The worked example's units: attack 100, defence def, level ratio 10/10.
        private static TestUnit Attacker()
        {
            return new TestUnit().Set(100012, 100f).Set(10004, 10f).Set(10005, 10f).Set(100011, 1000f);
        }

        private static TestUnit Defender(float def)
        {
            return new TestUnit().Set(100013, def).Set(100014, def).Set(10004, 10f).Set(10005, 10f).Set(100011, 1000f);
        }

        [TestCase(100f, 1f, 0, 50f)]
        [TestCase(300f, 1f, 0, 25f)]
        [TestCase(100f, 1.5f, 0, 75f)]
        [TestCase(100f, 1f, 1, 50f)]
        [TestCase(0f, 2f, 2, 200f)]
        public void CalcDamage_WorkedExamples(float def, float rate, int type, float expected)
        {
            Assert.AreEqual(expected, m_Formula.CalcDamage(Attacker(), Defender(def), rate, type));
        }

        [Test]
        public void TheSharedCaseTable_GivesItsKnownValues()
        {
            int known = 0;
            foreach (BattleFormulaCases.Case item in BattleFormulaCases.All())
            {
                float value = item.Run();
                Assert.IsTrue(value > 0 && !float.IsInfinity(value), item.Name);
                if (float.IsNaN(item.Expected))
                    continue;
                Assert.AreEqual(item.Expected, value, item.Name);
                known++;
            }
            Assert.Greater(known, 0);
        }

        [TestCase(3)]
        [TestCase(-1)]
        public void AnUnknownType_GivesOneWithoutReadingAnAttribute(int type)
        {
            TestUnit a = Attacker();
            TestUnit d = Defender(100f);
            Assert.AreEqual(1f, m_Formula.CalcDamage(a, d, 1f, type));
            Assert.AreEqual(1f, m_Formula.CalcDamageWithBonus(a, d, 1f, type, new Bonus()));
            Assert.IsEmpty(a.Reads);
            Assert.IsEmpty(d.Reads);
        }

        [Test]
        public void AnInvulnerableDefender_TakesOneExceptFromTheAdditiveKind()
        {
            TestUnit a = Attacker().Set(100024, 20f);
            TestUnit d = Defender(100f).Set(100065, 1).Set(100025, 5f);
            Assert.AreEqual(1f, m_Formula.CalcDamage(a, d, 1f, 0));
            Assert.AreEqual(1f, m_Formula.CalcDamage(a, d, 1f, 1));
            Assert.AreEqual(250f, m_Formula.CalcDamage(a, d, 2f, 2));
            RecordingStats stats = new RecordingStats();
            BattleFormula.StatsSink = stats;
            Assert.AreEqual(1f, m_Formula.CalcPercentDamage(a, d, 100020, 50));
            Assert.IsEmpty(stats.Calls);
        }

        [Test]
        public void ANonPositiveResult_BecomesOne()
        {
            Assert.AreEqual(1f, m_Formula.CalcDamage(Attacker(), Defender(100f).Set(100016, 60f), 1f, 0));
            Assert.AreEqual(1f, m_Formula.CalcDamage(Attacker(), Defender(100f).Set(100011, 5f).Set(100048, 2f), 1f, 0));
            // l2 = 0 with a 0 numerator: NaN, which is not greater than 0.
            Assert.AreEqual(1f, m_Formula.CalcDamage(Attacker().Set(10004, 0f), Defender(100f).Set(10004, 0f), 1f, 0));
        }

        // Each bonus attribute of 0.1 on its own, against the 50 of the
        // worked example.
        [TestCase(true, 100047, false, 0, 55f)]
        [TestCase(false, 100070, false, 0, 45f)]
        [TestCase(true, 100069, true, 0, 55f)]
        [TestCase(false, 100048, true, 0, 45f)]
        [TestCase(true, 100094, false, 0, 55f)]
        [TestCase(false, 100095, false, 0, 45f)]
        [TestCase(false, 100033, false, 0, 45f)]
        // Type 1 reads D[100034] twice: as its reduction and, with q = 0, as c2.
        [TestCase(false, 100034, false, 1, 40.5f)]
        [TestCase(true, 100034, false, 0, 55f)]
        [TestCase(false, 100034, false, 0, 45f)]
        public void EachBonusAttribute_SitsWhereTheFormulaReadsIt(bool onAttacker, int id, bool defenderWeaker,
                                                                  int type, float expected)
        {
            TestUnit a = Attacker();
            TestUnit d = Defender(100f);
            if (defenderWeaker)
                d.Set(100011, 10f);
            (onAttacker ? a : d).Set(id, 0.1f);
            Assert.AreEqual(expected, m_Formula.CalcDamage(a, d, 1f, type), 1e-4f);
        }

        [Test]
        public void TheCategoryBonuses_NeedBothUnitsNonZero()
        {
            // x = D[100104] = 2, y = A[100104] = 1: b1 = A[100040], b2 = D[100043], b3 = A[100071].
            TestUnit a = Attacker().Set(100104, 1).Set(100040, 1f).Set(100071, 1f);
            TestUnit d = Defender(100f).Set(100104, 2).Set(100043, 0.5f);
            Assert.AreEqual(100f, m_Formula.CalcDamage(a, d, 1f, 0));
            d.Set(100104, 0);
            a.Reads.Clear();
            Assert.AreEqual(50f, m_Formula.CalcDamage(a, d, 1f, 0));
            CollectionAssert.DoesNotContain(a.Reads, 100040);
        }

        [Test]
        public void PenetrationFlatTermsAndTheBonusHolder_AddToTheAttack()
        {
            // atk = 100 + 50 + 50 = 200 against 200: 100, then + 7 - 2.
            TestUnit a = Attacker().Set(100031, 50f).Set(100015, 7f);
            TestUnit d = Defender(200f).Set(100016, 2f);
            Assert.AreEqual(105f, m_Formula.CalcDamageWithBonus(a, d, 1f, 0, new Bonus { AttackBonus = 50f }));
        }

        [Test]
        public void AnAttributeOfTheOtherKind_AbandonsTheCalculation()
        {
            Assert.Throws<InvalidCastException>(() => m_Formula.CalcDamage(Attacker(), Defender(100f).Set(100065, 1f), 1f, 0));
            Assert.Throws<InvalidCastException>(() => m_Formula.CalcDamage(Attacker().Set(100012, 100), Defender(100f), 1f, 0));
            Assert.Throws<InvalidCastException>(
                () => m_Formula.CalcDamage(Attacker().WithSlots(), Defender(100f).Set(100065, 1f).WithSlots(), 1f, 0));
            Assert.Throws<InvalidCastException>(
                () => m_Formula.CalcDamage(Attacker().Set(100012, 100).WithSlots(), Defender(100f).WithSlots(), 1f, 0));
            Assert.Throws<InvalidCastException>(
                () => m_Formula.CalcDamage(BattleUnit(Attacker().Set(100012, 100), 100012), BattleUnit(Defender(100f)), 1f, 0));
        }

        // A computed battle's unit holding the test unit's values of the ids.
        private static SpriteBattleData BattleUnit(TestUnit values, params int[] ids)
        {
            SpriteBattleData unit = new SpriteBattleData();
            foreach (int id in ids)
                unit.AddProperty(id, values.GetAttribute(id));
            return unit;
        }

        // Reads through the attribute slots give the boxed reads' damage, bit
        // for bit, for every case of the table: between test units that hold
        // some of their values in slots, between the battle's own units, and
        // when only one of the two units has slots.
        [Test]
        public void TheSlotReads_GiveTheBoxedReadsDamage_BitForBit()
        {
            foreach (BattleFormulaCases.Case item in BattleFormulaCases.All())
            {
                byte[] boxed = BitConverter.GetBytes(item.Run());
                Assert.AreEqual(boxed, BitConverter.GetBytes(item.RunThroughSlots()), item.Name);

                SpriteBattleData battleA = BattleUnit(item.Attacker, item.Attacker.Reads.ToArray());
                SpriteBattleData battleD = BattleUnit(item.Defender, item.Defender.Reads.ToArray());
                float battle = m_Formula.CalcDamage(battleA, battleD, item.Rate, item.Type);
                float mixed = m_Formula.CalcDamage(battleA, item.Defender, item.Rate, item.Type);
                Assert.AreEqual(boxed, BitConverter.GetBytes(battle), item.Name);
                Assert.AreEqual(boxed, BitConverter.GetBytes(mixed), item.Name);
            }
            // A battle unit without an attribute the formula reads fails as its boxed read does.
            Assert.Throws<KeyNotFoundException>(
                () => m_Formula.CalcDamage(BattleUnit(Attacker(), 100012), BattleUnit(Defender(100f), 100065), 1f, 0));
        }

        // A hit whose every number is kept gives the reads' damage, bit for
        // bit, for every case of the table. A number kept as the other kind,
        // or written since it was kept, is read as the reads read it, with
        // their error.
        [Test]
        public void TheKeptNumbers_GiveTheReadsDamage_AndTheirErrors()
        {
            foreach (BattleFormulaCases.Case item in BattleFormulaCases.All())
            {
                byte[] boxed = BitConverter.GetBytes(item.Run());
                Assert.AreEqual(boxed, BitConverter.GetBytes(item.RunThroughKeptSlots()), item.Name);
                Assert.AreEqual(boxed, BitConverter.GetBytes(item.RunThroughKeptOwners()), item.Name);
                Assert.AreEqual(boxed, BitConverter.GetBytes(item.RunThroughOwnersAfterAWrite()), item.Name);
            }

            TestUnit a = Attacker();
            TestUnit d = Defender(100f);
            m_Formula.CalcDamage(a, d, 1f, 0);
            SpriteBattleData attacker = BattleUnit(a, a.Reads.ToArray());
            SpriteBattleData defender = BattleUnit(d, d.Reads.ToArray());
            AssertTwoHits(attacker, defender, 50f);

            defender.GetProperty(100013).SetValue(100);
            Assert.AreEqual(100, defender.GetInt(100013));
            AssertTwoHits(attacker, defender, typeof(InvalidCastException));
            defender.GetProperty(100013).SetValue(300f);
            AssertTwoHits(attacker, defender, 25f);

            // The attack, read before the rest: written, then of the other kind.
            attacker.GetProperty(100012).SetValue(300f);
            AssertTwoHits(attacker, defender, 150f);
            attacker.GetProperty(100012).SetValue(300);
            Assert.AreEqual(300, attacker.GetInt(100012));
            AssertTwoHits(attacker, defender, typeof(InvalidCastException));
            attacker.GetProperty(100012).SetValue(100f);

            defender.GetProperty(100065).SetValueSilently(1);
            AssertTwoHits(attacker, defender, 1f);
            defender.RemoveProperty(100065);
            Assert.Throws<KeyNotFoundException>(() => m_Formula.CalcDamage(attacker, defender, 1f, 0));
        }

        // Two hits between the units: the first reads what was written, the
        // second what the first kept. Each gives the damage expected, or the
        // error of the type expected.
        private void AssertTwoHits(SpriteBattleData attacker, SpriteBattleData defender, object expected)
        {
            for (int hit = 0; hit < 2; hit++)
            {
                if (expected is Type)
                    Assert.Throws((Type)expected, () => m_Formula.CalcDamage(attacker, defender, 1f, 0));
                else
                    Assert.AreEqual((float)expected, m_Formula.CalcDamage(attacker, defender, 1f, 0));
            }
        }

        // The slots follow the unit's table: a replaced, removed or cleared
        // property reads as the table now has it, and a value changed in
        // place is read as it is now.
        [Test]
        public void ABattleUnitsSlots_FollowItsTable()
        {
            SpriteBattleData attacker = BattleUnit(Attacker(), 100012, 100015, 100016, 100104, 100075, 100034, 100031,
                                                   100033, 10004, 100011, 100047, 100070, 100094, 100095, 100065, 100013);
            SpriteBattleData defender = BattleUnit(Defender(100f), 100012, 100015, 100016, 100104, 100075, 100034,
                                                   100031, 100033, 10004, 100011, 100047, 100070, 100094, 100095, 100065,
                                                   100013);
            Assert.AreEqual(50f, m_Formula.CalcDamage(attacker, defender, 1f, 0));

            defender.AddProperty(100013, 300f);
            Assert.AreEqual(25f, m_Formula.CalcDamage(attacker, defender, 1f, 0));
            defender.GetProperty(100013).SetValueSilently(100f);
            Assert.AreEqual(50f, m_Formula.CalcDamage(attacker, defender, 1f, 0));
            defender.GetProperty(100065).SetValue(1);
            Assert.AreEqual(1f, m_Formula.CalcDamage(attacker, defender, 1f, 0));

            defender.RemoveProperty(100065);
            Assert.Throws<KeyNotFoundException>(() => m_Formula.CalcDamage(attacker, defender, 1f, 0));
            attacker.ClearProperties();
            Assert.Throws<KeyNotFoundException>(() => m_Formula.CalcDamage(attacker, defender, 1f, 0));
        }

        [TestCase(50, 20f, 5f, 65f)]
        [TestCase(0, 0f, 5f, 1f)]
        public void CalcPercentDamage_ReportsItsValueForBothUnits(int percent, float own, float resist, float expected)
        {
            RecordingStats stats = new RecordingStats();
            BattleFormula.StatsSink = stats;
            TestUnit a = Attacker().Set(100020, own);
            TestUnit d = Defender(100f).Set(100021, resist);
            Assert.AreEqual(expected, m_Formula.CalcPercentDamage(a, d, 100020, percent));
            CollectionAssert.AreEqual(new[] { "dealt " + expected, "taken " + expected }, stats.Calls);
        }

        [Test]
        public void TheRounding_IsDoubleThroughoutThenFloatOnce()
        {
            // Fractions that no float holds exactly; the category indexes p = q = 1
            // select c1 = A[100035] and c2 = D[100035].
            TestUnit a = Attacker().Set(100012, 126.644f).Set(100031, 17.43f).Set(100035, 0.066f).Set(100094, 0.005f)
                                   .Set(100075, 1);
            TestUnit d = Defender(210.8f).Set(100035, 0.037f).Set(100033, 0.0676f).Set(10004, 5.4f).Set(100075, 1);
            // The values as the units hold them, read at run time so that the
            // compiler folds no constant in another precision.
            float attack = (float)a.Values[100012], pen = (float)a.Values[100031];
            float c1 = (float)a.Values[100035], f1 = (float)a.Values[100094];
            float c2 = (float)d.Values[100035], red = (float)d.Values[100033], l2 = (float)d.Values[10004];
            float def = (float)d.Values[100013], l1 = (float)a.Values[10004], rate = 1.37f;
            float sum = attack + pen;
            double atk = sum;
            double expected = atk * atk / (atk + def) * rate * (1.0 + c1) * (1.0 - c2) * (1.0 - red) * ((double)l1 / l2) *
                              (1.0 + f1);
            float singleProducts = sum * sum / (sum + def) * rate * (1f + c1) * (1f - c2) * (1f - red) * (l1 / l2) *
                                   (1f + f1);
            Assert.AreNotEqual(singleProducts, (float)expected, "the case must tell the two orders apart");
            Assert.AreEqual((float)expected, m_Formula.CalcDamage(a, d, 1.37f, 0));
        }

        [Test]
        public void BattleSettings_ThresholdsAreCumulativeAndSuppressible()
        {
            BattleSettings settings = BattleSettings.Instance;
            int t1 = settings.DodgeThreshold(0, 0);
            int t2 = settings.BlockThreshold(0, t1);
            int t3 = settings.CriticalThreshold(0, t2);
            CollectionAssert.AreEqual(new[] { 1, 2, 5 }, new[] { t1, t2, t3 });
            Assert.AreEqual(-3, settings.DodgeThreshold(-2, -2));
            Assert.AreEqual(50, settings.CriticalDamageBonus);
            Assert.AreEqual(30, settings.BlockDamageReduction);

            settings.SuppressRandomOutcomes = true;
            CollectionAssert.AreEqual(new[] { 0, 0, 0 },
                                      new[] { settings.DodgeThreshold(5, 5), settings.BlockThreshold(5, 5),
                                              settings.CriticalThreshold(5, 5) });
            Assert.AreSame(settings, BattleSettings.Instance);

            BattleSettings.ResetInstance();
            BattleSettings fresh = BattleSettings.Instance;
            Assert.AreNotSame(settings, fresh);
            Assert.AreEqual(5, fresh.CriticalThreshold(0, 2));
            Assert.AreEqual(3, fresh.CriticalChance);
            Assert.AreEqual(1, fresh.DodgeChance + fresh.BlockChance - 1);
        }
    }
}
