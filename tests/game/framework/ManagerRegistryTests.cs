using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class ManagerRegistryTests
    {
        private MainBehaviourScope m_Main;

        private static ManagerRegistry Registry
        {
            get { return ManagerRegistry.Instance; }
        }

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(false);
        }

        [TearDown]
        public void ReleaseEveryManager()
        {
            Registry.RemoveAll();
            if (m_Main != null)
                m_Main.Dispose();
        }

        private static T Started<T>() where T : RecordingObject, new()
        {
            T manager = new T();
            manager.SetEnabled(true);
            manager.Start();
            return manager;
        }

        [Test]
        public void Key_IsTheTextOfTheManagersType()
        {
            RecordingObject manager = Started<RecordingObject>();

            Assert.AreEqual("GameTests.RecordingObject", typeof(RecordingObject).ToString());
            Assert.AreSame(manager, Registry.GetManager("GameTests.RecordingObject"));
            Assert.AreSame(manager, Registry.GetManager<RecordingObject>());
            Assert.AreSame(Registry, ManagerRegistry.Instance);
        }

        [Test]
        public void GetManager_OfAnUnregisteredClassOrOfAnotherClassUnderItsKey_IsNull()
        {
            Assert.IsNull(Registry.GetManager<RecordingObject>());
            Assert.IsNull(Registry.GetManager("GameTests.RecordingObject"));

            Registry.AddManagerByName(typeof(OtherRecordingObject).ToString(), new RecordingObject());
            Assert.IsNull(Registry.GetManager<OtherRecordingObject>());
            Assert.IsNotNull(Registry.GetManager(typeof(OtherRecordingObject).ToString()));
        }

        [Test]
        public void TwoManagersOfOneClass_TheTableKeepsTheFirst_TheSecondStillJoinsTheUpdateList()
        {
            RecordingUpdatable first = Started<RecordingUpdatable>();
            RecordingUpdatable second = Started<RecordingUpdatable>();

            Assert.AreSame(first, Registry.GetManager<RecordingUpdatable>());
            Assert.IsTrue(m_Main.Main.IsUpdating(first));
            Assert.IsTrue(m_Main.Main.IsUpdating(second));
        }

        [Test]
        public void AManagerThatIsNoIUpdate_NeverJoinsTheUpdateList()
        {
            List<string> updates = new List<string>();
            RecordingUpdatable updatable = Started<RecordingUpdatable>();
            updatable.label = "updatable";
            updatable.updates = updates;
            Started<RecordingObject>();
            m_Main.Main.gameState = GameMain.StateRunning;

            m_Main.Frame();

            CollectionAssert.AreEqual(new[] { "updatable" }, updates);
        }

        [Test]
        public void RemoveManager_ReleasesTheManagerAfterItLeftTableAndUpdateList()
        {
            RecordingUpdatable manager = Started<RecordingUpdatable>();

            Registry.RemoveManager(manager);

            Assert.AreEqual(EnumObjectState.Released, manager.State);
            Assert.AreEqual(1, manager.releaseHooks);
            Assert.IsFalse(manager.inRegistryAtRelease);
            Assert.IsFalse(manager.updatingAtRelease);
            Assert.IsNull(Registry.GetManager<RecordingUpdatable>());
            Assert.IsFalse(m_Main.Main.IsUpdating(manager));
            Assert.IsFalse(manager.IsRegistered());

            Registry.RemoveManager(manager);
            Registry.RemoveManagerByName("GameTests.NeverRegistered");
            Assert.AreEqual(1, manager.releaseHooks);
        }

        [Test]
        public void RemoveAll_ReleasesEveryManagerOnceAndEmptiesTheTable()
        {
            Registry.RemoveAll();
            RecordingUpdatable updatable = Started<RecordingUpdatable>();
            RecordingObject plain = Started<RecordingObject>();
            OtherRecordingObject other = Started<OtherRecordingObject>();

            Registry.RemoveAll();

            foreach (RecordingObject manager in new[] { updatable, plain, other })
            {
                Assert.AreEqual(1, manager.releaseHooks, manager.GetType().Name);
                Assert.IsFalse(manager.inRegistryAtRelease, manager.GetType().Name);
            }
            Assert.IsFalse(updatable.updatingAtRelease);
            Assert.IsFalse(m_Main.Main.IsUpdating(updatable));
            Assert.IsNull(Registry.GetManager<RecordingUpdatable>());
            Assert.IsNull(Registry.GetManager<RecordingObject>());
            Assert.IsNull(Registry.GetManager<OtherRecordingObject>());

            Registry.RemoveAll();
            Assert.AreEqual(1, plain.releaseHooks);
        }

        // The count a kept lookup is checked against: it moves with every
        // change of the table and stands while the table does.
        [Test]
        public void ChangeCount_MovesWithEveryFilingAndRemoval_AndOnlyThen()
        {
            long count = Registry.ChangeCount;
            System.Func<bool> moved = () =>
            {
                long now = Registry.ChangeCount;
                bool changed = now != count;
                count = now;
                return changed;
            };
            RecordingObject manager = Started<RecordingObject>();
            Assert.IsTrue(moved(), "started");
            Registry.GetManager<RecordingObject>();
            Registry.AddManager(new RecordingObject());
            Registry.RemoveManagerByName("GameTests.NeverRegistered");
            Assert.IsFalse(moved(), "a lookup, a refused filing and a removal of nothing");
            Registry.RemoveManager(manager);
            Assert.IsTrue(moved(), "removed");
            Registry.AddManagerByName("GameTests.ByName", new RecordingObject());
            Assert.IsTrue(moved(), "filed by name");
            Registry.RemoveAll();
            Assert.IsTrue(moved(), "all removed");
        }

        [Test]
        public void Managers_StartAndLeaveWithoutAMainBehaviour()
        {
            m_Main.Dispose();
            m_Main = null;

            RecordingUpdatable manager = Started<RecordingUpdatable>();
            Assert.AreSame(manager, Registry.GetManager<RecordingUpdatable>());
            manager.Release();

            Assert.IsNull(Registry.GetManager<RecordingUpdatable>());
            Assert.AreEqual(1, manager.releaseHooks);
        }
    }
}
