using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;

namespace GameTests.Battle
{
    internal class CountedEffect : IBattleStatusEffect
    {
        public int Id { get; set; }
        public int RecordId { get; set; }
        public int Remaining { get; set; }
        public int Releases, Attaches;
        public System.Action OnRelease;

        public void Attach(SpriteBattleData unit)
        {
            Attaches++;
        }

        public void Tick()
        {
            Remaining--;
        }

        public void Release()
        {
            Releases++;
            if (OnRelease != null)
                OnRelease();
        }
    }

    [TestFixture]
    public class BattleDataTests
    {
        private const int Plain = 1, Energy = 2, Counter = 3, Passive = 4, Heal = 5, Chance = 6, Gapped = 7;
        private BattleTestScope m_Scope;
        private TestBattleDriver m_Battle;

        [SetUp]
        public void MakeScope()
        {
            TestLog.Clear();
            TestRandom.Seed(20261217u);
            m_Scope = new BattleTestScope();
            m_Battle = new TestBattleDriver();
            // Selector 1 chooses the other side, 2 the first living unit of it,
            // 3 refuses while the unit's last targets are all dead, 4 never
            // gives a list, 5 chooses the own side, 6 the other side with an
            // empty entry after each unit.
            m_Scope.Selectors[1] = new SideSelector();
            m_Scope.Selectors[2] = new SideSelector { FirstOnly = true };
            m_Scope.Selectors[3] = new RangeLivingTargets();
            m_Scope.Selectors[4] = new RangeAttacker();
            m_Scope.Selectors[5] = new SideSelector { TargetSide = 1 };
            m_Scope.Selectors[6] = new SideSelector { WithGaps = true };
            m_Scope.AddSkill(Plain, 2, 0);
            m_Scope.AddSkill(Energy, 1, 1);
            m_Scope.AddSkill(Counter, 2, 0);
            m_Scope.AddSkill(Passive, 4, 4);
            m_Scope.AddSkill(Heal, 5, 2);
            m_Scope.AddSkill(Chance, 2, 3);
            m_Scope.AddSkill(Gapped, 6, 0);
        }

        [TearDown]
        public void DropScope()
        {
            // Some cases turn the random outcomes off.
            BattleSettings.ResetInstance();
            m_Scope.Dispose();
        }

        private SpriteBattleData Unit(int side, int index, TableUnitInfo info)
        {
            SpriteBattleData unit = new SpriteBattleData();
            unit.Init(info, m_Battle.Sides);
            m_Battle.Place(unit);
            return unit;
        }

        private SpriteBattleData Unit(int side, int index, params int[] skills)
        {
            return Unit(side, index, BattleTestScope.Info(side, index, BattleTestScope.Hero(100 + side * 10 + index, skills)));
        }

        private static void Set(SpriteBattleData unit, int key, object value)
        {
            unit.GetProperty(key).SetValueSilently(value);
        }

        [Test]
        public void TheWorkedHitTable_DodgesBlocksAndCriticals()
        {
            int dodge = BattleHitMath.Percent(0.10f, 0.05f);
            int block = BattleHitMath.Percent(0f);
            int critical = BattleHitMath.Percent(0f, 0f);
            int t1, t2, t3;
            BattleHitMath.Thresholds(BattleSettings.Instance, dodge, block, critical, out t1, out t2, out t3);
            Assert.AreEqual(new[] { 6, 7, 10 }, new[] { t1, t2, t3 });
            int[] expected = new int[100];
            for (int roll = 1; roll <= 99; roll++)
                expected[roll] = roll <= 5 ? 0 : roll == 6 ? 1 : roll <= 9 ? 2 : 3;
            for (int roll = 1; roll <= 99; roll++)
                Assert.AreEqual(expected[roll], BattleHitMath.Outcome(roll, t1, t2, t3), "roll " + roll);

            BattleSettings.Instance.SuppressRandomOutcomes = true;
            BattleHitMath.Thresholds(BattleSettings.Instance, dodge, block, critical, out t1, out t2, out t3);
            for (int roll = 1; roll <= 99; roll++)
                Assert.AreEqual(BattleHitMath.Plain, BattleHitMath.Outcome(roll, t1, t2, t3));
        }

        [TestCase(BattleHitMath.Blocked, 70f)]
        [TestCase(BattleHitMath.Critical, 150f)]
        [TestCase(BattleHitMath.Plain, 100f)]
        public void BlockAndCritical_ScaleTheDamage(int outcome, float expected)
        {
            Assert.AreEqual(expected, BattleHitMath.Apply(BattleSettings.Instance, 100f, outcome));
        }

        [TestCase(1.6f, 2)]
        [TestCase(4.9f, 4)]
        [TestCase(0f, 2)]
        [TestCase(7f, 7)]
        public void TheStartingEnergy_IsTheFlooredAttributeButAtLeastTwo(float attribute, int energy)
        {
            TableUnitInfo info = BattleTestScope.Info(1, 0, BattleTestScope.Hero(1, Plain));
            info.Set(100030, attribute);
            SpriteBattleData unit = Unit(1, 0, info);
            Assert.AreEqual(energy, unit.Energy);
            Set(unit, BattleUnitKeys.Energy, 0);
            unit.GetProperty(BattleUnitKeys.Health).SetValueSilently(1f);
            unit.ResetForWave();
            Assert.AreEqual(energy, unit.Energy);
            Assert.AreEqual(1000f, unit.Health);
        }

        [Test]
        public void EveryStrike_LogsItsRollAndThresholds_AndResultsFollowTheTable()
        {
            SpriteBattleData attacker = Unit(1, 0, Plain, Energy, Counter);
            SpriteBattleData target = Unit(0, 0, Plain, Energy, Counter);
            Set(target, 100020, 0.10f);
            Set(attacker, 100021, 0.05f);
            Set(target, 100022, 0.02f);
            Set(attacker, 100017, 0.04f);
            Set(target, BattleUnitKeys.MaxHealth, 1e9f);
            Set(target, BattleUnitKeys.Health, 1e9f);
            Set(attacker, BattleUnitKeys.MaxHealth, 1e9f);
            Set(attacker, BattleUnitKeys.Health, 1e9f);
            for (int i = 0; i < 300; i++)
            {
                Set(attacker, BattleUnitKeys.Energy, 0);
                attacker.TakeTurn();
            }
            // Every strike writes its results and its rolls' log lines, one each.
            BattleActionRecord action = m_Scope.Action;
            Assert.AreEqual(action.codeLists.Count, action.debugLists.Count);
            Assert.AreEqual(new[] { 6, 9, 16 }, ((string)action.debugLists[0][0]).Split('|').Skip(1)
                                                      .Select(int.Parse).ToArray(), "T1 6, T2 6+2+1, T3 9+4+3");
            int checkedLines = 0;
            for (int i = 0; i < action.debugLists.Count; i++)
            {
                System.Collections.IList rolls = action.debugLists[i];
                List<int> results = action.codeLists[i];
                Assert.AreEqual(rolls.Count, results.Count);
                for (int n = 0; n < rolls.Count; n++)
                {
                    int[] parts = ((string)rolls[n]).Split('|').Select(int.Parse).ToArray();
                    Assert.AreEqual(BattleHitMath.Outcome(parts[0], parts[1], parts[2], parts[3]), results[n]);
                    Assert.That(parts[0], Is.InRange(1, 99));
                    checkedLines++;
                }
            }
            Assert.Greater(checkedLines, 300);
            Assert.Greater(action.slotListsA.Count, 0, "300 turns at 3 % block see a counter-strike");
        }

