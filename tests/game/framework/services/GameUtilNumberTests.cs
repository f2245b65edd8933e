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
                Assert.AreEqual(expected, GameUtil.ComputeTeamFightValue());
                Assert.AreEqual(0, TestLog.Count());
                Assert.AreEqual(expected, TeamFightValue.OfSecondTeam());
                Assert.AreEqual(System.Array.IndexOf(members, 99L) >= 0 ? 1 : 0,
                                TestLog.CountContaining("99", TestLog.Error));
            }
        }

        [Test]
        public void WithoutTeams_TheFightValuesAreZero()
        {
            Assert.AreEqual(0f, GameUtil.ComputeTeamFightValue());
            Assert.AreEqual(0f, TeamFightValue.OfSecondTeam());
        }

        [Test]
        public void GetGradeString_NamesGradesByTheirRecordsAndOthersByTheDefault()
        {
            using (new MainBehaviourScope(true))
            {
                SampleConfigSet.Install();
                SampleConfigSet.LoadStartUp();
                Assert.AreEqual("Blue grade", GameUtil.GetGradeString(3));
                Assert.AreEqual(PrototypeManager.Instance.GetPrototype<SampleItemPrototype>(1000110).Label,
                                GameUtil.GetGradeString(3));
                Assert.AreEqual(string.Empty, GameUtil.GetGradeString(7));
                Assert.AreEqual(string.Empty, GameUtil.GetGradeString(0), "a grade no record names puts nothing before a name");
            }
        }

        [Test]
        public void NextSerial_CountsUpFromEveryThread()
        {
            int first = GameUtil.NextSerial();
            System.Threading.Thread other = new System.Threading.Thread(() =>
            {
                for (int i = 0; i < 1000; i++)
                    GameUtil.NextSerial();
            });
            other.Start();
            for (int i = 0; i < 1000; i++)
                GameUtil.NextSerial();
            other.Join();
            Assert.AreEqual(first + 2001, GameUtil.NextSerial(), "no serial lost to the other thread");
        }
    }
}
