using System.Collections.Generic;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Battle
{
    // Guide steps built from their elements: the kind registry, when they
    // fire, how a repeatable step re-arms, and what stop and release do.
    [TestFixture]
    public class GuideStepTests
    {
        private GuideScriptKit m_Kit;

        [SetUp]
        public void SetUp()
        {
            m_Kit = new GuideScriptKit();
            TestAction.Started.Clear();
            GuideKindRegistry registry = GuideKindRegistry.GetInstance();
            registry.conditionTable["TestCondition"] = typeof(TestCondition);
            registry.actionTable["TestAction"] = typeof(TestAction);
            registry.actionTable["Foreign"] = typeof(TestCondition);
        }

        [TearDown]
        public void TearDown()
        {
            GuideKindRegistry registry = GuideKindRegistry.GetInstance();
            registry.conditionTable.Remove("TestCondition");
            registry.actionTable.Remove("TestAction");
            registry.actionTable.Remove("Foreign");
            m_Kit.Dispose();
        }

        private static GuideStep Load(string xml)
        {
            GuideStep step = new GuideStep();
            step.Load(GuideScriptKit.Element(xml));
            return step;
        }

        private const string TwoConditions =
            "<Step {0}><Condition Kind=\"TestCondition\"/><Condition Kind=\"TestCondition\"/>" +
            "<Do Kind=\"TestAction\" Name=\"a\"/></Step>";

        [Test]
        public void TheRegistry_HoldsFourteenConditionAndFortyTwoActionKinds_NamedLikeTheirClasses()
        {
            GuideKindRegistry registry = new GuideKindRegistry();
            Assert.AreEqual(14, registry.conditionTable.Count);
            Assert.AreEqual(42, registry.actionTable.Count);
            Assert.AreEqual(typeof(TimeScaleAction), registry.GetActionType("TimeScaleAction"));
            Assert.AreEqual(typeof(GuideOperationAction), registry.GetActionType("GuideOperationAction"));
            Assert.IsNull(registry.GetActionType("NoSuchAction"));
            Assert.AreEqual(3, registry.Version());
        }

        [Test]
        public void ATriggerRecord_MakesItsGuideStep_ThroughTheFactoryTheGameInstalls()
        {
            Assert.IsInstanceOf<GuideStepFactory>(TriggerPrototype.ScriptFactory);
            TriggerPrototype record = new TriggerPrototype();
            record.Id = 10759901;
            record.Parse(GuideScriptKit.Element("<R Once=\"0\"><Do Kind=\"TestAction\" Name=\"a\"/></R>"));
            BaseScene scene = new BaseScene();
            GuideStep step = (GuideStep)record.CreateScript(scene);
            Assert.AreEqual(10759901, step.GetStepId());
            Assert.AreSame(scene, step.GetScene());
            Assert.IsFalse(step.once);
            Assert.AreEqual(1, step.actionTypes.Count);
        }

        [Test]
        public void AGuideStepRecordThatCannotBeBuilt_StartsNothing_AndStopsWhatItBuilt()
        {
            TriggerPrototype record = new TriggerPrototype();
            record.Id = 10759902;
            record.Parse(GuideScriptKit.Element(
                "<R><Do Kind=\"TestAction\" Name=\"a\" Delay=\"100\"/><Do Kind=\"Nothing\"/></R>"));
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            try
            {
                int done = 0;
                Assert.IsNull(GuideSteps.Start(record.Id, null, () => done++, new object[0], 0));
                Assert.IsNull(GuideSteps.Start(10759903, null, () => done++, new object[0], 0), "no record");
                CollectionAssert.IsEmpty(TestAction.Started);
                Assert.IsFalse(GuideSteps.Active.Exists(step => step.GetStepId() == record.Id));
                Assert.AreEqual(0, done);
            }
            finally
            {
                PrototypeManager.Instance.RecordsById.Remove(record.Id);
            }
        }

        [Test]
        public void AKindTheRegistryDoesNotKnow_StopsTheBuildOfTheStepThere()
        {
            GuideStep step = new GuideStep();
            Assert.Throws<System.InvalidOperationException>(() => step.Load(GuideScriptKit.Element(
                "<Step><Do Kind=\"TestAction\" Name=\"a\"/><Do Kind=\"Nothing\"/><Do Kind=\"TestAction\" Name=\"b\"/></Step>")));
            Assert.AreEqual(1, step.actionTypes.Count, "the elements after it are not built");
        }

        [Test]
        public void AClassOfAnotherFamily_IsRefusedBeforeItIsMade()
        {
            int before = TestCondition.Made;
            Assert.Throws<System.InvalidCastException>(() => Load("<Step><Do Kind=\"Foreign\"/></Step>"));
            Assert.AreEqual(before, TestCondition.Made);
        }

        [TestCase("", true)]
        [TestCase("Mode=\"any\"", false)]
        public void AOneShotStepWithoutConditions_FiresAtOnceOnlyInAllMode(string mode, bool fires)
        {
            GuideStep step = Load("<Step " + mode + "><Do Kind=\"TestAction\" Name=\"a\"/></Step>");
            Assert.AreEqual(fires, step.TryTrigger(0f));
            Assert.AreEqual(fires, step.TryTrigger(0f), "a one-shot step answers the same again");
        }

        [Test]
        public void AOneShotStep_RunsItsActionsAndReportsTheirEnd_ThenIsConsumed()
        {
            GuideStep step = Load("<Step><Do Kind=\"TestAction\" Name=\"a\" Wait=\"1\"/><Do Kind=\"TestAction\" Name=\"b\"/></Step>");
            int completions = 0;
            step.SetCallback(new ProcessCallback((p, aborted) => completions++));
            Assert.IsTrue(step.TryTrigger(0f));
            step.Start();
            Assert.IsTrue(step.IsConsumed());
            Assert.IsFalse(step.completed);
            CollectionAssert.AreEqual(new[] { "a" }, TestAction.Started);
            m_Kit.Frame(0.02f);
            CollectionAssert.AreEqual(new[] { "a", "b" }, TestAction.Started);
            Assert.IsTrue(step.completed);
            Assert.AreEqual(1, completions);
        }

        [Test]
        public void ARepeatableStep_FiresOnce_ThenRebuildsItsActionsWhenAConditionStopsHolding()
        {
            GuideStep step = Load(string.Format(TwoConditions, "Once=\"0\""));
            TestCondition first = (TestCondition)step.conditions[0];
            TestCondition second = (TestCondition)step.conditions[1];
            first.satisfied = second.satisfied = true;
            Assert.IsTrue(step.TryTrigger(0f));
            Assert.IsFalse(first.satisfied, "firing clears the conditions");
            ActionGroup fired = step.actions;
            first.satisfied = second.satisfied = true;
            Assert.IsFalse(step.TryTrigger(0f), "not again while they keep holding");
            Assert.AreSame(fired, step.actions);

            first.satisfied = false;
            Assert.IsFalse(step.TryTrigger(0f));
            Assert.AreNotSame(fired, step.actions, "re-armed with a new group");
            CollectionAssert.AreEqual(new[] { fired }, step.retiredGroups);
            Assert.AreEqual(1, step.actions.Count, "built from the stored element");
            first.satisfied = second.satisfied = true;
            Assert.IsTrue(step.TryTrigger(0f), "and may fire again");
        }

        [Test]
        public void Notifications_ReachTheConditionsUnlessOfTheKindsThatSkipThem()
        {
            GuideStep step = Load(string.Format(TwoConditions, ""));
            TestCondition first = (TestCondition)step.conditions[0];
            TestCondition second = (TestCondition)step.conditions[1];
            int ready = 0;
            step.AddReadyHandler(s => ready++);
            foreach (int kind in new[] { 3, 6, 10, 12, 15 })
                step.OnSceneNotify(null, (EnumSceneNotifyType)kind, null);
            Assert.AreEqual(5, ready, "those kinds raise the ready handler unconsulted");
            CollectionAssert.IsEmpty(first.heard);

            first.satisfiedOnEvent = false;
            step.OnSceneNotify(null, EnumSceneNotifyType.PlaybackBegins, 0);
            CollectionAssert.AreEqual(new[] { 4 }, first.heard);
            CollectionAssert.IsEmpty(second.heard, "in all mode the walk stops at the first unsatisfied");
            Assert.AreEqual(5, ready);

            first.satisfiedOnEvent = true;
            step.OnSceneNotify(null, EnumSceneNotifyType.BattleResult, true);
            CollectionAssert.AreEqual(new[] { 7 }, second.heard);
            Assert.AreEqual(6, ready);
        }

        [Test]
        public void AReleasedStep_NeverFiresOrStarts()
        {
            GuideStep step = Load("<Step><Do Kind=\"TestAction\" Name=\"a\"/></Step>");
            step.Release();
            Assert.IsFalse(step.TryTrigger(0f));
            step.Start();
            CollectionAssert.IsEmpty(TestAction.Started);
            Assert.IsTrue(step.IsConsumed());
            step.Stop();
        }

        [Test]
        public void Stop_StopsTheRunningActions_AndSilencesTheCallback()
        {
            GuideStep step = Load("<Step><Do Kind=\"TestAction\" Name=\"a\" Delay=\"1000\" Wait=\"1\"/></Step>");
            int completions = 0;
            step.SetCallback(new ProcessCallback((p, aborted) => completions++));
            step.TryTrigger(0f);
            step.Start();
            IAction running = step.actions.Current;
            step.Stop();
            Assert.AreEqual(EnumActionState.Stopped, running.State);
            Assert.IsFalse(GameMain.Instance.IsUpdating((IUpdate)running));
            Assert.AreEqual(0, completions, "the stop is not reported as the step's end");
            Assert.IsNull(step.actions);
            m_Kit.Frame(0.3f);
            Assert.AreEqual(0, completions);
        }
    }
}
