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
                return world.Record.WriteRecord();
            }
        }

        [Test]
        public void TheSameSeed_WritesTheSameRecord_AndAnotherSeedAnother()
        {
            string first = Simulate(4242u);
            Assert.AreEqual(first, Simulate(4242u));
            Assert.AreNotEqual(first, Simulate(4243u));
            StringAssert.StartsWith("1$1;0;", first, "the first action is place 0 of side 1");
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
                int turns = world.RecordedActions();
                Assert.Less(world.Record.GetRecordCount(), 30, "the wave is decided");
                List<SpriteBattleData> simulated = new List<SpriteBattleData>(world.Simulated);
                Assert.AreEqual(12, simulated.Count);
                string written = world.Record.WriteRecord();

                world.GoAhead();
                scene.StartPlayback();
                int frames = world.RunUntil(() => world.Notices.Exists(n => n.StartsWith("7:")), 20000);

                Assert.Less(frames, 20000, "the playback ended");
                CollectionAssert.Contains(world.Notices, "7:" + won);
                world.AssertReadEverything();
                Assert.AreEqual(written, world.Record.WriteRecord(), "the playback left the record as written");
                Assert.IsNull(world.Record.NextAction(30), "every action played");
                int steps = world.Notices.FindAll(n => n == "14").Count;
                Assert.That(steps, Is.InRange(turns, turns + 1), "one step per recorded turn, and at most one empty read");
                BattleSceneWorld.AssertEndsAsSimulated(scene, simulated);
            }
        }

        // ---- team skills ----

        private const int TeamStrike = 7, TeamSweep = 8;

        // Both leads (place 0 of each side) play team skills once their health
        // falls below 95 %: side 1 through one of two active team bonds, side 0
        // through its dominant category, each choice drawn by the simulation.
        // The scene makes their controllers over the two lineups made here.
        private static BattleScene FillWithLeads(BattleSceneWorld world, TeamSkillTable table, List<SideSkillController> made)
        {
            Fill(world);
            ((TableUnitInfo)world.Source.SideOne[0]).Kind = 1;
            ((TableUnitInfo)world.Source.Waves[0].units[0]).Kind = 1;
            SkillPrototype strike = world.Scope.AddSkill(TeamStrike, 1, 0);
            strike.ValueRanges[0].Min = 1.5f;
            strike.ValueRanges[0].Max = 2.5f;
            world.Scope.AddSkill(TeamSweep, 2, 0);
            table.Add(105811, 1, 1, TeamStrike).Add(105812, 1, 1, TeamSweep).Add(105813, 2, 1, TeamSweep)
                 .Add(105814, 3, 0, TeamSweep).Add(105815, 3, 0, TeamStrike);
            SideSkillController.IsTeamBond = CodeBond.IsTeam;
            CodeBond.TeamBonds.Add(9001);
            CodeBond.TeamBonds.Add(9002);
            ScoredUnit first = new ScoredUnit(1, 1, 0, 900f, 40f);
            first.bondEntries.Add(CodeBond.Entry(9001, true));
            ScoredUnit second = new ScoredUnit(2, 2, 0, 800f, 60f);
            second.bondEntries.Add(CodeBond.Entry(9002, true));
            CodeLineup own = new CodeLineup(first, second);
            CodeLineup viewed = new CodeLineup(new ScoredUnit(3, 3, 0, 700f, 30f), new ScoredUnit(4, 3, 0, 600f, 20f));
            BattleScene.LowHpThreshold = 95f;
            return new SideControllerScene(side =>
            {
                SideSkillController controller = new SideSkillController(side, side == 1 ? own : viewed);
                made.Add(controller);
                return controller;
            });
        }

        private static string SimulateWithLeads(uint seed)
        {
            using (TeamSkillTable table = new TeamSkillTable())
            using (BattleSceneWorld world = new BattleSceneWorld())
            {
                BattleScene scene = FillWithLeads(world, table, new List<SideSkillController>());
                TestRandom.Seed(seed);
                world.Start(scene);
                return world.Record.WriteRecord();
            }
        }

        [Test]
        public void TeamSkills_TheSameSeed_WritesTheSameRecord()
        {
            string first = SimulateWithLeads(4242u);
            Assert.AreEqual(first, SimulateWithLeads(4242u));
        }

        [Test]
        public void TeamSkills_ArePlayedBackFromTheRecord_NeverDrawnAgain()
        {
            using (TeamSkillTable table = new TeamSkillTable())
            using (BattleSceneWorld world = new BattleSceneWorld())
            {
                List<SideSkillController> made = new List<SideSkillController>();
                BattleScene scene = FillWithLeads(world, table, made);
                TestRandom.Seed(4242u);
                world.Start(scene);
                bool won = scene.IsVictory();
                List<SpriteBattleData> simulated = new List<SpriteBattleData>(world.Simulated);
                Assert.AreEqual(2, made.Count, "the simulation made one controller a side");
                Assert.IsTrue(made[0].HasChosen && made[1].HasChosen, "the simulation drew both sides' team skills");
                Assert.AreEqual(1, made[0].side, "side 1's controller comes first");
                List<int> ownSkills = new List<int>(world.Record.GetSideEntries(1));
                List<int> viewedSkills = new List<int>(world.Record.GetSideEntries(0));
                int teamTurns = 0;
                foreach (BattleRecord fight in world.Record.records)
                    foreach (BattleActionRecord action in fight.actions)
                        teamTurns += action.numbers.Count;
                Assert.Greater(teamTurns, 0, "the leads played team skills");

                world.GoAhead();
                scene.StartPlayback();
                int frames = world.RunUntil(() => world.Notices.Exists(n => n.StartsWith("7:")), 20000);

                Assert.Less(frames, 20000, "the playback ended");
                CollectionAssert.Contains(world.Notices, "7:" + won);
                Assert.AreEqual(4, made.Count, "the units on the ground made their own controllers");
                Assert.IsFalse(made[2].HasChosen || made[3].HasChosen, "the ground's controllers never drew");
                world.AssertReadEverything();
                Assert.AreEqual(ownSkills[0], scene.GetUnit(1, 0).SkillAt(5).skillId);
                Assert.AreEqual(viewedSkills[0], scene.GetUnit(0, 0).SkillAt(5).skillId);
                BattleSceneWorld.AssertEndsAsSimulated(scene, simulated);
            }
        }
    }
}
