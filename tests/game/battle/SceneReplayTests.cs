using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The deterministic replay through the battle scene: a seeded wave of 6
    // against 6 is simulated headless from code fixtures and writes its
    // record; simulated again it writes the same text; played back at a fixed
    // frame time it ends with the simulated health, energy and outcome of
    // every unit, and every entry of the record is read exactly once. Later
    // battle features add their skills and actions to these fixtures.
    [TestFixture]
    public class SceneReplayTests
    {
        private static TableUnitInfo Unit(int side, int index)
        {
            return BattleSceneWorld.Unit(side, index, 300f + 40f * index + 25f * side, 90f + 7f * index);
        }

        private static void Fill(BattleSceneWorld world)
        {
            WaveInfo wave = world.AddWave();
            for (int i = 0; i < 6; i++)
            {
                wave.units.Add(Unit(0, i));
                world.Source.SideOne.Add(Unit(1, i));
            }
        }

        private static string Simulate(uint seed)
        {
            using (BattleSceneWorld world = new BattleSceneWorld())
            {
                Fill(world);
                TestRandom.Seed(seed);
                world.Start();
                return world.Record.GetText();
            }
        }

        [Test]
        public void TheSameSeed_WritesTheSameRecord_AndAnotherSeedAnother()
        {
            string first = Simulate(4242u);
            Assert.AreEqual(first, Simulate(4242u));
            Assert.AreNotEqual(first, Simulate(4243u));
            StringAssert.Contains("action 1-0", first);
        }

        [Test]
        public void ThePlayback_ReadsEveryEntryOnce_AndEndsWithTheSimulatedValues()
        {
            using (BattleSceneWorld world = new BattleSceneWorld())
            {
                Fill(world);
                TestRandom.Seed(4242u);
                BattleScene scene = world.Start();
                bool won = scene.IsVictory();
                int turns = 0;
                foreach (List<SceneBattleRecord.ActionEntry> round in world.Record.Rounds)
                    turns += round.Count;
                Assert.Less(world.Record.Rounds.Count, 30, "the wave is decided");
                List<SpriteBattleData> simulated = new List<SpriteBattleData>(world.Record.Units);
                Assert.AreEqual(12, simulated.Count);

                world.GoAhead();
                scene.StartPlayback();
                int frames = world.RunUntil(() => world.Notices.Exists(n => n.StartsWith("7:")), 20000);

                Assert.Less(frames, 20000, "the playback ended");
                CollectionAssert.Contains(world.Notices, "7:" + won);
                Assert.AreEqual(world.Record.Entries.Count, world.Record.EntryCursor, "every entry read; unread: " +
                                string.Join(" | ", world.Record.Entries.GetRange(world.Record.EntryCursor,
                                    world.Record.Entries.Count - world.Record.EntryCursor).ToArray()) +
                                "; notices " + string.Join(",", world.Notices.ToArray()));
                Assert.AreEqual(0, world.Record.ReadsPastEnd, "no stream read past its end");
                Assert.IsNull(world.Record.NextAction(30), "every action played");
                int steps = world.Notices.FindAll(n => n == "14").Count;
                Assert.That(steps, Is.InRange(turns, turns + 1), "one step per recorded turn, and at most one empty read");
                foreach (SpriteBattleData unit in simulated)
                {
                    FightSprite shown = scene.GetUnit(unit.side, unit.index);
                    string name = "unit " + unit.side + "-" + unit.index;
                    Assert.AreEqual(unit.Health, shown.Health, "health of " + name);
                    Assert.AreEqual(unit.Energy, shown.Energy, "energy of " + name);
                    Assert.AreEqual(unit.Health <= 0f, shown.IsDefeated(), "down state of " + name);
                }
            }
        }
    }
}