        [Test]
        public void ThePlainAttack_GivesTwoEnergy_UnlessEveryTargetDodged()
        {
            SpriteBattleData attacker = Unit(1, 0, Plain, Energy, Counter);
            SpriteBattleData target = Unit(0, 0, Plain, Energy, Counter);
            Set(target, 100020, 1.5f);
            attacker.TakeTurn();
            Assert.AreEqual(2, attacker.Energy, "dodged");
            Assert.AreEqual(1000f, target.Health);
            Set(target, 100020, 0f);
            Set(attacker, 100021, 1f);
            Set(target, 100022, 0f);
            attacker.TakeTurn();
            Assert.AreEqual(4, attacker.Energy);
            Assert.Less(target.Health, 1000f);
        }

        [Test]
        public void TheEnergySkill_EmptiesTheEnergy_AndGivesNoBonus()
        {
            SpriteBattleData attacker = Unit(1, 0, Plain, Energy, Counter);
            Unit(0, 0, Plain, Energy, Counter);
            Set(attacker, BattleUnitKeys.Energy, 4);
            attacker.TakeTurn();
            Assert.AreEqual(0, attacker.Energy);
            Set(attacker, BattleUnitKeys.Energy, 7);
            Set(attacker, BattleUnitKeys.NoSlot1, 1);
            BattleActionRecord action = m_Scope.NewAction();
            attacker.TakeTurn();
            Assert.AreEqual("0:0", RecordText.Targets(action, 0), "slot 0's selector chooses one target");
        }

        [Test]
        public void AStepsTargets_AreItsSelectionWithoutTheEmptyEntries_InTheSelectorsOrder()
        {
            SpriteBattleData attacker = Unit(1, 0, Gapped, Energy, Counter);
            Unit(0, 0, Plain, Energy, Counter);
            Unit(0, 2, Plain, Energy, Counter);
            Unit(0, 4, Plain, Energy, Counter);
            attacker.TakeTurn();
            BattleActionRecord action = m_Scope.Action;
            Assert.AreEqual("0:0,2,4", RecordText.Targets(action, 0));
            Assert.AreEqual(3, action.codeLists[0].Count, "a result for each unit, none for an empty entry");
            Assert.AreEqual(0, TestLog.Count(), "the first entry is a unit: nothing is logged");
        }

        [Test]
        public void AHealAndAnEnergyChange_GiveTheBonusWhateverTheRolls()
        {
            SpriteBattleData healer = Unit(1, 0, Heal, Energy, Counter);
            Unit(0, 0, Plain, Energy, Counter);
            m_Scope.Skills[Heal].ValueRanges[0].Min = 0.5f;
            m_Scope.Skills[Heal].ValueRanges[0].Max = 0.5f;
            Set(healer, BattleUnitKeys.Health, 400f);
            healer.TakeTurn();
            Assert.AreEqual(4, healer.Energy);
            Assert.AreEqual(400f + (float)((100f + 0f + 0f) * 0.5f), healer.Health);
            BattleActionRecord action = m_Scope.Action;
            Assert.AreEqual("1:0", RecordText.Targets(action, 0), "the own side's first unit");
            Assert.AreEqual("0.5", RecordText.Floats(action.values));
            Assert.AreEqual("3", RecordText.Nested(action.codeLists));
            Assert.IsEmpty(action.debugLists, "a heal rolls no hit");
        }

        [Test]
        public void KeepingOneHealth_StopsAtOne_AndDropsTheEffects()
        {
            SpriteBattleData unit = Unit(0, 0, Plain);
            CountedEffect effect = new CountedEffect { Id = 5, Remaining = 3 };
            unit.AddEffect(effect);
            Set(unit, BattleUnitKeys.KeepsOneHealth, 1);
            unit.GetProperty(BattleUnitKeys.Health).SetValue(-30f);
            Assert.AreEqual(1.0f, unit.Health);
            Assert.AreEqual(1, effect.Releases);
            Assert.IsNull(unit.Effects);
            unit.GetProperty(BattleUnitKeys.Health).SetValue(5000f);
            Assert.AreEqual(1000f, unit.Health, "never above the maximum");
            unit.GetProperty(BattleUnitKeys.Energy).SetValue(-2);
            Assert.AreEqual(0, unit.Energy);
        }

        // The checks after a change of health keep the numbers they read and
        // store: what the unit reads next must be the box it holds, including
        // a health that a released effect changed without a notification.
        [TestCase(-30f, 1, 0f, 1.0f, TestName = "HealthChecks_KeepOneHealth")]
        [TestCase(-30f, 0, 0f, -30f, TestName = "HealthChecks_LeaveAFallenUnitsHealth")]
        [TestCase(5000f, 0, 0f, 1000f, TestName = "HealthChecks_ClampToTheMaximum")]
        [TestCase(250f, 0, 0f, 250f, TestName = "HealthChecks_LeaveAHealthInRange")]
        [TestCase(-30f, 0, 5000f, 1000f, TestName = "HealthChecks_ClampWhatAReleasedEffectStored")]
        [TestCase(-30f, 1, 40f, 40f, TestName = "HealthChecks_ReadWhatAReleasedEffectStored")]
        public void HealthChecks_LeaveTheUnitReadingTheBoxItHolds(float written, int keepsOne, float storedOnRelease,
                                                                   float expected)
        {
            // Written as a box and as an unboxed number (the battle's own
            // writes): the same checks, and the listener sees the value written.
            foreach (bool unboxed in new[] { false, true })
            {
                SpriteBattleData unit = Unit(0, 0, Plain);
                PropertyItem health = unit.GetProperty(BattleUnitKeys.Health);
                CountedEffect effect = new CountedEffect { Id = 5, Remaining = 3 };
                if (storedOnRelease != 0f)
                    effect.OnRelease = () => health.SetValueSilently(storedOnRelease);
                unit.AddEffect(effect);
                Set(unit, BattleUnitKeys.KeepsOneHealth, keepsOne);
                float before = unit.Health;
                var seen = new List<object[]>();
                unit.PropertyChanged += (data, key, change) =>
                    seen.Add(new[] { key, change.OldValue, change.NewValue, data.Health });
                if (unboxed)
                    health.SetFloat(written);
                else
                    health.SetValue(written);
                string way = unboxed ? "unboxed" : "boxed";
                Assert.AreEqual(expected, unit.Health, way);
                Assert.AreEqual(expected, (float)health.Value, way);
                Assert.AreEqual(expected <= 0f, unit.IsDead(), way);
                Assert.AreEqual(written <= 0f ? 1 : 0, effect.Releases, way);
                Assert.AreEqual(new object[] { BattleUnitKeys.Health, before, written, expected }, seen.Single(), way);
            }
        }

