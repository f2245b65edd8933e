using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Control IDs, the hot and keyboard controls, skins, the copy buffer, GUI
    // and screen coordinates and the GUI matrix; and the engine's entry points
    // around every behaviour's GUI callback.
    //
    // Focus kinds of control IDs: 0 and 2 never take the keyboard focus (2 for
    // boxes, groups and window dragging), every other kind may.
    public class GUIUtility
    {
        // Set by every BeginGUI: the skin mode, and the behaviour whose GUI pass runs.
        internal static int s_SkinMode;
        internal static int s_OriginalID;

        public static int GetControlID(int focus)
        {
            return GetControlID(0, focus);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetControlID(int hint, int focus);

        public static int GetControlID(GUIContent contents, int focus)
        {
            return GetControlID(contents.hash, focus);
        }

        public static int GetControlID(int focus, Rect position)
        {
            return Internal_GetNextControlID2(0, focus, position);
        }

        public static int GetControlID(int hint, int focus, Rect position)
        {
            return Internal_GetNextControlID2(hint, focus, position);
        }

        public static int GetControlID(GUIContent contents, int focus, Rect position)
        {
            return Internal_GetNextControlID2(contents.hash, focus, position);
        }

        private static int Internal_GetNextControlID2(int hint, int focusType, Rect rect)
        {
            return INTERNAL_CALL_Internal_GetNextControlID2(hint, focusType, ref rect);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focusType, ref Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetPermanentControlID();

        // The state object of the control: the stored one when its class is exactly the type, else a new one.
        public static object GetControlState(Type t, int controlID)
        {
            return GUIControlStateStore.GetStateObject(t, controlID);
        }

        // The stored object when it is of the type, else null; KeyNotFoundException for an ID with none.
        public static object FindControlState(Type t, int controlID)
        {
            return GUIControlStateStore.QueryStateObject(t, controlID);
        }

        public static int hotControl
        {
            get { return Internal_GetHotControl(); }
            set { Internal_SetHotControl(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetHotControl();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetHotControl(int value);

        public static extern int keyboardControl
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent(bool value);

        internal static extern bool mouseUsed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool hasModalWindow
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern bool textFieldInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();

        internal static GUISkin GetDefaultSkin()
        {
            return Internal_GetDefaultSkin(s_SkinMode);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern GUISkin Internal_GetDefaultSkin(int skinMode);

        internal static GUISkin GetBuiltinSkin(int skin)
        {
            return Internal_GetBuiltinSkin(skin) as GUISkin;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object Internal_GetBuiltinSkin(int skin);

        // One text buffer inside the process; the device's clipboard is not involved.
        internal static extern string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Leaves the current GUI pass at once.
        public static void ExitGUI()
        {
            throw new GUIExitException();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExitGUI();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetGUIDepth();

        internal static void CheckOnGUI()
        {
            if (Internal_GetGUIDepth() <= 0)
                throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }

        public static Vector2 GUIToScreenPoint(Vector2 guiPoint)
        {
            return GUIClip.Unclip(guiPoint);
        }

        internal static Rect GUIToScreenRect(Rect guiRect)
        {
            Vector2 corner = GUIToScreenPoint(new Vector2(guiRect.x, guiRect.y));
            guiRect.x = corner.x;
            guiRect.y = corner.y;
            return guiRect;
        }

        public static Vector2 ScreenToGUIPoint(Vector2 screenPoint)
        {
            return GUIClip.Clip(screenPoint);
        }

        public static Rect ScreenToGUIRect(Rect screenRect)
        {
            Vector2 corner = ScreenToGUIPoint(new Vector2(screenRect.x, screenRect.y));
            screenRect.x = corner.x;
            screenRect.y = corner.y;
            return screenRect;
        }

        // Turns the GUI by the angle (degrees) about the pivot, which is taken without the current matrix.
        public static void RotateGUIAroundPoint(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 matrix = GUI.matrix;
            GUI.matrix = Matrix4x4.identity;
            Vector2 point = GUIClip.Unclip(pivotPoint);
            Vector3 pivot = new Vector3(point.x, point.y, 0f);
            Matrix4x4 around = Matrix4x4.TRS(pivot, Quaternion.Euler(0f, 0f, angle), Vector3.one) *
                               Matrix4x4.TRS(-pivot, Quaternion.identity, Vector3.one);
            GUI.matrix = around * matrix;
        }

        // Scales the GUI about the pivot, which is taken under the current matrix.
        public static void ScaleGUIAroundPoint(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 matrix = GUI.matrix;
            Vector2 point = GUIClip.Unclip(pivotPoint);
            Vector3 pivot = new Vector3(point.x, point.y, 0f);
            Matrix4x4 around = Matrix4x4.TRS(pivot, Quaternion.identity, new Vector3(scale.x, scale.y, 1f)) *
                               Matrix4x4.TRS(-pivot, Quaternion.identity, Vector3.one);
            GUI.matrix = around * matrix;
        }

        internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
        {
            s_SkinMode = skinMode;
            s_OriginalID = instanceID;
            GUI.skin = null;
            if (useGUILayout != 0)
            {
                GUILayoutUtility.SelectLayoutCache(instanceID, false);
                GUILayoutUtility.Begin(instanceID);
            }
            GUI.changed = false;
        }

        internal static void EndGUI(int layoutType)
        {
            try
            {
                if (Event.current.type == EventKind.LayoutPass)
                {
                    if (layoutType == 1)
                        GUILayoutUtility.Layout();
                    else if (layoutType == 2)
                        GUILayoutUtility.LayoutToScreen();
                }
                GUILayoutUtility.SelectLayoutCache(s_OriginalID, false);
                GUIContent.ClearTemps();
            }
            finally
            {
                Internal_ExitGUI();
            }
        }

        // True when the exception ended the GUI pass on purpose (GUIExitException,
        // or one wrapping it directly) and is not to be reported.
        internal static bool EndGUIFromException(Exception exception)
        {
            if (exception == null)
                return false;
            if (!(exception is GUIExitException) && !(exception.InnerException is GUIExitException))
                return false;
            Internal_ExitGUI();
            return true;
        }
    }

    // Thrown to leave the current GUI pass at once; the GUI swallows it.
    public sealed class GUIExitException : Exception
    {
    }
}
