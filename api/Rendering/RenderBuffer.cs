using System;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // A display's colour or depth buffer as scripts hold it. The engine writes
    // the buffer's native handle into the second field, pointer-sized so that
    // a 64-bit handle survives, and leaves the first alone.
    [StructLayout(LayoutKind.Sequential)]
    public struct RenderBuffer
    {
        internal int m_RenderTextureInstanceID;
        internal IntPtr m_BufferPtr;
    }
}
