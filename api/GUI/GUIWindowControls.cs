using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Floating windows: the script's window function runs inside its window,
    // which the engine orders, routes events to and draws (Runtime/IMGUI/GUIWindows).
    public partial class GUI
    {
        public delegate void WindowFunction(int id);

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
                        new GUILayoutOption(GUILayoutOptionKind.FixedWidth, width),
                        new GUILayoutOption(GUILayoutOptionKind.FixedHeight, height)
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
