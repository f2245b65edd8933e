using System.Collections.Generic;
using System.Globalization;
using NUnit.Framework;

namespace GameTests.Battle
{
    // Every selector over battlefields written as text: per side six slots,
    // "-" an empty one, else the unit's hit points (of 100). The caster
    // stands on side A unless the case says B; results name side and slot.
    [TestFixture]
    public class TargetSelectorTests
    {
        private BattleTestScope m_Scope;
        private BattleSkillManager m_Manager;

        [SetUp]
        public void MakeScope()
        {
            m_Scope = new BattleTestScope();
            m_Manager = new BattleSkillManager();
            m_Manager.Start();
        }

        [TearDown]
        public void DropScope()
        {
            m_Manager.Release();
            m_Scope.Dispose();
        }

        private class Field
        {
            public readonly SpriteBattleData[] A = new SpriteBattleData[6];
            public readonly SpriteBattleData[] B = new SpriteBattleData[6];
            public SpriteBattleData Caster;

            public string Name(SpriteBattleData unit)
            {
                if (unit == null)
                    return "empty";
                int a = System.Array.IndexOf(A, unit);
                return a >= 0 ? "A" + a : "B" + System.Array.IndexOf(B, unit);
            }

            public string Names(List<SpriteBattleData> list)
            {
                if (list == null)
                    return "null";
                List<string> names = new List<string>();
                foreach (SpriteBattleData unit in list)
                    names.Add(Name(unit));
                return string.Join(",", names.ToArray());
            }
        }

        // Side A's units are of camp 1, side B's of camp 0.
        private static Field MakeField(string sideA, string sideB, string caster)
        {
            Field field = new Field();
            Fill(field.A, 1, sideA, field);
            Fill(field.B, 0, sideB, field);
            field.Caster = caster[0] == 'A' ? field.A[caster[1] - '0'] : field.B[caster[1] - '0'];
            return field;
        }

        private static void Fill(SpriteBattleData[] side, int camp, string text, Field field)
        {
            string[] slots = text.Split(',');
            SpriteBattleData[][] sides = { field.B, field.A };
            for (int i = 0; i < 6; i++)
            {
                if (slots[i] == "-")
                    continue;
                SpriteBattleData unit = new SpriteBattleData();
                unit.Init(BattleTestScope.Info(camp, i, BattleTestScope.Hero(300 + camp * 10 + i)), sides);
                unit.GetProperty(BattleUnitKeys.MaxHealth).SetValueSilently(100f);
                unit.GetProperty(BattleUnitKeys.Health).SetValueSilently(
                    float.Parse(slots[i], CultureInfo.InvariantCulture));
                side[i] = unit;
            }
        }

        private TargetSelector Make(string name)
        {
            if (name == "RangeCaster")
                return new RangeCaster();
            EnumAttackRangeType range = (EnumAttackRangeType)System.Enum.Parse(typeof(EnumAttackRangeType), name);
            return m_Manager.GetSelector((int)range);
        }

        // The units the random selectors pick from the draws that come next:
        // each draw modulo the candidates left, the pick taken out.
        private static string Predict(SpriteBattleData[] side, string sideName, int picks, Field field)
        {
            List<int> candidates = new List<int>();
            for (int i = 0; i < 6; i++)
                if (side[i] != null)
                    candidates.Add(i);
            List<string> names = new List<string>();
            for (int n = 0; n < picks; n++)
            {
                int at = NexilEngine.Random.Range(0, 100) % candidates.Count;
                names.Add(sideName + candidates[at]);
                candidates.RemoveAt(at);
            }
            return string.Join(",", names.ToArray());
        }

