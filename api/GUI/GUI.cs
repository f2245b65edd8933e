using System;
using System.Runtime.CompilerServices;
using NexilEngineInternal;

namespace NexilEngine
{
    // The immediate-mode controls scripts draw from their GUI callbacks: the
    // GUI's colours and flags, the current skin, labels, boxes, buttons,
    // repeat buttons, toggles and textures here; sliders and scrollbars,
    // toolbars and grids, groups and scroll views, and windows in the other
    // parts of the class. Each control is called once per event of a pass,
    // reacts to the current event and draws itself in the Paint event.
    public partial class GUI
    {
        private static GUISkin s_Skin;
        private static GUISkin s_FallbackSkin;

        // The repeat timers' clock: universal time, which no daylight-saving
        // change turns back. Tests put a clock of their own here.
        internal static Func<DateTime> clock = () => DateTime.UtcNow;

        // The value change of one step-button press of a scrollbar.
        internal static float scrollStep = 10f;
        // The scrollbar whose step button was pressed last; one repeat timer
        // serves every slider and scrollbar.
        internal static int stepButtonOwner;
        internal static int activeTextFieldId = -1;
        internal static DateTime nextStepTime = now;
        // The side of the thumb a slider trough is held on: -1, 0 or +1.
        internal static int troughSide;
        // The open scroll views, innermost on top.
        internal static GenericStack scrollViewStates = new GenericStack();

        // The hint of each managed control kind's control IDs.
        internal static readonly int boxHint = "Box".GetHashCode();
        internal static readonly int repeatButtonHint = "repeatButton".GetHashCode();
        internal static readonly int toggleHint = "Toggle".GetHashCode();
        internal static readonly int buttonGridHint = "ButtonGrid".GetHashCode();
        internal static readonly int sliderHint = "Slider".GetHashCode();
        internal static readonly int groupHint = "BeginGroup".GetHashCode();
        internal static readonly int scrollViewHint = "scrollView".GetHashCode();

        internal static DateTime now
        {
            get { return clock(); }
        }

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
            INTERNAL_CALL_DoLabel(ref position, content, style.m_Ptr);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DoLabel(ref Rect position, GUIContent content, IntPtr style);

        public static void Box(Rect position, string text)
        {
            Box(position, GUIContent.TempText(text), s_Skin.boxStyle);
        }

        public static void Box(Rect position, Texture image)
        {
            Box(position, GUIContent.TempImage(image), s_Skin.boxStyle);
        }

        public static void Box(Rect position, GUIContent content)
        {
            Box(position, content, s_Skin.boxStyle);
        }

        public static void Box(Rect position, string text, GUIStyle style)
        {
            Box(position, GUIContent.TempText(text), style);
        }

        public static void Box(Rect position, Texture image, GUIStyle style)
        {
            Box(position, GUIContent.TempImage(image), style);
        }

