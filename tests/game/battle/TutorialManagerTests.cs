using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The tutorial manager over real guide steps made from trigger records:
    // creation from id lists, serials, the scene's tick and retiring, the
    // notification's finished serials, completing and removing.
    [TestFixture]
    public class TutorialManagerTests
    {
        // Fires at once and runs one action of 100 ms.
        private const int Plain = 10759801;
        // Fires when its condition hears a notification.
        private const int Waiting = 10759802;
        // Repeatable: never consumed, so it stays active.
        private const int Repeating = 10759803;

        private GuideScriptKit m_Kit;
        private readonly List<int> m_Records = new List<int>();
        private BaseScene m_Scene;
        private BaseScene m_Other;

        [SetUp]
        public void SetUp()
        {
            m_Kit = new GuideScriptKit();
            TestAction.Started.Clear();
            GuideKindRegistry registry = GuideKindRegistry.GetInstance();
            registry.conditionTable["TestCondition"] = typeof(TestCondition);
            registry.actionTable["TestAction"] = typeof(TestAction);
            TutorialManager.Release();
            Record(Plain, "<R><Do Kind=\"TestAction\" Name=\"plain\" Delay=\"100\" Wait=\"1\"/></R>");
            Record(Waiting, "<R><Condition Kind=\"TestCondition\"/><Do Kind=\"TestAction\" Name=\"waiting\"/></R>");
            Record(Repeating, "<R Once=\"0\"><Condition Kind=\"TestCondition\"/><Do Kind=\"TestAction\" Name=\"again\"/></R>");
            m_Scene = new BaseScene();
            m_Other = new BaseScene();
        }

        [TearDown]
        public void TearDown()
        {
            TutorialManager.Release();
            foreach (int id in m_Records)
                PrototypeManager.Instance.RecordsById.Remove(id);
            m_Records.Clear();
            GuideKindRegistry registry = GuideKindRegistry.GetInstance();
            registry.conditionTable.Remove("TestCondition");
            registry.actionTable.Remove("TestAction");
            m_Kit.Dispose();
        }

        private void Record(int id, string xml)
        {
            TriggerPrototype record = new TriggerPrototype();
            record.Id = id;
            record.Parse(GuideScriptKit.Element(xml));
            PrototypeManager.Instance.RecordsById[id] = record;
            m_Records.Add(id);
        }

        // The action's countdown: it finishes at the first frame that finds
        // its 100 ms used up.
        private void Frames(int count)
        {
            for (int i = 0; i < count; i++)
                m_Kit.Frame(0.1f);
        }

        private static TutorialManager Manager
        {
            get { return TutorialManager.Instance; }
        }

        [Test]
        public void IdLists_KeepTheirPositions_AndAMissingRecordOrAWordIsLoggedAndSkipped()
        {
            CollectionAssert.IsEmpty(Manager.CreateSteps("", m_Scene, null));
            List<IGuideStep> zero = Manager.CreateSteps("0", m_Scene, null);
            Assert.AreEqual(1, zero.Count);
            Assert.IsNull(zero[0]);
            CollectionAssert.IsEmpty(Manager.ActiveSteps, "0 makes no step");

            m_Kit.Main.Main.debugLog = true;
            TestLog.Clear();
            List<IGuideStep> steps = Manager.CreateSteps(" 10759801, 10759899 ,oops, 10759802", m_Scene, null);
            Assert.AreEqual(3, steps.Count, "the word is skipped");
            Assert.AreEqual(Plain, steps[0].GetStepId());
            Assert.IsNull(steps[1], "no record for 10759899");
            Assert.AreEqual(Waiting, steps[2].GetStepId());
            Assert.AreEqual(1, TestLog.CountContaining("10759899" + TutorialManager.MissingRecordText, TestLog.Error));
            Assert.AreEqual(1, TestLog.CountContaining(TutorialManager.BadIdText + "oops", TestLog.Error));
            CollectionAssert.AreEqual(new[] { steps[0], steps[2] }, Manager.ActiveSteps);
        }

        [Test]
        public void Serials_GrowByOne_AndStartAgainAtZeroAfterRelease()
        {
            IGuideStep first = Manager.CreateStep(Waiting, m_Scene, null);
            IGuideStep second = Manager.CreateStep(Waiting, m_Scene, null, "owner");
            Assert.AreEqual(0, first.GetLinkValue());
            Assert.AreEqual(1, second.GetLinkValue());
            Assert.AreEqual("owner", second.GetUserValue());
            TutorialManager.Install();
            TutorialManager.Release();
            Assert.AreEqual(0, Manager.CreateStep(Waiting, m_Scene, null).GetLinkValue());
            Assert.AreSame(Manager, SceneHooks.Tutorial, "the scenes tick the new instance");
        }

        [Test]
        public void ATick_StartsWhatMayStart_RetiresItAtOnce_AndStillTicksTheNextStep()
        {
            int done = 0;
            ProcessCallback callback = new ProcessCallback((process, aborted) => done++);
            IGuideStep first = Manager.CreateStep(Plain, m_Scene, callback);
            IGuideStep second = Manager.CreateStep(Plain, m_Scene, callback);
            IGuideStep elsewhere = Manager.CreateStep(Plain, m_Other, null);
            Assert.AreNotSame(callback, first.GetCallback(), "each step gets its own holder");

            Manager.UpdateSteps(0.02f, new BaseScene());
            CollectionAssert.IsEmpty(TestAction.Started, "a scene without steps changes nothing");
            Assert.AreEqual(3, Manager.ActiveSteps.Count);

            Manager.UpdateSteps(0.02f, m_Scene);
            CollectionAssert.AreEqual(new[] { "plain", "plain" }, TestAction.Started);
            CollectionAssert.AreEqual(new[] { elsewhere }, Manager.ActiveSteps);
            CollectionAssert.AreEqual(new[] { first, second }, Manager.RetiredSteps);

            Frames(3);
            Assert.AreEqual(2, done, "each step reports the end of its actions once");
        }

        [Test]
        public void NotifyScene_ReturnsOnlyTheSerialsReadyDuringIt_InTheSameList()
        {
            IGuideStep waiting = Manager.CreateStep(Waiting, m_Scene, null);
            Manager.CreateStep(Waiting, m_Other, null);
            List<int> first = Manager.NotifyScene(m_Scene, EnumSceneNotifyType.LevelLoaded, null);
            CollectionAssert.AreEqual(new[] { waiting.GetLinkValue() }, first);
            List<int> second = Manager.NotifyScene(m_Other, EnumSceneNotifyType.LevelLoaded, null);
            Assert.AreSame(first, second);
            CollectionAssert.AreEqual(new[] { 1 }, second, "only the other scene's step");

            // Ready is not started: the scene's tick starts it.
            CollectionAssert.IsEmpty(TestAction.Started);
            Manager.UpdateSteps(0f, m_Scene);
            CollectionAssert.AreEqual(new[] { "waiting" }, TestAction.Started);
        }

        [Test]
        public void FinishStep_CompletesTheFirstActiveAndTheFirstRetiredStepOfTheId()
        {
            int done = 0;
            ProcessCallback callback = new ProcessCallback((process, aborted) => done++);
            IGuideStep retired = Manager.CreateStep(Plain, m_Scene, callback);
            Manager.UpdateSteps(0f, m_Scene);
            Assert.AreEqual(1, Manager.RetiredSteps.Count);
            GuideStep active = (GuideStep)Manager.CreateStep(Plain, m_Other, callback);
            GuideStep later = (GuideStep)Manager.CreateStep(Plain, m_Other, callback);

            Manager.FinishStep(Plain);
            Assert.AreEqual(2, done, "the retired one and the first active one report their end");
            Assert.IsTrue(active.released);
            Assert.IsFalse(later.released, "only the first active step of the id");
            CollectionAssert.AreEqual(new[] { active, later, retired }, Manager.GetSteps(Plain), "they stay listed, active ones first");
            Frames(3);
            Assert.AreEqual(2, done, "a completed step reports nothing more");
        }

        [Test]
        public void Removing_StopsAndUnhooks_AndASceneEndTakesItsActiveAndRetiredSteps()
        {
            GuideStep repeating = (GuideStep)Manager.CreateStep(Repeating, m_Scene, null);
            Manager.CreateStep(Plain, m_Scene, null);
            Manager.UpdateSteps(0f, m_Scene);
            IGuideStep kept = Manager.CreateStep(Waiting, m_Other, null);
            GuideStep removed = (GuideStep)Manager.CreateStep(Waiting, m_Other, null);
            Manager.RemoveSteps("10759802", m_Scene);
            Assert.AreEqual(3, Manager.ActiveSteps.Count, "no step of that id in that scene");
            Manager.RemoveStep(removed, m_Other);
            Assert.IsNull(removed.actions, "stopped");
            CollectionAssert.AreEqual(new[] { kept.GetLinkValue() },
                                      Manager.NotifyScene(m_Other, EnumSceneNotifyType.LevelLoaded, null),
                                      "only the kept step still hears its scene");
            CollectionAssert.DoesNotContain(Manager.ActiveSteps, removed);

            // The manager is the scenes' tutorial scripting: a released scene's
            // steps go, active and retired, and the other scene's stay.
            TutorialManager.Install();
            Assert.AreSame(Manager, SceneHooks.Tutorial);
            m_Scene.Release();
            CollectionAssert.AreEqual(new[] { kept }, Manager.ActiveSteps);
            CollectionAssert.IsEmpty(Manager.RetiredSteps);
            Assert.IsNull(repeating.actions, "the repeatable step was stopped");
        }

        [Test]
        public void AScenesEventNamedByAStepRecord_RunsItsHandlerWhenTheStepsActionsHaveRun()
        {
            TutorialManager.Install();
            BaseScene scene = new BaseScene();
            List<string> heard = new List<string>();
            scene.AddTutorialHandler(Plain.ToString(), args => heard.Add("step"));
            scene.AddTutorialHandler("TownReady", args => heard.Add("town " + args.Length));
            Assert.AreEqual(1, Manager.ActiveSteps.Count);
            CollectionAssert.IsEmpty(TestAction.Started, "the step waits for its scene's tick");
            scene.StepTutorial(0f);
            CollectionAssert.AreEqual(new[] { "plain" }, TestAction.Started);
            CollectionAssert.IsEmpty(heard, "the action waits 100 ms");
            Frames(3);
            CollectionAssert.AreEqual(new[] { "step" }, heard);
            Assert.AreEqual(1, Manager.RaiseEvent("TownReady", null));
            CollectionAssert.AreEqual(new[] { "step", "town 0" }, heard);
            scene.Release();
            Assert.AreEqual(0, Manager.RaiseEvent("TownReady", null), "the scene's handlers end with it");
        }

        // The progress tells the manager when it moved past a step: the
        // step's guide step ends as FinishStep ends it.
        [Test]
        public void TheProgressMovingPastAStep_CompletesItsGuideStep()
        {
            TutorialManager.Install();
            int done = 0;
            GuideStep step = (GuideStep)Manager.CreateStep(Waiting, m_Scene,
                                                            new ProcessCallback((process, aborted) => done++));
            TutorialProgressHooks.StepEnded(Waiting);
            Assert.IsTrue(step.released);
            Assert.AreEqual(1, done);
            TutorialManager.Release();
            TutorialProgressHooks.StepEnded(Waiting);
            Assert.AreEqual(1, done, "a released manager has nothing to end");
        }
    }
}
