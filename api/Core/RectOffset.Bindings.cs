using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Integer margins (left, right, top, bottom) of GUI styles, kept in an
    // engine record. An offset made by its public constructor owns the record
    // and frees it when finalized; one made for an owner (a style) wraps the
    // owner's record and never frees it.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class RectOffset
    {
        private const string kFormat = "RectOffset (l:{0} r:{1} t:{2} b:{3})";

        // The engine record; written by Init or given by the owner.
        internal IntPtr m_Ptr;
        private readonly object m_SourceStyle;

        public RectOffset()
        {
            Init();
        }

        internal RectOffset(object sourceStyle, IntPtr source)
        {
            m_SourceStyle = sourceStyle;
            m_Ptr = source;
        }

        ~RectOffset()
        {
            if (m_SourceStyle == null)
                Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        public extern int left
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int right
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int top
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int bottom
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int horizontal
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int vertical
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // One side read straight from the record (0 left, 1 right, 2 top, 3
        // bottom, the record's order): the automatic layout reads every
        // control's margins several times a pass, and the property's native
        // call costs many times the read. Without a record the property
        // raises its exception.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal unsafe int Side(int index)
        {
            if (m_Ptr == IntPtr.Zero)
                return index == 0 ? left : index == 1 ? right : index == 2 ? top : bottom;
            return ((int*)m_Ptr)[index];
        }

        public Rect Add(Rect rect)
        {
            return INTERNAL_CALL_Add(this, ref rect);
        }

        public Rect Remove(Rect rect)
        {
            return INTERNAL_CALL_Remove(this, ref rect);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_Add(RectOffset self, ref Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_Remove(RectOffset self, ref Rect rect);

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, left, right, top, bottom);
        }
    }
}
