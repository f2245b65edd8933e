using System.Collections.Generic;
using System.Globalization;
using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The playback's strike of the skill pipeline's replay: it reads its step's
    // values and hit results back from the battle record, applies them (a
    // strike's damage, a heal's amount), and finishes when the caster's clip
    // ends; the runner's ending then moves the caster on.
    public class ReplayStepAction : BaseSkillAction
    {
        public static BattleRecordManager Record;
        // The skill ids played, in order.
        public static List<int> Played;

        protected override void OnStart()
        {
            base.OnStart();
            if (Played != null)
                Played.Add(caster.currentSkill.skillId);
            SkillItem skill = caster.currentSkill;
            BattleSkillStep step = SkillSteps.Step(skill.prototype, skill.levelIndex);
            List<float> bases = new List<float>();
            for (int n = 0; n < targetList.Count; n++)
                bases.Add(Record.NextValue());
            List<int> results = Record.NextCodeList();
            bool heal = step.Kind == 2;
            for (int n = 0; n < targetList.Count; n++)
            {
                FightSprite target = targetList[n];
                float value = SkillPrototype.CalculateDamage(caster, target, bases[n], step.Kind);
                if (!heal)
                    value = -BattleHitMath.Apply(BattleSettings.Instance, value, results[n]);
                target.GetProperty(BattleUnitKeys.Health).SetValue((float)(target.Health + value));
            }
            if (skill.slot == 0 && skill.levelIndex == 0 && (heal || targetList.Count > 0))
                caster.GetProperty(BattleUnitKeys.Energy).SetValue(caster.Energy + 2);
            caster.PlayAnimation("attack", 0f, SpriteAnimator.WrapOnce, false);
            caster.SpriteNotify += OnCasterEvent;
        }

        // No countdown: the caster's clip ends the step.
        public override void OnUpdate(float deltaTime)
        {
        }

        private void OnCasterEvent(BaseSprite sprite, EnumSpriteNotifyType type, object data)
        {
            if (type != EnumSpriteNotifyType.ClipFinished)
                return;
            caster.SpriteNotify -= OnCasterEvent;
            FinishNow();
        }
    }

    // A seeded wave in which every attack range picks targets during the
    // computation through the battle skill manager's selectors, played back
    // through skill runners whose scripts end in each hit reaction, the
    // casters running to their targets and home again and the effects and a
    // fade shown on the way (the presentation changes nothing computed); the
    // playback reads every entry once and ends every unit at its computed
    // health, energy and down state, and back at its home position.
    [TestFixture]
    public class SkillReplayTests
    {
        private const int FirstSkill = 750000;
        private const int FirstScript = 751000;
        private const string EffectPath = "Effects/ReplaySpark";
        private readonly StoreRecords m_Records = new StoreRecords();

        private static readonly EnumAttackRangeType[] s_AllyRanges =
        {
            EnumAttackRangeType.RangeAllAllies, EnumAttackRangeType.RangeRandomAlly,
            EnumAttackRangeType.RangeThreeRandomAllies, EnumAttackRangeType.RangeSelf,
            EnumAttackRangeType.RangeWeakestAlly
        };

        [TearDown]
        public void DropRecords()
        {
            m_Records.Dispose();
            TestPrefabs.Clear();
        }

        // Script r: the caster runs to its first target, the step (its record
        // made for a game class, then pointed at the test's action), the
        // effects and a fade, the hit reaction r and the run home; the run,
        // the step, the reaction and the run home are held for.
        private void AddScripts()
        {
            for (int r = 0; r < 3; r++)
            {
                XmlElement node = StoreRecords.Node(
                    "<Script Type=\"1\"><A ClassType=\"MoveToTargetAction\" ActionFlag=\"1\" ActionParamA=\"1\"/>" +
                    "<A ClassType=\"WaitAction\" ActionFlag=\"1\" ActionParamA=\"1\"/>" +
                    "<A ClassType=\"ProjectileAction\" effect=\"" + EffectPath + "\" PlacementFactor=\"150\"/>" +
                    "<A ClassType=\"EffectAction\" effect=\"" + EffectPath + "\" ActionParamA=\"1\" PlacementFactor=\"150\"/>" +
                    "<A ClassType=\"CameraAction\" kind=\"12\" fade=\"0.3\" PlacementFactor=\"100\"/>" +
                    "<A ClassType=\"HitReactionAction\" ActionFlag=\"1\" ActionParamA=\"1\" reaction=\"" + r + "\"/>" +
                    "<A ClassType=\"ReturnHomeAction\" ActionFlag=\"1\"/></Script>");
                ActionListPrototype script = new ActionListPrototype();
                script.Parse(node);
                script.Entries[1].ClassType = typeof(ReplayStepAction);
                script.Id = FirstScript + r;
                m_Records.Add(script);
            }
        }

        // A skill of one step per range: allies are healed, enemies struck;
        // its script ends in the reaction the skill's number names.
        private void AddSkill(BattleSceneWorld world, int id, params EnumAttackRangeType[] ranges)
        {
            SkillPrototype skill = world.Scope.AddSkill(id, 0);
            foreach (EnumAttackRangeType range in ranges)
            {
                bool heal = System.Array.IndexOf(s_AllyRanges, range) >= 0;
                BattleTestScope.AddStep(skill, (int)range, heal ? 2 : 0, heal ? 0.1f : 0.9f, heal ? 0.2f : 1.3f,
                                        FirstScript + id % 3);
            }
        }

        // Unit k has plain skill 2k and energy skill 2k + 1 (two steps); the
        // sixteen ranges are spread over them.
        private void Fill(BattleSceneWorld world)
        {
            EnumAttackRangeType[] plain =
            {
                EnumAttackRangeType.RangeSingleFront, EnumAttackRangeType.RangeSingleBack,
                EnumAttackRangeType.RangeColumn, EnumAttackRangeType.RangeFrontRow, EnumAttackRangeType.RangeBackRow,
                EnumAttackRangeType.RangeRandomEnemy,
            };
            EnumAttackRangeType[][] energy =
            {
                new[] { EnumAttackRangeType.RangeAllEnemies, EnumAttackRangeType.RangeAllAllies },
                new[] { EnumAttackRangeType.RangeThreeRandomEnemies, EnumAttackRangeType.RangeLivingTargets },
                new[] { EnumAttackRangeType.RangeHighestHpEnemy, EnumAttackRangeType.RangeWeakestAlly },
                new[] { EnumAttackRangeType.RangeRandomEnemy, EnumAttackRangeType.RangeRandomAlly },
                new[] { EnumAttackRangeType.RangeSingleFront, EnumAttackRangeType.RangeThreeRandomAllies },
                new[] { EnumAttackRangeType.RangeAttacker, EnumAttackRangeType.RangeSelf },
            };
            WaveInfo wave = world.AddWave();
            for (int side = 0; side < 2; side++)
            {
                for (int i = 0; i < 6; i++)
                {
                    int k = side * 6 + i;
                    AddSkill(world, FirstSkill + 2 * k, plain[(i + side) % 6]);
                    AddSkill(world, FirstSkill + 2 * k + 1, energy[(i + 2 * side) % 6]);
                    TableUnitInfo info = BattleTestScope.Info(side, i, BattleTestScope.Hero(
                        900 + k, FirstSkill + 2 * k, FirstSkill + 2 * k + 1));
                    info.Set(100021, 1f).Set(100011, 300f + 40f * i + 25f * side).Set(100012, 90f + 7f * i);
                    info.Set(100030, 1f + i);
                    info.position = new Vector3(i * 2f, 0f, side * 8f);
                    if (side == 0)
                        wave.units.Add(info);
                    else
                        world.Source.SideOne.Add(info);
                }
            }
        }

        [Test]
        public void EveryRangeAndReaction_PlaysBackToTheComputedValues()
        {
            ReplayStage stage = new ReplayStage();
            try
            {
                using (BattleSceneWorld world = new BattleSceneWorld())
                {
                    stage.Manager.Start();
                    CameraManager.Instance.Register();
                    TestPrefabs.Register(EffectPath, TestPrefabs.New<ParticleSystem>("ReplaySpark").gameObject);
                    AddScripts();
                    Fill(world);
                    TestRandom.Seed(9090u);
                    BattleScene scene = world.Start();
                    List<SpriteBattleData> simulated = new List<SpriteBattleData>(world.Simulated);
                    Assert.AreEqual(12, simulated.Count);

                    List<int> usedSkills = new List<int>();
                    ReplayStepAction.Played = usedSkills;
                    ReplayStepAction.Record = world.Record;
                    // The go-ahead starts the intro, whose end starts the playback.
                    world.GoAhead();
                    Assert.Less(world.PlayUntilTheResult(scene, 40000), 40000, "the playback ended");
                    world.AssertReadEverything();

                    HashSet<EnumAttackRangeType> usedRanges = new HashSet<EnumAttackRangeType>();
                    foreach (int id in usedSkills)
                        foreach (EnumAttackRangeType range in world.Scope.Skills[id].AttackRanges)
                            usedRanges.Add(range);
                    Assert.AreEqual(16, usedRanges.Count, "every range played: " + string.Join(",",
                        new List<EnumAttackRangeType>(usedRanges).ConvertAll(r => r.ToString()).ToArray()));
                    HashSet<int> usedReactions = new HashSet<int>();
                    foreach (int id in usedSkills)
                        usedReactions.Add(id % 3);
                    Assert.AreEqual(3, usedReactions.Count, "every reaction played");

                    BattleSceneWorld.AssertEndsAsSimulated(scene, simulated);
                    foreach (SpriteBattleData unit in simulated)
                    {
                        FightSprite shown = scene.GetUnit(unit.side, unit.index);
                        if (!shown.IsDefeated())
                            Assert.AreEqual((Vector3)shown.GetProperty(100115).Value, shown.Transform.position,
                                            "unit " + unit.side + "-" + unit.index + " is home");
                    }
                }
            }
            finally
            {
                ReplayStepAction.Record = null;
                ReplayStepAction.Played = null;
                stage.Dispose();
            }
        }
    }
}
