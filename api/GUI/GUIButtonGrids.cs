namespace NexilEngine
{
    // Toolbars and choice grids: rows of buttons of which one is selected; a
    // press and release chooses the button nearest the release. The grid
    // keeps nothing between calls: the press in progress is the hot control.
    public partial class GUI
    {
        // The names of a toolbar's first, middle and last button styles after its style's name.
        internal const string kFirstButtonSuffix = "left";
        internal const string kMiddleButtonSuffix = "mid";
        internal const string kLastButtonSuffix = "right";
        // The nearest button counts only within this squared distance (about 3,162 pixels).
        private const float kFarthestHitSquared = 10000000f;

        public static int Toolbar(Rect position, int selected, string[] texts)
        {
            return Toolbar(position, selected, GUIContent.ContentsFromTexts(texts), s_Skin.buttonStyle);
        }

        public static int Toolbar(Rect position, int selected, Texture[] images)
        {
            return Toolbar(position, selected, GUIContent.ContentsFromImages(images), s_Skin.buttonStyle);
        }

        public static int Toolbar(Rect position, int selected, GUIContent[] contents)
        {
            return Toolbar(position, selected, contents, s_Skin.buttonStyle);
        }

        public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style)
        {
            return Toolbar(position, selected, GUIContent.ContentsFromTexts(texts), style);
        }

        public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style)
        {
            return Toolbar(position, selected, GUIContent.ContentsFromImages(images), style);
        }

        // One row; its first, middle and last buttons may have styles of their own.
        public static int Toolbar(Rect position, int selected, GUIContent[] contents, GUIStyle style)
        {
            GUIStyle first, middle, last;
            PositionStyles(style, kFirstButtonSuffix, kMiddleButtonSuffix, kLastButtonSuffix, out first, out middle,
                           out last);
            return ButtonGridCore(position, selected, contents, contents.Length, style, first, middle, last);
        }

        public static int ChoiceGrid(Rect position, int selected, string[] texts, int columns)
        {
            return ChoiceGrid(position, selected, GUIContent.ContentsFromTexts(texts), columns, null);
        }

        public static int ChoiceGrid(Rect position, int selected, Texture[] images, int columns)
        {
            return ChoiceGrid(position, selected, GUIContent.ContentsFromImages(images), columns, null);
        }

        public static int ChoiceGrid(Rect position, int selected, GUIContent[] contents, int columns)
        {
            return ChoiceGrid(position, selected, contents, columns, null);
        }

        public static int ChoiceGrid(Rect position, int selected, string[] texts, int columns, GUIStyle style)
        {
            return ChoiceGrid(position, selected, GUIContent.ContentsFromTexts(texts), columns, style);
        }

        public static int ChoiceGrid(Rect position, int selected, Texture[] images, int columns, GUIStyle style)
        {
            return ChoiceGrid(position, selected, GUIContent.ContentsFromImages(images), columns, style);
        }

        // A table of buttons in one style.
        public static int ChoiceGrid(Rect position, int selected, GUIContent[] contents, int columns, GUIStyle style)
        {
            if (style == null)
                style = s_Skin.buttonStyle;
            return ButtonGridCore(position, selected, contents, columns, style, style, style, style);
        }

        // The styles named after the style with the suffixes; a missing middle
        // style is the style itself, a missing first or last the middle one.
        internal static void PositionStyles(GUIStyle style, string firstSuffix, string middleSuffix, string lastSuffix,
                                            out GUIStyle first, out GUIStyle middle, out GUIStyle last)
        {
            if (style == null)
                style = s_Skin.buttonStyle;
            string name = style.name;
            middle = s_Skin.FindStyle(name + middleSuffix) ?? style;
            first = s_Skin.FindStyle(name + firstSuffix) ?? middle;
            last = s_Skin.FindStyle(name + lastSuffix) ?? middle;
        }

        // The room between the buttons of one row: the larger margin of each pair of neighbours.
        internal static int ButtonGridSpacing(int count, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            if (count < 2)
                return 0;
            if (count == 2)
                return Mathf.Max(first.margin.right, last.margin.left);
            int inner = Mathf.Max(middle.margin.left, middle.margin.right);
            return Mathf.Max(first.margin.right, middle.margin.left) + Mathf.Max(middle.margin.right, last.margin.left) +
                   (count - 3) * inner;
        }

        internal static int ButtonGridCore(Rect position, int selected, GUIContent[] contents, int columns,
                                           GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            GUIUtility.CheckOnGUI();
            int count = contents.Length;
            if (count == 0)
                return selected;
            if (columns <= 0)
            {
                Debug.LogWarning("A button grid needs at least one column; its selection stays " + selected + ".");
                return selected;
            }
            int id = GUIUtility.GetControlID(buttonGridHint, 0, position);
            int rows = count / columns + (count % columns != 0 ? 1 : 0);
            float width = (position.width - ButtonGridSpacing(columns, first, middle, last)) / columns;
            float height = (position.height - Mathf.Max(style.margin.top, style.margin.bottom) * (rows - 1)) / rows;
            if (style.fixedWidth != 0f)
                width = style.fixedWidth;
            if (style.fixedHeight != 0f)
                height = style.fixedHeight;
            Event current = Event.current;
            switch (current.GetTypeForControl(id))
            {
                case EventKind.PointerDown:
                    if (position.Contains(current.mousePosition) &&
                        ButtonGridHit(ButtonGridRects(position, count, columns, width, height, style, first, middle,
                                                      last),
                                      current.mousePosition, true) != -1)
                    {
                        GUIUtility.hotControl = id;
                        current.Use();
                    }
                    break;
                case EventKind.PointerDrag:
                    if (GUIUtility.hotControl == id)
                        current.Use();
                    break;
                case EventKind.PointerUp:
                    if (GUIUtility.hotControl == id)
                    {
                        GUIUtility.hotControl = 0;
                        current.Use();
                        changed = true;
                        // The button nearest the release, inside the grid or not.
                        return ButtonGridHit(
                            ButtonGridRects(position, count, columns, width, height, style, first, middle, last),
                            current.mousePosition, true);
                    }
                    break;
                case EventKind.Paint:
                    DrawButtonGrid(position, selected, contents, columns, width, height, style, first, middle, last,
                                   id);
                    break;
            }
            return selected;
        }

        private static void DrawButtonGrid(Rect position, int selected, GUIContent[] contents, int columns, float width,
                                           float height, GUIStyle style, GUIStyle first, GUIStyle middle,
                                           GUIStyle last, int id)
        {
            // From here the grid's rect is (0, 0, width, height) and the pointer is in its space.
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
            Rect local = new Rect(0f, 0f, position.width, position.height);
            int count = contents.Length;
            Rect[] rects = ButtonGridRects(local, count, columns, width, height, style, first, middle, last);
            Vector2 pointer = Event.current.mousePosition;
            int hot = GUIUtility.hotControl;
            int hovered = ButtonGridHit(rects, pointer, hot == id);
            GUIUtility.mouseUsed |= local.Contains(pointer);
            bool hoverAllowed = (enabled || hot == id) && (hot == id || hot == 0);
            for (int i = 0; i < count; ++i)
            {
                if (i == selected)
                    continue;
                ButtonStyleAt(i, count, style, first, middle, last)
                    .Draw(rects[i], contents[i], i == hovered && hoverAllowed, hot == id && enabled, false, false);
            }
            // The selected button last, over its neighbours' margins.
            if (selected >= 0 && selected < count)
                ButtonStyleAt(selected, count, style, first, middle, last)
                    .Draw(rects[selected], contents[selected], selected == hovered && hoverAllowed, hot == id, true,
                          false);
            if (hovered >= 0)
                tooltip = contents[hovered].tooltip;
            GUIClip.Pop();
        }

        // The grid's own style for a single button; else first, middle and last by place.
        private static GUIStyle ButtonStyleAt(int index, int count, GUIStyle style, GUIStyle first, GUIStyle middle,
                                              GUIStyle last)
        {
            if (count == 1)
                return style;
            if (index == count - 1)
                return last;
            return index == 0 ? first : middle;
        }

        // Row by row; horizontal edges on whole pixels (halves to even), so
        // that one row spaced as ButtonGridSpacing assumes fills the width.
        internal static Rect[] ButtonGridRects(Rect position, int count, int columns, float width, float height,
                                               GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            Rect[] rects = new Rect[count];
            float x = position.x;
            float y = position.y;
            GUIStyle currentStyle = count > 1 ? first : style;
            int column = 0;
            for (int i = 0; i < count; ++i)
            {
                float left = Mathf.Round(x);
                rects[i] = new Rect(left, y, Mathf.Round(x + width) - left, height);
                GUIStyle next = i == count - 2 ? last : middle;
                x += width + Mathf.Max(currentStyle.margin.right, next.margin.left);
                currentStyle = next;
                if (++column >= columns)
                {
                    column = 0;
                    y += height + Mathf.Max(style.margin.top, style.margin.bottom);
                    x = position.x;
                }
            }
            return rects;
        }

        // The first rect holding the point; else, when asked, the nearest
        // (first on ties) within the farthest hit distance; else -1.
        internal static int ButtonGridHit(Rect[] rects, Vector2 point, bool findNearest)
        {
            for (int i = 0; i < rects.Length; ++i)
            {
                if (rects[i].Contains(point))
                    return i;
            }
            if (!findNearest)
                return -1;
            int nearest = -1;
            float nearestSquared = kFarthestHitSquared;
            for (int i = 0; i < rects.Length; ++i)
            {
                Rect r = rects[i];
                Vector2 clamped = new Vector2(Mathf.Clamp(point.x, r.xMin, r.xMax), Mathf.Clamp(point.y, r.yMin, r.yMax));
                float squared = (point - clamped).sqrMagnitude;
                if (squared < nearestSquared)
                {
                    nearest = i;
                    nearestSquared = squared;
                }
            }
            return nearest;
        }
    }
}
