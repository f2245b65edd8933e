using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A running coroutine; made only by the engine, which keeps its native record in m_Ptr.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Coroutine : YieldInstruction
    {
        internal IntPtr m_Ptr;

        private Coroutine()
        {
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void ReleaseCoroutine();

        ~Coroutine()
        {
            if (m_Ptr != IntPtr.Zero)
                ReleaseCoroutine();
        }
    }
}
