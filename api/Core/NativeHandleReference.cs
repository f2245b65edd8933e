using System;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Base of managed objects that only point at a record the engine owns.
    // Identity is the pointer: two objects holding the same record are equal,
    // and an object whose pointer is 0 equals null.
    [StructLayout(LayoutKind.Sequential)]
    public class NativeHandleReference
    {
        // Written by the engine; 0 when there is no engine record.
        internal IntPtr m_Ptr;

        protected NativeHandleReference()
        {
        }

        public static bool operator ==(NativeHandleReference x, NativeHandleReference y)
        {
            object xo = x;
            object yo = y;
            if (xo == null && yo == null)
                return true;
            if (xo == null)
                return y.m_Ptr == IntPtr.Zero;
            if (yo == null)
                return x.m_Ptr == IntPtr.Zero;
            return x.m_Ptr == y.m_Ptr;
        }

        public static bool operator !=(NativeHandleReference x, NativeHandleReference y)
        {
            return !(x == y);
        }

        public static implicit operator bool(NativeHandleReference x)
        {
            return x != null;
        }

        // An object of another class counts as null.
        public override bool Equals(object o)
        {
            return (o as NativeHandleReference) == this;
        }

        // The low 32 bits of the pointer; equality still compares whole pointers.
        public override int GetHashCode()
        {
            return unchecked((int)m_Ptr.ToInt64());
        }
    }
}
