using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    [TestFixture]
    public class SkillRunnerTests
    {
        private const string LongBlockingWait = "<A ClassType=\"WaitAction\" ActionFlag=\"1\" PlacementFactor=\"100000\"/>";
        private SkillTestKit m_Kit;
        private List<string> m_Heard;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
            m_Heard = new List<string>();
        }

        [TearDown]
        public void DropKit()
        {
            m_Kit.Dispose();
        }

        private FightSprite Listened(int side, int index)
        {
            FightSprite unit = m_Kit.Unit(side, index);
            string name = side + "-" + index;
            unit.SpriteNotify += (sprite, type, data) =>
            {
                if (type != EnumSpriteNotifyType.ClipFinished)
                    m_Heard.Add(name + ":" + (int)type);
            };
            return unit;
        }

        // An empty script completes at once and its ending follows: kind 0 on
        // the single target, 1 to 3 on the caster, any other kind nothing.
        [TestCase(0, "0-0:6")]
        [TestCase(1, "1-0:1")]
        [TestCase(2, "1-0:3")]
        [TestCase(3, "1-0:8")]
        [TestCase(7, "")]
        public void AnEmptyScript_CompletesAtOnce_WithTheEndingOfItsKind(int endKind, string heard)
        {
            m_Kit.Script(720001, endKind, "");
            FightSprite caster = Listened(1, 0);
            FightSprite target = Listened(0, 0);
            SkillRunner runner = m_Kit.Manager.CastScriptSingle(720001, caster, target, null);
            Assert.IsTrue(runner.done);
            Assert.AreEqual(heard, string.Join(",", m_Heard.ToArray()));
            Assert.AreEqual(endKind, runner.GetEndKind());
        }

        [Test]
        public void Stop_StopsEveryAction_AndEndsWithoutAnEnding()
        {
            m_Kit.Script(720002, 2, LongBlockingWait + "<A ClassType=\"WaitAction\" PlacementFactor=\"5\"/>");
            FightSprite caster = Listened(1, 0);
            SkillRunner runner = m_Kit.Manager.CastSkill(m_Kit.Skill(720102, new[] { 720002 }), caster,
                                                         new List<FightSprite>());
            BaseAction first = (BaseAction)runner.group.Current;
            Assert.IsFalse(runner.done);
            runner.Stop();
            Assert.IsTrue(runner.done);
            Assert.AreEqual(EnumActionState.Stopped, first.State);
            Assert.IsEmpty(m_Heard, "no ending, although the group reports completion while clearing");
        }

        [Test]
        public void Cancel_StopsEveryAction_ButLeavesTheRunnerNotDone_AndItIsNeverDropped()
        {
            m_Kit.Script(720003, 1, LongBlockingWait);
            FightSprite caster = Listened(1, 0);
            SkillRunner runner = m_Kit.Manager.CastSkill(m_Kit.Skill(720103, new[] { 720003 }), caster, null);
            BaseAction first = (BaseAction)runner.group.Current;
            runner.Cancel();
            Assert.AreEqual(EnumActionState.Stopped, first.State);
            Assert.IsFalse(runner.done);
            m_Kit.Manager.RemoveFinished();
            CollectionAssert.Contains(m_Kit.Manager.runners, runner);
            Assert.IsEmpty(m_Heard);
        }

        [Test]
        public void DetachEnd_ThenCompletion_IsDoneWithoutTellingAnyone()
        {
            m_Kit.Script(720004, 1, "<A ClassType=\"WaitAction\" ActionFlag=\"1\" PlacementFactor=\"40\"/>");
            FightSprite caster = Listened(1, 0);
            SkillRunner runner = m_Kit.Manager.CastSkill(m_Kit.Skill(720104, new[] { 720004 }), caster, null);
            runner.DetachEnd();
            m_Kit.Frames(3);
            Assert.IsTrue(runner.done);
            Assert.IsEmpty(m_Heard);
        }

        [Test]
        public void ABlockingAction_HoldsTheEnding_UntilItFinishes()
        {
            m_Kit.Script(720005, 3, "<A ClassType=\"WaitAction\" ActionFlag=\"1\" PlacementFactor=\"100\"/>");
            FightSprite caster = Listened(1, 0);
            SkillRunner runner = m_Kit.Manager.CastSkill(m_Kit.Skill(720105, new[] { 720005 }), caster, null);
            m_Kit.Frames(2);
            Assert.IsEmpty(m_Heard);
            m_Kit.Frames(2);
            Assert.AreEqual(new[] { "1-0:8" }, m_Heard.ToArray());
            Assert.IsTrue(runner.done);
        }

        // A record whose action cannot be made ends the set-up there, with
        // its error: the actions before it stay, none after it is made.
        [Test]
        public void Setup_EndsAtARecordThatNamesNoAction_KeepingTheActionsBeforeIt()
        {
            ActionListPrototype script = m_Kit.Script(720007, 1, LongBlockingWait +
                                                                 "<A ClassType=\"NoSuchBattleAction\"/>" + LongBlockingWait);
            SkillRunner runner = new SkillRunner();
            GameMain.Instance.debugLog = true;
            runner.Setup(script, m_Kit.Unit(1, 0), new List<FightSprite>(), null);

            Assert.AreEqual(1, runner.group.Count);
            Assert.IsInstanceOf<WaitAction>(runner.group.Get(0));
            Assert.AreEqual(1, TestLog.CountContaining(SkillRunner.MissingActionText, TestLog.Error));
        }

        [Test]
        public void SetupSingle_GivesEveryActionOneSharedListOfTheTarget()
        {
            ActionListPrototype script = m_Kit.Script(720006, 1, LongBlockingWait + LongBlockingWait);
            FightSprite caster = m_Kit.Unit(1, 0);
            FightSprite target = m_Kit.Unit(0, 0);
            SkillRunner runner = new SkillRunner();
            runner.SetupSingle(script, caster, target, null);
            BaseSkillAction first = (BaseSkillAction)runner.group.Get(0);
            BaseSkillAction second = (BaseSkillAction)runner.group.Get(1);
            CollectionAssert.AreEqual(new[] { target }, first.targetList);
            Assert.AreSame(first.targetList, second.targetList);
            Assert.AreSame(target, runner.target);
        }

        [Test]
        public void CastSkill_OfNoItem_ReturnsNullAndKeepsNothing()
        {
            Assert.IsNull(m_Kit.Manager.CastSkill(null, m_Kit.Unit(1, 0), null));
            Assert.IsEmpty(m_Kit.Manager.runners);
        }

        [Test]
        public void CastSkill_RunsTheScriptOfTheItemsLevel()
        {
            m_Kit.Script(720007, 2, "");
            m_Kit.Script(720008, 3, "");
            FightSprite caster = Listened(1, 0);
            SkillItem skill = m_Kit.Skill(720107, new[] { 720007, 720008 });
            skill.levelIndex = 1;
            SkillRunner runner = m_Kit.Manager.CastSkill(skill, caster, null);
            Assert.AreEqual(new[] { "1-0:8" }, m_Heard.ToArray());
            CollectionAssert.AreEqual(new[] { runner }, m_Kit.Manager.runners);
        }

        [Test]
        public void RemoveFinished_KeepsOnlyTheRunnersStillRunning_InOrder()
        {
            m_Kit.Script(720009, 2, "");
            m_Kit.Script(720010, 2, LongBlockingWait);
            FightSprite caster = m_Kit.Unit(1, 0);
            SkillRunner done1 = m_Kit.Manager.CastScriptSingle(720009, caster, caster, null);
            SkillRunner running = m_Kit.Manager.CastScriptSingle(720010, caster, caster, null);
            SkillRunner done2 = m_Kit.Manager.CastScriptSingle(720009, caster, caster, null);
            m_Kit.Manager.RemoveFinished();
            CollectionAssert.AreEqual(new[] { running }, m_Kit.Manager.runners);
            Assert.IsTrue(done1.done && done2.done);
        }

        [Test]
        public void StopAll_StopsEveryRunnerWithoutEndings_AndEmptiesTheList()
        {
            m_Kit.Script(720011, 2, LongBlockingWait);
            FightSprite caster = Listened(1, 0);
            SkillRunner a = m_Kit.Manager.CastScriptSingle(720011, caster, caster, null);
            SkillRunner b = m_Kit.Manager.CastScriptSingle(720011, caster, caster, null);
            m_Kit.Manager.StopAll();
            Assert.IsTrue(a.done && b.done);
            Assert.IsEmpty(m_Kit.Manager.runners);
            Assert.IsEmpty(m_Heard);
        }

        [Test]
        public void TheManager_FilesEveryReactionSelectorAndEffectClass_AndIsTheBattlesSkillManager()
        {
            BattleSkillManager manager = m_Kit.Manager;
            Assert.AreEqual(typeof(HitReactionNone), manager.GetReactionClass(EnumUnderAttackType.None));
            Assert.AreEqual(typeof(HitReactionKnockback), manager.GetReactionClass(EnumUnderAttackType.Knockback));
            Assert.AreEqual(typeof(HitReactionFlinch), manager.GetReactionClass(EnumUnderAttackType.Flinch));
            Assert.AreEqual(16, manager.selectorClasses.Count);
            foreach (KeyValuePair<EnumAttackRangeType, System.Type> entry in manager.selectorClasses)
                Assert.AreEqual(entry.Key.ToString(), entry.Value.Name);
            Assert.AreEqual(typeof(ChanceBuffEffect), manager.GetEffectClass("ChanceBuffEffect"));
            Assert.AreSame(manager, BattleHooks.SkillManager);
            Assert.AreSame(manager.GetSelector(3), manager.GetSelector(3), "one selector kept a range");
            manager.Release();
            Assert.IsNull(BattleHooks.SkillManager);
        }
    }
}