        // The ID is taken in every event, so later controls keep theirs whether or not a box draws.
        public static void Box(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(boxHint, 2);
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

        public static bool Button(Rect position, Texture image, GUIStyle style)
        {
            return DoButton(position, GUIContent.TempImage(image), style.m_Ptr);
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

        public static bool RepeatButton(Rect position, string text)
        {
            return RepeatButtonCore(position, GUIContent.TempText(text), s_Skin.buttonStyle, 0);
        }

        public static bool RepeatButton(Rect position, Texture image)
        {
            return RepeatButtonCore(position, GUIContent.TempImage(image), s_Skin.buttonStyle, 0);
        }

        public static bool RepeatButton(Rect position, GUIContent content)
        {
            return RepeatButtonCore(position, content, s_Skin.buttonStyle, 0);
        }

        public static bool RepeatButton(Rect position, string text, GUIStyle style)
        {
            return RepeatButtonCore(position, GUIContent.TempText(text), style, 0);
        }

        public static bool RepeatButton(Rect position, Texture image, GUIStyle style)
        {
            return RepeatButtonCore(position, GUIContent.TempImage(image), style, 0);
        }

        public static bool RepeatButton(Rect position, GUIContent content, GUIStyle style)
        {
            return RepeatButtonCore(position, content, style, 0);
        }

        // True in every Paint event while the pointer holds the button inside
        // its rect, and once more on the release inside it.
        internal static bool RepeatButtonCore(Rect position, GUIContent content, GUIStyle style, int focus)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(repeatButtonHint, focus, position);
            Event current = Event.current;
            switch (current.GetTypeForControl(id))
            {
                case EventKind.PointerDown:
                    if (position.Contains(current.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        current.Use();
                    }
                    return false;
                case EventKind.PointerUp:
                    if (GUIUtility.hotControl != id)
                        return false;
                    GUIUtility.hotControl = 0;
                    current.Use();
                    return position.Contains(current.mousePosition);
                case EventKind.Paint:
                    style.Draw(position, content, id);
                    return id == GUIUtility.hotControl && position.Contains(current.mousePosition);
                default:
                    return false;
            }
        }

        public static bool Toggle(Rect position, bool value, string text)
        {
            return Toggle(position, value, GUIContent.TempText(text), s_Skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, Texture image)
        {
            return Toggle(position, value, GUIContent.TempImage(image), s_Skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, GUIContent content)
        {
            return Toggle(position, value, content, s_Skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, string text, GUIStyle style)
        {
            return Toggle(position, value, GUIContent.TempText(text), style);
        }

        public static bool Toggle(Rect position, bool value, Texture image, GUIStyle style)
        {
            return Toggle(position, value, GUIContent.TempImage(image), style);
        }

        public static bool Toggle(Rect position, bool value, GUIContent content, GUIStyle style)
        {
            return DoToggle(position, GUIUtility.GetControlID(toggleHint, 0, position), value, content, style.m_Ptr);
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

        public static void DrawTexture(Rect position, Texture image)
        {
            DrawTexture(position, image, ScaleMode.StretchToFill, true, 0f);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode)
        {
            DrawTexture(position, image, scaleMode, true, 0f);
        }

        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend)
        {
            DrawTexture(position, image, scaleMode, alphaBlend, 0f);
        }

        // Paint events only. An image aspect of 0 takes the texture's own.
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend,
                                       float imageAspect)
        {
            if (Event.current.type != EventKind.Paint)
                return;
            if (!image)
            {
                Debug.LogWarning("GUI.DrawTexture: the texture is null or destroyed; nothing is drawn.");
                return;
            }
            if (imageAspect == 0f)
            {
                // A texture without height has no aspect to fit by.
                if (image.height == 0)
                    return;
                imageAspect = (float)image.width / image.height;
            }
            DrawTextureRecord record = new DrawTextureRecord();
            if (!FitTextureRects(position, scaleMode, imageAspect, ref record.screenRect, ref record.sourceRect))
                return;
            record.texture = image;
            record.color = color;
            record.material = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref record);
        }

        // The rectangle computation of DrawTexture: where on the screen and
        // from which part of the texture (0 to 1). False for an unknown mode,
        // and for a rect without height (no aspect), which leave both unset.
        internal static bool FitTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, ref Rect screenRect,
                                             ref Rect sourceRect)
        {
            if (position.height == 0f && scaleMode != ScaleMode.StretchToFill)
                return false;
            float destinationAspect = position.width / position.height;
            switch (scaleMode)
            {
                case ScaleMode.StretchToFill:
                    screenRect = position;
                    sourceRect = new Rect(0f, 0f, 1f, 1f);
                    return true;
                case ScaleMode.ScaleAndCrop:
                    screenRect = position;
                    if (imageAspect < destinationAspect)
                    {
                        float stretch = imageAspect / destinationAspect;
                        sourceRect = new Rect(0f, (1f - stretch) * 0.5f, 1f, stretch);
                    }
                    else
                    {
                        float stretch = destinationAspect / imageAspect;
                        sourceRect = new Rect(0.5f - stretch * 0.5f, 0f, stretch, 1f);
                    }
                    return true;
                case ScaleMode.ScaleToFit:
                    sourceRect = new Rect(0f, 0f, 1f, 1f);
                    if (imageAspect < destinationAspect)
                    {
                        float stretch = imageAspect / destinationAspect;
                        screenRect = new Rect(position.x + position.width * (1f - stretch) * 0.5f, position.y,
                                              stretch * position.width, position.height);
                    }
                    else
                    {
                        float stretch = destinationAspect / imageAspect;
                        screenRect = new Rect(position.x, position.y + position.height * (1f - stretch) * 0.5f,
                                              position.width, stretch * position.height);
                    }
                    return true;
                default:
                    return false;
            }
        }

        // Paint events only: the texture's region (texture coordinates) into the rect, as it is.
        public static void DrawTextureRegion(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            if (Event.current.type != EventKind.Paint)
                return;
            DrawTextureRecord record = new DrawTextureRecord();
            record.screenRect = position;
            record.texture = image;
            record.sourceRect = texCoords;
            record.color = color;
            record.material = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref record);
        }
    }
}
