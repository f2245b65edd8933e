using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A seeded battle is computed, then replayed on the ground through
    // FightSprite.TakeTurn at a fixed frame time, each step ending when the
    // caster's clip ends on the animator's own clock. The stand-in skill
    // action reads the record back in writing order and applies its values.
    [TestFixture]
    public class ReplayTests
    {
        private const int Plain = 1, Energy = 2, Third = 3;
        private const float FrameTime = 0.05f;
        private BattleTestScope m_Scope;
        private TestSceneView m_View;
        private List<GameObject> m_Models;
        private List<SpriteAnimator> m_Animators;
        private int m_Cursor;

        [SetUp]
        public void MakeScope()
        {
            m_Scope = new BattleTestScope();
            m_View = new TestSceneView();
            m_Models = new List<GameObject>();
            m_Animators = new List<SpriteAnimator>();
            m_Scope.Selectors[1] = new SideSelector { FirstOnly = true };
            m_Scope.Selectors[2] = new SideSelector();
            SkillPrototype plain = m_Scope.AddSkill(Plain, 1, 0);
            plain.ValueRanges[0].Min = 0.9f;
            plain.ValueRanges[0].Max = 1.4f;
            SkillPrototype energy = m_Scope.AddSkill(Energy, 2, 1, 0);
            energy.AttackRanges[1] = (EnumAttackRangeType)1;
            m_Scope.AddSkill(Third, 1, 0);
            // The units' glow and death effects play on the ground as in the game.
            EffectSpawner.Destroy();
            TestPrefabs.Register(FightSprite.EnergyEffect, TestPrefabs.New(FightSprite.EnergyEffect));
            TestPrefabs.Register(FightSprite.DeathEffect, TestPrefabs.New(FightSprite.DeathEffect));
            BattleHooks.LoadModel = info =>
            {
                GameObject model = new GameObject("unit" + info.side + info.index);
                SpriteAnimator animator = model.AddComponent<SpriteAnimator>();
                animator.ClipPlayer = new FakeClipPlayer().With(FightSprite.IdleClip, 1f).With("attack", 0.6f);
                m_Models.Add(model);
                m_Animators.Add(animator);
                return model;
            };
        }

        [TearDown]
        public void DropScope()
        {
            int last = EffectSpawner.FirstIdBase + EffectSpawner.Instance.RegisteredCount;
            for (int id = EffectSpawner.FirstIdBase + 1; id <= last; id++)
            {
                EffectAI effect = EffectSpawner.Instance.GetRunner(id);
                if (effect != null)
                    Object.DestroyImmediate(effect.gameObject);
            }
            EffectSpawner.Destroy();
            m_Scope.Dispose();
            foreach (GameObject model in m_Models)
                Object.DestroyImmediate(model);
        }

        // Every unit hits: accuracy 1 leaves no roll that dodges, blocks or is
        // critical, so no counter-strike or passive runs.
        private static TableUnitInfo Info(int side, int index)
        {
            TableUnitInfo info = BattleTestScope.Info(side, index, BattleTestScope.Hero(400 + side * 10 + index, Plain, Energy, Third));
            info.Set(100021, 1f).Set(100011, 300f + 40f * index + 25f * side).Set(100012, 90f + 7f * index);
            info.Set(100030, 1f + index);
            return info;
        }

        private string Next(string kind)
        {
            List<string> entries = m_Scope.Record.Entries;
            Assert.Less(m_Cursor, entries.Count, "read past the record's end");
            string entry = entries[m_Cursor++];
            Assert.IsTrue(entry == kind || entry.StartsWith(kind + " "), "expected " + kind + ", read " + entry);
            return entry.Length > kind.Length ? entry.Substring(kind.Length + 1) : string.Empty;
        }

        // The steps' target lists of the turn that starts at the cursor.
        private BattleTurnCommand CommandAtCursor()
        {
            BattleTurnCommand command = new BattleTurnCommand();
            List<string> entries = m_Scope.Record.Entries;
            for (int i = m_Cursor; i < entries.Count && entries[i] != "turn"; i++)
            {
                if (!entries[i].StartsWith("targets "))
                    continue;
                string[] halves = entries[i].Substring(8).Split('/');
                command.AddStep(SceneBattleRecord.Ints(halves[0]), SceneBattleRecord.Ints(halves[1]));
            }
            return command;
        }

        private object PlayStep(SkillItem skill, FightSprite caster, List<FightSprite> targets)
        {
            return ReplayStandIn.Play(skill, caster, targets, Next);
        }

        private void Frame()
        {
            foreach (SpriteAnimator animator in m_Animators)
                animator.Advance(FrameTime);
            foreach (FightSprite[] side in m_View.Sides)
                foreach (FightSprite unit in side)
                    if (unit != null)
                        unit.OnUpdate(FrameTime);
        }

        private bool SideEmpty(int side)
        {
            foreach (FightSprite unit in m_View.Sides[side])
                if (unit != null)
                    return false;
            return true;
        }

        [Test]
        public void AReplay_ReadsTheRecordToItsEnd_AndEndsWithTheSimulatedValues()
        {
            TestRandom.Seed(777u);
            TestBattleDriver simulation = new TestBattleDriver();
            List<SpriteBattleData> all = new List<SpriteBattleData>();
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < 6; i++)
                {
                    SpriteBattleData unit = new SpriteBattleData();
                    unit.Init(Info(side, i), simulation.Sides);
                    simulation.Place(unit);
                    all.Add(unit);
                }
            int outcome = simulation.Run(30);
            Assert.AreNotEqual(-1, outcome, "the battle is decided");

            List<FightSprite> units = new List<FightSprite>();
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < 6; i++)
                {
                    FightSprite unit = new FightSprite();
                    unit.unitInfo = Info(side, i);
                    m_View.Enter(unit);
                    unit.Start();
                    m_View.Sides[side][i] = unit;
                    units.Add(unit);
                }
            m_Scope.OnStart = PlayStep;
            int turns = 0, frames = 0;
            for (int round = 0; round < 30 && !SideEmpty(0) && !SideEmpty(1); round++)
            {
                for (int turn = 0; turn < 12 && !SideEmpty(0) && !SideEmpty(1); turn++)
                {
                    FightSprite unit = m_View.Sides[1 - turn % 2][turn / 2];
                    if (unit != null && unit.Health > 0f)
                    {
                        Next("turn");
                        bool over = false;
                        SpriteNotifyHandler onOver = (s, type, data) => over |= type == EnumSpriteNotifyType.TurnOver;
                        unit.SpriteNotify += onOver;
                        unit.TakeTurn(CommandAtCursor());
                        for (int f = 0; f < 400 && !over; f++, frames++)
                            Frame();
                        unit.SpriteNotify -= onOver;
                        Assert.IsTrue(over, "turn " + turns + " ended");
                        turns++;
                    }
                    for (int side = 0; side < 2; side++)
                        for (int i = 0; i < 6; i++)
                            if (m_View.Sides[side][i] != null && m_View.Sides[side][i].Health <= 0f)
                                m_View.Sides[side][i] = null;
                }
            }
            Assert.AreEqual(m_Scope.Record.Entries.Count, m_Cursor, "every entry read, none past the end");
            Assert.AreEqual(simulation.Turns, turns);
            Assert.Greater(frames, turns, "steps took frames: the clips timed them");
            for (int n = 0; n < all.Count; n++)
            {
                Assert.AreEqual(all[n].Health, units[n].Health, "health of unit " + n);
                Assert.AreEqual(all[n].Energy, units[n].Energy, "energy of unit " + n);
            }
            Assert.AreEqual(outcome == 1, SideEmpty(0));
            Assert.Greater(EffectSpawner.Instance.RegisteredCount, 0, "the units' effects played meanwhile");
        }
    }
}
