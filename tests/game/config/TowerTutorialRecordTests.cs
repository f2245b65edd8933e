using System;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    // A trigger that records what its record handed it, in order.
    public class RecordingTrigger : ITrigger
    {
        public readonly System.Collections.Generic.List<object> Calls = new System.Collections.Generic.List<object>();

        public void AddFinishedHandler(TriggerHandler handler) {}
        public void RemoveFinishedHandler(TriggerHandler handler) {}
        public void SetSecondArgument(object argument) { Calls.Add("second:" + argument); }
        public void SetFirstArgument(object argument) { Calls.Add("first:" + argument); }
        public void SetElement(XmlNode element) { Calls.Add(element); }
        public void SetId(int id) { Calls.Add(id); }
    }

    public class NotATrigger
    {
        public static int Constructed;

        public NotATrigger()
        {
            Constructed++;
        }
    }

    [TestFixture]
    public class TowerTutorialRecordTests
    {
        private MainBehaviourScope m_Main;

        private static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
        }

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            RecordTables.InstallSecondShare();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        [Test]
        public void TheSampleFloor_ReadsItsListConditionRewardsAndVector()
        {
            TowerPrototype floor = Store.GetPrototype<TowerPrototype>(10480001);
            CollectionAssert.AreEqual(new[] { 5, 6 }, floor.Waves);
            Assert.AreEqual(2, floor.SuccessCondition.ConditionType);
            Assert.AreEqual(30, floor.SuccessCondition.ConditionValue);
            Assert.AreEqual(2, floor.RewardGoods.Count);
            Assert.AreEqual("Potion", floor.RewardGoods[0].prototype.Name);
            Assert.AreEqual(2, floor.RewardGoods[0].count);
            Assert.AreEqual("Herb", floor.RewardGoods[1].prototype.Name);
            Assert.AreEqual(1.2f, floor.DisplayScale.x);
            Assert.AreEqual(1.2f, floor.DisplayScale.z);
            Assert.AreEqual("tower_a", floor.SceneParam);
            Assert.AreEqual(9, floor.SoundId);

            TowerPrototype second = Store.GetPrototype<TowerPrototype>(10480002);
            Assert.AreEqual(1f, second.DisplayScale.y, "two pieces keep (1, 1, 1)");
            Assert.AreEqual(0, second.SuccessCondition.ConditionType);
            Assert.IsEmpty(second.RewardGoods);
            Assert.IsNull(second.TowerLabel);
        }

        // Each row: the list text and the ids, or null when the record fails.
        [TestCase(null, new int[0])]
        [TestCase("5", new[] { 5 })]
        [TestCase("5,6", new[] { 5, 6 })]
        [TestCase("5,,6", null)]
        [TestCase("5,", null)]
        public void TowerWaves_KeepEmptyPiecesAndFailOnThem(string waves, int[] expected)
        {
            TowerPrototype floor = RecordTables.LoadOne<TowerPrototype>(10489001, waves != null ? "Waves=\"" + waves + "\"" : "");
            if (expected == null)
                Assert.IsNull(floor);
            else
                CollectionAssert.AreEqual(expected, floor.Waves);
        }

        [Test]
        public void AnUnknownRewardId_KeepsItsEntryWithoutARecord()
        {
            TowerPrototype floor = RecordTables.LoadOne<TowerPrototype>(10489003, "RewardGoods=\"77770001=1\"");
            Assert.AreEqual(1, floor.RewardGoods.Count);
            Assert.IsNull(floor.RewardGoods[0].prototype);
            Assert.AreEqual(1, floor.RewardGoods[0].count);
        }

        [TestCase("SuccessCondition=\"2\"")]
        [TestCase("SuccessCondition=\"a=1\"")]
        [TestCase("RewardGoods=\"x=1\"")]
        public void ABadConditionOrReward_FailsTheFloor(string attributes)
        {
            Assert.IsNull(RecordTables.LoadOne<TowerPrototype>(10489002, attributes));
        }

        // Each row: a tutorial, the current step, and the answer: result,
        // tutorial and step.
        [TestCase(10740001, "101", true, 10740001, "102")]
        [TestCase(10740001, "103", true, 10740002, "201")]
        [TestCase(10740002, "202", false, 10740002, "#")]
        [TestCase(10740004, "102", false, 10740004, "#")]
        [TestCase(10740006, "501", false, 10740006, "#")]
        [TestCase(10749999, "101", false, 10749999, "#")]
        public void TryGetFollowingStep_GoesOnInTheTutorialOrToTheNextOne(int tutorial, string step, bool expected,
                                                                        int nextTutorial, string nextStep)
        {
            int foundTutorial;
            string foundStep;
            Assert.AreEqual(expected, TutorialPrototype.TryGetFollowingStep(tutorial, step, out foundTutorial, out foundStep));
            Assert.AreEqual(nextTutorial, foundTutorial);
            Assert.AreEqual(nextStep, foundStep);
        }

        [Test]
        public void AMissingTutorial_IsLogged()
        {
            int tutorial;
            string step;
            TutorialPrototype.TryGetFollowingStep(10749999, "1", out tutorial, out step);
            Assert.AreEqual(1, TestLog.CountContaining("No tutorial has the id 10749999", TestLog.Error));
        }

        [Test]
        public void TryGetNextStep_SkipsAMatchOnTheLastStep()
        {
            TutorialPrototype tutorial = RecordTables.LoadOne<TutorialPrototype>(10749001, "StepIds=\"7,8,07,9,7\"");
            string step;
            Assert.IsTrue(tutorial.TryGetNextStep("7", out step));
            Assert.AreEqual("8", step);
            Assert.IsTrue(tutorial.TryGetNextStep("9", out step));
            Assert.AreEqual("7", step);
            Assert.IsFalse(Store.GetPrototype<TutorialPrototype>(10740003).TryGetNextStep("1", out step));
            Assert.AreEqual(string.Empty, step);
            Assert.Throws<FormatException>(() => tutorial.TryGetNextStep("seven", out step));
        }

        [TestCase(102, true, 10740001)]
        [TestCase(301, true, 10740004)]
        [TestCase(202, true, 10740002)]
        [TestCase(999, false, 0)]
        public void FindTutorialOfStep_GivesTheFirstInTableOrder(int step, bool expected, int tutorial)
        {
            int found;
            Assert.AreEqual(expected, TutorialPrototype.FindTutorialOfStep(step, out found));
            Assert.AreEqual(tutorial, found);
        }

        [Test]
        public void TryGetLastStep_PassesAStepLessChainEndAndTakesTheFirstWithSteps()
        {
            string step;
            int tutorial;
            Assert.IsTrue(TutorialPrototype.TryGetLastStep(out step, out tutorial));
            Assert.AreEqual("102", step);
            Assert.AreEqual(10740004, tutorial);
        }

        [Test]
        public void CreateTrigger_HandsTheTriggerItsArgumentsElementAndId()
        {
            TriggerPrototype record = RecordTables.LoadOne<TriggerPrototype>(
                10759001, "ClassType=\"GameTests.Config.RecordingTrigger\"");
            // The class is looked up in the game's own code only.
            Assert.IsNull(record.ClassType);
            Assert.IsNull(record.CreateTrigger("a", "b"));
            Assert.AreEqual("R", record.Element.Name);

            record.ClassType = typeof(RecordingTrigger);
            RecordingTrigger trigger = (RecordingTrigger)record.CreateTrigger("a", "b");
            CollectionAssert.AreEqual(new object[] { "second:b", "first:a", record.Element, 10759001 }, trigger.Calls);
        }

        [Test]
        public void CreateTrigger_RefusesAClassThatIsNoTriggerBeforeConstructingIt()
        {
            TriggerPrototype record = RecordTables.LoadOne<TriggerPrototype>(10759002, "ClassType=\"BattleFormula\"");
            Assert.AreEqual(typeof(BattleFormula), record.ClassType);
            Assert.Throws<InvalidCastException>(() => record.CreateTrigger(null, null));
            record.ClassType = typeof(NotATrigger);
            int before = NotATrigger.Constructed;
            Assert.Throws<InvalidCastException>(() => record.CreateTrigger(null, null));
            Assert.AreEqual(before, NotATrigger.Constructed);
        }
    }
}
