using System.Collections.Generic;

namespace GameTests.Framework
{
    // An action that counts its hooks and writes every state it reports, as
    // "label:State", into a shared journal.
    internal class TestAction : BaseAction
    {
        public readonly string label;
        public int starts;
        public int stops;
        private readonly List<string> m_Journal;

        public TestAction(string label, bool blocking, List<string> journal)
        {
            this.label = label;
            Blocking = blocking;
            m_Journal = journal;
            StateChanged += delegate(IAction action, EnumActionState state) { m_Journal.Add(label + ":" + state); };
        }

        protected override void OnStart()
        {
            starts++;
        }

        protected override void OnStop()
        {
            stops++;
        }
    }
}
