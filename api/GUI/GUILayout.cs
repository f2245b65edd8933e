namespace NexilEngine
{
    // The automatically laid out forms of the GUI's controls: a control
    // passes layout options instead of a rect and gets the rect the layout
    // computed (a placeholder in the Layout pass, which records it). Vertical
    // blocks, fixed screen areas and scroll views group what they contain;
    // every begin is ended in every event, the same controls in the same order.
    public class GUILayout
    {
        // GUI.skin makes the on-GUI check, so the rectangle is asked for without it.
        public static void Label(string text, params GUILayoutOption[] options)
        {
            GUIContent content = GUIContent.TempText(text);
            GUIStyle style = GUI.skin.labelStyle;
            GUI.Label(GUILayoutUtility.RequestRectInGUI(content, style, options), content, style);
        }

        public static void Label(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            DoLabel(content, style, options);
        }

        private static void DoLabel(GUIContent content, GUIStyle style, GUILayoutOption[] options)
        {
            GUI.Label(GUILayoutUtility.RequestRect(content, style, options), content, style);
        }

        public static int Toolbar(int selected, string[] texts, params GUILayoutOption[] options)
        {
            return Toolbar(selected, GUIContent.ContentsFromTexts(texts), GUI.skin.buttonStyle, options);
        }

        // Every button as wide as the widest, with the margins between them.
        public static int Toolbar(int selected, GUIContent[] contents, GUIStyle style,
                                  params GUILayoutOption[] options)
        {
            GUIStyle first, middle, last;
            GUI.PositionStyles(style, GUI.kFirstButtonSuffix, GUI.kMiddleButtonSuffix, GUI.kLastButtonSuffix,
                               out first, out middle, out last);
            int count = contents.Length;
            float width = 0f;
            float height = 0f;
            for (int i = 0; i < count; ++i)
            {
                Vector2 size = ButtonStyle(i, count, style, first, middle, last).CalcSize(contents[i]);
                width = Mathf.Max(width, size.x);
                height = Mathf.Max(height, size.y);
            }
            int margins = (count <= 1 ? style : first).margin.left;
            for (int i = 0; i < count - 1; ++i)
                margins += Mathf.Max(ButtonStyle(i, count, style, first, middle, last).margin.right,
                                     ButtonStyle(i + 1, count, style, first, middle, last).margin.left);
            if (count > 0)
                margins += ButtonStyle(count - 1, count, style, first, middle, last).margin.right;
            Rect position = GUILayoutUtility.RequestRect(width * count + margins, height, style, options);
            return GUI.Toolbar(position, selected, contents, style);
        }

        private static GUIStyle ButtonStyle(int index, int count, GUIStyle style, GUIStyle first, GUIStyle middle,
                                            GUIStyle last)
        {
            if (count == 1)
                return style;
            if (index == 0)
                return first;
            return index == count - 1 ? last : middle;
        }

        public static void BeginVertical(params GUILayoutOption[] options)
        {
            BeginVertical(GUIContent.none, GUIStyle.none, options);
        }

        // With any style but the empty one, the style's box is drawn over the group.
        public static void BeginVertical(GUIContent content, GUIStyle style, params GUILayoutOption[] options)
        {
            GUIAutoLayoutGroup group =
                GUILayoutUtility.OpenLayoutGroup(style, options, typeof(GUIAutoLayoutGroup));
            group.isVertical = true;
            if (style != GUIStyle.none)
                GUI.Box(group.rect, content, style);
        }

        public static void EndVertical()
        {
            GUILayoutUtility.CloseLayoutGroup();
        }

        public static void BeginArea(Rect screenRect)
        {
            BeginArea(screenRect, GUIContent.none, GUIStyle.none);
        }

        // A group of exactly the rect, whatever its contents measure.
        public static void BeginArea(Rect screenRect, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            GUIAutoLayoutGroup group = GUILayoutUtility.OpenLayoutArea(style, typeof(GUIAutoLayoutGroup));
            if (Event.current.type == EventKind.LayoutPass)
            {
                group.resetCoords = true;
                group.minWidth = group.maxWidth = screenRect.width;
                group.minHeight = group.maxHeight = screenRect.height;
                // The position; the free groups' layout gives the size.
                group.rect = Rect.MinMaxRect(screenRect.x, screenRect.y, group.rect.xMax, group.rect.yMax);
            }
            GUI.BeginGroup(group.rect, content, style);
        }

        public static void EndArea()
        {
            GUIUtility.CheckOnGUI();
            if (Event.current.type == EventKind.Consumed)
                return;
            GUILayoutUtility.CloseLayoutGroup();
            GUI.EndGroup();
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, params GUILayoutOption[] options)
        {
            GUISkin skin = GUI.skin;
            return BeginScrollView(scrollPosition, false, false, skin.hScrollbarStyle, skin.vScrollbarStyle,
                                   skin.scrollViewStyle, options);
        }

        // Stretching both ways unless an option says otherwise.
        public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal,
                                              bool alwaysShowVertical, GUIStyle horizontalScrollbar,
                                              GUIStyle verticalScrollbar, GUIStyle background,
                                              params GUILayoutOption[] options)
        {
            GUIUtility.CheckOnGUI();
            GUIAutoLayoutScrollGroup group = (GUIAutoLayoutScrollGroup)GUILayoutUtility.OpenLayoutGroup(
                background, null, typeof(GUIAutoLayoutScrollGroup));
            if (Event.current.type == EventKind.LayoutPass)
            {
                group.resetCoords = true;
                group.isVertical = true;
                group.stretchWidth = 1;
                group.stretchHeight = 1;
                group.verticalScrollbar = verticalScrollbar;
                group.horizontalScrollbar = horizontalScrollbar;
                group.needsVerticalScrollbar = alwaysShowVertical;
                group.needsHorizontalScrollbar = alwaysShowHorizontal;
                group.TakeLayoutOptions(options);
            }
            return GUI.BeginScrollView(group.rect, scrollPosition,
                                       new Rect(0f, 0f, group.clientWidth, group.clientHeight), alwaysShowHorizontal,
                                       alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
        }

        public static void EndScrollView()
        {
            EndScrollView(true);
        }

        public static void EndScrollView(bool handleScrollWheel)
        {
            GUILayoutUtility.CloseLayoutGroup();
            GUI.EndScrollView(handleScrollWheel);
        }

        public static GUILayoutOption FixedWidth(float width)
        {
            return new GUILayoutOption(GUILayoutOptionKind.FixedWidth, width);
        }

        public static GUILayoutOption FixedHeight(float height)
        {
            return new GUILayoutOption(GUILayoutOptionKind.FixedHeight, height);
        }
    }
}
