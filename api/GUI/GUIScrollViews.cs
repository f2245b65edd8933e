namespace NexilEngine
{
    // Groups and scroll views nest GUI coordinates: everything until the
    // matching end is relative to the group's corner (a scroll view's content
    // also by the scroll position) and cut off at its edges. Each begin pushes
    // a clip; ends come in reverse order in every event.
    public partial class GUI
    {
        // A wheel step scrolls this many pixels.
        private const float kWheelPixels = 20f;

        public static void BeginGroup(Rect position)
        {
            BeginGroup(position, GUIContent.none, GUIStyle.none);
        }

        public static void BeginGroup(Rect position, string text)
        {
            BeginGroup(position, GUIContent.TempText(text), GUIStyle.none);
        }

        public static void BeginGroup(Rect position, Texture image)
        {
            BeginGroup(position, GUIContent.TempImage(image), GUIStyle.none);
        }

        public static void BeginGroup(Rect position, GUIContent content)
        {
            BeginGroup(position, content, GUIStyle.none);
        }

        public static void BeginGroup(Rect position, GUIStyle style)
        {
            BeginGroup(position, GUIContent.none, style);
        }

        public static void BeginGroup(Rect position, string text, GUIStyle style)
        {
            BeginGroup(position, GUIContent.TempText(text), style);
        }

        public static void BeginGroup(Rect position, Texture image, GUIStyle style)
        {
            BeginGroup(position, GUIContent.TempImage(image), style);
        }

        // The frame (unless there is nothing to draw) and the group's clip.
        public static void BeginGroup(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(groupHint, 2);
            if (content != GUIContent.none || style != GUIStyle.none)
            {
                if (Event.current.type == EventKind.Paint)
                    style.Draw(position, content, id);
                else if (position.Contains(Event.current.mousePosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
        }

        public static void EndGroup()
        {
            GUIClip.Pop();
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, s_Skin.hScrollbarStyle,
                                   s_Skin.vScrollbarStyle, s_Skin.scrollViewStyle);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                   s_Skin.hScrollbarStyle, s_Skin.vScrollbarStyle, s_Skin.scrollViewStyle);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar,
                                   verticalScrollbar, s_Skin.scrollViewStyle);
        }

        // Without a background.
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                   horizontalScrollbar, verticalScrollbar, null);
        }

        // The scroll position to use: the caller's, or the view's own after it
        // scrolled itself. A scrollbar shows when asked for or when the content
        // does not fit; it takes three control IDs in every event either way,
        // so the IDs inside do not shift as bars come and go.
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                              GUIStyle background)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(scrollViewHint, 2);
            ScrollViewData state = (ScrollViewData)GUIUtility.GetControlState(typeof(ScrollViewData), id);
            if (state.hasPendingScroll)
            {
                scrollPosition = state.scrollPosition;
                state.hasPendingScroll = false;
            }
            state.position = position;
            state.scrollPosition = scrollPosition;
            state.contentRect = viewRect;
            state.visibleArea = new Rect(viewRect.x, viewRect.y, position.width, position.height);
            scrollViewStates.Push(state);
            Rect clip = position;
            switch (Event.current.type)
            {
                case EventKind.LayoutPass:
                    // What the two scrollbars take in the other events.
                    TakeScrollbarIDs();
                    TakeScrollbarIDs();
                    break;
                case EventKind.Consumed:
                    break;
                default:
                    PlaceScrollbars(position, ref scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                    horizontalScrollbar, verticalScrollbar, background, state, ref clip);
                    break;
            }
            GUIClip.Push(clip,
                         new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x),
                                     Mathf.Round(-scrollPosition.y - viewRect.y)),
                         Vector2.zero, false);
            return scrollPosition;
        }

        private static void TakeScrollbarIDs()
        {
            GUIUtility.GetControlID(sliderHint, 2);
            GUIUtility.GetControlID(repeatButtonHint, 2);
            GUIUtility.GetControlID(repeatButtonHint, 2);
        }

        private static void PlaceScrollbars(Rect position, ref Vector2 scrollPosition, Rect viewRect,
                                            bool needsHorizontal, bool needsVertical, GUIStyle horizontalScrollbar,
                                            GUIStyle verticalScrollbar, GUIStyle background, ScrollViewData state,
                                            ref Rect clip)
        {
            // The horizontal bar's margin counts towards the visible height but not the clip.
            if (needsHorizontal || clip.width < viewRect.width)
            {
                state.visibleArea.height = position.height - horizontalScrollbar.fixedHeight +
                                           horizontalScrollbar.margin.top;
                clip.height -= horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                needsHorizontal = true;
            }
            if (needsVertical || clip.height < viewRect.height)
            {
                state.visibleArea.width = position.width - verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
                clip.width -= verticalScrollbar.fixedWidth + verticalScrollbar.margin.left;
                needsVertical = true;
                // The vertical bar may leave the content too narrow now.
                if (!needsHorizontal && clip.width < viewRect.width)
                {
                    state.visibleArea.height = position.height - horizontalScrollbar.fixedHeight +
                                               horizontalScrollbar.margin.top;
                    clip.height -= horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                    needsHorizontal = true;
                }
            }
            Event current = Event.current;
            if (current.type == EventKind.Paint && background != null && background != GUIStyle.none)
                background.Draw(position, position.Contains(current.mousePosition), false,
                                needsHorizontal && needsVertical, false);
            if (needsHorizontal && horizontalScrollbar != GUIStyle.none)
            {
                scrollPosition.x = HorizontalScrollbar(new Rect(position.x, position.yMax - horizontalScrollbar.fixedHeight,
                                                                clip.width, horizontalScrollbar.fixedHeight),
                                                       scrollPosition.x, clip.width, 0f, viewRect.width,
                                                       horizontalScrollbar);
            }
            else
            {
                scrollPosition.x = UnshownBarPosition(horizontalScrollbar, scrollPosition.x, viewRect.width,
                                                      position.width);
            }
            if (needsVertical && verticalScrollbar != GUIStyle.none)
            {
                scrollPosition.y = VerticalScrollbar(new Rect(clip.xMax + verticalScrollbar.margin.left, clip.y,
                                                              verticalScrollbar.fixedWidth, clip.height),
                                                     scrollPosition.y, clip.height, 0f, viewRect.height,
                                                     verticalScrollbar);
            }
            else
            {
                scrollPosition.y = UnshownBarPosition(verticalScrollbar, scrollPosition.y, viewRect.height,
                                                      position.height);
            }
        }

        // A bar not drawn takes its IDs all the same. Without a bar style the
        // view still scrolls within its content; a bar not needed leaves it at 0.
        private static float UnshownBarPosition(GUIStyle bar, float scroll, float content, float view)
        {
            TakeScrollbarIDs();
            return bar == GUIStyle.none ? Mathf.Clamp(scroll, 0f, Mathf.Max(content - view, 0f)) : 0f;
        }

        public static void EndScrollView()
        {
            EndScrollView(true);
        }

        // A wheel over the view scrolls it; the caller sees the new position
        // from its next BeginScrollView.
        public static void EndScrollView(bool handleScrollWheel)
        {
            ScrollViewData state = (ScrollViewData)scrollViewStates.Peek();
            GUIUtility.CheckOnGUI();
            GUIClip.Pop();
            scrollViewStates.Pop();
            Event current = Event.current;
            if (!handleScrollWheel || current.type != EventKind.Wheel || !state.position.Contains(current.mousePosition))
                return;
            // Content narrower than the view scrolls nowhere, not backwards.
            state.scrollPosition.x = Mathf.Clamp(state.scrollPosition.x + current.mouseDelta.x * kWheelPixels, 0f,
                                                 Mathf.Max(0f, state.contentRect.width - state.visibleArea.width));
            state.scrollPosition.y = Mathf.Clamp(state.scrollPosition.y + current.mouseDelta.y * kWheelPixels, 0f,
                                                 Mathf.Max(0f, state.contentRect.height - state.visibleArea.height));
            state.hasPendingScroll = true;
            current.Use();
        }

        // The innermost open scroll view shows the rect (its content coordinates).
        public static void ScrollTo(Rect position)
        {
            ScrollViewData top = TopScrollView();
            if (top != null)
                top.ScrollTo(position);
        }

        public static bool StepScrollTowards(Rect position, float maxDistance)
        {
            ScrollViewData top = TopScrollView();
            return top != null && top.StepScrollTowards(position, maxDistance);
        }

        internal static ScrollViewData TopScrollView()
        {
            return scrollViewStates.Count != 0 ? (ScrollViewData)scrollViewStates.Peek() : null;
        }
    }
}
