using NUnit.Framework;

namespace GameTests.Battle
{
    // The rounds of a computed battle allocate nothing once the battle record
    // has warmed up: its recycled fights, actions and entry lists, the
    // units' scratch lists and the game's kept selectors serve every round.
    // The battles are seeded, with the game's own skill manager and
    // selectors, and hold every kind of step a round writes: strikes on one
    // unit and on a side, blocks and their counter-strikes, heals, energy
    // chances and a passive that answers a strike.
    [TestFixture]
    public class BattleRoundAllocationTests
    {
        private const int Plain = 1, Sweep = 2, Counter = 3, Heal = 4, Chance = 5;
        private const int Battles = 50;
        private BattleTestScope m_Scope;
        private BattleSkillManager m_Skills;

        [SetUp]
        public void MakeScope()
        {
            TestLog.Clear();
            m_Scope = new BattleTestScope();
            // Replaces the scope as the battle's skill manager.
            m_Skills = new BattleSkillManager();
            m_Skills.Start();
            m_Scope.AddSkill(Plain, (int)EnumAttackRangeType.RangeSingleFront, 0);
            m_Scope.AddSkill(Sweep, (int)EnumAttackRangeType.RangeAllEnemies, 1, 0);
            m_Scope.AddSkill(Counter, (int)EnumAttackRangeType.RangeSingleFront, 0);
            m_Scope.AddSkill(Heal, (int)EnumAttackRangeType.RangeWeakestAlly, 2);
            SkillPrototype chance = m_Scope.AddSkill(Chance, (int)EnumAttackRangeType.RangeThreeRandomEnemies, 3);
            chance.FloatValues.Add(50f);
            chance.ValueList.Add(1);
        }

        [TearDown]
        public void DropScope()
        {
            m_Skills.Release();
            m_Scope.Dispose();
        }

        // Twelve units placed for a new battle of the record, not yet run.
        private TestBattleDriver Placed(uint seed)
        {
            TestRandom.Seed(seed);
            m_Scope.Record.InitBattle();
            TestBattleDriver battle = new TestBattleDriver();
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < 6; i++)
                {
                    int opening = i % 2 == 0 ? Plain : Heal;
                    HeroPrototype hero = BattleTestScope.Hero(300 + side * 10 + i, opening, Sweep, Counter);
                    TableUnitInfo info = BattleTestScope.Info(side, i, hero);
                    info.Set(100020, 0.05f + 0.01f * i).Set(100021, 0.03f).Set(100022, 0.15f).Set(100017, 0.1f);
                    info.Set(100019, 0.02f).Set(100011, 700f + 40f * i);
                    SpriteBattleData unit = new SpriteBattleData();
                    unit.Init(info, battle.Sides);
                    unit.skills[3] = m_Scope.Skills[Chance];
                    battle.Place(unit);
                }
            return battle;
        }

        // Every battle once to warm the record up, then every battle again:
        // the second time each need of a round has been met once, so any
        // allocation is garbage made per round (a box, a fresh list, a
        // selector's scratch), not the record's pools growing to a battle
        // larger than any before.
        [Test]
        public void ABattleFoughtAgain_AllocatesNothingInItsRounds()
        {
            // The counter sees an allocation of this thread at all.
            long probe = System.GC.GetAllocatedBytesForCurrentThread();
            Assert.IsNotNull(new int[64]);
            Assert.Greater(System.GC.GetAllocatedBytesForCurrentThread() - probe, 0L);

            for (uint seed = 1; seed <= Battles; seed++)
                Placed(seed).Run(30);
            long allocated = 0;
            int allocating = 0, rounds = 0, counters = 0;
            for (uint seed = 1; seed <= Battles; seed++)
            {
                TestBattleDriver battle = Placed(seed);
                long before = System.GC.GetAllocatedBytesForCurrentThread();
                battle.Run(30);
                long bytes = System.GC.GetAllocatedBytesForCurrentThread() - before;
                allocated += bytes;
                allocating += bytes > 0 ? 1 : 0;
                rounds += battle.Rounds + 1;
                foreach (BattleRecord fight in m_Scope.Record.records)
                    foreach (BattleActionRecord action in fight.actions)
                        counters += action.slotListsA.Count;
            }
            Assert.Greater(rounds, Battles * 2, "the battles last several rounds");
            Assert.Greater(counters, 0, "the battles see counter-strikes");
            Assert.AreEqual(0L, allocated, allocating + " of " + Battles + " battles allocated in their rounds");
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Error), "no step went wrong");
        }
    }
}
