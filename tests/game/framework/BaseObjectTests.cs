using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class BaseObjectTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(false);
        }

        [TearDown]
        public void ReleaseEveryManager()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
        }

        private static bool IsFiled(BaseObject manager)
        {
            return ReferenceEquals(ManagerRegistry.Instance.GetManager(manager.GetType().ToString()), manager);
        }

        [Test]
        public void Start_ObserversSeeStartingBeforeRegistrationAndStartedAfterTheStartHook()
        {
            RecordingUpdatable manager = new RecordingUpdatable();
            manager.SetEnabled(true);
            List<string> seen = new List<string>();
            manager.StateChanged += delegate(object sender, EnumObjectState newState, EnumObjectState oldState)
            {
                Assert.AreSame(manager, sender);
                seen.Add(oldState + ">" + newState + " filed=" + IsFiled(manager) + " updating=" +
                         m_Main.Main.IsUpdating(manager) + " hooks=" + manager.startHooks);
            };

            manager.Start();

            CollectionAssert.AreEqual(
                new[]
                {
                    "Initialized>Starting filed=False updating=False hooks=0",
                    "Starting>Started filed=True updating=True hooks=1"
                },
                seen);
            CollectionAssert.AreEqual(new[] { "Initialized>Starting", "Starting>Started" }, manager.stateChanges);
            Assert.AreEqual(EnumObjectState.Started, manager.State);
            Assert.IsTrue(manager.IsRegistered());
        }

        [Test]
        public void Start_SecondTimeOrAfterRelease_DoesNothing()
        {
            RecordingObject started = new RecordingObject();
            started.SetEnabled(true);
            started.Start();
            int changes = started.stateChanges.Count;
            started.Start();
            Assert.AreEqual(1, started.startHooks);
            Assert.AreEqual(changes, started.stateChanges.Count);
            Assert.IsTrue(IsFiled(started));

            RecordingObject released = new RecordingObject();
            released.SetEnabled(true);
            released.Release();
            released.Start();
            Assert.AreEqual(0, released.startHooks);
            Assert.AreEqual(EnumObjectState.Released, released.State);
            Assert.IsFalse(released.IsRegistered());
        }

        [Test]
        public void Release_OfANeverStartedObject_RunsTheHookWithoutEventOrRegistry()
        {
            // Filed under its class, so that a registry lookup by the key is meaningful.
            RecordingObject filed = new RecordingObject();
            filed.SetEnabled(true);
            filed.Start();
            RecordingObject manager = new RecordingObject();
            manager.SetEnabled(true);
            int events = 0;
            manager.StateChanged += delegate { events++; };

            manager.Release();

            Assert.AreEqual(EnumObjectState.Released, manager.State);
            Assert.AreEqual(1, manager.releaseHooks);
            Assert.AreEqual(0, events);
            Assert.IsEmpty(manager.stateChanges);
            Assert.IsTrue(IsFiled(filed));
            Assert.AreEqual(EnumObjectState.Started, filed.State);
            Assert.IsTrue(manager.IsEnabled());
            Assert.IsFalse(manager.IsRegistered());
        }

        [Test]
        public void Release_OfARegisteredObject_LeavesRegistryAndUpdateListBeforeItsHook()
        {
            RecordingUpdatable manager = new RecordingUpdatable();
            manager.SetEnabled(true);
            manager.Start();
            int events = 0;
            manager.StateChanged += delegate { events++; };

            manager.Release();
            manager.Release();

            Assert.AreEqual(1, manager.releaseHooks);
            Assert.IsFalse(manager.inRegistryAtRelease);
            Assert.IsFalse(manager.updatingAtRelease);
            Assert.IsFalse(IsFiled(manager));
            Assert.IsFalse(m_Main.Main.IsUpdating(manager));
            Assert.AreEqual(0, events);
            // Back to "register when started", though a released object never starts again.
            Assert.IsTrue(manager.IsEnabled());
            Assert.IsFalse(manager.IsRegistered());
        }

        // Each row: the SetEnabled calls before Start, those after it, the mode
        // the last call answers, and whether the object ends up registered.
        [TestCase(new bool[0], new bool[0], -1, false)]
        [TestCase(new[] { true }, new bool[0], 1, true)]
        [TestCase(new[] { true, false }, new bool[0], 0, false)]
        [TestCase(new[] { true }, new[] { false }, 2, true)]
        [TestCase(new[] { false }, new[] { true }, 1, false)]
        public void SetEnabled_ChoosesWhetherStartRegisters(bool[] before, bool[] after, int lastMode, bool registered)
        {
            RecordingObject manager = new RecordingObject();
            int mode = -1;
            foreach (bool enabled in before)
                mode = manager.SetEnabled(enabled);
            manager.Start();
            foreach (bool enabled in after)
                mode = manager.SetEnabled(enabled);

            Assert.AreEqual(lastMode, mode);
            Assert.AreEqual(registered, manager.IsRegistered());
            Assert.AreEqual(registered, IsFiled(manager));
            Assert.AreEqual(EnumObjectState.Started, manager.State);
        }

        [Test]
        public void SetState_ToTheCurrentState_RaisesNothing()
        {
            RecordingObject manager = new RecordingObject();
            int events = 0;
            manager.StateChanged += delegate { events++; };

            manager.SetState(EnumObjectState.Initialized);
            Assert.AreEqual(0, events);
            Assert.IsEmpty(manager.stateChanges);

            manager.SetState(EnumObjectState.Started);
            manager.SetState(EnumObjectState.Started);
            Assert.AreEqual(1, events);
            CollectionAssert.AreEqual(new[] { "Initialized>Started" }, manager.stateChanges);
        }

        [Test]
        public void Start_WhoseHookSkipsTheBase_StaysStarting()
        {
            RecordingObject manager = new RecordingObject();
            manager.callBaseStart = false;
            manager.Start();

            Assert.AreEqual(EnumObjectState.Starting, manager.State);
            manager.Start();
            Assert.AreEqual(1, manager.startHooks);
        }

        // Filed ahead of its start only when it asked for it, once, and not
        // after its release; the start that follows files it no second time.
        [Test]
        public void Register_FilesAnEnabledObjectBeforeItsStart_Once()
        {
            RecordingObject asked = new RecordingObject();
            asked.SetEnabled(true);
            long changes = ManagerRegistry.Instance.ChangeCount;
            Assert.IsTrue(asked.Register());
            Assert.IsTrue(IsFiled(asked));
            Assert.AreEqual(EnumObjectState.Initialized, asked.State);
            Assert.IsTrue(asked.Register());
            asked.Start();
            Assert.AreEqual(changes + 1, ManagerRegistry.Instance.ChangeCount);
            Assert.AreEqual(1, asked.startHooks);

            RecordingObject notAsked = new RecordingObject();
            Assert.IsFalse(notAsked.Register());
            Assert.IsFalse(IsFiled(notAsked));

            asked.Release();
            Assert.IsFalse(asked.Register());
            Assert.IsFalse(IsFiled(asked));
        }
    }
}
