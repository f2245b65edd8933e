using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // The older keyboard class: it only owns a native keyboard record, freed
    // by its finalizer.
    [StructLayout(LayoutKind.Sequential)]
    public class iPhoneKeyboard
    {
        internal IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Destroy();

        ~iPhoneKeyboard()
        {
            Destroy();
        }
    }
}
