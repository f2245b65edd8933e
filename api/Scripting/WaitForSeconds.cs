using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Resumes the coroutine after the given number of seconds of game time.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WaitForSeconds : YieldInstruction
    {
        internal float m_Seconds;

        public WaitForSeconds(float seconds)
        {
            m_Seconds = seconds;
        }
    }
}