        private static readonly object[][] s_Cases =
        {
            // selector, side A, side B, caster, expected ("?" random, "*" the prediction)
            new object[] { "RangeSingleFront", "-,-,-,-,100,-", "-,-,100,100,100,100", "A4", "B2" },
            new object[] { "RangeColumn", "-,-,-,-,100,-", "-,-,100,100,100,100", "A4", "B2,B5" },
            new object[] { "RangeSingleFront", "100,-,-,-,-,-", "-,-,-,-,100,100", "A0", "B4" },
            new object[] { "RangeColumn", "100,-,-,-,-,-", "-,-,-,-,100,100", "A0", "B4" },
            new object[] { "RangeColumn", "100,-,-,-,-,-", "-,100,-,-,-,100", "A0", "B1" },
            new object[] { "RangeSingleBack", "-,100,-,-,-,-", "100,100,100,100,-,100", "A1", "B3" },
            new object[] { "RangeSingleBack", "-,-,100,-,-,-", "100,-,100,-,-,-", "A2", "B2" },
            new object[] { "RangeSingleFront", "-,-,100,-,-,-", "-,-,-,-,-,-", "A2", "" },
            new object[] { "RangeAllAllies", "100,100,-,-,100,-", "100,-,-,-,-,-", "A1", "A0,A1,A4" },
            new object[] { "RangeAllEnemies", "100,-,-,-,-,-", "-,100,-,0,-,100", "A0", "B1,B3,B5" },
            new object[] { "RangeAllEnemies", "100,-,-,-,-,-", "-,100,-,0,-,100", "B1", "A0" },
            new object[] { "RangeFrontRow", "100,-,-,-,-,-", "-,100,-,-,100,-", "A0", "B1" },
            new object[] { "RangeFrontRow", "100,-,-,-,-,-", "-,-,-,100,-,100", "A0", "B3,B5" },
            new object[] { "RangeBackRow", "100,-,-,-,-,-", "-,100,-,-,100,-", "A0", "B4" },
            new object[] { "RangeBackRow", "100,-,-,-,-,-", "100,-,100,-,-,-", "A0", "B0,B2" },
            new object[] { "RangeSelf", "100,100,-,-,-,-", "100,-,-,-,-,-", "A1", "A1" },
            new object[] { "RangeCaster", "100,100,-,-,-,-", "100,-,-,-,-,-", "A1", "A1" },
            new object[] { "RangeAttacker", "100,-,-,-,-,-", "100,-,-,-,-,-", "A0", "null" },
            new object[] { "RangeHighestHpEnemy", "100,-,-,-,-,-", "60,90,-,90,-,-", "A0", "B1" },
            new object[] { "RangeWeakestAlly", "50,80,50,-,-,-", "100,-,-,-,-,-", "A1", "A0" },
            new object[] { "RangeThreeRandomAllies", "100,-,100,-,100,-", "100,-,-,-,-,-", "A0", "A0,A2,A4" },
            new object[] { "RangeThreeRandomAllies", "100,100,100,-,100,-", "100,-,-,-,-,-", "A0", "*3" },
            new object[] { "RangeThreeRandomEnemies", "100,-,-,-,-,-", "100,100,-,100,100,100", "A0", "*3" },
            new object[] { "RangeRandomAlly", "100,-,100,-,100,-", "100,-,-,-,-,-", "A0", "*1" },
            new object[] { "RangeRandomEnemy", "100,-,-,-,-,-", "-,100,-,100,100,-", "A0", "*1" },
            // The caster's last targets are side B's units; the sides are not read.
            new object[] { "RangeLivingTargets", "100,-,-,-,-,-", "100,0,100,-,-,-", "A0", "B0,B2" },
        };

        [Test]
        public void EverySelector_ChoosesByItsRule_AndKeepsTheChoiceAsTheCastersTargets()
        {
            foreach (object[] row in s_Cases)
            {
                string name = (string)row[0];
                Field field = MakeField((string)row[1], (string)row[2], (string)row[3]);
                string expected = (string)row[4];
                string label = name + " " + row[1] + " / " + row[2] + " by " + row[3];
                TestRandom.Seed(31u);
                bool aimsAtB = (field.Caster.side == 1) == (Make(name).targetSide == 1);
                if (expected.StartsWith("*"))
                    expected = Predict(aimsAtB ? field.B : field.A, aimsAtB ? "B" : "A", expected[1] - '0', field);
                TestRandom.Seed(31u);
                List<SpriteBattleData> before = field.Caster.CurrentTargets;
                bool fromLastTargets = name == "RangeLivingTargets";
                if (fromLastTargets)
                    field.Caster.CurrentTargets = new List<SpriteBattleData>(System.Array.FindAll(field.B, u => u != null));
                List<SpriteBattleData> chosen = fromLastTargets
                                                    ? Make(name).Select(field.Caster, null, null)
                                                    : Make(name).Select(field.Caster, field.A, field.B);
                Assert.AreEqual(expected, field.Names(chosen), label);
                Assert.AreSame(chosen == null ? before : chosen, field.Caster.CurrentTargets, label + ": kept");
            }
        }

        // The manager keeps one selector a range: each selection finds its
        // caster's sides afresh, never those of the selection before, and a
        // range filed with another class gets a selector of that class.
        [Test]
        public void AKeptSelector_FindsEachCastersSidesAfresh()
        {
            Field field = MakeField("100,-,-,-,-,-", "-,100,-,-,-,100", "A0");
            TargetSelector first = Make("RangeAllEnemies");
            Assert.AreEqual("B1,B5", field.Names(first.Select(field.Caster, field.A, field.B)));
            TargetSelector second = Make("RangeAllEnemies");
            Assert.AreSame(first, second, "one selector a range");
            Assert.AreEqual("A0", field.Names(second.Select(field.B[1], field.A, field.B)), "a caster of side B");
            Field other = MakeField("-,-,100,-,-,-", "-,-,-,100,-,-", "A2");
            Assert.AreEqual("B3", other.Names(Make("RangeAllEnemies").Select(other.Caster, other.A, other.B)),
                            "another battlefield");
            m_Manager.selectorClasses[EnumAttackRangeType.RangeAllEnemies] = typeof(RangeSelf);
            TargetSelector refiled = Make("RangeAllEnemies");
            Assert.IsInstanceOf<RangeSelf>(refiled);
            Assert.AreEqual("A2", other.Names(refiled.Select(other.Caster, other.A, other.B)));
        }

