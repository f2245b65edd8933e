using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A seeded battle is computed into the battle record, then replayed on the
    // ground action by action through FightSprite.TakeTurn at a fixed frame
    // time, each step ending when the caster's clip ends on the animator's own
    // clock. The stand-in skill action reads the action's values back from
    // the record and applies them; every entry is read once, none past its end.
    [TestFixture]
    public class ReplayTests
    {
        private const int Plain = 1, Energy = 2, Third = 3;
        private const float FrameTime = 0.05f;
        private BattleTestScope m_Scope;
        private TestSceneView m_View;
        private List<GameObject> m_Models;
        private List<SpriteAnimator> m_Animators;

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

        private object PlayStep(SkillItem skill, FightSprite caster, List<FightSprite> targets)
        {
            return ReplayStandIn.Play(skill, caster, targets, m_Scope.Record);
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
            BattleRecordManager record = m_Scope.Record;
            string written = record.WriteRecord();
            int turns = 0, frames = 0;
            for (BattleActionRecord action = record.NextAction(30); action != null && action.isEnd != 1;
                 action = record.NextAction(30))
            {
                FightSprite unit = m_View.Sides[action.actorSide][action.actorSlot];
                Assert.IsNotNull(unit, "the recorded actor stands");
                bool over = false;
                SpriteNotifyHandler onOver = (sender, type, data) => over |= type == EnumSpriteNotifyType.TurnOver;
                unit.SpriteNotify += onOver;
                unit.TakeTurn(BattleTurnCommand.Of(action));
                for (int f = 0; f < 400 && !over; f++, frames++)
                    Frame();
                unit.SpriteNotify -= onOver;
                Assert.IsTrue(over, "turn " + turns + " ended");
                Assert.AreEqual(0, record.UnreadEntries, "turn " + turns + " read all it wrote");
                turns++;
                for (int side = 0; side < 2; side++)
                    for (int i = 0; i < 6; i++)
                        if (m_View.Sides[side][i] != null && m_View.Sides[side][i].Health <= 0f)
                            m_View.Sides[side][i] = null;
            }
            Assert.AreEqual(0, record.ReadsPastEnd, "no list read past its end");
            Assert.AreEqual(written, record.WriteRecord(), "the playback changed nothing of the record");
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
