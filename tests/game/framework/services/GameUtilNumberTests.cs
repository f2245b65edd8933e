using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    internal class FightHero : IFightValueHero
    {
        public float[] Values;

        public float GetCombatValue(int index)
        {
            return Values[index - 1];
        }
    }

    internal class FightTeams : IFightTeams
    {
        public List<long> First = new List<long>();
        public List<long> Second = new List<long>();
        public Dictionary<long, IFightValueHero> Heroes = new Dictionary<long, IFightValueHero>();

        public List<long> FirstTeamMembers { get { return First; } }
        public List<long> SecondTeamMembers { get { return Second; } }

        public IFightValueHero FindHero(long id)
        {
            IFightValueHero hero;
            return Heroes.TryGetValue(id, out hero) ? hero : null;
        }

        public IFightValueHero FindSecondTeamMember(long id)
        {
            return FindHero(id);
        }
    }

    [TestFixture]
    public class GameUtilNumberTests
    {
        [TearDown]
        public void DropTheTeams()
        {
            TeamFightValue.Teams = null;
        }

        // v1..v7 = 1, 2, 3, 4, 5, 6, 7: 0.2 x 6 + 7 + 5 + 4 + 10 x 6 = 77.2, less
        // 1500 per non-zero member, truncated toward zero.
        [TestCase(new long[0], 0f)]
        [TestCase(new long[] { 0, 0 }, 0f)]
        [TestCase(new long[] { 99 }, -1500f)]
        [TestCase(new long[] { 5, 0 }, -1422f)]
        [TestCase(new long[] { 5, 99 }, -2922f)]
        public void TheFightValue_SumsTheFoundHeroesAndCountsEveryMember(long[] members, float expected)
        {
            FightTeams teams = new FightTeams();
            teams.Heroes[5] = new FightHero { Values = new[] { 1f, 2f, 3f, 4f, 5f, 6f, 7f } };
            teams.First.AddRange(members);
            teams.Second.AddRange(members);
            TeamFightValue.Teams = teams;
            // The main behaviour turns the game's log on.
            using (new MainBehaviourScope(true))
            {
                TestLog.Clear();
                Assert.AreEqual(expected, TeamFightValue.OfFirstTeam());
                Assert.AreEqual(0, TestLog.Count());
                Assert.AreEqual(expected, TeamFightValue.OfSecondTeam());
                Assert.AreEqual(System.Array.IndexOf(members, 99L) >= 0 ? 1 : 0,
                                TestLog.CountContaining("99", TestLog.Error));
            }
        }

        [Test]
        public void WithoutTeams_TheFightValuesAreZero()
        {
            Assert.AreEqual(0f, TeamFightValue.OfFirstTeam());
            Assert.AreEqual(0f, TeamFightValue.OfSecondTeam());
        }

        [TestCase(305, new[] { 1, 10, 100 }, new[] { 5, 0, 3 })]
        [TestCase(0, new int[0], new int[0])]
        [TestCase(-42, new[] { 1, 10 }, new[] { -2, -4 })]
        [TestCase(2000000001, new[] { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000 },
                  new[] { 1, 0, 0, 0, 0, 0, 0, 0, 0, 2 })]
        public void GetDigits_GivesEachDigitUnderItsPlace(int n, int[] places, int[] digits)
        {
            Dictionary<int, int> result = GameUtil.GetDigits(n);
            CollectionAssert.AreEquivalent(places, result.Keys);
            for (int i = 0; i < places.Length; i++)
                Assert.AreEqual(digits[i], result[places[i]]);
        }

        [Test]
        public void GetGradeString_NamesGradesByTheirRecordsAndOthersByTheDefault()
        {
            using (new MainBehaviourScope(true))
            {
                SampleConfigSet.Install();
                SampleConfigSet.LoadStartUp();
                Assert.AreEqual("Blue grade", GradeColourTexts.GetGradeString(3));
                Assert.AreEqual(PrototypeManager.Instance.GetPrototype<SampleItemPrototype>(1000110).Label,
                                GradeColourTexts.GetGradeString(3));
                Assert.AreEqual(string.Empty, GradeColourTexts.GetGradeString(7));
                Assert.AreEqual(string.Empty, GradeColourTexts.GetGradeString(0), "a grade no record names puts nothing before a name");
            }
        }

        [TestCase(10000000, false)]
        [TestCase(10000001, true)]
        public void IsOverTenMillion_IsStrict(int value, bool expected)
        {
            Assert.AreEqual(expected, GameUtil.IsOverTenMillion(value));
        }

        [TestCase(0, 1f, 1f, 1f)]
        [TestCase(7, 1f, 1f, 1f)]
        [TestCase(1, 115f / 255f, 120f / 255f, 119f / 255f)]
        [TestCase(6, 219f / 255f, 162f / 255f, 40f / 255f)]
        public void GetGradeColor_ByGradeAndWhiteOtherwise(int grade, float r, float g, float b)
        {
            Color color = GameUtil.GetGradeColor(grade);
            Assert.AreEqual(new[] { r, g, b, 1f }, new[] { color.r, color.g, color.b, color.a });
        }

        [Test]
        public void RandomRange_ReachesBothBounds()
        {
            bool low = false, high = false;
            for (int i = 0; i < 2000 && !(low && high); i++)
            {
                int value = GameUtil.RandomRange(1, 3);
                Assert.That(value, Is.InRange(1, 3));
                low |= value == 1;
                high |= value == 3;
            }
            Assert.IsTrue(low && high);
        }

        [Test]
        public void NextSerialAndAddToCount_Count()
        {
            int first = GameUtil.NextSerial();
            Assert.AreEqual(first + 1, GameUtil.NextSerial());
            Dictionary<int, int> counts = new Dictionary<int, int>();
            GameUtil.AddToCount(5, 2, counts);
            GameUtil.AddToCount(5, 3, counts);
            Assert.AreEqual(5, counts[5]);
            Assert.AreEqual(180.0, GameUtil.RadToDeg((float)System.Math.PI), 1e-4);
            Assert.AreEqual(System.Math.PI, GameUtil.DegToRad(180f), 1e-12);
        }
    }
}
