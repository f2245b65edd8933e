using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The script actions' protocol: the delay countdown on GameMain's
    // per-frame list, the action group's order, and the time-scale ramp.
    [TestFixture]
    public class ScriptActionTests
    {
        private GuideScriptKit m_Kit;

        [SetUp]
        public void SetUp()
        {
            m_Kit = new GuideScriptKit();
            TestAction.Started.Clear();
        }

        [TearDown]
        public void TearDown()
        {
            m_Kit.Dispose();
        }

        [Test]
        public void ADelayOf100AtAFrameOf50Ms_LeavesFiftyThenNothing_AndTheThirdUpdateFinishes()
        {
            TestAction action = GuideScriptKit.Action<TestAction>("Delay=\"100\"");
            action.Start();
            Assert.AreEqual(EnumActionState.Running, action.State);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(50f, action.delay, 0.01f);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(0f, action.delay, 0.01f);
            Assert.AreEqual(EnumActionState.Running, action.State);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, action.State);
            Assert.IsFalse(GameMain.Instance.IsUpdating(action), "it left the per-frame list");
        }

        [Test]
        public void ANoDelayActionThatIsWaitedFor_FinishesAtTheFirstUpdate_AndTheNextStartsThen()
        {
            TestAction first = GuideScriptKit.Action<TestAction>("Name=\"a\" Wait=\"1\"");
            TestAction second = GuideScriptKit.Action<TestAction>("Name=\"b\"");
            TestAction third = GuideScriptKit.Action<TestAction>("Name=\"c\"");
            ActionGroup group = new ActionGroup();
            bool complete = false;
            group.Completed += (g, aborted) => complete = true;
            group.Add(first);
            group.Add(second);
            group.Add(third);
            group.Start();
            Assert.AreEqual(EnumActionState.Running, first.State, "never finished inside Start");
            CollectionAssert.AreEqual(new[] { "a" }, TestAction.Started);
            m_Kit.Frame(0.02f);
            Assert.AreEqual(EnumActionState.Finished, first.State);
            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, TestAction.Started,
                                      "the two unwaited ones start in the same update, in document order");
            Assert.IsTrue(complete, "the group is complete after starting the last");
        }

        [Test]
        public void OutsideTheRunningState_DelaysStandStill()
        {
            TestAction action = GuideScriptKit.Action<TestAction>("Delay=\"100\"");
            action.Start();
            m_Kit.Main.Main.gameState = GameMain.StateCreated;
            m_Kit.Frame(0.05f);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(100f, action.delay);
            m_Kit.Main.Main.gameState = GameMain.StateRunning;
            m_Kit.Frame(0.05f);
            Assert.AreEqual(50f, action.delay, 0.01f);
        }

        [TestCase("Delay=\"1x\"")]
        [TestCase("Wait=\"yes\"")]
        public void AMalformedNumber_FailsInit(string attributes)
        {
            Assert.Throws<System.FormatException>(() => GuideScriptKit.Action<TestAction>(attributes));
        }

        [Test]
        public void WithoutARamp_TheEndScaleIsSetAndTheActionFinishesDuringStart()
        {
            TimeScaleAction action = GuideScriptKit.Action<TimeScaleAction>("EndScale=\"0.5\" Delay=\"300\"");
            action.Start();
            Assert.AreEqual(0.5f, Time.timeScale);
            Assert.IsFalse(GameMain.Instance.IsUpdating(action));
        }

        [Test]
        public void ARampFromOneToAFifth_FallsLinearlyInRealTime_AndEndsExactlyThere()
        {
            TimeScaleAction action =
                GuideScriptKit.Action<TimeScaleAction>("Ramp=\"1\" StartScale=\"1\" EndScale=\"0.2\" Delay=\"1000\"");
            action.Start();
            Assert.AreEqual(1f, Time.timeScale);
            List<float> scales = new List<float>();
            for (int i = 0; i < 20 && action.State == EnumActionState.Running; i++)
            {
                m_Kit.Frame(0.1f);
                scales.Add(Time.timeScale);
            }
            Assert.AreEqual(EnumActionState.Finished, action.State);
            Assert.AreEqual(0.2f, Time.timeScale, "exactly the end scale");
            Assert.AreEqual(0.92f, scales[0], 0.001f, "0.8 per second over the first tenth");
            Assert.AreEqual(0.84f, scales[1], 0.001f);
            Assert.That(scales.Count, Is.InRange(9, 11));
        }

        [TestCase("Ramp=\"1\" StartScale=\"1\" EndScale=\"0\" Delay=\"1000\"", 0f)]
        [TestCase("Ramp=\"1\" StartScale=\"0.5\" EndScale=\"2\" Delay=\"0\"", 2f)]
        public void ARampThatWouldReachZero_OrHasNoTime_EndsAtTheEndScale(string attributes, float end)
        {
            TimeScaleAction action = GuideScriptKit.Action<TimeScaleAction>(attributes);
            action.Start();
            // Finishing inside Start leaves the state Start sets afterwards:
            // the action's end shows as its leaving the per-frame list.
            for (int i = 0; i < 30 && GameMain.Instance.IsUpdating(action); i++)
            {
                Assert.IsFalse(float.IsInfinity(Time.timeScale) || float.IsNaN(Time.timeScale));
                m_Kit.Frame(0.1f);
            }
            Assert.IsFalse(GameMain.Instance.IsUpdating(action));
            Assert.AreEqual(end, Time.timeScale);
        }
    }
}
