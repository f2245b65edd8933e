using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Helpers
{
    [TestFixture]
    public class SpriteStateMachineTests
    {
        // Writes each hook into the shared journal, with whether the hook got
        // the machine's owner and which state was current at the time.
        private class JournalState : SpriteState
        {
            private readonly string m_Name;
            private readonly List<string> m_Journal;
            public SpriteStateMachine machine;
            public ILifecycleObject expectedOwner;

            public JournalState(string name, List<string> journal)
            {
                m_Name = name;
                m_Journal = journal;
            }

            public override string ToString()
            {
                return m_Name;
            }

            private void Write(string hook, ILifecycleObject sprite)
            {
                SpriteState current = machine != null ? machine.GetCurrentState() : null;
                m_Journal.Add(hook + " " + m_Name + (ReferenceEquals(sprite, expectedOwner) ? "" : " (other owner)") +
                              " current=" + (current != null ? current.ToString() : "none"));
            }

            public override void Enter(ILifecycleObject sprite)
            {
                Write("Enter", sprite);
            }

            public override void Execute(ILifecycleObject sprite)
            {
                Write("Execute", sprite);
            }

            public override void Exit(ILifecycleObject sprite)
            {
                Write("Exit", sprite);
            }
        }

        private MainBehaviourScope m_Main;
        private List<string> m_Journal;
        private RecordingObject m_Owner;
        private SpriteStateMachine m_Machine;

        [SetUp]
        public void MakeTheMachine()
        {
            // With the debug switch on, so that the machine's errors reach the log.
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
            m_Journal = new List<string>();
            m_Owner = new RecordingObject();
            m_Machine = new SpriteStateMachine(m_Owner);
        }

        [TearDown]
        public void DropTheMainBehaviour()
        {
            m_Main.Dispose();
        }

        private JournalState State(string name)
        {
            return new JournalState(name, m_Journal) { machine = m_Machine, expectedOwner = m_Owner };
        }

        [Test]
        public void Update_WithoutStates_DoesNothing()
        {
            m_Machine.Update();
            Assert.IsNull(m_Machine.GetCurrentState());
            Assert.IsNull(m_Machine.GetPreviousState());
            Assert.IsNull(m_Machine.GetGlobalState());
            Assert.AreEqual(0, TestLog.Count());
        }

        [Test]
        public void Update_RunsTheGlobalStateBeforeTheCurrentOne()
        {
            m_Machine.SetCurrentState(State("walk"));
            m_Machine.SetGlobalState(State("global"));
            m_Machine.Update();
            m_Machine.Update();
            m_Machine.EnterGlobalState();
            CollectionAssert.AreEqual(
                new[]
                {
                    "Enter walk current=walk", "Enter global current=walk", "Execute global current=walk",
                    "Execute walk current=walk", "Execute global current=walk", "Execute walk current=walk",
                    "Enter global current=walk"
                },
                m_Journal);
        }

        [Test]
        public void ChangeState_ExitsTheOldStateThenEntersTheNewOne_AndRevertGoesBack()
        {
            JournalState idle = State("idle");
            JournalState attack = State("attack");
            m_Machine.SetCurrentState(idle);
            m_Machine.ChangeState(attack);
            Assert.AreSame(attack, m_Machine.GetCurrentState());
            Assert.AreSame(idle, m_Machine.GetPreviousState());
            m_Machine.RevertToPreviousState();
            Assert.AreSame(idle, m_Machine.GetCurrentState());
            Assert.AreSame(attack, m_Machine.GetPreviousState());
            CollectionAssert.AreEqual(
                new[]
                {
                    "Enter idle current=idle", "Exit idle current=idle", "Enter attack current=attack",
                    "Exit attack current=attack", "Enter idle current=idle"
                },
                m_Journal);
            Assert.AreEqual(0, TestLog.Count());
        }

        [Test]
        public void ChangeState_ToNothing_LogsAnErrorAndKeepsTheState()
        {
            string[] cases = { "ChangeState(null) with a state", "ChangeState(null) without one", "revert at the start" };
            foreach (string label in cases)
            {
                m_Machine = new SpriteStateMachine(m_Owner);
                JournalState idle = null;
                if (label == "ChangeState(null) with a state")
                {
                    idle = State("idle");
                    m_Machine.SetCurrentState(idle);
                }
                m_Journal.Clear();
                TestLog.Clear();
                if (label == "revert at the start")
                    m_Machine.RevertToPreviousState();
                else
                    m_Machine.ChangeState(null);
                Assert.AreSame(idle, m_Machine.GetCurrentState(), label);
                Assert.IsNull(m_Machine.GetPreviousState(), label);
                Assert.IsEmpty(m_Journal, label + ": no hook ran");
                Assert.AreEqual(1, TestLog.CountContaining(SpriteStateMachine.NullStateError, TestLog.Error), label);
            }
        }
    }
}