        [Test]
        public void AHealthOfAnotherKind_FailsItsCheck_AndAnEnergyBelowZeroIsReadAsZero()
        {
            SpriteBattleData unit = Unit(0, 0, Plain);
            Assert.Throws<System.InvalidCastException>(() => unit.GetProperty(BattleUnitKeys.Health).SetValue(5));
            PropertyItem energy = unit.GetProperty(BattleUnitKeys.Energy);
            energy.SetValue(-2);
            Assert.AreEqual(0, unit.Energy);
            Assert.AreEqual(0, (int)energy.Value);
            energy.SetValue(3);
            Assert.AreEqual(3, unit.Energy);
            energy.SetInt(-4);
            Assert.AreEqual(0, unit.Energy);
            Assert.AreEqual(0, (int)energy.Value);
            Assert.Throws<System.InvalidCastException>(() => unit.GetProperty(BattleUnitKeys.Health).SetInt(5));
        }

        [Test]
        public void StatusEffects_AreRefusedByImmunity_ReplacedById_AndTickedPerTurn()
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            unit.immunities.Add(9);
            CountedEffect first = new CountedEffect { Id = 5, Remaining = 1 };
            CountedEffect second = new CountedEffect { Id = 5, Remaining = 2 };
            unit.AddEffect(new CountedEffect { Id = 9, Remaining = 1 });
            unit.AddEffect(first);
            unit.AddEffect(second);
            Assert.AreEqual(1, first.Releases);
            Assert.AreEqual(1, unit.Effects.Count);
            unit.EndTurn();
            Assert.AreEqual(1, unit.Effects.Count);
            unit.EndTurn();
            Assert.AreEqual(0, unit.Effects.Count);
            Assert.AreEqual(1, second.Releases);
        }

