using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A counter-attack that plays a skill script of the countering unit on its
    // striker; the script's ending reports the counter-attack done (event 3)
    // on the countering unit.
    public class StrikeOrderCounterAction : BaseAction
    {
        public const int Script = 10043;
        public FightSprite unit;
        public FightSprite striker;

        protected override void OnStart()
        {
            BattleSkillManager.Find().CastScriptSingle(Script, unit, striker, new SkillItem("0"));
        }
    }

    // Strikes that start further strikes while they play: a critical's
    // follow-up and a block's counter-attack are both skill scripts with a
    // strike of their own. All of them read the one record, so the order in
    // which they start decides which entry each plays; that order is fixed.
    [TestFixture]
    public class StrikeOrderTests
    {
        private SkillTestKit m_Kit;
        private StrikeTestRecord m_Record;
        private List<string> m_Shown;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
            m_Shown = new List<string>();
            StrikeHooks.Damage = (caster, target, roll, levelType) => roll;
            StrikeHooks.ShowNumber = (unit, value, style) => m_Shown.Add(Name(unit) + " " + value);
            StrikeHooks.ShowEffect = (unit, name) => m_Shown.Add(Name(unit) + " " + name);
            StrikeHooks.CreateCounterAttack = (target, striker) =>
                new StrikeOrderCounterAction { unit = target, striker = striker };
            const string strike = "<A ClassType=\"StrikeAction\" ActionParamA=\"1\" ActionFlag=\"1\"/>";
            // The follow-up ends on its target (event 6), the counter-attack
            // on its caster (event 3).
            m_Kit.Script(StrikeAction.FollowUpScript, SkillRunner.EndOnTarget, strike);
            m_Kit.Script(StrikeOrderCounterAction.Script, SkillRunner.EndNotify3, strike);
        }

        [TearDown]
        public void DropKit()
        {
            StrikeHooks.Reset();
            m_Kit.Dispose();
        }

        private static string Name(FightSprite unit)
        {
            return unit.unitInfo.side + "." + unit.unitInfo.index;
        }

        // One scene: the caster blocks on A and criticals on B; A's counter
        // strike and B's follow-up strike each play one more entry.
        private List<string> PlayOnce(out StrikeAction first, out FightSprite a, out FightSprite b)
        {
            m_Shown.Clear();
            m_Record = new StrikeTestRecord();
            BattleHooks.Record = m_Record;
            FightSprite caster = m_Kit.Unit(1, 0);
            a = m_Kit.Unit(0, 0);
            b = m_Kit.Unit(0, 1);
            m_Record.Strikes.Add(new List<int> { StrikeAction.Block, StrikeAction.Critical });
            m_Record.BaseValues.AddRange(new[] { 10f, 20f, 30f, 40f });
            m_Record.Strikes.Add(new List<int> { StrikeAction.Normal });
            m_Record.Strikes.Add(new List<int> { StrikeAction.Dodge });
            SkillPrototype record = new SkillPrototype();
            record.Id = 13100002;
            record.Times.Add(1);
            record.DamageTypes.Add(EnumDamageType.Physical);
            m_Kit.AddRecord(record);
            SkillItem skill = new SkillItem(record.Id);
            skill.levelIndex = 1;
            first = (StrikeAction)SkillTestKit.Entry("StrikeAction", "ActionParamA=\"1\"").CreateAction();
            first.SetTargets(caster, new List<FightSprite> { a, b }, skill);
            first.Start();
            m_Kit.Frames(10);
            return new List<string>(m_Shown);
        }

        [Test]
        public void NestedStrikes_PlayTheRecordInStartOrder_AndEveryReportComesBack()
        {
            StrikeAction first;
            FightSprite a, b;
            List<string> shown = PlayOnce(out first, out a, out b);

            // The caster's strike, then B's follow-up (started while the
            // first strike walks its targets; the follow-up item knows no
            // level type, so its normal hit does nothing), then A's counter
            // strike on the caster (started once the targets are done), which
            // the caster dodges.
            CollectionAssert.AreEqual(new[]
            {
                "0.0 -7", "0.0 " + StrikeAction.CounterEffect,
                "0.1 -30", "0.1 " + StrikeAction.CriticalEffect,
                "1.0 " + StrikeAction.DodgeEffect,
            }, shown);
            Assert.AreEqual(3, m_Record.StrikeCursor, "every strike entry played once");
            Assert.AreEqual(2, m_Record.BaseCursor, "a roll per damaging hit");
            Assert.AreEqual(0, m_Record.ReadsPastEnd);
            Assert.AreEqual(EnumActionState.Finished, first.State);
            Assert.AreEqual(new[] { 1, 1 }, new[] { first.reactionsDone, first.followUpsDone });
            Assert.AreEqual(0, StrikeAction.IntOf(a, StrikeAction.CounterKey));
            Assert.AreEqual(0, StrikeAction.IntOf(b, StrikeAction.FollowUpKey));
            Assert.AreEqual(3, BattleSettings.Instance.StrikeCount);

            StrikeAction again;
            CollectionAssert.AreEqual(shown, PlayOnce(out again, out a, out b), "the same order every time");
        }
    }
}
