using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // An owner of update callbacks that does nothing of its own.
    public class CallbackOwner : MonoBehaviour
    {
    }

    [TestFixture]
    public class UpdateManagerTests : ClockFixture
    {
        // Callbacks that write their name and delta into one journal; one
        // instance's Step is one delegate however often it is made.
        private class Caller
        {
            public readonly string name;
            public readonly List<string> journal;
            public readonly List<float> deltas = new List<float>();

            public Caller(string name, List<string> journal)
            {
                this.name = name;
                this.journal = journal;
            }

            public void Step(float delta)
            {
                journal.Add(name);
                deltas.Add(delta);
            }
        }

        private readonly List<string> m_Journal = new List<string>();

        [SetUp]
        public void StartWithoutAManager()
        {
            m_Journal.Clear();
            DropTheManager();
        }

        [TearDown]
        public void DropTheManager()
        {
            TestPlaying.Set(true);
            Time.timeScale = 1f;
            if (UpdateManager.sharedInstance != null)
                Object.DestroyImmediate(UpdateManager.sharedInstance.gameObject);
            UpdateManager.sharedInstance = null;
        }

        private Caller NewCaller(string name)
        {
            return new Caller(name, m_Journal);
        }

        private CallbackOwner NewOwner(string name)
        {
            return NewObject(name).AddComponent<CallbackOwner>();
        }

        [Test]
        public void TheSameCallbackTwiceInOneList_IsKeptOnce_AndInTwoListsTwice()
        {
            StartClock();
            Caller a = NewCaller("a");

            UpdateManager.RegisterUpdate(null, 0, a.Step);
            UpdateManager.RegisterUpdate(null, 3, a.Step);
            RunFrame(0.02f);
            Assert.AreEqual(new[] { "a" }, m_Journal.ToArray());

            m_Journal.Clear();
            UpdateManager.RegisterLateUpdate(null, 0, a.Step);
            RunFrame(0.02f);
            Assert.AreEqual(new[] { "a", "a" }, m_Journal.ToArray());
        }

        [Test]
        public void Orders5_0_10_AreCalledSmallestFirst_AndALaterOrder0BeforeAllOthers()
        {
            StartClock();
            UpdateManager.RegisterUpdate(null, 5, NewCaller("5").Step);
            UpdateManager.RegisterUpdate(null, 0, NewCaller("0").Step);
            UpdateManager.RegisterUpdate(null, 10, NewCaller("10").Step);
            RunFrame(0.02f);
            Assert.AreEqual(new[] { "0", "5", "10" }, m_Journal.ToArray());

            m_Journal.Clear();
            UpdateManager.RegisterUpdate(null, 0, NewCaller("late0").Step);
            UpdateManager.RegisterUpdate(null, 0, NewCaller("later0").Step);
            RunFrame(0.02f);
            Assert.AreEqual(new[] { "later0", "late0", "0", "5", "10" }, m_Journal.ToArray(),
                            "unsorted entries at the end, the most recent first");
        }

        [Test]
        public void CompareOrder_PutsTheHigherOrderFirst()
        {
            UpdateManager.UpdateEntry low = new UpdateManager.UpdateEntry { order = 1 };
            UpdateManager.UpdateEntry high = new UpdateManager.UpdateEntry { order = 9 };

            Assert.AreEqual(1, UpdateManager.CompareOrder(low, high));
            Assert.AreEqual(-1, UpdateManager.CompareOrder(high, low));
            Assert.AreEqual(0, UpdateManager.CompareOrder(low, low));
        }

        [Test]
        public void TheRealTimeList_RunsAtTimeScale0_AndCarriesAFrameUnderAMillisecond()
        {
            StartClock();
            Caller update = NewCaller("update");
            Caller real = NewCaller("real");
            UpdateManager.RegisterUpdate(null, 0, update.Step);
            UpdateManager.RegisterRealTime(null, 0, real.Step);
            RunFrame(0.02f);
            real.deltas.Clear();
            Time.timeScale = 0f;

            RunFrame(0.05f);
            RunFrame(0.0005f);
            RunFrame(0.0105f);

            Assert.AreEqual(0f, update.deltas[update.deltas.Count - 1], "the frame's own delta is scaled");
            Assert.AreEqual(2, real.deltas.Count, "the half-millisecond frame did nothing");
            Assert.AreEqual(0.05f, real.deltas[0], 1e-4f);
            Assert.AreEqual(0.011f, real.deltas[1], 1e-4f, "the skipped half millisecond comes with the next step");
        }

        [Test]
        public void ADisabledOwner_IsSkippedButKept_AndADestroyedOwnerIsRemoved()
        {
            StartClock();
            CallbackOwner owner = NewOwner("owner");
            CallbackOwner inactive = NewOwner("inactive");
            Caller a = NewCaller("a");
            Caller b = NewCaller("b");
            UpdateManager.RegisterUpdate(owner, 0, a.Step);
            UpdateManager.RegisterUpdate(inactive, 0, b.Step);

            owner.enabled = false;
            inactive.gameObject.SetActive(false);
            RunFrame(0.02f);
            Assert.IsEmpty(m_Journal);

            owner.enabled = true;
            inactive.gameObject.SetActive(true);
            RunFrame(0.02f);
            CollectionAssert.AreEquivalent(new[] { "a", "b" }, m_Journal);

            UpdateManager manager = UpdateManager.sharedInstance;
            Object.DestroyImmediate(owner.gameObject);
            Object.DestroyImmediate(inactive.gameObject);
            m_Journal.Clear();
            RunFrame(0.02f);
            RunFrame(0.02f);
            Assert.IsEmpty(m_Journal);
            Assert.IsTrue(manager == null, "with its entries gone the manager went too");
        }

        [Test]
        public void TheManager_GoesWhenEveryListIsEmpty_AndTheNextRegistrationMakesANewOne()
        {
            StartClock();
            UpdateManager.ScheduleDestroy(NewObject("doomed"), 0.01f);
            UpdateManager first = UpdateManager.sharedInstance;
            Assert.IsNotNull(first);
            Assert.AreEqual(UpdateManager.ObjectName, first.name);

            RunFrames(3);
            Assert.IsTrue(first == null);

            UpdateManager.RegisterLateUpdate(null, 0, NewCaller("a").Step);
            Assert.IsNotNull(UpdateManager.sharedInstance);
            Assert.AreNotSame(first, UpdateManager.sharedInstance);
        }

        [Test]
        public void ASecondManager_DestroysItselfAtItsFirstUpdate()
        {
            StartClock();
            UpdateManager.RegisterUpdate(null, 0, NewCaller("a").Step);
            UpdateManager second = NewObject("second").AddComponent<UpdateManager>();

            RunFrame(0.02f);

            Assert.IsTrue(second == null);
            Assert.IsNotNull(UpdateManager.sharedInstance);
            Assert.AreEqual(new[] { "a" }, m_Journal.ToArray());
        }

        [Test]
        public void ScheduledDestruction_WaitsForItsRealDelay_EvenAtTimeScale0()
        {
            StartClock();
            GameObject doomed = NewObject("doomed");
            Time.timeScale = 0f;
            UpdateManager.ScheduleDestroy(doomed, 0.1f);

            RunFrames(4);
            Assert.IsTrue(doomed != null, "0.08 s passed");
            RunFrames(2);
            Assert.IsTrue(doomed == null);
        }

        [TestCase(0f)]
        [TestCase(-1f)]
        public void ADelayOf0OrLess_DestroysAtOnce_WithoutAManager(float delay)
        {
            StartClock();
            GameObject doomed = NewObject("doomed");

            UpdateManager.ScheduleDestroy(doomed, delay);
            RunFrame(0.02f);

            Assert.IsTrue(doomed == null);
            Assert.IsTrue(UpdateManager.sharedInstance == null);
        }

        [Test]
        public void OutsidePlay_NothingRegisters_AndDestructionIsImmediate()
        {
            TestPlaying.Set(false);
            GameObject doomed = NewObject("doomed");

            UpdateManager.RegisterUpdate(null, 0, NewCaller("a").Step);
            UpdateManager.ScheduleDestroy(doomed, 5f);
            UpdateManager.ScheduleDestroy(null, 5f);

            Assert.IsTrue(UpdateManager.sharedInstance == null);
            Assert.IsTrue(doomed == null);
        }
    }
}
