using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A status on a unit: the same kind of object for a buff, for a status
    // the unit is built with, on the visible unit and on its battle data.
    // It lasts a number of the unit's turns that its id gives.
    internal sealed class ReplayStatus : ISpriteStatusEffect, IBattleStatusEffect
    {
        private readonly int m_Id;
        private int m_Remaining;

        public ReplayStatus(int id)
        {
            m_Id = id;
            m_Remaining = 1 + id % 4;
        }

        public int Id
        {
            get { return m_Id; }
        }

        public int TypeId
        {
            get { return m_Id; }
        }

        public int Remaining
        {
            get { return m_Remaining; }
        }

        public int RecordId
        {
            get { return m_Id; }
        }

        public void Attach(BaseSprite sprite)
        {
        }

        public void Attach(SpriteBattleData unit)
        {
        }

        public void Tick()
        {
            m_Remaining--;
        }

        public void Release()
        {
        }

        public override string ToString()
        {
            CultureInfo c = CultureInfo.InvariantCulture;
            return m_Id.ToString(c) + ":" + m_Remaining.ToString(c);
        }
    }

    // The playback's buff step of the replay: for every buff effect of the
    // step's effect group and every target, in the computation's order, the
    // record's hit says whether the target takes the buff.
    public class ReplayBuffAction : BaseSkillAction
    {
        public static BattleRecordManager Record;
        // The buffs given, by the slot of the skill that gave them.
        public static Dictionary<int, int> GivenBySlot;
        private SkillItem m_Skill;

        public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
        {
            m_Skill = skill;
            base.SetTargets(unit, list, skill);
        }

        protected override void OnStart()
        {
            base.OnStart();
            int groupId = SkillSteps.Step(m_Skill.prototype, m_Skill.levelIndex).EffectId;
            SkillEffectGroupPrototype group = groupId != 0
                ? PrototypeManager.Instance.GetPrototype<SkillEffectGroupPrototype>(groupId)
                : null;
            if (group == null)
                return;
            foreach (int effectId in group.EffectIds)
            {
                SkillEffectPrototype record = PrototypeManager.Instance.GetPrototype<SkillEffectPrototype>(effectId);
                ChanceBuffEffect buff = record != null ? record.CreateEffect() as ChanceBuffEffect : null;
                if (buff == null)
                    continue;
                foreach (FightSprite target in targetList)
                {
                    if (!Record.NextFlagB())
                        continue;
                    Buff given = Buff.Create(buff.buffId);
                    given.source = caster;
                    target.AddEffect(given);
                    int count;
                    GivenBySlot.TryGetValue(m_Skill.slot, out count);
                    GivenBySlot[m_Skill.slot] = count + 1;
                }
            }
        }
    }

    // A seeded wave whose playback runs the real strikes: each strike reads
    // the record's streams (hit kinds, rolls, rage flags), every block of a
    // living unit starts that unit's counter-attack (its combo skill, reading
    // its targets from the record), whose own strike may be
    // blocked and countered in turn, and a step's buffs follow its strike and
    // its counter-attacks; the casters run to their targets and back and the
    // strikes show an effect and a fade. Units are built with statuses, and buffs and
    // statuses run down turn by turn. The playback reads every stream entry
    // within its action and ends every unit at its computed health, energy,
    // down state and statuses.
    [TestFixture]
    public class StrikeReplayTests
    {
        private const int FirstSkill = 760000;
        private const int StrikeScript = 761000;
        private const int CounterScript = 761001;
        private const int FirstGroup = 762000;
        private const int FirstBuff = 762100;
        private const int FirstStatus = 762200;
        private const string EffectPath = "Effects/StrikeSpark";
        private readonly StoreRecords m_Records = new StoreRecords();

        // The units' own counter-attacks, counted: all of them, and those on a
        // striker that is counter-attacking itself.
        private int m_Counters, m_CountersOfCounters;

        private IAction CountCounterAttack(FightSprite unit, FightSprite striker)
        {
            m_Counters++;
            PropertyItem open = striker.GetPropertyItem(BattleUnitKeys.TargetGroupKey);
            if (open != null && (int)open.Value > 0)
                m_CountersOfCounters++;
            return new ComboSkillAction(unit, striker);
        }

        [TearDown]
        public void DropRecords()
        {
            m_Records.Dispose();
            StrikeHooks.Reset();
            UnitEffectHooks.Reset();
            ReplayBuffAction.Record = null;
            ReplayBuffAction.GivenBySlot = null;
        }

        // A script whose last action, made for a game class, is pointed at
        // the buff step.
        private void AddScript(int id, string xml)
        {
            ActionListPrototype script = new ActionListPrototype();
            script.Parse(StoreRecords.Node(xml));
            script.Entries[script.Entries.Count - 1].ClassType = typeof(ReplayBuffAction);
            script.Id = id;
            m_Records.Add(script);
        }

        // A skill step: the caster runs to its first target and swings, the
        // strike with an effect on the targets and a fade, the run home, then
        // the buffs. A turn's step moves its caster on; a counter skill's use
        // reports through its unit. The follow-up of a hit only waits a frame.
        private void AddScripts()
        {
            const string body = "<A ClassType=\"MoveToTargetAction\" ActionFlag=\"1\" ActionParamA=\"1\"/>" +
                                "<A ClassType=\"WaitAction\" ActionFlag=\"1\" PlacementFactor=\"300\"/>" +
                                "<A ClassType=\"StrikeAction\" ActionFlag=\"1\" ActionParamA=\"1\"/>" +
                                "<A ClassType=\"EffectAction\" effect=\"" + EffectPath + "\" ActionParamA=\"1\" PlacementFactor=\"200\"/>" +
                                "<A ClassType=\"CameraAction\" kind=\"12\" fade=\"0.2\" PlacementFactor=\"100\"/>" +
                                "<A ClassType=\"ReturnHomeAction\" ActionFlag=\"1\"/>" +
                                "<A ClassType=\"WaitAction\" ActionFlag=\"1\" ActionParamA=\"1\"/>";
            AddScript(StrikeScript, "<Script Type=\"" + SkillRunner.EndAdvanceCaster + "\">" + body + "</Script>");
            AddScript(CounterScript, "<Script Type=\"" + SkillRunner.EndNotify3 + "\">" + body + "</Script>");
            ActionListPrototype followUp = new ActionListPrototype();
            followUp.Parse(StoreRecords.Node("<Script Type=\"" + SkillRunner.EndOnTarget +
                                "\"><A ClassType=\"WaitAction\" ActionFlag=\"1\"/></Script>"));
            followUp.Id = StrikeAction.FollowUpScript;
            m_Records.Add(followUp);
        }

        // Effect group g gives buff FirstBuff + g at the chance: a plain buff
        // of that kind, lasting 1 + its id % 4 rounds.
        private int AddBuffGroup(int g, int chance)
        {
            int buffId = FirstBuff + g;
            EffectPrototype buffRecord = new EffectPrototype();
            buffRecord.Parse(StoreRecords.Node("<R ClassType=\"Buff\" OptionL=\"" + (1 + buffId % 4) +
                                               "\" Type=\"" + buffId + "\"/>"));
            buffRecord.Id = buffId;
            m_Records.Add(buffRecord);
            SkillEffectPrototype effect = new SkillEffectPrototype();
            effect.Parse(StoreRecords.Node("<R EffectType=\"ChanceBuffEffect\" buff=\"" + (FirstBuff + g) +
                                           "\" chance=\"" + chance + "\"/>"));
            effect.Id = FirstGroup + 50 + g;
            m_Records.Add(effect);
            SkillEffectGroupPrototype group = new SkillEffectGroupPrototype();
            group.Parse(StoreRecords.Node("<R Effects=\"" + effect.Id + "\"/>"));
            group.Id = FirstGroup + g;
            m_Records.Add(group);
            return group.Id;
        }

        private static void Step(SkillPrototype skill, EnumAttackRangeType range, int kind, float min, float max,
                                 int script)
        {
            BattleTestScope.AddStep(skill, (int)range, kind, min, max, script);
        }

        // A rage-per-hit list: every step's chance and energy change.
        private static void Chances(SkillPrototype skill, params float[] pairs)
        {
            for (int i = 0; i < pairs.Length; i += 2)
            {
                skill.FloatValues.Add(pairs[i]);
                skill.ValueList.Add((int)pairs[i + 1]);
            }
        }

        // Unit k: a plain strike (every other one changing the struck units'
        // rage by chance), an energy skill of a buffing strike and then a heal
        // of allies or a rage change, and a counter skill at one or two enemies,
        // every third one buffing.
        private void Fill(BattleSceneWorld world)
        {
            EnumAttackRangeType[] plain =
            {
                EnumAttackRangeType.RangeSingleFront, EnumAttackRangeType.RangeColumn,
                EnumAttackRangeType.RangeFrontRow, EnumAttackRangeType.RangeRandomEnemy,
                EnumAttackRangeType.RangeBackRow, EnumAttackRangeType.RangeSingleBack,
            };
            EnumAttackRangeType[] counter =
            {
                EnumAttackRangeType.RangeSingleFront, EnumAttackRangeType.RangeRandomEnemy,
                EnumAttackRangeType.RangeSingleBack,
            };
            int[] buffGroups = { AddBuffGroup(0, 60), AddBuffGroup(1, 45), AddBuffGroup(2, 99) };
            int counterGroup = AddBuffGroup(3, 70);
            WaveInfo wave = world.AddWave();
            for (int side = 0; side < 2; side++)
            {
                for (int i = 0; i < 6; i++)
                {
                    int k = side * 6 + i;
                    SkillPrototype first = world.Scope.AddSkill(FirstSkill + 3 * k, 0);
                    Step(first, plain[(i + side) % 6], 0, 0.8f, 1.2f, StrikeScript);
                    if (k % 2 == 0)
                        Chances(first, 55f, 1f);

                    SkillPrototype energy = world.Scope.AddSkill(FirstSkill + 3 * k + 1, 0);
                    Step(energy, k % 3 == 0 ? EnumAttackRangeType.RangeAllEnemies
                                            : EnumAttackRangeType.RangeThreeRandomEnemies, 1, 0.7f, 1.1f,
                         StrikeScript);
                    BattleTestScope.SetEffect(energy, 0, buffGroups[k % 3]);
                    if (k % 2 == 0)
                    {
                        Step(energy, EnumAttackRangeType.RangeAllAllies, 2, 0.1f, 0.3f, StrikeScript);
                    }
                    else
                    {
                        Step(energy, EnumAttackRangeType.RangeAllEnemies, 3, 0f, 0f, StrikeScript);
                        Chances(energy, 40f, 1f, 65f, -2f);
                    }

                    SkillPrototype back = world.Scope.AddSkill(FirstSkill + 3 * k + 2, 0);
                    Step(back, counter[k % 3], 0, 0.5f, 0.8f, CounterScript);
                    if (k % 3 == 1)
                        BattleTestScope.SetEffect(back, 0, counterGroup);

                    TableUnitInfo info = BattleTestScope.Info(side, i, BattleTestScope.Hero(
                        930 + k, first.Id, energy.Id, back.Id));
                    info.Set(100011, 700f + 60f * i + 35f * side).Set(100012, 95f + 6f * i);
                    info.Set(BattleUnitKeys.Accuracy, 0f).Set(BattleUnitKeys.Evasion, 0.06f);
                    info.Set(BattleUnitKeys.Block, 0.3f).Set(BattleUnitKeys.CriticalChance, 0.12f);
                    info.Set(100030, 1f + i);
                    if (k % 4 != 3)
                        info.Effects.Add(Status(FirstStatus + k % 5));
                    info.position = new Vector3(i * 2f, 0f, side * 8f);
                    if (side == 0)
                        wave.units.Add(info);
                    else
                        world.Source.SideOne.Add(info);
                }
            }
        }

        private static UnitEffect Status(int id)
        {
            AddStatusEffect effect = new AddStatusEffect();
            effect.Parse(id.ToString(CultureInfo.InvariantCulture));
            return effect;
        }

        // A unit's statuses and buffs as kind:remaining, in their order.
        private static string Statuses(System.Collections.IEnumerable list)
        {
            List<string> parts = new List<string>();
            if (list != null)
                foreach (object effect in list)
                {
                    Buff buff = effect as Buff;
                    parts.Add(buff != null ? "buff " + buff.kind + ":" + buff.GetRounds() : effect.ToString());
                }
            return string.Join(" ", parts.ToArray());
        }

        // Counts the strikes' popups that appear in the battle window with
        // their four scale tweens; each is the effect spawner's, as without
        // the hooks.
        private sealed class PopupCount
        {
            public int Shown;

            public void Install()
            {
                StrikeHooks.ShowNumber = delegate(FightSprite unit, int value, int style)
                {
                    if (unit != null && unit.GameObject != null)
                        Count(EffectSpawner.Instance.ShowNumber(value, unit.GameObject, style == StrikeHooks.PreviewStyle));
                };
                StrikeHooks.ShowEffect = delegate(FightSprite unit, string name)
                {
                    if (unit != null && unit.GameObject != null)
                        Count(EffectSpawner.Instance.ShowLabel(name, unit.GameObject));
                };
            }

            private void Count(GameObject made)
            {
                FloatingPopup popup = made != null ? made.GetComponent<FloatingPopup>() : null;
                if (popup != null && popup.popupRoot != null && popup.popupRoot.GetComponents<UIScaleTween>().Length == 4)
                    Shown++;
            }
        }

        // The battle's presentation on the ground: the battle window is open
        // and the strikes' numbers and labels are the game's popups in it.
        private static PrefabBuilder ShowPopups()
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (string path in new[] { EffectSpawner.NumberPrefabPath, EffectSpawner.LabelPrefabPath })
                TestPrefabs.Register(path, WindowPrefabCatalog.BuildPart(build, path));
            RecordingWindow window = build.Root<RecordingWindow>("BattleWindow");
            window.type = EnumUIType.Window23;
            TestPrefabs.RegisterWindow(EnumUIType.Window23, window.gameObject);
            UIManager.Instance.OpenWindow(false, EnumUIType.Window23, null);
            return build;
        }

        // The simulation of the seed and its playback with the presentation
        // on the ground; the record's text, unchanged by the playback, and each
        // unit's computed state are handed back.
        private void Play(uint seed, System.Action<BattleSceneWorld, BattleScene, List<SpriteBattleData>> check)
        {
            using (ReplayStage stage = new ReplayStage())
            {
                PrefabBuilder build = ShowPopups();
                PopupCount popups = new PopupCount();
                using (BattleSceneWorld world = new BattleSceneWorld())
                {
                    stage.Manager.Start();
                    CameraManager.Instance.Register();
                    TestPrefabs.Register(EffectPath, TestPrefabs.New<ParticleSystem>("StrikeSpark").gameObject);
                    AddScripts();
                    Fill(world);
                    UnitEffectHooks.CreateStatus = id => new ReplayStatus(id);
                    popups.Install();
                    m_Counters = m_CountersOfCounters = 0;
                    StrikeHooks.CreateCounterAttack = CountCounterAttack;
                    ReplayBuffAction.Record = world.Record;
                    ReplayBuffAction.GivenBySlot = new Dictionary<int, int>();

                    TestRandom.Seed(seed);
                    BattleScene scene = world.Start();
                    GameMain.Instance.SceneObject = scene;
                    List<SpriteBattleData> simulated = new List<SpriteBattleData>(world.Simulated);
                    Assert.AreEqual(12, simulated.Count);
                    string written = world.Record.WriteRecord();

                    int errors = LogUtil.ErrorLog.Length;
                    // The go-ahead starts the intro, whose end starts the playback.
                    world.GoAhead();
                    Assert.Less(world.PlayUntilTheResult(scene, 60000), 60000, "the playback ended");
                    Assert.AreEqual(string.Empty, LogUtil.ErrorLog.Substring(errors), "no errors in the playback");
                    world.AssertReadEverything();
                    Assert.Greater(popups.Shown, 0, "the strikes showed their popups");
                    Assert.AreEqual(written, world.Record.WriteRecord(), "the presentation changed nothing recorded");
                    Assert.IsTrue(world.Record.LoadRecord(written));
                    Assert.AreEqual(written, world.Record.WriteRecord(), "the text loads back byte for byte");
                    check(world, scene, simulated);
                }
                StrikeHooks.ShowNumber = null;
                StrikeHooks.ShowEffect = null;
                UIManager.Instance.DestroyAllWindows();
                TestPrefabs.Clear();
                Object.DestroyImmediate(build.Holder);
            }
        }

        [TestCase(4242u)]
        [TestCase(77u)]
        public void CountersBuffsAndStatuses_PlayBackToTheComputedUnits(uint seed)
        {
            Play(seed, (world, scene, simulated) =>
            {
                int counters = 0, chances = 0;
                foreach (BattleRecord fight in world.Record.records)
                    foreach (BattleActionRecord action in fight.actions)
                    {
                        counters += action.slotListsA.Count;
                        chances += action.flagsA.Count;
                    }
                Assert.Greater(counters, 0, "counter-strikes were computed");
                Assert.Greater(m_CountersOfCounters, 0, "a counter-strike was countered in turn");
                Assert.AreEqual(counters, m_Counters,
                                "every computed counter-strike was played, and no other");
                Assert.Greater(chances, 0, "rage changed by chance");
                int given;
                Assert.IsTrue(ReplayBuffAction.GivenBySlot.TryGetValue(1, out given) && given > 0,
                              "an energy skill gave buffs");
                Assert.IsTrue(ReplayBuffAction.GivenBySlot.TryGetValue(2, out given) && given > 0,
                              "a counter-strike gave buffs");

                BattleSceneWorld.AssertEndsAsSimulated(scene, simulated);
                bool ranDown = false;
                foreach (SpriteBattleData unit in simulated)
                {
                    FightSprite shown = scene.GetUnit(unit.side, unit.index);
                    Assert.AreEqual(Statuses(unit.Effects), Statuses(shown.Effects),
                                    "statuses of unit " + unit.side + "-" + unit.index);
                    if (unit.Effects != null)
                        foreach (IBattleStatusEffect effect in unit.Effects)
                            ranDown |= effect.Remaining < 1 + effect.Id % 4 && effect is Buff;
                }
                Assert.IsTrue(ranDown, "statuses ran down with the turns");
            });
        }

        // The record of a seed is the same every time: its text, and with it
        // the order of the counter-strikes' entries.
        [Test]
        public void TheRecordOfASeed_IsTheSameEveryTime()
        {
            string first = null, second = null;
            Play(4242u, (world, scene, simulated) => first = world.Record.WriteRecord());
            Play(4242u, (world, scene, simulated) => second = world.Record.WriteRecord());
            Assert.AreEqual(first, second);
            Assert.Greater(first.Length, 1000);
        }
    }
}
