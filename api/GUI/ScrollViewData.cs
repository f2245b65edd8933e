namespace NexilEngine
{
    // A scroll view's state, kept per control ID: its rect, the part of the
    // content it shows, and the scroll position, with the flag that the view
    // scrolled itself (the wheel, ScrollTo) and the caller's next position
    // gives way to its own.
    internal sealed class ScrollViewData
    {
        public Rect position;
        public Rect visibleArea;
        public Rect contentRect;
        public Vector2 scrollPosition;
        public bool hasPendingScroll;

        // Scrolls so that the rect (content coordinates) comes into view, by
        // at most the distance; false when it is in view already.
        public bool StepScrollTowards(Rect rect, float maxDistance)
        {
            Vector2 needed = ScrollOffsetNeeded(rect);
            if (needed.sqrMagnitude < 0.0001f)
                return false;
            if (maxDistance == 0f)
                return true;
            if (needed.magnitude > maxDistance)
                needed = needed.normalized * maxDistance;
            scrollPosition += needed;
            hasPendingScroll = true;
            return true;
        }

        public bool ScrollTo(Rect rect)
        {
            return StepScrollTowards(rect, float.PositiveInfinity);
        }

        // How far to scroll to show the rect; a rect larger than the view is
        // shown by its middle, and nothing scrolls past the content's edges.
        public Vector2 ScrollOffsetNeeded(Rect rect)
        {
            Rect visible = new Rect(visibleArea.x + scrollPosition.x, visibleArea.y + scrollPosition.y,
                                    visibleArea.width, visibleArea.height);
            if (rect.width > visibleArea.width)
            {
                rect.x += (rect.width - visibleArea.width) * 0.5f;
                rect.width = visibleArea.width;
            }
            if (rect.height > visibleArea.height)
            {
                rect.y += (rect.height - visibleArea.height) * 0.5f;
                rect.height = visibleArea.height;
            }
            Vector2 needed = new Vector2(Needed(rect.xMin, rect.xMax, visible.xMin, visible.xMax),
                                         Needed(rect.yMin, rect.yMax, visible.yMin, visible.yMax));
            Rect content = contentRect;
            content.width = Mathf.Max(content.width, visibleArea.width);
            content.height = Mathf.Max(content.height, visibleArea.height);
            needed.x = Mathf.Clamp(needed.x, content.xMin - scrollPosition.x,
                                   content.xMax - visibleArea.width - scrollPosition.x);
            needed.y = Mathf.Clamp(needed.y, content.yMin - scrollPosition.y,
                                   content.yMax - visibleArea.height - scrollPosition.y);
            return needed;
        }

        private static float Needed(float min, float max, float visibleMin, float visibleMax)
        {
            if (max > visibleMax)
                return max - visibleMax;
            if (min < visibleMin)
                return min - visibleMin;
            return 0f;
        }
    }
}
