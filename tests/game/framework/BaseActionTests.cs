using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class BaseActionTests
    {
        private List<string> m_Journal;

        [SetUp]
        public void NewJournal()
        {
            m_Journal = new List<string>();
        }

        [Test]
        public void Start_NotifiesOnlyWhenTheActionWasNotRunning()
        {
            TestAction action = new TestAction("a", false, m_Journal);
            Assert.AreEqual(EnumActionState.Ready, action.State);
            Assert.IsFalse(new TestAction("b", false, m_Journal).Blocking);

            action.Start();
            action.Start();
            Assert.AreEqual(2, action.starts);
            Assert.AreEqual(EnumActionState.Running, action.State);
            CollectionAssert.AreEqual(new[] { "a:Running" }, m_Journal);

            // A finished action runs again.
            action.Finish();
            action.Start();
            Assert.AreEqual(EnumActionState.Running, action.State);
            Assert.AreEqual("a:Running", m_Journal[m_Journal.Count - 1]);
        }

        [Test]
        public void Finish_OfARunningAction_NotifiesTwice_AndOfAFinishedOneOnce()
        {
            TestAction action = new TestAction("a", false, m_Journal);
            action.Start();
            m_Journal.Clear();

            action.Finish();
            CollectionAssert.AreEqual(new[] { "a:Finished", "a:Finished" }, m_Journal);

            m_Journal.Clear();
            action.Finish();
            CollectionAssert.AreEqual(new[] { "a:Finished" }, m_Journal);
            Assert.AreEqual(EnumActionState.Finished, action.State);
        }

        [Test]
        public void Stop_NotifiesOnceEachTime_EvenWhenStoppedAlready()
        {
            TestAction action = new TestAction("a", false, m_Journal);

            action.Stop();
            action.Stop();

            CollectionAssert.AreEqual(new[] { "a:Stopped", "a:Stopped" }, m_Journal);
            Assert.AreEqual(2, action.stops);
            Assert.AreEqual(EnumActionState.Stopped, action.State);
        }

        [Test]
        public void SetState_ToTheSameState_IsSilent_WhileNotifyStateAlwaysReports()
        {
            TestAction action = new TestAction("a", false, m_Journal);

            action.SetState(EnumActionState.Ready);
            Assert.IsEmpty(m_Journal);
            action.NotifyState();
            CollectionAssert.AreEqual(new[] { "a:Ready" }, m_Journal);
        }

        // An action that is done as soon as it starts.
        private class InstantAction : TestAction
        {
            public InstantAction(string label, List<string> journal) : base(label, true, journal)
            {
            }

            protected override void OnStart()
            {
                base.OnStart();
                Finish();
            }
        }

        // The state is set to Running after the start hook, so an action that
        // finishes inside it reads Running afterwards; its group has heard the
        // finish and moved on all the same.
        [Test]
        public void AnActionFinishedInItsStart_ReadsRunning_WhileItsGroupMovesOn()
        {
            InstantAction first = new InstantAction("a", m_Journal);
            TestAction second = new TestAction("b", true, m_Journal);
            ActionGroup group = new ActionGroup();
            group.Add(first);
            group.Add(second);

            group.Start();

            Assert.AreEqual(EnumActionState.Running, first.State);
            CollectionAssert.AreEqual(new[] { "a:Finished", "b:Running", "a:Finished", "a:Running" }, m_Journal);
            Assert.AreSame(second, group.Current);
        }
    }
}