        [Test]
        public void AMissingKey_Throws()
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            KeyNotFoundException error = Assert.Throws<KeyNotFoundException>(() => unit.GetProperty(4242));
            StringAssert.Contains("4242", error.Message);
        }

        // Keys outside the attribute slots' ranges, 128 apart, are read from
        // the table: each read must find its own item, and a replaced,
        // removed or cleared item must never be found again.
        [Test]
        public void PropertyReads_FollowEveryChangeToTheTable()
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            unit.AddProperty(5000, 1);
            unit.AddProperty(5128, 2);
            Assert.AreEqual(1, unit.GetInt(5000));
            Assert.AreEqual(2, unit.GetInt(5128));
            Assert.AreEqual(1, unit.GetInt(5000));
            unit.AddProperty(6000, 1.5f);
            unit.AddProperty(6128, 2.5f);
            Assert.AreEqual(1.5f, unit.GetFloat(6000));
            Assert.AreEqual(2.5f, unit.GetFloat(6128));
            Assert.AreEqual(1.5f, unit.GetFloat(6000));
            PropertyItem replaced = unit.GetProperty(5000);
            unit.AddProperty(5000, 3);
            Assert.AreNotSame(replaced, unit.GetProperty(5000));
            Assert.AreEqual(3, unit.GetInt(5000));
            unit.RemoveProperty(5128);
            Assert.IsNull(unit.FindProperty(5128));
            Assert.Throws<KeyNotFoundException>(() => unit.GetProperty(5128));
            Assert.AreEqual(3, unit.GetInt(5000));
            unit.ClearProperties();
            Assert.IsNull(unit.FindProperty(5000));
            Assert.IsNull(unit.FindProperty(BattleUnitKeys.Health));
        }

        // The keys at the edges of the attribute slots' two ranges and just
        // outside them: each read finds its own item, in the slots or the
        // table, without disturbing another key's, and a replaced, removed or
        // cleared item is never found again.
        [TestCase(9999)]
        [TestCase(10000)]
        [TestCase(10015)]
        [TestCase(10016)]
        [TestCase(99999)]
        [TestCase(100000)]
        [TestCase(100127)]
        [TestCase(100128)]
        public void PropertyReads_AtTheEdgesOfTheSlots_FollowEveryChangeToTheTable(int key)
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            Dictionary<int, PropertyItem> others = unit.PropertyKeys.Where(k => k != key)
                                                       .ToDictionary(k => k, k => unit.GetProperty(k));
            unit.AddProperty(key, 7);
            Assert.AreEqual(7, unit.GetInt(key));
            Assert.Throws<System.InvalidCastException>(() => unit.GetFloat(key));
            PropertyItem replaced = unit.GetProperty(key);
            unit.AddProperty(key, 2.5f);
            Assert.AreNotSame(replaced, unit.GetProperty(key));
            Assert.AreSame(unit.GetProperty(key), unit.FindProperty(key));
            Assert.AreEqual(2.5f, unit.GetFloat(key));
            Assert.AreEqual(2.5f, unit.GetAttribute(key));
            foreach (KeyValuePair<int, PropertyItem> other in others)
                Assert.AreSame(other.Value, unit.GetProperty(other.Key), "key " + other.Key);
            unit.RemoveProperty(key);
            Assert.IsNull(unit.FindProperty(key));
            KeyNotFoundException error = Assert.Throws<KeyNotFoundException>(() => unit.GetFloat(key));
            StringAssert.Contains(key.ToString(), error.Message);
            Assert.Throws<KeyNotFoundException>(() => unit.GetInt(key));
            unit.AddProperty(key, 3);
            Assert.AreEqual(3, unit.GetInt(key));
            unit.ClearProperties();
            Assert.IsNull(unit.FindProperty(key));
            Assert.Throws<KeyNotFoundException>(() => unit.GetInt(key));
        }

        // What a read gives: its value's bits, or the kind of its error.
        private static string Outcome<T>(System.Func<T> read)
        {
            try
            {
                return "value " + System.BitConverter.ToString(
                                      System.BitConverter.GetBytes(System.Convert.ToDouble(read())));
            }
            catch (System.Exception error)
            {
                return error.GetType().Name;
            }
        }

        // The number reads (the unit's, the formula's slots', the health
        // read) give what the cast of the item's boxed value gives, after
        // every way of writing it: a new item, a noticed write and a silent
        // one, from one kind of value to another and back, each read twice
        // and interleaved with a read of the other kind that fails. Health
        // takes both zeros and NaN too, the edges of the fallen check.
        [TestCase(100013)]
        [TestCase(10004)]
        [TestCase(5000)]
        [TestCase(BattleUnitKeys.Health)]
        public void TheNumberReads_FollowEveryWriteOfTheItem_AsTheCastOfItsValue(int key)
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            AttributeSlots slots = unit.AttributeSlots;
            bool health = key == BattleUnitKeys.Health;
            bool high = key >= 100000;
            bool low = key >= 10000 && key < 10016;
            object[] values = health ? new object[] { 2.5f, 7, -1f, 7, 0f, float.NaN, -0f, 3.25f }
                                     : new object[] { 2.5f, 7, 3.25f, "text", -4, null, 0f, 9 };
            string[] writes = { "new item", "noticed", "silent", "silent again" };
            foreach (string write in writes)
            {
                foreach (object value in values)
                {
                    // A noticed write of health reads it as a float to clamp it.
                    if (health && write == "noticed" && !(value is float))
                        continue;
                    if (write == "new item")
                        unit.AddProperty(key, value);
                    else if (write == "noticed")
                        unit.GetProperty(key).SetValue(value);
                    else if (write == "silent")
                        unit.GetProperty(key).SetValueSilently(value);
                    else
                        WriteSilentlyAgain(unit, key, value);
                    PropertyItem item = unit.GetProperty(key);
                    string asFloat = Outcome(() => (float)item.Value);
                    string asInt = Outcome(() => (int)item.Value);
                    string context = write + " " + (value ?? "null");
                    for (int pass = 0; pass < 2; pass++)
                    {
                        Assert.AreEqual(asFloat, Outcome(() => unit.GetFloat(key)), context);
                        Assert.AreEqual(asInt, Outcome(() => unit.GetInt(key)), context);
                        Assert.AreEqual(asFloat, Outcome(() => slots.Float(unit, key)), context);
                        Assert.AreEqual(asInt, Outcome(() => slots.Int(unit, key)), context);
                        if (high)
                        {
                            Assert.AreEqual(asFloat, Outcome(() => slots.HighFloat(unit, key)), context);
                            Assert.AreEqual(asInt, Outcome(() => slots.HighInt(unit, key)), context);
                        }
                        else if (low)
                        {
                            Assert.AreEqual(asFloat, Outcome(() => slots.LowFloat(unit, key)), context);
                        }
                        if (health)
                        {
                            Assert.AreEqual(asFloat, Outcome(() => unit.Health), context);
                            Assert.AreEqual(Outcome(() => (float)item.Value <= 0f), Outcome(() => unit.IsDead()), context);
                        }
                    }
                }
            }
        }

        // The box written silently, read, written again, then an equal box in
        // its place: the same box keeps the number read from it, and the equal
        // one is still stored.
        private static void WriteSilentlyAgain(SpriteBattleData unit, int key, object value)
        {
            PropertyItem item = unit.GetProperty(key);
            item.SetValueSilently(value);
            Outcome(() => unit.GetFloat(key));
            Outcome(() => unit.GetInt(key));
            item.SetValueSilently(value);
            object equal = value is float ? (object)(float)value
                         : value is int ? (object)(int)value
                         : value is string ? string.Copy((string)value) : value;
            item.SetValueSilently(equal);
            Assert.AreSame(equal, item.Value, "an equal box is stored");
        }

        // The formula's reads of an id chosen at run time find the id's own
        // item on either side of each range's edges, and an id outside the
        // slots, held or not, reads as the unit's table does.
        [Test]
        public void TheSlotReadsOfAComputedId_FindItsOwnItem_AtTheEdgesOfTheRanges()
        {
            int[] ids = { 9999, 10000, 10015, 10016, 99999, 100000, 100127, 100128 };
            SpriteBattleData floats = Unit(1, 0, Plain);
            SpriteBattleData ints = Unit(1, 1, Plain);
            for (int i = 0; i < ids.Length; i++)
            {
                floats.AddProperty(ids[i], 0.5f + i);
                ints.AddProperty(ids[i], 1000 + i);
            }
            foreach (int id in ids)
            {
                Assert.AreEqual(floats.GetFloat(id), floats.AttributeSlots.Float(floats, id), id.ToString());
                Assert.AreEqual(ints.GetInt(id), ints.AttributeSlots.Int(ints, id), id.ToString());
                floats.RemoveProperty(id);
                Assert.Throws<KeyNotFoundException>(() => floats.AttributeSlots.Float(floats, id), id.ToString());
            }
        }

        // The unit keeps its health item apart from the table: the health
        // read and the fallen test follow the item's changes, a replaced
        // item, a removed one and a cleared table as the table does.
        [Test]
        public void TheHealthRead_FollowsTheTablesHealthItem()
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            PropertyItem first = unit.GetProperty(BattleUnitKeys.Health);
            first.SetValue(0f);
            Assert.IsTrue(unit.IsDead());
            unit.AddProperty(BattleUnitKeys.Health, 5f);
            Assert.AreEqual(5f, unit.Health, "the replacing item");
            Assert.IsFalse(unit.IsDead());
            first.SetValueSilently(-1f);
            Assert.IsFalse(unit.IsDead(), "the replaced item no longer counts");
            unit.GetProperty(BattleUnitKeys.Health).SetValueSilently(-2f);
            Assert.IsTrue(unit.IsDead());
            unit.RemoveProperty(BattleUnitKeys.Health);
            KeyNotFoundException error = Assert.Throws<KeyNotFoundException>(() => unit.IsDead());
            StringAssert.Contains(BattleUnitKeys.Health.ToString(System.Globalization.CultureInfo.InvariantCulture), error.Message);
            unit.AddProperty(BattleUnitKeys.Health, 7f);
            Assert.AreEqual(7f, unit.Health);
            unit.ClearProperties();
            Assert.Throws<KeyNotFoundException>(() => { float unused = unit.Health; });
        }

        [TestCase(37, 6, 9, 16, "37|6|9|16")]
        [TestCase(0, 0, 100, 99, "0|0|100|99")]
        [TestCase(-5, 1234567, -10, 7, "-5|1234567|-10|7")]
        [TestCase(int.MinValue, int.MaxValue, 10, -1, "-2147483648|2147483647|10|-1")]
        public void ARollLine_IsItsNumbersInInvariantDigits(int roll, int t1, int t2, int t3, string expected)
        {
            Assert.AreEqual(expected, RollLines.FormatRoll(roll, t1, t2, t3));
        }

        // The debug list of a step's rolls reads as its text lines, and takes
        // a line only by its numbers.
        [Test]
        public void RollLines_ReadAsTheirTextLines()
        {
            RollLines rolls = new RollLines();
            rolls.Add(37, 6, 9, 16);
            rolls.Add(-5, 0, 100, 99);
            System.Collections.IList list = rolls;
            Assert.AreEqual(new[] { "37|6|9|16", "-5|0|100|99" }, list.Cast<string>().ToArray());
            Assert.AreEqual("-5|0|100|99", list[1]);
            Assert.AreEqual(1, list.IndexOf("-5|0|100|99"));
            Assert.IsFalse(list.Contains("37|6|9"));
            string[] copy = new string[3];
            list.CopyTo(copy, 1);
            Assert.AreEqual(new[] { null, "37|6|9|16", "-5|0|100|99" }, copy);
            Assert.Throws<System.ArgumentOutOfRangeException>(() => list[2].ToString());
            Assert.Throws<System.NotSupportedException>(() => list.Add("1|2|3|4"));
            rolls.Clear();
            Assert.AreEqual(0, list.Count);
        }

        // Lines past the first room, and a list cleared and filled again with
        // fewer lines, read as the lines last added and no others.
        [TestCase(1, 0)]
        [TestCase(2, 1)]
        [TestCase(3, 3)]
        [TestCase(9, 2)]
        [TestCase(17, 16)]
        public void RollLines_ReadTheLinesLastAdded_AsTheyGrowAndAfterAClear(int first, int second)
        {
            RollLines rolls = new RollLines();
            foreach (int[] round in new[] { new[] { first, 0 }, new[] { second, 1000 } })
            {
                rolls.Clear();
                List<string> expected = new List<string>();
                for (int i = 0; i < round[0]; i++)
                {
                    int roll = round[1] + i;
                    rolls.Add(roll, -i, i * 7, 100 - i);
                    expected.Add(RollLines.FormatRoll(roll, -i, i * 7, 100 - i));
                }
                Assert.AreEqual(expected, ((System.Collections.IList)rolls).Cast<string>().ToList());
                Assert.Throws<System.ArgumentOutOfRangeException>(() => rolls.Line(round[0]));
            }
        }

        [Test]
        public void APropertyTable_KeepsTheOrderTheRecordReads()
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            List<int> keys = unit.PropertyKeys.ToList();
            Assert.AreEqual(new[] { 10001, 100106, 10003, 100012, 100013, 100014, 100011, 100096, 10005, 10004, 100015 },
                            keys.Take(11).ToArray());
            Assert.AreEqual(100108, keys[14]);
            Assert.AreEqual(new[] { 100075, 100104, 100097, 100098, 100099 }, keys.Skip(keys.Count - 5).ToArray());
            Assert.AreEqual(keys.Count, keys.Distinct().Count());
        }

        // A battle unit takes its fighting values by kind and keeps each number
        // from the start; the boxed form (the unit on the ground's) gives the
        // same keys in the same order, each in a box of its own kind, and no
        // two but zeros in one box. Every other number differs, so one kept
        // under another key or kind shows.
        [Test]
        public void AUnitsFightingValues_ReadAsTheirBoxes_WhichAreTheBoxedFormsKeysAndKinds()
        {
            HeroPrototype hero = BattleTestScope.Hero(101, Plain);
            hero.ParamQ = 7;
            hero.NumberA = 9;
            TableUnitInfo info = BattleTestScope.Info(1, 3, hero);
            for (int key = 100011; key <= 100100; key++)
                info.Set(key, key % 1000 + 0.25f);
            info.Set(10004, 4.5f).Set(10005, 5.5f);
            int[] ints = { 100108, 100066, 100065, 100067, 100068, 100076, 100112, 100113, 100075, 100104, 100097 };
            int[] groundInts = { 100109, 100110, 100111 };
            foreach (bool ground in new[] { false, true })
            {
                List<int> keys = new List<int>();
                List<object> boxes = new List<object>();
                BattleUnitKeys.AddFightingValues((key, value) =>
                {
                    keys.Add(key);
                    boxes.Add(value);
                }, info, hero, ground);
                for (int i = 0; i < keys.Count; i++)
                {
                    bool isInt = ints.Contains(keys[i]) || ground && groundInts.Contains(keys[i]);
                    Assert.AreEqual(isInt ? typeof(int) : typeof(float), boxes[i].GetType(), "key " + keys[i]);
                }
                Assert.AreEqual(ground ? 61 : 58, keys.Count);
                if (ground)
                    continue;

                SpriteBattleData unit = Unit(1, 3, info);
                List<int> unitKeys = unit.PropertyKeys.ToList();
                CollectionAssert.AreEqual(keys, unitKeys.GetRange(unitKeys.IndexOf(keys[0]), keys.Count));
                List<object> unitBoxes = new List<object>();
                for (int i = 0; i < keys.Count; i++)
                {
                    int key = keys[i];
                    object box = unit.GetProperty(key).Value;
                    Assert.AreEqual(boxes[i].GetType(), box.GetType(), "key " + key);
                    Assert.AreEqual(boxes[i], box, "key " + key);
                    // Only zeros share a box (the builder's fixed zeros here).
                    if (unitBoxes.Any(other => ReferenceEquals(other, box)))
                        Assert.IsTrue(box is int ? (int)box == 0 : System.BitConverter.DoubleToInt64Bits((float)box) == 0,
                                      "a box of its own, key " + key);
                    unitBoxes.Add(box);
                    // The read of the other kind first: the read of the box's
                    // kind keeps its number, whatever was kept before.
                    if (box is float)
                    {
                        Assert.Throws<System.InvalidCastException>(() => unit.GetInt(key), "key " + key);
                        Assert.AreEqual((float)box, unit.GetFloat(key), "key " + key);
                    }
                    else
                    {
                        Assert.Throws<System.InvalidCastException>(() => unit.GetFloat(key), "key " + key);
                        Assert.AreEqual((int)box, unit.GetInt(key), "key " + key);
                    }
                }
                Assert.AreEqual(11.25f, unit.Health);
            }
        }

        // The attributes copied from the unit info after the fixed integers
        // keep one order in every unit's table, the order the record writes
        // them in, each with its own info's value; every unit built reads the
        // same key list, so a list that changed from one unit to the next shows.
        [Test]
        public void EveryUnitBuilt_HoldsTheCopiedAttributesInTheirOrder_WithItsOwnInfosValues()
        {
            List<int> copied = new List<int> { 100090, 100091, 100092, 100093 };
            copied.AddRange(Enumerable.Range(100030, 19));
            copied.AddRange(new[] { 100069, 100070, 100020, 100021, 100022, 100017, 100019 });
            for (int index = 0; index < 3; index++)
            {
                TableUnitInfo info = BattleTestScope.Info(0, index, BattleTestScope.Hero(200 + index, Plain));
                foreach (int key in copied)
                    info.Set(key, key % 1000 + index / 4f);
                SpriteBattleData unit = Unit(0, index, info);
                List<int> keys = unit.PropertyKeys.ToList();
                int first = keys.IndexOf(copied[0]);
                CollectionAssert.AreEqual(copied, keys.GetRange(first, copied.Count), "unit " + index);
                foreach (int key in copied)
                    Assert.AreEqual(key % 1000 + index / 4f, unit.GetFloat(key), "unit " + index + ", key " + key);
            }
        }

        // The five ints a unit adds around its fighting values: the flag at
        // 10001, the hero's growth and sixth stat (0 without a hero), the
        // config id and the kind, each an int box read back by number.
        [TestCase(true, 7, 9, 3)]
        [TestCase(true, 0, 0, 0)]
        [TestCase(false, 7, 9, 3)]
        public void TheIntsAroundTheFightingValues_HoldTheHerosAndInfosNumbers(bool withHero, int growth, int statE,
                                                                              int kind)
        {
            HeroPrototype hero = BattleTestScope.Hero(410, Plain);
            hero.Growth = growth;
            hero.StatE = statE;
            TableUnitInfo info = BattleTestScope.Info(0, 0, hero);
            info.Kind = kind;
            if (!withHero)
                info.prototype = null;
            SpriteBattleData unit = Unit(0, 0, info);
            var expected = new[]
            {
                new { Key = 10001, Value = 1 }, new { Key = 100106, Value = withHero ? growth : 0 },
                new { Key = 10003, Value = withHero ? statE : 0 }, new { Key = 100098, Value = 410 },
                new { Key = 100099, Value = kind },
            };
            foreach (var c in expected)
            {
                object box = unit.GetProperty(c.Key).Value;
                Assert.IsInstanceOf<int>(box, "key " + c.Key);
                Assert.AreEqual(c.Value, (int)box, "key " + c.Key);
                Assert.AreEqual(c.Value, unit.GetInt(c.Key), "key " + c.Key);
                Assert.Throws<System.InvalidCastException>(() => unit.GetFloat(c.Key), "key " + c.Key);
            }
        }

        // A unit's zeros may share their boxes: each value still reads back
        // as its own kind and bits (a negative zero stays negative, an int
        // zero an int), and a zero written anew to one of them notifies and
        // leaves every other zero as it was.
        [Test]
        public void ZerosAmongAUnitsValues_ReadAsTheirOwnKindAndBits_AndAWriteOfZeroStillNotifies()
        {
            var floats = new[]
            {
                new { Key = 100031, Value = 0f }, new { Key = 100032, Value = -0f },
                new { Key = 100033, Value = float.NaN }, new { Key = 100034, Value = 1.5f },
                new { Key = 100071, Value = 0f }, new { Key = 100094, Value = 0f },
            };
            int[] intZeros = { 100065, 100066, 100067, 100068, 100076 };
            TableUnitInfo info = BattleTestScope.Info(0, 0, BattleTestScope.Hero(300, Plain));
            foreach (var c in floats)
                if (c.Key < 100071)
                    info.Set(c.Key, c.Value);
            for (int built = 0; built < 2; built++)
            {
                SpriteBattleData unit = Unit(0, built, info);
                foreach (var c in floats)
                {
                    object box = unit.GetProperty(c.Key).Value;
                    Assert.IsInstanceOf<float>(box, "key " + c.Key);
                    Assert.AreEqual(System.BitConverter.DoubleToInt64Bits(c.Value),
                                    System.BitConverter.DoubleToInt64Bits((float)box), "key " + c.Key);
                }
                foreach (int key in intZeros)
                {
                    Assert.IsInstanceOf<int>(unit.GetProperty(key).Value, "key " + key);
                    Assert.AreEqual(0, unit.GetInt(key), "key " + key);
                }

                var changes = new List<object[]>();
                unit.PropertyChanged += (data, key, change) => changes.Add(new[] { key, change.OldValue, change.NewValue });
                object written = 0f;
                unit.GetProperty(100071).SetValue(written);
                object writtenInt = 0;
                unit.GetProperty(100066).SetValue(writtenInt);
                Assert.AreEqual(2, changes.Count, "each new zero box notifies");
                Assert.AreEqual(new object[] { 100071, 0f, 0f }, changes[0]);
                Assert.AreSame(written, changes[0][2]);
                Assert.AreEqual(new object[] { 100066, 0, 0 }, changes[1]);
                Assert.AreSame(writtenInt, changes[1][2]);
                unit.GetProperty(100071).SetValue(5f);
                unit.GetProperty(100066).SetValue(1);
                Assert.AreEqual(5f, unit.GetFloat(100071));
                Assert.AreEqual(1, unit.GetInt(100066));
                foreach (int key in new[] { 100031, 100094 })
                    Assert.AreEqual(0f, (float)unit.GetProperty(key).Value, "key " + key);
                foreach (int key in new[] { 100065, 100067, 100068, 100076 })
                    Assert.AreEqual(0, (int)unit.GetProperty(key).Value, "key " + key);
            }
        }

        // Past the table's first size, and with removed keys' places taken
        // by the keys added after them, the unit's keys keep the order of a
        // table made large enough from the start.
        [Test]
        public void APropertyTable_KeepsItsOrder_AsItGrowsAndReusesPlaces()
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            int first = unit.PropertyKeys.Count();
            Dictionary<int, int> large = new Dictionary<int, int>(1024);
            foreach (int key in unit.PropertyKeys)
                large[key] = 0;
            for (int i = 0; i < 150; i++)
            {
                int key = 20000 + i * 7;
                unit.AddProperty(key, i);
                large[key] = i;
                if (i % 3 == 0)
                {
                    int removed = 20000 + (i / 2) * 7;
                    unit.RemoveProperty(removed);
                    large.Remove(removed);
                }
            }
            Assert.Greater(large.Count, first + 64, "the table grew past its first size");
            CollectionAssert.AreEqual(large.Keys.ToList(), unit.PropertyKeys.ToList());
        }

        // Within the slots' ranges too: a held key added again keeps its
        // place and its new item, a new key goes last, and after a removal
        // the next key added takes the place freed, as in a Dictionary.
        [Test]
        public void APropertyTable_InTheSlotsRanges_KeepsADictionarysOrder()
        {
            SpriteBattleData unit = Unit(1, 0, Plain);
            Dictionary<int, int> table = new Dictionary<int, int>();
            foreach (int key in unit.PropertyKeys)
                table[key] = 0;
            List<int> free = Enumerable.Range(100000, 128).Where(k => !table.ContainsKey(k)).ToList();
            unit.AddProperty(BattleUnitKeys.Attack, 5f);
            table[BattleUnitKeys.Attack] = 0;
            unit.AddProperty(free[0], 1);
            table[free[0]] = 0;
            CollectionAssert.AreEqual(table.Keys.ToList(), unit.PropertyKeys.ToList());
            Assert.AreEqual(5f, unit.GetFloat(BattleUnitKeys.Attack));
            unit.RemoveProperty(100013);
            table.Remove(100013);
            unit.AddProperty(free[1], 2);
            table[free[1]] = 0;
            CollectionAssert.AreEqual(table.Keys.ToList(), unit.PropertyKeys.ToList());
            Assert.AreEqual(2, unit.GetInt(free[1]));
            Assert.IsNull(unit.FindProperty(100013));
            Assert.Throws<KeyNotFoundException>(() => unit.GetProperty(100013));
        }

        [Test]
        public void TheRecord_FollowsTheFixedOrder_StepThenCounterThenPassive()
        {
            SpriteBattleData attacker = Unit(1, 0, Plain, Energy, Counter);
            SpriteBattleData blocker = Unit(0, 0, Plain, Energy, Counter);
            blocker.skills[3] = m_Scope.Skills[Passive];
            Set(blocker, 100022, 1.5f);
            Set(attacker, 100021, 0.5f);
            attacker.TakeTurn();
            // The step's results, then the counter-strike's, then the passive's.
            BattleActionRecord action = m_Scope.Action;
            Assert.AreEqual(3, action.codeLists.Count);
            Assert.AreEqual("1", RecordText.Ints(action.codeLists[0]), "blocked");
            Assert.AreEqual("0", RecordText.Nested(action.slotListsA), "the counter-strike at the attacker, index 0");
            Assert.AreEqual("0", RecordText.Nested(action.slotListsB), "the passive at the source, when the selector gives nothing");
            Assert.AreEqual("1", RecordText.Nested(action.sideGroups));
            Assert.AreEqual("3", RecordText.Ints(action.codeLists[2]));
            Assert.AreEqual(0, blocker.GetInt(BattleUnitKeys.Slot3Uses));
            action = m_Scope.NewAction();
            attacker.TakeTurn();
            Assert.IsEmpty(action.slotListsB, "one use per battle");
        }

        [Test]
        public void ARefusingSelector_RecordsTheNoTargetEntry()
        {
            m_Scope.AddSkill(10, 3, 0);
            SpriteBattleData attacker = Unit(1, 0, 10);
            Unit(0, 0, Plain);
            attacker.TakeTurn();
            BattleActionRecord action = m_Scope.Action;
            Assert.AreEqual(new[] { "3:-1" }, new[] { RecordText.Targets(action, 0) });
            Assert.AreEqual(1, action.targetSlots.Count);
            Assert.AreEqual(0, action.codeLists.Count + action.values.Count, "nothing else is written");
            Assert.AreEqual(2, attacker.Energy, "no energy bonus");
        }

        [Test]
        public void ACounterStrike_AddsTheCounteredUnit_SortedByIndex()
        {
            m_Scope.Selectors[7] = new SideSelector { TargetSide = 1, LastOnly = true };
            m_Scope.AddSkill(11, 7, 0);
            SpriteBattleData attacker = Unit(1, 1, Plain);
            Unit(1, 5, Plain);
            SpriteBattleData blocker = Unit(0, 0, Plain, Energy, 11);
            blocker.CounterStrike(attacker, attacker);
            Assert.AreEqual("1,5", RecordText.Ints(m_Scope.Action.slotListsA[0]));
        }

        [Test]
        public void TwoUnitsThatKeepOneHealthAndBlockEverything_StopStrikingBackAtTheDepthLimit()
        {
            SpriteBattleData attacker = Unit(1, 0, Plain, Energy, Counter);
            SpriteBattleData blocker = Unit(0, 0, Plain, Energy, Counter);
            foreach (SpriteBattleData unit in new[] { attacker, blocker })
            {
                Set(unit, BattleUnitKeys.KeepsOneHealth, 1);
                Set(unit, 100022, 1.5f);
                Set(unit, BattleUnitKeys.Health, 1f);
            }
            attacker.TakeTurn();
            Assert.AreEqual(SpriteBattleData.MaxCounterStrikeDepth, m_Scope.Action.slotListsA.Count);
            Assert.AreEqual(1f, attacker.Health);
            Assert.AreEqual(1f, blocker.Health);
        }

        [Test]
        public void AKilledUnit_RunsItsSlotFourPassiveInTheStrike()
        {
            m_Scope.AddSkill(12, 1, 0);
            SpriteBattleData attacker = Unit(1, 0, Plain, Energy, Counter);
            SpriteBattleData victim = Unit(0, 0, Plain, Energy, Counter);
            victim.skills[4] = m_Scope.Skills[12];
            Set(victim, BattleUnitKeys.Health, 1f);
            Set(attacker, 100021, 0.5f);
            attacker.TakeTurn();
            Assert.IsTrue(victim.IsDead());
            Assert.AreEqual(0, victim.GetInt(BattleUnitKeys.Slot4Uses));
            // The strike and, inside it, the passive's strike.
            BattleActionRecord action = m_Scope.Action;
            Assert.AreEqual(1, action.targetSlots.Count);
            Assert.AreEqual(1, action.slotListsB.Count);
            Assert.AreEqual(new[] { 2, 2, 2 }, new[] { action.values.Count, action.codeLists.Count,
                                                       action.debugLists.Count });
        }

        [Test]
        public void ASlotFourPassiveWithNoTargetToOffer_RecordsTheNoTargetEntry()
        {
            // Aims at the victim's own side, where nobody lives.
            m_Scope.Selectors[6] = new RangeAllAllies();
            m_Scope.AddSkill(13, 6, 0);
            SpriteBattleData victim = Unit(0, 0, Plain, Energy, Counter);
            victim.skills[4] = m_Scope.Skills[13];
            // Step 0 fires effect group 77: a buff that always hits, while the
            // skill manager that knows the effect classes runs.
            BattleTestScope.SetEffect(m_Scope.Skills[13], 0, 77);
            BattleSkillManager manager = new BattleSkillManager();
            manager.Start();
            BattleHooks.SkillManager = m_Scope;
            using (StoreRecords records = new StoreRecords())
            {
                SkillEffectGroupPrototype group = new SkillEffectGroupPrototype();
                group.Parse(StoreRecords.Node("<R Effects=\"740077\"/>"));
                group.Id = 77;
                records.Add(group);
                SkillEffectPrototype buff = new SkillEffectPrototype();
                buff.Parse(StoreRecords.Node("<R EffectType=\"ChanceBuffEffect\" buff=\"55\" chance=\"99\"/>"));
                buff.Id = 740077;
                records.Add(buff);
                EffectPrototype buffRecord = new EffectPrototype();
                buffRecord.Parse(StoreRecords.Node("<R ClassType=\"Buff\" OptionL=\"1\" Type=\"55\"/>"));
                buffRecord.Id = 55;
                records.Add(buffRecord);
                try
                {
                    victim.GetProperty(BattleUnitKeys.Health).SetValue(0f);
                    Assert.IsTrue(victim.CanTriggerPassive(1));
                    victim.TriggerPassive(1, victim);
                    BattleActionRecord action = m_Scope.Action;
                    Assert.AreEqual("-1", RecordText.Nested(action.slotListsB));
                    Assert.AreEqual("3", RecordText.Nested(action.sideGroups));
                    Assert.IsEmpty(action.flagsB, "no effect without targets");
                    Assert.IsFalse(victim.CanTriggerPassive(1));
                }
                finally
                {
                    manager.Release();
                }
            }
        }

        [Test]
        public void ASideBonusTurn_PlaysSlotFive_WithoutCounterOrEffectTick()
        {
            TableUnitInfo info = BattleTestScope.Info(1, 0, BattleTestScope.Hero(1, Plain, Energy, Counter));
            info.Kind = 1;
            SpriteBattleData lead = Unit(1, 0, info);
            SpriteBattleData blocker = Unit(0, 0, Plain, Energy, Counter);
            Set(blocker, 100022, 1.5f);
            Set(lead, 100021, 0.5f);
            TestSideBonus bonus = new TestSideBonus { SkillIds = new List<int> { Energy }, RemainingUses = 1, Active = true };
            lead.scene = new SideControllerScene(side => bonus);
            lead.CreateSideBonus();
            Assert.AreSame(m_Scope.Skills[Energy], lead.skills[5]);
            CountedEffect effect = new CountedEffect { Id = 1, Remaining = 1 };
            lead.AddEffect(effect);
            BattleActionRecord action = m_Scope.NewAction();
            lead.TakeTurn();
            Assert.AreEqual("0", RecordText.Ints(action.numbers), "the team skill's index");
            Assert.AreEqual(new[] { 1, 1, 1, 1 }, new[] { action.targetSlots.Count, action.values.Count,
                                                          action.codeLists.Count, action.debugLists.Count });
            Assert.IsEmpty(action.slotListsA, "no counter-strike");
            Assert.AreEqual(0, bonus.RemainingUses);
            Assert.AreEqual(0, effect.Releases, "no effect tick");
            Assert.AreEqual(1, bonus.Initialised);
        }

        [Test]
        public void ASideBonusWithoutSkills_RecordsTheDefaultSkill()
        {
            TableUnitInfo info = BattleTestScope.Info(1, 0, BattleTestScope.Hero(1, Plain, Energy, Counter));
            info.Kind = 2;
            m_Scope.AddSkill(SpriteBattleData.DefaultSideBonusSkill, 1, 0);
            SpriteBattleData lead = Unit(1, 0, info);
            TestSideBonus bonus = new TestSideBonus();
            lead.AttachSideBonus(bonus);
            Assert.AreEqual(new List<int> { SpriteBattleData.DefaultSideBonusSkill }, m_Scope.Record.GetSideEntries(1));
            Assert.AreSame(m_Scope.Skills[SpriteBattleData.DefaultSideBonusSkill], lead.skills[5]);
            Assert.IsFalse(bonus.Active);
        }

        // The grid as "side0/side1", a place a character: '.' empty, 'x' fallen,
        // 'o' standing. The turn of place 1-0 comes first, so a grid with that
        // place empty or fallen is judged before anyone acts.
        [TestCase("o...x./o.....", -1, "o...../o.....", Description = "both stand: the round is played")]
        [TestCase("..x.../.x.o..", 1, "....../...o..", Description = "side 0 fallen")]
        [TestCase("....../x...x.", 1, "....../......", Description = "side 0 empty, side 1 fallen: side 0 first")]
        [TestCase(".....o/x...x.", 0, ".....o/......", Description = "side 1 fallen")]
        [TestCase("x.x.../xx....", 1, "....../......", Description = "both fallen: side 0 first")]
        [TestCase("....../..o...", 1, "....../..o...", Description = "side 0 empty from the start")]
        public void TheDriver_TakesTheFallenOffAfterATurn_AndEndsOnTheFirstEmptySide(string grid, int outcome,
                                                                                     string left)
        {
            string[] sides = grid.Split('/');
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < sides[side].Length; i++)
                    if (sides[side][i] != '.')
                    {
                        SpriteBattleData unit = Unit(side, i, Plain);
                        Set(unit, BattleUnitKeys.MaxHealth, 1e9f);
                        Set(unit, BattleUnitKeys.Health, sides[side][i] == 'x' ? 0f : 1e9f);
                    }
            Assert.AreEqual(outcome, m_Battle.Run(1));
            string[] remaining = new string[2];
            for (int side = 0; side < 2; side++)
                foreach (SpriteBattleData unit in m_Battle.Sides[side])
                    remaining[side] += unit == null ? "." : unit.IsDead() ? "x" : "o";
            Assert.AreEqual(left, remaining[0] + "/" + remaining[1]);
        }

        // One striker and one target on a grid otherwise empty: the striker's
        // turn is followed by empty places up to the target's own, and the
        // fall it causes must still end the battle at once.
        [TestCase(1, 2, 0, 5, 1, Description = "side 1 strikes on the fifth turn")]
        [TestCase(0, 0, 1, 5, 0, Description = "side 0 strikes on the second turn")]
        public void AFall_IsJudgedAfterTheTurnThatCausedIt_ThoughThePlacesAfterItAreEmpty(int strikerSide, int strikerPlace,
                                                                                        int targetSide, int targetPlace,
                                                                                        int outcome)
        {
            BattleSettings.Instance.SuppressRandomOutcomes = true;
            Unit(strikerSide, strikerPlace, Plain);
            SpriteBattleData target = Unit(targetSide, targetPlace, Plain);
            Set(target, BattleUnitKeys.MaxHealth, 1e9f);
            Set(target, BattleUnitKeys.Health, 1f);
            Assert.AreEqual(outcome, m_Battle.Run(2));
            Assert.AreEqual(1, m_Battle.Turns, "the target's own turn never comes");
            Assert.AreEqual(0, m_Battle.Rounds);
            Assert.IsNull(m_Battle.Sides[targetSide][targetPlace]);
        }

        private string Battle(uint seed)
        {
            TestRandom.Seed(seed);
            m_Scope.Record.InitBattle();
            m_Battle = new TestBattleDriver();
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < 6; i++)
                {
                    TableUnitInfo info = BattleTestScope.Info(side, i, BattleTestScope.Hero(200 + side * 10 + i, Plain, Energy, Counter));
                    info.Set(100020, 0.05f + 0.01f * i).Set(100021, 0.03f).Set(100022, 0.04f).Set(100017, 0.1f);
                    info.Set(100019, 0.02f).Set(100011, 600f + 30f * i);
                    SpriteBattleData unit = Unit(side, i, info);
                    unit.skills[3] = m_Scope.Skills[Chance];
                }
            int outcome = m_Battle.Run(30);
            return outcome + "\n" + m_Scope.Record.WriteRecord();
        }

        // The record of one seeded battle, as the battle computed it when
        // this test was written: a change to the strike arithmetic, the
        // order of the draws, a selection or a record entry changes it. Its
        // text is pinned by length and checksum; the two seeds' battles end
        // differently.
        [TestCase(12345u, 6958, 1812182769u)]
        [TestCase(54321u, 6922, 3938487751u)]
        public void ASeededBattle_KeepsItsRecord(uint seed, int length, uint checksum)
        {
            m_Scope.Skills[Plain].ValueRanges[0].Min = 0.9f;
            m_Scope.Skills[Plain].ValueRanges[0].Max = 1.3f;
            m_Scope.Skills[Chance].FloatValues.Add(50f);
            m_Scope.Skills[Chance].ValueList.Add(1);
            string battle = Battle(seed);
            Assert.AreEqual(length + " " + checksum, battle.Length + " " + Checksum(battle));
        }

        // FNV-1a over the text's characters.
        private static uint Checksum(string text)
        {
            uint hash = 2166136261u;
            foreach (char c in text)
                hash = (hash ^ c) * 16777619u;
            return hash;
        }

        [Test]
        public void TheSameSeed_GivesTheSameBattleByteForByte()
        {
            m_Scope.Skills[Plain].ValueRanges[0].Min = 0.9f;
            m_Scope.Skills[Plain].ValueRanges[0].Max = 1.3f;
            m_Scope.Skills[Chance].FloatValues.Add(50f);
            m_Scope.Skills[Chance].ValueList.Add(1);
            string first = Battle(12345u);
            string second = Battle(12345u);
            string other = Battle(54321u);
            Assert.AreEqual(first, second);
            Assert.AreNotEqual(first, other);
            Assert.Greater(first.Length, 1000);
        }
    }

    internal class TestSideBonus : ISideBonus
    {
        public float AttackBonus { get; set; }
        public int RemainingUses { get; set; }
        public bool Active { get; set; }
        public List<int> SkillIds { get; set; }
        public int Initialised, Rechecks;
        public object Unit;

        public void Link(object unit)
        {
            Unit = unit;
        }

        public void Initialise()
        {
            Initialised++;
        }

        public void Recheck()
        {
            Rechecks++;
        }
    }
}
