using System;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Engine work that finishes over several frames; a coroutine that yields it resumes once it is done.
    [StructLayout(LayoutKind.Sequential)]
    public class AsyncOperation : YieldInstruction
    {
        internal IntPtr m_Ptr;
    }
}
