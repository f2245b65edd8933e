using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // The immediate-mode controls scripts draw from their GUI callbacks: the
    // GUI's colours and flags, the current skin, labels, boxes, buttons,
    // toggles and windows. Each control is called once per event of a pass,
    // reacts to the current event and draws itself in the Paint event.
    public class GUI
    {
        private static GUISkin s_Skin;
        private static GUISkin s_FallbackSkin;
        private static readonly int s_BoxHint = "Box".GetHashCode();
        private static readonly int s_ToggleHint = "Toggle".GetHashCode();

        public delegate void WindowFunction(int id);

        // A null skin, or a destroyed one, selects the default skin.
        public static GUISkin skin
        {
            get
            {
                GUIUtility.CheckOnGUI();
                return s_Skin;
            }
            set
            {
                GUIUtility.CheckOnGUI();
                if (!value)
                    value = GUIUtility.GetDefaultSkin();
                // Without the built-in skin the controls still work, drawn with plain styles.
                if (!value)
                {
                    if (!s_FallbackSkin)
                    {
                        s_FallbackSkin = new GUISkin();
                        s_FallbackSkin.Apply();
                    }
                    value = s_FallbackSkin;
                }
                s_Skin = value;
                if (value != null)
                    value.MakeCurrent();
            }
        }

        public static Color color
        {
            get
            {
                Color value;
                INTERNAL_get_color(out value);
                return value;
            }
            set { INTERNAL_set_color(ref value); }
        }

        public static Color backgroundColor
        {
            get
            {
                Color value;
                INTERNAL_get_backgroundColor(out value);
                return value;
            }
            set { INTERNAL_set_backgroundColor(ref value); }
        }

        public static Color contentColor
        {
            get
            {
                Color value;
                INTERNAL_get_contentColor(out value);
                return value;
            }
            set { INTERNAL_set_contentColor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_color(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_color(ref Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_backgroundColor(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_backgroundColor(ref Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_contentColor(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_contentColor(ref Color value);

        public static extern bool changed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern int depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Never null.
        public static string tooltip
        {
            get { return Internal_GetTooltip() ?? string.Empty; }
            set { Internal_SetTooltip(value); }
        }

        internal static string mouseTooltip
        {
            get { return Internal_GetMouseTooltip(); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetTooltip();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetTooltip(string value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetMouseTooltip();

        public static Matrix4x4 matrix
        {
            get { return GUIClip.GetMatrix(); }
            set { GUIClip.SetMatrix(value); }
        }

        internal static extern Material blendMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern Material blitMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern bool usePageScrollbars
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeGUIClipTexture();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNextControlName(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GetNameOfFocusedControl();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusControl(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();

        public static void Label(Rect position, string text)
        {
            Label(position, GUIContent.TempText(text), s_Skin.labelStyle);
        }

        public static void Label(Rect position, Texture image)
        {
            Label(position, GUIContent.TempImage(image), s_Skin.labelStyle);
        }

        public static void Label(Rect position, GUIContent content)
        {
            Label(position, content, s_Skin.labelStyle);
        }

        public static void Label(Rect position, string text, GUIStyle style)
        {
            Label(position, GUIContent.TempText(text), style);
        }

        public static void Label(Rect position, Texture image, GUIStyle style)
        {
            Label(position, GUIContent.TempImage(image), style);
        }

        public static void Label(Rect position, GUIContent content, GUIStyle style)
        {
            DoLabel(position, content, style.m_Ptr);
        }

        private static void DoLabel(Rect position, GUIContent content, IntPtr style)
        {
            INTERNAL_CALL_DoLabel(ref position, content, style);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DoLabel(ref Rect position, GUIContent content, IntPtr style);

        public static void Box(Rect position, string text)
        {
            Box(position, GUIContent.TempText(text), s_Skin.boxStyle);
        }

        public static void Box(Rect position, GUIContent content)
        {
            Box(position, content, s_Skin.boxStyle);
        }

        public static void Box(Rect position, string text, GUIStyle style)
        {
            Box(position, GUIContent.TempText(text), style);
        }

        public static void Box(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(s_BoxHint, 2);
            if (Event.current.type == EventKind.Paint)
                style.Draw(position, content, id);
        }

        public static bool Button(Rect position, string text)
        {
            return DoButton(position, GUIContent.TempText(text), s_Skin.buttonStyle.m_Ptr);
        }

        public static bool Button(Rect position, Texture image)
        {
            return DoButton(position, GUIContent.TempImage(image), s_Skin.buttonStyle.m_Ptr);
        }

        public static bool Button(Rect position, GUIContent content)
        {
            return DoButton(position, content, s_Skin.buttonStyle.m_Ptr);
        }

        public static bool Button(Rect position, string text, GUIStyle style)
        {
            return DoButton(position, GUIContent.TempText(text), style.m_Ptr);
        }

        public static bool Button(Rect position, GUIContent content, GUIStyle style)
        {
            return DoButton(position, content, style.m_Ptr);
        }

        private static bool DoButton(Rect position, GUIContent content, IntPtr style)
        {
            return INTERNAL_CALL_DoButton(ref position, content, style);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_DoButton(ref Rect position, GUIContent content, IntPtr style);

        public static bool Toggle(Rect position, bool value, string text)
        {
            return Toggle(position, value, GUIContent.TempText(text), s_Skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, GUIContent content)
        {
            return Toggle(position, value, content, s_Skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, string text, GUIStyle style)
        {
            return Toggle(position, value, GUIContent.TempText(text), style);
        }

        public static bool Toggle(Rect position, bool value, GUIContent content, GUIStyle style)
        {
            return DoToggle(position, GUIUtility.GetControlID(s_ToggleHint, 0, position), value, content, style.m_Ptr);
        }

        public static bool Toggle(Rect position, int id, bool value, GUIContent content, GUIStyle style)
        {
            return DoToggle(position, id, value, content, style.m_Ptr);
        }

        internal static bool DoToggle(Rect position, int id, bool value, GUIContent content, IntPtr style)
        {
            return INTERNAL_CALL_DoToggle(ref position, id, value, content, style);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_DoToggle(ref Rect position, int id, bool value, GUIContent content,
                                                          IntPtr style);

        // --- Windows

        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text)
        {
            return DoWindow(id, clientRect, func, GUIContent.TempText(text), s_Skin.windowStyle, s_Skin, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent content)
        {
            return DoWindow(id, clientRect, func, content, s_Skin.windowStyle, s_Skin, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, GUIContent.TempText(text), style, s_Skin, true);
        }

        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style)
        {
            return DoWindow(id, clientRect, func, title, style, s_Skin, true);
        }

        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text)
        {
            return DoModalWindow(id, clientRect, func, GUIContent.TempText(text), s_Skin.windowStyle, s_Skin);
        }

        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content,
                                       GUIStyle style)
        {
            return DoModalWindow(id, clientRect, func, content, style, s_Skin);
        }

        internal static Rect DoWindow(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style,
                                      GUISkin skin, bool forceRectOnLayout)
        {
            return INTERNAL_CALL_DoWindow(id, ref clientRect, func, title, style, skin, forceRectOnLayout);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_DoWindow(int id, ref Rect clientRect, WindowFunction func,
                                                          GUIContent title, GUIStyle style, GUISkin skin,
                                                          bool forceRectOnLayout);

        internal static Rect DoModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content,
                                           GUIStyle style, GUISkin skin)
        {
            return INTERNAL_CALL_DoModalWindow(id, ref clientRect, func, content, style, skin);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_DoModalWindow(int id, ref Rect clientRect, WindowFunction func,
                                                               GUIContent content, GUIStyle style, GUISkin skin);

        // Inside a window function: the part of the window under the rect (window coordinates) drags it.
        public static void DragWindow(Rect position)
        {
            INTERNAL_CALL_DragWindow(ref position);
        }

        public static void DragWindow()
        {
            DragWindow(new Rect(0f, 0f, 10000f, 10000f));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DragWindow(ref Rect position);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToFront(int windowID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToBack(int windowID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusWindow(int windowID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnfocusWindow();

        // The native window code's call of a window's function: its layout and skin around it.
        private static void CallWindowDelegate(WindowFunction func, int id, GUISkin skin, int forceRect, float width,
                                               float height, GUIStyle style)
        {
            GUILayoutUtility.SelectLayoutCache(id, true);
            GUISkin previous = s_Skin;
            if (Event.current.type == EventKind.LayoutPass)
            {
                GUILayoutOption[] options = null;
                if (forceRect != 0)
                    options = new GUILayoutOption[] {
                        new GUILayoutOption(GUILayoutOption.Type.fixedWidth, width),
                        new GUILayoutOption(GUILayoutOption.Type.fixedHeight, height)
                    };
                GUILayoutUtility.BeginWindowLayout(id, style, options);
            }
            GUI.skin = skin;
            func(id);
            if (Event.current.type == EventKind.LayoutPass)
                GUILayoutUtility.Layout();
            GUI.skin = previous;
        }

        // The windows' pass inside a behaviour's GUI: the behaviour's layout and the matrix survive it.
        internal static void BeginWindowPass(int skinMode, int editorWindowInstanceID)
        {
            GUIAutoLayoutGroup rootGroup = GUILayoutUtility.current.rootGroup;
            NexilEngineInternal.GenericStack groupStack = GUILayoutUtility.current.groupStack;
            GUIAutoLayoutGroup freeGroups = GUILayoutUtility.current.freeGroups;
            Matrix4x4 saved = matrix;
            Internal_BeginWindows();
            matrix = saved;
            GUILayoutUtility.current.rootGroup = rootGroup;
            GUILayoutUtility.current.groupStack = groupStack;
            GUILayoutUtility.current.freeGroups = freeGroups;
        }

        internal static void EndWindowPass()
        {
            GUIAutoLayoutGroup rootGroup = GUILayoutUtility.current.rootGroup;
            NexilEngineInternal.GenericStack groupStack = GUILayoutUtility.current.groupStack;
            GUIAutoLayoutGroup freeGroups = GUILayoutUtility.current.freeGroups;
            Internal_EndWindows();
            GUILayoutUtility.current.rootGroup = rootGroup;
            GUILayoutUtility.current.groupStack = groupStack;
            GUILayoutUtility.current.freeGroups = freeGroups;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_BeginWindows();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_EndWindows();
    }
}
