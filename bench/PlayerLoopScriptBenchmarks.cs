using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // A script with a little work in Update, as a game's simplest behaviour has.
    public class CountingUpdateScript : MonoBehaviour
    {
        private int m_Updates;

        void Update()
        {
            m_Updates++;
        }
    }

    // The same, bound while direct calls are off: every Update goes through the runtime's invoke.
    public class CountingUpdateScriptInvoked : MonoBehaviour
    {
        private int m_Updates;

        void Update()
        {
            m_Updates++;
        }
    }
}
