using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    [TestFixture]
    public class SkillActionBaseTests
    {
        private SkillTestKit m_Kit;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
        }

        [TearDown]
        public void DropKit()
        {
            m_Kit.Dispose();
        }

        [Test]
        public void ASkillWithThreeScripts_StartsAtLevelZeroOfThree_AndIsAtItsMaximumOnlyAtTheLast()
        {
            SkillItem item = m_Kit.Skill(710001, new[] { 1, 2, 3 });
            Assert.AreEqual(0, item.levelIndex);
            Assert.AreEqual(3, item.levelCount);
            Assert.AreEqual(0, item.slot);
            bool[] atMax = new bool[3];
            for (item.levelIndex = 0; item.levelIndex < 3; item.levelIndex++)
                atMax[item.levelIndex] = item.IsMaxLevel;
            Assert.AreEqual(new[] { false, false, true }, atMax);
        }

        [Test]
        public void ATextBuiltItem_HoldsTheTextAsItsOneParameterSet()
        {
            SkillItem item = new SkillItem("1.5");
            Assert.AreEqual(1, item.Prototype.ParamMaps.Count);
            Assert.AreEqual("1.5", item.ParamSet.Get("value"));
            Assert.AreEqual(0, item.levelCount);
        }

        [TestCase("0", 1)]
        [TestCase("-20", 1)]
        [TestCase("100", 3)]
        public void AnAction_FinishesOnTheFirstUpdateThatFindsItsDelayUsedUp(string delay, int framesToFinish)
        {
            BaseSkillAction action = (BaseSkillAction)SkillTestKit.Entry("WaitAction", "PlacementFactor=\"" + delay + "\"")
                                                                 .CreateAction();
            action.SetTargets(m_Kit.Unit(1, 0), new List<FightSprite>(), null);
            action.Start();
            Assert.AreEqual(EnumActionState.Running, action.State, "not inside Start");
            int frames = 0;
            while (action.State != EnumActionState.Finished && frames < 10)
            {
                action.OnUpdate(0.05f);
                frames++;
            }
            Assert.AreEqual(framesToFinish, frames);
            Assert.Less(action.delay, 0f, "counted down once more in the finishing frame");
        }

        [Test]
        public void TargetMode0_IsTheCasterAlone_AndMode1SharesTheRunnersList()
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            List<FightSprite> list = new List<FightSprite> { m_Kit.Unit(0, 0), m_Kit.Unit(0, 1) };
            BaseSkillAction alone = (BaseSkillAction)SkillTestKit.Entry("WaitAction", "ActionParamA=\"0\"").CreateAction();
            BaseSkillAction shared = (BaseSkillAction)SkillTestKit.Entry("WaitAction", "ActionParamA=\"1\"").CreateAction();
            BaseSkillAction other = (BaseSkillAction)SkillTestKit.Entry("WaitAction", "ActionParamA=\"2\"").CreateAction();
            alone.SetTargets(caster, list, null);
            shared.SetTargets(caster, list, null);
            other.SetTargets(caster, list, null);
            CollectionAssert.AreEqual(new[] { caster }, alone.targets);
            list.Add(caster);
            Assert.AreSame(list, shared.targets, "a later change of the list is seen");
            Assert.IsNull(other.targets);
            Assert.AreSame(list, alone.targetList);
        }

        [Test]
        public void Init_TakesDelayBlockingAndModeFromTheRecord()
        {
            BaseSkillAction action = (BaseSkillAction)SkillTestKit
                .Entry("WaitAction", "PlacementFactor=\"250\" ActionFlag=\"1\" ActionParamA=\"1\"").CreateAction();
            Assert.AreEqual(250f, action.delay);
            Assert.IsTrue(action.Blocking);
            Assert.AreEqual(1, action.targetMode);
            Assert.AreEqual(1, action.GetPriority());
        }

        // The readers: what a value gives, what a missing one gives, and that
        // a percent-sign value defers to the named level value.
        [Test]
        public void TheReaders_ParseMissAndDeferByTheTable()
        {
            ActionEntry record = SkillTestKit.Entry("WaitAction",
                "f=\"2.5\" s=\"text\" i=\"-7\" v=\"1,2.5,-3\" df=\"%power\" ds=\"%name\" di=\"%count\" dv=\"%at\"");
            BaseSkillAction action = new BaseSkillAction();
            Assert.AreEqual(2.5f, action.GetFloatParam("f", record));
            Assert.AreEqual("text", action.GetStringParam("s", record));
            Assert.AreEqual(-7, action.GetIntParam("i", record));
            Assert.AreEqual(new Vector3(1f, 2.5f, -3f), action.GetVector3Param("v", record));
            Assert.IsEmpty(action.deferredParams, "plain values defer nothing");

            Assert.AreEqual(0f, action.GetFloatParam("none", record));
            Assert.IsNull(action.GetStringParam("none", record));
            Assert.AreEqual(-1, action.GetIntParam("none", record));
            Assert.AreEqual(Vector3.zero, action.GetVector3Param("none", record));

            Assert.AreEqual(0f, action.GetFloatParam("df", record));
            Assert.IsNull(action.GetStringParam("ds", record));
            Assert.AreEqual(-1, action.GetIntParam("di", record));
            Assert.AreEqual(Vector3.zero, action.GetVector3Param("dv", record));
            CollectionAssert.AreEquivalent(new Dictionary<string, string>
            {
                { "df", "power" }, { "ds", "name" }, { "di", "count" }, { "dv", "at" }
            }, action.deferredParams);
        }

        [Test]
        public void TheReaders_RejectWhatIsNoNumber_AndAShortVector()
        {
            ActionEntry record = SkillTestKit.Entry("WaitAction", "i=\"many\" v=\"1,2\"");
            BaseSkillAction action = new BaseSkillAction();
            Assert.Throws<System.FormatException>(() => action.GetIntParam("i", record));
            Assert.Throws<System.IndexOutOfRangeException>(() => action.GetVector3Param("v", record));
        }

        [Test]
        public void ADeferredParameter_TakesTheValueOfTheLevelTheSkillIsUsedAt()
        {
            SkillItem skill = m_Kit.Skill(710002, new[] { 1, 2 }, "cmd:1;snd:11", "cmd:2;snd:22");
            skill.levelIndex = 1;
            SoundAction action = (SoundAction)SkillTestKit
                .Entry("SoundAction", "command=\"%cmd\" sound=\"%snd\" fadeFrom=\"0.5\"").CreateAction();
            Assert.AreEqual(-1, action.command);
            action.SetTargets(m_Kit.Unit(1, 0), new List<FightSprite>(), skill);
            Assert.AreEqual(2, action.command);
            Assert.AreEqual(22, action.soundId);
            Assert.AreEqual(0.5f, action.fadeFrom, "a plain value is the same at every level");
            Assert.AreEqual(0f, action.fadeTo);
        }

        [Test]
        public void ADeferredNameTheLevelLacks_FailsTheSetUp()
        {
            SkillItem skill = m_Kit.Skill(710003, new[] { 1 }, "other:1");
            GuideAction action = (GuideAction)SkillTestKit.Entry("GuideAction", "guide=\"%step\"").CreateAction();
            Assert.Catch<System.ArgumentException>(() => action.SetTargets(m_Kit.Unit(1, 0), null, skill));
        }

        [Test]
        public void StartAndStop_EnterAndLeaveTheMainList_AndStopMarksTheAction()
        {
            BaseSkillAction action = (BaseSkillAction)SkillTestKit.Entry("WaitAction", "PlacementFactor=\"1000\"")
                                                                 .CreateAction();
            action.SetTargets(m_Kit.Unit(1, 0), null, null);
            action.Start();
            Assert.IsTrue(GameMain.Instance.IsUpdating(action));
            m_Kit.Frames(2);
            Assert.AreEqual(900f, action.delay, 0.01f, "the main list counts it down");
            action.Stop();
            Assert.IsTrue(action.stopped);
            Assert.AreEqual(EnumActionState.Stopped, action.State);
            Assert.IsFalse(GameMain.Instance.IsUpdating(action));
        }
    }
}
