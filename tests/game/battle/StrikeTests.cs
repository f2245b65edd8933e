using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A unit action that runs until the test ends it, for counter-attacks,
    // end reactions and follow-up scripts; it keeps the skill item it got.
    public class StrikeProbeAction : BaseSkillAction
    {
        public static List<StrikeProbeAction> Running = new List<StrikeProbeAction>();
        public SkillItem item;
        public FightSprite unit;

        public override void SetTargets(FightSprite caster, List<FightSprite> list, SkillItem skill)
        {
            item = skill;
            base.SetTargets(caster, list, skill);
        }

        protected override void OnStart()
        {
            Running.Add(this);
        }

        public override void OnUpdate(float deltaTime)
        {
        }

        public void End()
        {
            Running.Remove(this);
            Finish();
        }
    }

    [TestFixture]
    public class StrikeTests
    {
        private const int SkillId = 13100001;
        private SkillTestKit m_Kit;
        // The recorded action the strikes read, as the playback hands it over.
        private BattleActionRecord m_Played;
        private BattleRecordManager m_Record;
        private FightSprite m_Caster;
        private List<string> m_Shown;
        private List<int> m_Window;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
            m_Record = m_Kit.Scope.Record;
            m_Played = m_Kit.Scope.Play(new BattleActionRecord());
            m_Caster = m_Kit.Unit(1, 0);
            m_Shown = new List<string>();
            m_Window = new List<int>();
            StrikeProbeAction.Running.Clear();
            // The roll is the damage: the arithmetic of the strike shows alone.
            StrikeHooks.Damage = (caster, target, roll, levelType) => roll;
            StrikeHooks.SecondDamage = (caster, target, roll, levelType, value) => roll + 500f;
            StrikeHooks.ShowNumber = (unit, value, style) => m_Shown.Add(Name(unit) + " " + value + "/" + style);
            StrikeHooks.ShowEffect = (unit, name) => m_Shown.Add(Name(unit) + " " + name);
            StrikeHooks.OpenWindow = (type, argument) =>
            {
                m_Window.Add(type);
                m_Window.Add((int)argument);
            };
            // The follow-up scripts end on their target at once.
            m_Kit.Script(StrikeAction.FollowUpScript, 0, "");
            m_Kit.Script(StrikeAction.ReactionFollowUpScript, 0, "");
        }

        [TearDown]
        public void DropKit()
        {
            StrikeHooks.Reset();
            StrikeProbeAction.Running.Clear();
            m_Kit.Dispose();
        }

        private static string Name(FightSprite unit)
        {
            return unit.unitInfo.side + "." + unit.unitInfo.index;
        }

        private FightSprite Target(int index, float health)
        {
            FightSprite unit = m_Kit.Unit(0, index);
            unit.GetProperty(StrikeAction.HealthKey).SetValue(health);
            return unit;
        }

        // A skill item of one level: its level type, rage value and, when
        // perHit, a second list that turns the per-hit rage on.
        private SkillItem Skill(int levelType, int rage, bool perHit, int levelIndex = 0, int slot = 0)
        {
            SkillPrototype record = new SkillPrototype();
            record.Id = SkillId;
            for (int i = 0; i <= levelIndex; i++)
            {
                record.Times.Add(1);
                record.DamageTypes.Add((EnumDamageType)levelType);
                record.ValueList.Add(rage);
            }
            if (perHit)
                record.FloatValues.Add(1f);
            m_Kit.AddRecord(record);
            SkillItem item = new SkillItem(SkillId);
            item.levelIndex = levelIndex;
            item.slot = slot;
            return item;
        }

        private T Strike<T>(string attributes, SkillItem skill, params FightSprite[] targets) where T : BaseSkillAction
        {
            T action = (T)SkillTestKit.Entry(typeof(T).Name, attributes + " ActionParamA=\"1\"").CreateAction();
            action.SetTargets(m_Caster, new List<FightSprite>(targets), skill);
            return action;
        }

        private void Recorded(int[] kinds, params float[] rolls)
        {
            m_Played.codeLists.Add(new List<int>(kinds));
            m_Played.values.AddRange(rolls);
        }

        // The hit kinds' factors and the shown number: a block takes 70 of a
        // roll of 100, a critical 150; the display scale multiplies only the
        // shown number, and a tiny hit still shows -1.
        [TestCase(StrikeAction.Block, 100f, "", 70f, -70)]
        [TestCase(StrikeAction.Critical, 100f, "", 150f, -150)]
        [TestCase(StrikeAction.Block, 100f, "scale=\"2\"", 70f, -140)]
        [TestCase(StrikeAction.Normal, 0.3f, "", 0.3f, -1)]
        [TestCase(StrikeAction.Normal, 100f, "scale=\"0\"", 100f, -100)]
        public void AHit_TakesTheKindsShare_AndShowsTheScaledNumber(int kind, float roll, string scale, float taken,
                                                                    int shown)
        {
            FightSprite target = Target(0, 1000f);
            Recorded(new[] { kind }, roll);
            Strike<StrikeAction>(scale, Skill(0, 0, false), target).Start();
            Assert.AreEqual(1000f - taken, StrikeAction.Health(target), 1e-3f);
            Assert.AreEqual("0.0 " + shown + "/0", m_Shown[0]);
            Assert.AreEqual(1, BattleSettings.Instance.StrikeCount);
        }

        // Dodges take nothing; kinds outside 0 to 3 are skipped; every roll
        // is read for a damaging kind only.
        [Test]
        public void DodgesAndUnknownKinds_TakeNothing_AndReadNoRoll()
        {
            FightSprite a = Target(0, 50f), b = Target(1, 50f), c = Target(2, 50f);
            Recorded(new[] { StrikeAction.Dodge, 7, StrikeAction.Normal }, 20f);
            StrikeAction strike = Strike<StrikeAction>("", Skill(0, 0, false), a, b, c);
            strike.Start();
            Assert.AreEqual(new[] { 50f, 50f, 30f }, new[] { a.Health, b.Health, c.Health });
            CollectionAssert.AreEqual(new[] { a }, strike.dodged);
            Assert.AreEqual("0.0 " + StrikeAction.DodgeEffect, m_Shown[0]);
            Assert.AreEqual(0, m_Record.ReadsPastEnd);
        }

        // The caster's rage gain: 2 at level index 0 with reaction kind 0
        // when any target was not dodged; nothing otherwise.
        [TestCase(new[] { 0, 0 }, 0, 0, 0)]
        [TestCase(new[] { 0, 3 }, 0, 0, 2)]
        [TestCase(new[] { 3, 3 }, 0, 0, 2)]
        [TestCase(new[] { 3, 3 }, 1, 0, 0)]
        [TestCase(new[] { 3, 3 }, 0, 1, 0)]
        [TestCase(new int[0], 0, 0, 0)]
        public void TheCaster_GainsTwoRage_OnlyForAFirstLevelStrikeThatHit(int[] kinds, int levelIndex, int slot,
                                                                           int gain)
        {
            int before = StrikeAction.IntOf(m_Caster, StrikeAction.RageKey);
            Recorded(kinds, 10f, 10f);
            FightSprite[] targets = kinds.Length == 0 ? new FightSprite[0] : new[] { Target(0, 500f), Target(1, 500f) };
            Strike<StrikeAction>("", Skill(0, 0, false, levelIndex, slot), targets).Start();
            Assert.AreEqual(before + gain, StrikeAction.IntOf(m_Caster, StrikeAction.RageKey));
        }

        [Test]
        public void AHeal_AddsTheRoll_AndShowsAPositiveNumberOfAtLeastOne()
        {
            FightSprite a = Target(0, 10f), b = Target(1, 10f);
            Recorded(new[] { StrikeAction.Normal, StrikeAction.Normal }, 40f, 0.2f);
            Strike<StrikeAction>("", Skill(StrikeAction.LevelHeal, 0, false), a, b).Start();
            Assert.AreEqual(50f, a.Health);
            Assert.AreEqual(10.2f, b.Health, 1e-4f);
            CollectionAssert.AreEqual(new[] { "0.0 40/0", "0.1 1/0" }, m_Shown);
        }

        // The rage kind reads one flag per target, as the computation writes
        // one per target: the streams stay aligned for the next strike.
        [Test]
        public void ARageStrike_ReadsOneFlagPerTarget()
        {
            FightSprite a = Target(0, 10f), b = Target(1, 10f), c = Target(2, 10f);
            int rage = StrikeAction.IntOf(a, StrikeAction.RageKey);
            Recorded(new[] { 3, 3, 3 });
            m_Played.flagsA.AddRange(new[] { true, false, true });
            Strike<StrikeAction>("", Skill(StrikeAction.LevelRage, -2, false), a, b, c).Start();
            Assert.AreEqual(new[] { rage - 2, rage, rage - 2 },
                            new[] { StrikeAction.IntOf(a, StrikeAction.RageKey), StrikeAction.IntOf(b, StrikeAction.RageKey),
                                    StrikeAction.IntOf(c, StrikeAction.RageKey) });
            CollectionAssert.AreEqual(new[] { "0.0 " + StrikeAction.RageDownEffect, "0.2 " + StrikeAction.RageDownEffect },
                                      m_Shown);
            Assert.AreEqual(0, m_Record.UnreadEntries, "the three flags read");
        }

        // A skill with the per-hit list reads one flag after every damaging
        // hit; a true flag changes the struck unit's rage without an effect.
        [Test]
        public void PerHitRage_ReadsAFlagAfterEveryDamagingHit()
        {
            FightSprite a = Target(0, 500f), b = Target(1, 500f), c = Target(2, 500f);
            int rage = StrikeAction.IntOf(a, StrikeAction.RageKey);
            Recorded(new[] { StrikeAction.Normal, StrikeAction.Dodge, StrikeAction.Critical }, 1f, 1f);
            m_Played.flagsA.AddRange(new[] { false, true });
            Strike<StrikeFollowUpAction>("", Skill(0, 3, true), a, b, c).Start();
            Assert.AreEqual(rage, StrikeAction.IntOf(a, StrikeAction.RageKey));
            Assert.AreEqual(rage, StrikeAction.IntOf(b, StrikeAction.RageKey));
            Assert.AreEqual(rage + 3, StrikeAction.IntOf(c, StrikeAction.RageKey));
            Assert.AreEqual(0, m_Record.UnreadEntries, "both flags read");
        }

        [Test]
        public void MoreResultsThanTargets_IsLogged_AndOnlyTheTargetsAreHit()
        {
            FightSprite a = Target(0, 100f);
            Recorded(new[] { 3, 3, 3 }, 5f, 5f, 5f);
            GameMain.Instance.debugLog = true;
            string before = LogUtil.ErrorLog;
            StrikeAction strike = Strike<StrikeAction>("", Skill(0, 0, false), a);
            strike.Start();
            StringAssert.Contains(StrikeAction.MismatchText, LogUtil.ErrorLog.Substring(before.Length));
            Assert.AreEqual(95f, a.Health);
            m_Kit.Frame();
            Assert.AreEqual(EnumActionState.Finished, strike.State);
        }

        [Test]
        public void AUsedUpStrikeStream_HitsNothing_AndFinishesOnTheNextUpdate()
        {
            FightSprite a = Target(0, 100f);
            StrikeAction strike = Strike<StrikeAction>("", Skill(0, 0, false), a);
            strike.Start();
            Assert.AreEqual(100f, a.Health);
            Assert.AreNotEqual(EnumActionState.Finished, strike.State);
            m_Kit.Frame();
            Assert.AreEqual(EnumActionState.Finished, strike.State);
        }

        private List<StrikeProbeAction> CounterAttacks()
        {
            List<StrikeProbeAction> made = new List<StrikeProbeAction>();
            StrikeHooks.CreateCounterAttack = (target, striker) =>
            {
                StrikeProbeAction counter = new StrikeProbeAction();
                counter.unit = target;
                made.Add(counter);
                return counter;
            };
            return made;
        }

        // A block on a living unit starts its counter-attack; the strike
        // waits for the unit's report (event 3) and lowers the unit's count.
        [Test]
        public void ABlock_StartsACounterAttack_AndTheStrikeWaitsForItsReport()
        {
            List<StrikeProbeAction> made = CounterAttacks();
            FightSprite a = Target(0, 500f);
            Recorded(new[] { StrikeAction.Block }, 10f);
            StrikeAction strike = Strike<StrikeAction>("", Skill(0, 0, false), a);
            strike.Start();
            Assert.AreEqual(1, made.Count);
            Assert.AreEqual(1, StrikeProbeAction.Running.Count, "the group runs the counter-attack");
            Assert.AreEqual(1, StrikeAction.IntOf(a, StrikeAction.CounterKey));
            Assert.Contains("0.0 " + StrikeAction.CounterEffect, m_Shown);
            m_Kit.Frames(3);
            Assert.AreNotEqual(EnumActionState.Finished, strike.State);
            a.RaiseNotify(EnumSpriteNotifyType.GroupActionEnded, null);
            a.RaiseNotify(EnumSpriteNotifyType.StepActionEnded, null);
            Assert.AreEqual(0, StrikeAction.IntOf(a, StrikeAction.CounterKey));
            m_Kit.Frame();
            Assert.AreEqual(EnumActionState.Finished, strike.State);
        }

        // A block that fells the unit, or on a fallen caster, starts nothing.
        [TestCase(10f, 500f)]
        [TestCase(500f, 0f)]
        public void NoCounterAttack_FromAFallenUnit_OrOnAFallenCaster(float targetHealth, float casterHealth)
        {
            List<StrikeProbeAction> made = CounterAttacks();
            m_Caster.GetProperty(StrikeAction.HealthKey).SetValue(casterHealth);
            FightSprite a = Target(0, targetHealth);
            Recorded(new[] { StrikeAction.Block }, 100f);
            StrikeAction strike = Strike<StrikeAction>("", Skill(0, 0, false), a);
            strike.Start();
            Assert.AreEqual(0, made.Count);
            m_Kit.Frame();
            Assert.AreEqual(EnumActionState.Finished, strike.State);
        }

        // The current actor or the caster falls while counter-attacks are
        // being set up: the strike is over at once, no counter-attack runs
        // and the units' counts go back down.
        [TestCase(true)]
        [TestCase(false)]
        public void AFallenActorOrCaster_EndsTheStrikeAtOnce_WithoutCounterAttacks(bool actorFalls)
        {
            FightSprite actor = m_Kit.Unit(1, 3);
            EffectTestScene scene = new EffectTestScene();
            scene.SetActor(actor);
            GameMain.Instance.SceneObject = scene;
            try
            {
                StrikeHooks.CreateCounterAttack = (target, striker) =>
                {
                    (actorFalls ? actor : m_Caster).GetProperty(StrikeAction.HealthKey).SetValue(0f);
                    return new StrikeProbeAction();
                };
                FightSprite a = Target(0, 500f);
                Recorded(new[] { StrikeAction.Block }, 1f);
                StrikeAction strike = Strike<StrikeAction>("", Skill(0, 0, false), a);
                strike.Start();
                Assert.AreEqual(EnumActionState.Finished, strike.State);
                CollectionAssert.IsEmpty(StrikeProbeAction.Running);
                Assert.AreEqual(0, StrikeAction.IntOf(a, StrikeAction.CounterKey));
                Assert.IsFalse(GameMain.Instance.IsUpdating(strike));
            }
            finally
            {
                GameMain.Instance.SceneObject = new BaseScene();
            }
        }

        // Two strikes wait on the same unit's counter-attacks: each report is
        // taken by the strike whose stored count is the unit's count now.
        [Test]
        public void TwoStrikesOnOneUnit_EachTakeTheirOwnReport()
        {
            CounterAttacks();
            FightSprite a = Target(0, 500f);
            Recorded(new[] { StrikeAction.Block }, 1f);
            Recorded(new[] { StrikeAction.Block }, 1f);
            StrikeAction first = Strike<StrikeAction>("", Skill(0, 0, false), a);
            first.Start();
            StrikeAction second = Strike<StrikeAction>("", Skill(0, 0, false), a);
            second.Start();
            Assert.AreEqual(2, StrikeAction.IntOf(a, StrikeAction.CounterKey));
            a.RaiseNotify(EnumSpriteNotifyType.StepActionEnded, null);
            Assert.AreEqual(new[] { 0, 1 }, new[] { first.reactionsDone, second.reactionsDone });
            a.RaiseNotify(EnumSpriteNotifyType.StepActionEnded, null);
            Assert.AreEqual(new[] { 1, 1 }, new[] { first.reactionsDone, second.reactionsDone });
            Assert.AreEqual(0, StrikeAction.IntOf(a, StrikeAction.CounterKey));
            a.RaiseNotify(EnumSpriteNotifyType.StepActionEnded, null);
            Assert.AreEqual(new[] { 1, 1 }, new[] { first.reactionsDone, second.reactionsDone }, "no report twice");
        }

        // Follow-ups run the fixed script on the struck unit; the strike waits
        // for event 6. The plain strike's item is built from the parameter
        // text; the variants copy the caster slot's reaction kind into it.
        [TestCase(typeof(StrikeAction), StrikeAction.FollowUpScript, 0)]
        [TestCase(typeof(StrikeComboAction), StrikeAction.ReactionFollowUpScript, 4)]
        [TestCase(typeof(StrikeFollowUpAction), StrikeAction.ReactionFollowUpScript, 4)]
        public void AFollowUp_RunsTheFixedScript_AndTheStrikeWaitsForIt(System.Type kind, int scriptId, int copied)
        {
            ActionListPrototype script = m_Kit.Script(scriptId, 0, "<A ClassType=\"WaitAction\" ActionFlag=\"1\"/>");
            script.Entries[0].ClassType = typeof(StrikeProbeAction);
            FightSprite a = Target(0, 500f);
            Recorded(new[] { StrikeAction.Critical }, 1f);
            StrikeAction strike = (StrikeAction)SkillTestKit
                .Entry(kind.Name, "followUp=\"13100999\" ActionParamA=\"1\"").CreateAction();
            strike.SetTargets(m_Caster, new List<FightSprite> { a }, Skill(0, 0, false, 0, 4));
            strike.Start();
            Assert.AreEqual(1, StrikeProbeAction.Running.Count);
            StrikeProbeAction probe = StrikeProbeAction.Running[0];
            Assert.AreEqual("13100999", probe.item.ParamSet.Get("value"));
            Assert.AreEqual(copied, probe.item.slot);
            Assert.AreEqual(1, StrikeAction.IntOf(a, StrikeAction.FollowUpKey));
            m_Kit.Frames(2);
            Assert.AreNotEqual(EnumActionState.Finished, strike.State);
            probe.End();
            Assert.AreEqual(0, StrikeAction.IntOf(a, StrikeAction.FollowUpKey));
            m_Kit.Frame();
            Assert.AreEqual(EnumActionState.Finished, strike.State);
        }

        [Test]
        public void StoppingAStrike_StopsItsCounterAttacks_AndCancelsItsFollowUps()
        {
            List<StrikeProbeAction> made = CounterAttacks();
            ActionListPrototype script = m_Kit.Script(StrikeAction.FollowUpScript, 0,
                                                      "<A ClassType=\"WaitAction\" ActionFlag=\"1\"/>");
            script.Entries[0].ClassType = typeof(StrikeProbeAction);
            FightSprite a = Target(0, 500f), b = Target(1, 500f);
            Recorded(new[] { StrikeAction.Block, StrikeAction.Normal }, 1f, 1f);
            StrikeAction strike = Strike<StrikeAction>("", Skill(0, 0, false), a, b);
            strike.Start();
            Assert.AreEqual(2, StrikeProbeAction.Running.Count);
            strike.Stop();
            Assert.AreEqual(EnumActionState.Stopped, made[0].State);
            StrikeProbeAction followUp = StrikeProbeAction.Running.Find(p => p != made[0]);
            Assert.AreEqual(EnumActionState.Stopped, followUp.State);
            Assert.IsFalse(GameMain.Instance.IsUpdating(strike));
        }

        // The blocks of the follow-up-only strike show the counter effect and
        // start a follow-up; nobody counter-attacks.
        [Test]
        public void TheFollowUpStrike_TurnsABlockIntoAFollowUp()
        {
            List<StrikeProbeAction> made = CounterAttacks();
            FightSprite a = Target(0, 500f);
            Recorded(new[] { StrikeAction.Block }, 100f);
            StrikeFollowUpAction strike = Strike<StrikeFollowUpAction>("", Skill(0, 0, false), a);
            strike.Start();
            Assert.AreEqual(0, made.Count);
            CollectionAssert.AreEqual(new[] { a }, strike.followed);
            Assert.AreEqual(1, strike.followUpsDone, "the empty script reports at once");
            CollectionAssert.AreEqual(new[] { "0.0 -70/0", "0.0 " + StrikeAction.CounterEffect }, m_Shown);
        }

        // The combo's total: 120.4 + 80.2 opens window 183 with 201.
        [Test]
        public void TheCombo_OpensTheTotalWindow_WithTheRoundedTotal()
        {
            FightSprite a = Target(0, 500f), b = Target(1, 500f);
            Recorded(new[] { StrikeAction.Normal, StrikeAction.Normal }, 120.4f, 80.2f);
            Strike<StrikeComboAction>("showTotal=\"1\"", Skill(0, 0, false), a, b).Start();
            CollectionAssert.AreEqual(new[] { StrikeComboAction.TotalWindow, 201 }, m_Window);
        }

        [TestCase("showTotal=\"0\"", new[] { 3 })]
        [TestCase("showTotal=\"1\"", new[] { 0, 0 })]
        [TestCase("", new[] { 3 })]
        public void TheCombo_OpensNoWindow_WithoutTheSwitchOrADamagingHit(string attributes, int[] kinds)
        {
            FightSprite a = Target(0, 500f), b = Target(1, 500f);
            int rage = StrikeAction.IntOf(m_Caster, StrikeAction.RageKey);
            Recorded(kinds, 50f);
            StrikeComboAction strike = Strike<StrikeComboAction>(attributes, Skill(0, 0, false), a, b);
            strike.Start();
            CollectionAssert.IsEmpty(m_Window);
            if (kinds[0] == 0)
            {
                Assert.AreEqual(rage, StrikeAction.IntOf(m_Caster, StrikeAction.RageKey), "all dodged: no rage");
                m_Kit.Frame();
                Assert.AreEqual(EnumActionState.Finished, strike.State);
            }
        }

        // Once the reports are in, every struck unit that accepts the slot's
        // reaction kind plays its end reaction; the group's end finishes the
        // strike. The variant with reactions uses the second formula.
        [TestCase(typeof(StrikeComboAction), 900f)]
        [TestCase(typeof(StrikeWithReactionAction), 400f)]
        public void EndReactions_FollowTheReports_ForUnitsThatAcceptTheKind(System.Type kind, float left)
        {
            List<StrikeProbeAction> reactions = new List<StrikeProbeAction>();
            StrikeHooks.AcceptsReaction = (unit, reactionKind) => reactionKind == 4 && unit.unitInfo.index != 1;
            StrikeHooks.CreateEndReaction = (unit, caster, reactionKind) =>
            {
                StrikeProbeAction reaction = new StrikeProbeAction();
                reaction.unit = unit;
                reaction.Blocking = true;
                reactions.Add(reaction);
                return reaction;
            };
            FightSprite a = Target(0, 1000f), b = Target(1, 1000f), c = Target(2, 1000f);
            Recorded(new[] { StrikeAction.Normal, StrikeAction.Normal, StrikeAction.Dodge }, 100f, 100f);
            StrikeAction strike = (StrikeAction)SkillTestKit.Entry(kind.Name, "ActionParamA=\"1\"").CreateAction();
            strike.SetTargets(m_Caster, new List<FightSprite> { a, b, c }, Skill(0, 0, false, 0, 4));
            strike.Start();
            Assert.AreEqual(left, a.Health, 1e-3f);
            m_Kit.Frame();
            Assert.AreEqual(1, reactions.Count);
            Assert.AreSame(a, reactions[0].unit);
            Assert.AreNotEqual(EnumActionState.Finished, strike.State);
            reactions[0].End();
            Assert.AreEqual(EnumActionState.Finished, strike.State);
            Assert.IsFalse(GameMain.Instance.IsUpdating(strike));
        }

        // The preview reads the strike's entry and roll without moving on: the
        // strike after it plays the same ones. It shows a critical with the
        // block factor (a roll of 100 shows -70) and changes no unit.
        [Test]
        public void APreview_ShowsTheComingStrike_AndTheStrikeThenPlaysTheSameEntry()
        {
            FightSprite a = Target(0, 500f), b = Target(1, 500f);
            Recorded(new[] { StrikeAction.Critical, StrikeAction.Dodge }, 100f);
            SkillItem skill = Skill(0, 0, false);
            StrikePreviewAction preview = Strike<StrikePreviewAction>("PlacementFactor=\"100\"", skill, a, b);
            preview.Start();
            CollectionAssert.AreEqual(new[] { "0.0 -70/1", "0.0 " + StrikeAction.CriticalEffect,
                                              "0.1 " + StrikeAction.DodgeEffect }, m_Shown);
            Assert.AreEqual(500f, a.Health);
            Assert.AreEqual(2, m_Record.UnreadEntries, "the strike's hit kinds and roll are still to read");
            Assert.AreEqual(0, BattleSettings.Instance.StrikeCount);
            m_Kit.Frames(3);
            Assert.AreEqual(EnumActionState.Finished, preview.State, "it lasts its delay");
            m_Shown.Clear();
            Strike<StrikeAction>("", skill, a, b).Start();
            Assert.AreEqual(350f, a.Health);
            Assert.AreEqual("0.0 -150/0", m_Shown[0]);
        }

        // The preview's heal shows a positive number, the second-formula
        // kind 5 shows that formula unscaled, and the rage kind shows nothing.
        [TestCase(StrikeAction.LevelHeal, 0, "scale=\"2\"", "0.0 28/1")]
        [TestCase(0, StrikePreviewAction.SecondFormulaKind, "scale=\"2\"", "0.0 -520/1")]
        [TestCase(StrikeAction.LevelRage, 0, "", null)]
        public void ThePreviewsNumbers_FollowTheLevelTypeAndReactionKind(int levelType, int slot, string scale,
                                                                       string shown)
        {
            FightSprite a = Target(0, 500f);
            Recorded(new[] { StrikeAction.Normal }, 20f);
            Strike<StrikePreviewAction>(scale, Skill(levelType, 1, false, 0, slot), a).Start();
            if (shown == null)
                CollectionAssert.IsEmpty(m_Shown);
            else
                CollectionAssert.AreEqual(new[] { shown }, m_Shown);
        }
    }
}
