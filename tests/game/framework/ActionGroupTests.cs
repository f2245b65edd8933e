using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class ActionGroupTests
    {
        private List<string> m_Journal;
        private ActionGroup m_Group;

        [SetUp]
        public void NewGroup()
        {
            m_Journal = new List<string>();
            m_Group = new ActionGroup();
            m_Group.Completed += delegate(IProcess process, bool aborted)
            {
                Assert.AreSame(m_Group, process);
                m_Journal.Add(aborted ? "group:aborted" : "group:completed");
            };
        }

        private TestAction Action(string label, bool blocking)
        {
            TestAction action = new TestAction(label, blocking, m_Journal);
            m_Group.Add(action);
            return action;
        }

        [Test]
        public void Start_OfAnEmptyGroup_CompletesAtOnce()
        {
            m_Group.Start();

            CollectionAssert.AreEqual(new[] { "group:completed" }, m_Journal);
        }

        [Test]
        public void Start_RunsNonBlockingActionsWithoutWaitingAndCompletesInTheSameCall()
        {
            TestAction[] actions = { Action("a", false), Action("b", false), Action("c", false) };

            m_Group.Start();

            CollectionAssert.AreEqual(new[] { "a:Running", "b:Running", "c:Running", "group:completed" }, m_Journal);
            Assert.AreEqual(0, m_Group.Count);
            Assert.IsNull(m_Group.Current);
            // Completing forgot them: an abort now stops none.
            m_Journal.Clear();
            m_Group.Clear();
            CollectionAssert.AreEqual(new[] { "group:aborted" }, m_Journal);
            foreach (TestAction action in actions)
                Assert.AreEqual(0, action.stops, action.label);
        }

        [Test]
        public void Start_WaitsAtEachBlockingActionUntilItFinishes()
        {
            TestAction a = Action("a", true);
            TestAction b = Action("b", false);
            TestAction c = Action("c", true);

            m_Group.Start();
            CollectionAssert.AreEqual(new[] { "a:Running" }, m_Journal);
            Assert.AreSame(a, m_Group.Current);

            m_Journal.Clear();
            a.Finish();
            // The group moves on at the first Finished; the second reaches only a's own journal.
            CollectionAssert.AreEqual(new[] { "a:Finished", "b:Running", "c:Running", "a:Finished" }, m_Journal);
            Assert.AreSame(c, m_Group.Current);
            Assert.AreEqual(1, b.starts);
            Assert.AreEqual(1, c.starts);

            m_Journal.Clear();
            c.Finish();
            CollectionAssert.AreEqual(new[] { "c:Finished", "group:completed", "c:Finished" }, m_Journal);
            // The last blocking action stays at the head, and starts again with the group.
            Assert.AreSame(c, m_Group.Current);
            Assert.AreEqual(1, m_Group.Count);
            m_Group.Start();
            Assert.AreEqual(2, c.starts);
        }

        [Test]
        public void BlockingActionThatStops_LeavesTheGroupWaitingUntilItIsCleared()
        {
            TestAction a = Action("a", true);
            TestAction b = Action("b", false);
            TestAction c = Action("c", true);
            m_Group.Start();

            a.Stop();
            Assert.AreEqual(0, b.starts);
            Assert.AreSame(a, m_Group.Current);
            CollectionAssert.DoesNotContain(m_Journal, "group:completed");

            m_Journal.Clear();
            m_Group.Clear();
            // The started a, then the queue a, b, c; a is in both lists.
            CollectionAssert.AreEqual(new[] { "a:Stopped", "a:Stopped", "b:Stopped", "c:Stopped", "group:aborted" },
                                      m_Journal);
            Assert.AreEqual(0, m_Group.Count);
            Assert.AreEqual(0, c.starts);
        }

        [Test]
        public void StopAll_StopsEverythingSilentlyAndStopsListening()
        {
            TestAction n = Action("n", false);
            TestAction a = Action("a", true);
            TestAction b = Action("b", true);
            m_Group.Start();
            m_Journal.Clear();

            m_Group.StopAll(true);

            // The queue a, b first, then the started n and a.
            CollectionAssert.AreEqual(new[] { "a:Stopped", "b:Stopped", "n:Stopped", "a:Stopped" }, m_Journal);
            Assert.AreEqual(0, m_Group.Count);
            Assert.IsNull(m_Group.Current);
            m_Journal.Clear();
            a.Finish();
            b.Finish();
            CollectionAssert.AreEqual(new[] { "a:Finished", "a:Finished", "b:Finished", "b:Finished" }, m_Journal);
            Assert.AreEqual(1, n.starts);
        }

        [Test]
        public void QueueEdits_IgnoreNullAndOutOfRangeIndexes()
        {
            TestAction a = Action("a", false);
            TestAction b = Action("b", true);
            m_Group.Add(null);
            m_Group.InsertAction(new TestAction("x", false, m_Journal), 0);
            m_Group.AddRange(new IAction[] { new TestAction("c", false, m_Journal), null });
            Assert.AreEqual(3, m_Group.Count);

            Assert.AreSame(b, m_Group.Get(1));
            Assert.IsNull(m_Group.Get(3));
            Assert.IsNull(m_Group.Get(-1));
            Assert.IsFalse(m_Group.RemoveAt(3));
            Assert.IsFalse(m_Group.RemoveAt(-1));
            Assert.AreEqual(3, m_Group.Count);

            Assert.IsTrue(m_Group.RemoveAt(2));
            m_Group.Remove(a);
            m_Group.Remove(a);
            Assert.AreEqual(1, m_Group.Count);
            Assert.AreSame(b, m_Group.Current);
            Assert.IsEmpty(m_Journal);
        }

        [Test]
        public void Abort_ThroughTheProcessContract_IsClear()
        {
            TestAction a = Action("a", true);
            IProcess process = m_Group;
            process.Start();
            m_Journal.Clear();

            process.Abort();

            CollectionAssert.AreEqual(new[] { "a:Stopped", "a:Stopped", "group:aborted" }, m_Journal);
            Assert.AreEqual(2, a.stops);
        }
    }
}