        [Test]
        public void FewerThanFourCandidates_DrawNothing()
        {
            Field field = MakeField("100,-,100,-,100,-", "100,-,-,-,-,-", "A0");
            TestRandom.Seed(5u);
            int first = NexilEngine.Random.Range(0, 100);
            TestRandom.Seed(5u);
            Make("RangeThreeRandomAllies").Select(field.Caster, field.A, field.B);
            Assert.AreEqual(first, NexilEngine.Random.Range(0, 100));
        }

        // A caster's selections are made into its two lists in turn: the
        // living-targets selector reads the current targets while it writes
        // the other list, and a selection stays as chosen through the next.
        [Test]
        public void ASelection_KeepsTheOneBefore_WhileTheLivingTargetsAreChosenFromIt()
        {
            Field field = MakeField("100,-,-,-,-,-", "100,0,100,-,-,-", "A0");
            List<SpriteBattleData> all = Make("RangeAllEnemies").Select(field.Caster, field.A, field.B);
            Assert.AreEqual("B0,B1,B2", field.Names(all));
            List<SpriteBattleData> living = Make("RangeLivingTargets").Select(field.Caster, field.A, field.B);
            Assert.AreEqual("B0,B2", field.Names(living));
            Assert.AreEqual("B0,B1,B2", field.Names(all), "the selection before stays as chosen");
            field.B[0].GetProperty(BattleUnitKeys.Health).SetValueSilently(0f);
            List<SpriteBattleData> last = Make("RangeLivingTargets").Select(field.Caster, field.A, field.B);
            Assert.AreEqual("B2", field.Names(last));
            Assert.AreEqual("B0,B2", field.Names(living));
            Assert.AreSame(last, field.Caster.CurrentTargets);
        }

        [Test]
        public void AreTargetsDead_IsTrueForNoLivingTargetAndForNone()
        {
            Field field = MakeField("100,-,-,-,-,-", "0,100,-,-,-,-", "A0");
            TargetSelector selector = Make("RangeAllEnemies");
            field.Caster.CurrentTargets = new List<SpriteBattleData>();
            Assert.IsTrue(selector.AreTargetsDead(field.Caster), "an empty list");
            field.Caster.CurrentTargets = new List<SpriteBattleData> { null, field.B[0] };
            Assert.IsTrue(selector.AreTargetsDead(field.Caster));
            field.Caster.CurrentTargets.Add(field.B[1]);
            Assert.IsFalse(selector.AreTargetsDead(field.Caster));
        }

        // selector, side A, side B, caster, defeated?
        [TestCase("RangeAllAllies", "100,-,-,-,-,-", "0,0,-,-,-,-", "A0", false)]
        [TestCase("RangeAllEnemies", "100,-,-,-,-,-", "0,0,-,-,-,-", "A0", true)]
        [TestCase("RangeAllEnemies", "100,-,-,-,-,-", "0,100,-,-,-,-", "A0", false)]
        [TestCase("RangeAllEnemies", "100,-,-,-,-,-", "-,-,-,-,-,-", "A0", true)]
        [TestCase("RangeAllEnemies", "0,-,-,-,-,-", "100,-,-,-,-,-", "B0", true)]
        [TestCase("RangeAllAllies", "0,-,-,-,-,-", "100,-,-,-,-,-", "B0", false)]
        public void IsTargetSideDefeated_LooksAtTheAimedSide(string selector, string sideA, string sideB, string caster,
                                                            bool defeated)
        {
            Field field = MakeField(sideA, sideB, caster);
            Assert.AreEqual(defeated, Make(selector).IsTargetSideDefeated(field.Caster, field.A, field.B));
        }

        [Test]
        public void IsTargetSideDefeated_ForACasterOfNeitherSide_LooksAtTheLastSideWithUnits()
        {
            Field field = MakeField("100,-,-,-,-,-", "0,-,-,-,-,-", "A0");
            SpriteBattleData stranger = MakeField("100,-,-,-,-,-", "-,-,-,-,-,-", "A0").Caster;
            SpriteBattleData[] empty = new SpriteBattleData[6];
            stranger.side = 5;
            Assert.IsTrue(Make("RangeAllAllies").IsTargetSideDefeated(stranger, field.A, field.B), "own side: true");
            Assert.IsTrue(Make("RangeAllEnemies").IsTargetSideDefeated(stranger, field.A, field.B), "side B is dead");
            Assert.IsFalse(Make("RangeAllEnemies").IsTargetSideDefeated(stranger, field.A, empty), "side A lives");
            Assert.IsTrue(Make("RangeAllEnemies").IsTargetSideDefeated(stranger, empty, empty));
        }
    }
}
