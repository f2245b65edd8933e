using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The damage formula reads a battle unit's numbers from what its slots
    // keep, and every way a unit's properties change during a battle (a
    // buff's write, a skill's, a wave's refill, a replaced or removed
    // property, an item two units share) must reach them. The oracle is the
    // formula over plain holders of the units' values as they are now.
    [TestFixture]
    public class BattleUnitKeptNumbersTests
    {
        private static readonly int[] kIntIds = { 100065, 100075, 100104, 100108 };
        private readonly BattleFormula m_Formula = new BattleFormula();

        private static bool IsInt(int id)
        {
            return Array.IndexOf(kIntIds, id) >= 0;
        }

        // Every id from 100011 to 100110 and both levels, as a battle builds
        // a unit (numbers kept from the start); the bonus and counter kinds
        // point the formula's computed ids at held floats.
        private static SpriteBattleData Unit(float scale, int bonusKind, int counterKind)
        {
            SpriteBattleData unit = new SpriteBattleData();
            BattleUnitKeys.IFightingValues values = unit;
            for (int id = 100011; id <= 100110; id++)
            {
                if (IsInt(id))
                    values.AddInt(id, id == 100104 ? bonusKind : id == 100075 ? counterKind : 0);
                else
                    values.AddFloat(id, (id % 7 + 1) * 0.0137f * scale);
            }
            unit.GetProperty(100011).SetFloat(900f * scale);
            unit.GetProperty(100096).SetFloat(1000f * scale);
            unit.GetProperty(100012).SetFloat(150f * scale);
            unit.GetProperty(100013).SetFloat(60f * scale);
            unit.GetProperty(100014).SetFloat(40f * scale);
            values.AddFloat(10004, 12f * scale);
            values.AddFloat(10005, 9f * scale);
            return unit;
        }

        // A plain holder of the unit's values now, read through the boxes.
        private static TestUnit Snapshot(SpriteBattleData unit)
        {
            TestUnit plain = new TestUnit();
            foreach (int id in unit.PropertyKeys)
                plain.Set(id, unit.GetProperty(id).Value);
            return plain;
        }

        private static object Outcome(Func<float> hit)
        {
            try
            {
                return BitConverter.ToInt32(BitConverter.GetBytes(hit()), 0);
            }
            catch (Exception e)
            {
                return e.GetType();
            }
        }

        // Both ways round, every kind, twice (the first hit may keep what it
        // reads): the battle units give the plain holders' bits, or their
        // error. A defender lacking an id the strikes read fails as its own
        // read does (a plain holder reads it as zero).
        private void AssertFollows(string step, SpriteBattleData a, SpriteBattleData d, bool dLacksAStrikeId = false)
        {
            for (int kind = 0; kind <= 2; kind++)
                for (int turn = 0; turn < 2; turn++)
                {
                    SpriteBattleData attacker = turn == 0 ? a : d;
                    SpriteBattleData defender = turn == 0 ? d : a;
                    TestUnit plainA = Snapshot(attacker);
                    TestUnit plainD = Snapshot(defender);
                    object expected = Outcome(() => m_Formula.CalcDamage(plainA, plainD, 0.95f, kind));
                    if (dLacksAStrikeId && turn == 0 && kind != 2)
                        expected = typeof(KeyNotFoundException);
                    for (int hit = 0; hit < 2; hit++)
                        Assert.AreEqual(expected, Outcome(() => m_Formula.CalcDamage(attacker, defender, 0.95f, kind)),
                                        step + " kind " + kind + " turn " + turn);
                }
        }

        [Test]
        public void TheFormula_FollowsEveryWriteOfTheUnits()
        {
            SpriteBattleData a = Unit(1f, 2, 1);
            SpriteBattleData d = Unit(1.3f, 3, 2);
            AssertFollows("built", a, d);

            var steps = new List<KeyValuePair<string, Action>>
            {
                Step("unboxed float write", () => d.GetProperty(100013).SetFloat(250f)),
                Step("new float box", () => a.GetProperty(100012).SetValue(320f)),
                Step("health below the other's", () => d.GetProperty(100011).SetFloat(10f)),
                Step("bonus kind off", () => a.GetProperty(100104).SetInt(0)),
                Step("bonus kind on again", () => a.GetProperty(100104).SetValue(4)),
                Step("counter kind as a float", () => d.GetProperty(100075).SetValue(1f)),
                Step("counter kind back, silently", () => d.GetProperty(100075).SetValueSilently(3)),
                Step("a computed term as an int", () => a.GetProperty(100041).SetValue(5)),
                Step("the term a float again", () => a.GetProperty(100041).SetFloat(0.25f)),
                Step("a NaN term", () => d.GetProperty(100095).SetFloat(float.NaN)),
                Step("the term a number again", () => d.GetProperty(100095).SetValueSilently(0.01f)),
                Step("the attack as an int", () => a.GetProperty(100012).SetInt(300)),
                Step("the attack a float again", () => a.GetProperty(100012).SetFloat(300f)),
                Step("invulnerable", () => d.GetProperty(100065).SetInt(1)),
                Step("invulnerable, attack not a float", () => a.GetProperty(100012).SetValue("x")),
                Step("attack back, not invulnerable", () =>
                {
                    a.GetProperty(100012).SetFloat(200f);
                    d.GetProperty(100065).SetInt(0);
                }),
                Step("the wave's refill", () =>
                {
                    d.GetProperty(100108).SetInt(3);
                    d.ResetForWave();
                }),
                Step("a level written", () => d.GetProperty(10005).SetFloat(1.5f)),
                // Computed ids past the numbers kept for the formula.
                Step("a counter kind far off", () => a.GetProperty(100075).SetInt(20)),
                Step("a bonus kind far off", () => d.GetProperty(100104).SetInt(30)),
                Step("the kinds near again", () =>
                {
                    a.GetProperty(100075).SetInt(2);
                    d.GetProperty(100104).SetInt(1);
                }),
            };
            foreach (KeyValuePair<string, Action> step in steps)
            {
                step.Value();
                AssertFollows(step.Key, a, d);
            }

            // A replaced property's old item no longer speaks for the unit.
            PropertyItem old = d.GetProperty(100013);
            d.AddProperty(100013, 75f);
            old.SetFloat(5000f);
            AssertFollows("replaced", a, d);

            // An item both units hold: a write reaches both.
            a.AddProperty(d.GetProperty(100094));
            d.GetProperty(100094).SetFloat(0.4f);
            AssertFollows("shared, written", a, d);
            Assert.AreEqual(0.4f, a.GetFloat(100094));

            d.RemoveProperty(100016);
            AssertFollows("removed", a, d, true);
            d.AddProperty(100016, 2.5f);
            AssertFollows("added back", a, d);

            a.ClearProperties();
            SpriteBattleData rebuilt = Unit(0.8f, 1, 3);
            foreach (int id in rebuilt.PropertyKeys)
                a.AddProperty(id, rebuilt.GetProperty(id).Value);
            AssertFollows("cleared and rebuilt", a, d);
        }

        private static KeyValuePair<string, Action> Step(string name, Action write)
        {
            return new KeyValuePair<string, Action>(name, write);
        }
    }
}
