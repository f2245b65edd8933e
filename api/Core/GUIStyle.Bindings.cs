using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // How a GUI control looks: a wrapper of an engine style record, owned from
    // construction until the object is finalized.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class GUIStyle
    {
        private const string kFormat = "GUIStyle '{0}'";

        // The engine style; written by Init.
        internal IntPtr m_Ptr;

        // Wrappers of parts of the record, made on first use; they keep the style alive.
        private GUIStyleState m_Normal;
        private RectOffset m_Margin;
        private RectOffset m_Padding;

        private const int kNormalState = 0;
        private const int kMarginOffset = 1;
        private const int kPaddingOffset = 2;

        public GUIStyle()
        {
            Init();
        }

        ~GUIStyle()
        {
            Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        public GUIStyleState normal
        {
            get
            {
                if (m_Normal == null)
                    m_Normal = new GUIStyleState(this, GetStyleStatePtr(kNormalState));
                return m_Normal;
            }
        }

        public RectOffset margin
        {
            get
            {
                if (m_Margin == null)
                    m_Margin = new RectOffset(this, GetRectOffsetPtr(kMarginOffset));
                return m_Margin;
            }
        }

        public RectOffset padding
        {
            get
            {
                if (m_Padding == null)
                    m_Padding = new RectOffset(this, GetRectOffsetPtr(kPaddingOffset));
                return m_Padding;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern IntPtr GetStyleStatePtr(int index);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern IntPtr GetRectOffsetPtr(int index);

        public extern string name
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int imagePosition
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool wordWrap
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float fixedWidth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float fixedHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern bool stretchWidth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool stretchHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public Vector2 contentOffset
        {
            get
            {
                Vector2 value;
                INTERNAL_get_contentOffset(out value);
                return value;
            }
            set { INTERNAL_set_contentOffset(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_contentOffset(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_contentOffset(ref Vector2 value);

        // True when the height follows the width: wrapped text without a fixed height.
        public bool isHeightDependantOnWidth
        {
            get { return fixedHeight == 0f && wordWrap && imagePosition != 2; }
        }

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, name);
        }
    }
}
