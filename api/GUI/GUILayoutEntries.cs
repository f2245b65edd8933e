using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Text;

namespace NexilEngine
{
    // One automatically laid out control: its size limits, stretch weights and
    // the rectangle the layout gave it.
    internal class GUIAutoLayoutEntry
    {
        // Set by every constructor (the layout pass makes an entry per control).
        private GUIStyle m_Style;
        public float minWidth;
        public float maxWidth;
        public float minHeight;
        public float maxHeight;
        // All zero until the layout places the entry.
        public Rect rect;
        public int stretchWidth;
        public int stretchHeight;

        // Indentation of the debug text.
        protected static int indent;

        public GUIAutoLayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style ?? GUIStyle.none;
        }

        // With the style's layout settings as GetLayoutSettings answered them.
        internal GUIAutoLayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                                    int settings, float fixedW, float fixedH, GUILayoutOption[] options)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            TakeStyleSettings(style, settings, fixedW, fixedH);
            TakeLayoutOptions(options);
        }

        public GUIAutoLayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                                  GUILayoutOption[] options)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style;
            TakeLayoutOptions(options);
        }

        public GUIStyle style
        {
            get { return m_Style; }
            set
            {
                m_Style = value;
                TakeStyleSettings(value);
            }
        }

        public virtual RectOffset margin
        {
            get { return style.margin; }
        }

        internal bool IsSpace
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return GUILayoutUtility.IsSpacer(m_Style); }
        }

        // The sizes along one axis (horizontal: the widths, else the heights),
        // for the code that lays out both axes alike.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal float MinSize(bool horizontal)
        {
            return horizontal ? minWidth : minHeight;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal float MaxSize(bool horizontal)
        {
            return horizontal ? maxWidth : maxHeight;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal int Stretch(bool horizontal)
        {
            return horizontal ? stretchWidth : stretchHeight;
        }

        internal void SetSizes(bool horizontal, float min, float max)
        {
            if (horizontal)
            {
                minWidth = min;
                maxWidth = max;
            }
            else
            {
                minHeight = min;
                maxHeight = max;
            }
        }

        internal void SetStretch(bool horizontal, int weight)
        {
            if (horizontal)
                stretchWidth = weight;
            else
                stretchHeight = weight;
        }

        internal void Place(bool horizontal, float position, float length)
        {
            if (horizontal)
                SetHorizontal(position, length);
            else
                SetVertical(position, length);
        }

        // An offset's sides before and after along the axis (the layout's
        // walks call these and the size helpers for every entry, hence inlined).
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static int Near(RectOffset offset, bool horizontal)
        {
            return offset.Side(horizontal ? kLeft : kTop);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static int Far(RectOffset offset, bool horizontal)
        {
            return offset.Side(horizontal ? kRight : kBottom);
        }

        protected const int kLeft = 0;
        protected const int kRight = 1;
        protected const int kTop = 2;
        protected const int kBottom = 3;

        public virtual void CalcWidth()
        {
        }

        public virtual void CalcHeight()
        {
        }

        public virtual void SetHorizontal(float x, float width)
        {
            rect.x = x;
            rect.width = width;
        }

        public virtual void SetVertical(float y, float height)
        {
            rect.y = y;
            rect.height = height;
        }

        protected virtual void TakeStyleSettings(GUIStyle newStyle)
        {
            float fixedW, fixedH;
            int settings = newStyle.GetLayoutSettings(out fixedW, out fixedH);
            TakeStyleSettings(newStyle, settings, fixedW, fixedH);
        }

        private void TakeStyleSettings(GUIStyle newStyle, int settings, float fixedW, float fixedH)
        {
            stretchWidth = fixedW == 0f && (settings & GUIStyle.kLayoutStretchWidth) != 0 ? 1 : 0;
            stretchHeight = fixedH == 0f && (settings & GUIStyle.kLayoutStretchHeight) != 0 ? 1 : 0;
            m_Style = newStyle;
        }

        public virtual void TakeLayoutOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            for (int i = 0; i < options.Length; ++i)
            {
                GUILayoutOption option = options[i];
                switch (option.kind)
                {
                    case GUILayoutOptionKind.FixedWidth:
                        minWidth = maxWidth = (float)option.value;
                        stretchWidth = 0;
                        break;
                    case GUILayoutOptionKind.FixedHeight:
                        minHeight = maxHeight = (float)option.value;
                        stretchHeight = 0;
                        break;
                    case GUILayoutOptionKind.MinWidth:
                        minWidth = (float)option.value;
                        if (maxWidth < minWidth)
                            maxWidth = minWidth;
                        break;
                    case GUILayoutOptionKind.MaxWidth:
                        maxWidth = (float)option.value;
                        if (minWidth > maxWidth)
                            minWidth = maxWidth;
                        stretchWidth = 0;
                        break;
                    case GUILayoutOptionKind.MinHeight:
                        minHeight = (float)option.value;
                        if (maxHeight < minHeight)
                            maxHeight = minHeight;
                        break;
                    case GUILayoutOptionKind.MaxHeight:
                        maxHeight = (float)option.value;
                        if (minHeight > maxHeight)
                            minHeight = maxHeight;
                        stretchHeight = 0;
                        break;
                    case GUILayoutOptionKind.StretchWidth:
                        stretchWidth = (int)option.value;
                        break;
                    case GUILayoutOptionKind.StretchHeight:
                        stretchHeight = (int)option.value;
                        break;
                }
            }
            if (maxWidth != 0f && maxWidth < minWidth)
                maxWidth = minWidth;
            if (maxHeight != 0f && maxHeight < minHeight)
                maxHeight = minHeight;
        }

        protected string IndentText()
        {
            return new string(' ', indent);
        }

        public override string ToString()
        {
            return FormatHelper.Format("{0}{1}-{2} ({3}-{4}, {5}-{6}) - W: {7}-{8}{9}, H: {10}-{11}{12}", IndentText(),
                                       style == null ? "NULL" : style.name, GetType().Name, rect.x, rect.xMax, rect.y,
                                       rect.yMax, minWidth, maxWidth, stretchWidth != 0 ? "+" : "", minHeight,
                                       maxHeight, stretchHeight != 0 ? "+" : "");
        }
    }

    // A vertical or horizontal run of entries and groups.
    internal class GUIAutoLayoutGroup : GUIAutoLayoutEntry
    {
        public List<GUIAutoLayoutEntry> entries = new List<GUIAutoLayoutEntry>();
        private readonly RectOffset m_Margin = new RectOffset();
        public bool isVertical = true;
        public bool resetCoords = false;
        public float spacing;
        public int windowID = -1;
        public int cursor;
        protected int stretchableCountX = 100;
        protected int stretchableCountY = 100;
        protected bool heightOptionGiven;
        protected bool widthOptionGiven;
        protected float childMinWidth = 100f;
        protected float childMaxWidth = 100f;
        protected float childMinHeight = 100f;
        protected float childMaxHeight = 100f;

        public GUIAutoLayoutGroup() : base(0f, 0f, 0f, 0f, GUIStyle.none)
        {
        }

        public override RectOffset margin
        {
            get { return m_Margin; }
        }

        public override void TakeLayoutOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            base.TakeLayoutOptions(options);
            for (int i = 0; i < options.Length; ++i)
            {
                GUILayoutOption option = options[i];
                switch (option.kind)
                {
                    case GUILayoutOptionKind.FixedWidth:
                    case GUILayoutOptionKind.MinWidth:
                    case GUILayoutOptionKind.MaxWidth:
                        widthOptionGiven = true;
                        break;
                    case GUILayoutOptionKind.FixedHeight:
                    case GUILayoutOptionKind.MinHeight:
                    case GUILayoutOptionKind.MaxHeight:
                        heightOptionGiven = true;
                        break;
                    case GUILayoutOptionKind.Spacing:
                        spacing = (int)option.value;
                        break;
                }
            }
        }

        protected override void TakeStyleSettings(GUIStyle newStyle)
        {
            base.TakeStyleSettings(newStyle);
            RectOffset from = newStyle.margin;
            m_Margin.left = from.Side(kLeft);
            m_Margin.right = from.Side(kRight);
            m_Margin.top = from.Side(kTop);
            m_Margin.bottom = from.Side(kBottom);
        }

        public void RewindCursor()
        {
            cursor = 0;
        }

        public GUIAutoLayoutEntry NextEntry()
        {
            if (cursor < entries.Count)
                return entries[cursor++];
            throw new ArgumentException("Getting control " + cursor + "'s position in a group with only " +
                                        entries.Count + " controls when doing " + Event.current.rawType +
                                        ": the GUI asked for different controls than in the layout pass.");
        }

        public void Add(GUIAutoLayoutEntry entry)
        {
            entries.Add(entry);
        }

        public override void CalcWidth()
        {
            if (entries.Count == 0)
            {
                maxWidth = minWidth = style.padding.horizontal;
                return;
            }
            for (int i = 0; i < entries.Count; ++i)
                entries[i].CalcWidth();
            Measure(true);
        }

        public override void CalcHeight()
        {
            if (entries.Count == 0)
            {
                maxHeight = minHeight = style.padding.vertical;
                return;
            }
            for (int i = 0; i < entries.Count; ++i)
                entries[i].CalcHeight();
            Measure(false);
        }

        // The group's sizes on one axis from its measured children: summed
        // with gaps along the way the entries follow each other, the largest
        // across it, inside the padding.
        private void Measure(bool horizontal)
        {
            float childMin = 0f;
            float childMax = 0f;
            int near = 0;
            int far = 0;
            int stretchable = 0;
            bool first = true;
            if (horizontal != isVertical)
            {
                // Neighbours share the larger of their facing margins; spaces take none.
                int lastFar = 0;
                for (int i = 0; i < entries.Count; ++i)
                {
                    GUIAutoLayoutEntry entry = entries[i];
                    RectOffset m = entry.margin;
                    if (!entry.IsSpace)
                    {
                        int gap = first ? 0 : Mathf.Max(lastFar, Near(m, horizontal));
                        first = false;
                        childMin += entry.MinSize(horizontal) + spacing + gap;
                        childMax += entry.MaxSize(horizontal) + spacing + gap;
                        lastFar = Far(m, horizontal);
                    }
                    else
                    {
                        childMin += entry.MinSize(horizontal);
                        childMax += entry.MaxSize(horizontal);
                    }
                    stretchable += entry.Stretch(horizontal);
                }
                childMin -= spacing;
                childMax -= spacing;
                near = Near(entries[0].margin, horizontal);
                far = lastFar;
            }
            else
            {
                // The children's common margins; widths count each child's own
                // margins and take the common ones off after, heights do not.
                for (int i = 0; i < entries.Count; ++i)
                {
                    GUIAutoLayoutEntry entry = entries[i];
                    if (!entry.IsSpace)
                    {
                        RectOffset m = entry.margin;
                        int entryNear = Near(m, horizontal);
                        int entryFar = Far(m, horizontal);
                        near = first ? entryNear : Mathf.Min(entryNear, near);
                        far = first ? entryFar : Mathf.Min(entryFar, far);
                        first = false;
                        int sides = horizontal ? entryNear + entryFar : 0;
                        childMin = Mathf.Max(entry.MinSize(horizontal) + sides, childMin);
                        childMax = Mathf.Max(entry.MaxSize(horizontal) + sides, childMax);
                    }
                    stretchable += entry.Stretch(horizontal);
                }
                if (horizontal)
                {
                    childMin -= near + far;
                    childMax -= near + far;
                }
            }
            SetChildSizes(horizontal, childMin, childMax, stretchable);

            // Each axis looks at whether the other axis had a size option.
            bool otherAxisOptionGiven = horizontal ? heightOptionGiven : widthOptionGiven;
            float nearPadding;
            float farPadding;
            if (ReferenceEquals(style, GUIStyle.none) && !otherAxisOptionGiven)
            {
                if (horizontal)
                {
                    m_Margin.left = near;
                    m_Margin.right = far;
                }
                else
                {
                    m_Margin.top = near;
                    m_Margin.bottom = far;
                }
                nearPadding = farPadding = 0f;
            }
            else
            {
                nearPadding = Mathf.Max(Near(style.padding, horizontal), near);
                farPadding = Mathf.Max(Far(style.padding, horizontal), far);
            }
            float min = Mathf.Max(MinSize(horizontal), childMin + nearPadding + farPadding);
            float max = MaxSize(horizontal);
            if (max == 0f)
            {
                bool styleStretches = horizontal ? style.stretchWidth : style.stretchHeight;
                SetStretch(horizontal, Stretch(horizontal) + stretchable + (styleStretches ? 1 : 0));
                max = childMax + nearPadding + farPadding;
            }
            else
            {
                SetStretch(horizontal, 0);
            }
            max = Mathf.Max(max, min);
            float fixedSize = horizontal ? style.fixedWidth : style.fixedHeight;
            if (fixedSize != 0f)
            {
                min = max = fixedSize;
                SetStretch(horizontal, 0);
            }
            SetSizes(horizontal, min, max);
        }

        private void SetChildSizes(bool horizontal, float min, float max, int stretchable)
        {
            if (horizontal)
            {
                childMinWidth = min;
                childMaxWidth = max;
                stretchableCountX = stretchable;
            }
            else
            {
                childMinHeight = min;
                childMaxHeight = max;
                stretchableCountY = stretchable;
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            base.SetHorizontal(x, width);
            PlaceEntries(true, x, width);
        }

        public override void SetVertical(float y, float height)
        {
            base.SetVertical(y, height);
            if (entries.Count != 0)
                PlaceEntries(false, y, height);
        }

        // The entries on one axis: one after another (their sizes interpolated
        // between the children's minimum and maximum, the surplus to the
        // stretching ones by weight) along the way they follow each other,
        // each across the whole length otherwise.
        private void PlaceEntries(bool horizontal, float position, float length)
        {
            if (resetCoords)
                position = 0f;
            RectOffset padding = style.padding;
            bool styled = !ReferenceEquals(style, GUIStyle.none);
            if (horizontal == isVertical)
            {
                // Without a style the entries reach into the group's own margin.
                float start = styled ? position : position - Near(margin, horizontal);
                float room = styled ? length : length + Near(margin, horizontal) + Far(margin, horizontal);
                int paddingNear = styled ? Near(padding, horizontal) : 0;
                int paddingFar = styled ? Far(padding, horizontal) : 0;
                for (int i = 0; i < entries.Count; ++i)
                {
                    GUIAutoLayoutEntry entry = entries[i];
                    RectOffset m = entry.margin;
                    int marginNear = Near(m, horizontal);
                    int marginFar = Far(m, horizontal);
                    float near = styled ? Mathf.Max(marginNear, paddingNear) : marginNear;
                    float far = styled ? Mathf.Max(marginFar, paddingFar) : marginFar;
                    float size = room - near - far;
                    if (entry.Stretch(horizontal) == 0)
                        size = Mathf.Clamp(size, entry.MinSize(horizontal), entry.MaxSize(horizontal));
                    entry.Place(horizontal, start + near, size);
                }
                return;
            }
            if (styled)
            {
                float near = Near(padding, horizontal);
                float far = Far(padding, horizontal);
                if (entries.Count != 0)
                {
                    near = Mathf.Max(near, Near(entries[0].margin, horizontal));
                    far = Mathf.Max(far, Far(entries[entries.Count - 1].margin, horizontal));
                }
                position += near;
                length -= far + near;
            }
            float childMin = horizontal ? childMinWidth : childMinHeight;
            float childMax = horizontal ? childMaxWidth : childMaxHeight;
            int stretchable = horizontal ? stretchableCountX : stretchableCountY;
            float available = length - spacing * (entries.Count - 1);
            float t = 0f;
            if (childMin != childMax)
                t = Mathf.Clamp((available - childMin) / (childMax - childMin), 0f, 1f);
            float extra = 0f;
            if (available > childMax && stretchable > 0)
                extra = (available - childMax) / stretchable;
            int lastFar = 0;
            bool first = true;
            for (int i = 0; i < entries.Count; ++i)
            {
                GUIAutoLayoutEntry entry = entries[i];
                float size = Lerp(entry.MinSize(horizontal), entry.MaxSize(horizontal), t) +
                             extra * entry.Stretch(horizontal);
                if (!entry.IsSpace)
                {
                    // The first entry's own margin adds no gap.
                    int near = first ? 0 : Near(entry.margin, horizontal);
                    first = false;
                    position += Mathf.Max(lastFar, near);
                    lastFar = Far(entry.margin, horizontal);
                }
                entry.Place(horizontal, Mathf.Round(position), Mathf.Round(size));
                position += size + spacing;
            }
        }

        private static float Lerp(float a, float b, float t)
        {
            return a + (b - a) * t;
        }

        public override string ToString()
        {
            StringBuilder text = new StringBuilder();
            string before = IndentText();
            text.Append(base.ToString()).Append(" {").Append(childMinHeight).Append(" ");
            indent += 4;
            foreach (GUIAutoLayoutEntry entry in entries)
                text.Append(entry.ToString()).Append(", ");
            text.Append("\n").Append(before).Append("}");
            indent -= 4;
            return text.ToString();
        }
    }

    // The group of a scroll view: its content may be larger than the view, which then shows scrollbars.
    internal sealed class GUIAutoLayoutScrollGroup : GUIAutoLayoutGroup
    {
        public GUIStyle horizontalScrollbar = GUIStyle.none;
        public GUIStyle verticalScrollbar = GUIStyle.none;
        public float calcMinWidth;
        public float calcMaxWidth;
        public float calcMinHeight;
        public float calcMaxHeight;
        public float clientWidth;
        public float clientHeight;
        public bool needsHorizontalScrollbar;
        public bool needsVerticalScrollbar = false;

        // The smallest a scroll view asks for.
        private const float kMinimumSize = 32f;

        public override void CalcWidth()
        {
            MeasureContent(true);
        }

        public override void SetHorizontal(float x, float width)
        {
            float client = needsVerticalScrollbar ? width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left
                                                  : width;
            minWidth = calcMinWidth;
            maxWidth = calcMaxWidth;
            if (client < calcMinWidth)
            {
                needsHorizontalScrollbar = true;
                base.SetHorizontal(x, calcMinWidth);
                rect.width = width;
                clientWidth = calcMinWidth;
            }
            else
            {
                needsHorizontalScrollbar = false;
                base.SetHorizontal(x, client);
                rect.width = width;
                clientWidth = client;
            }
        }

        public override void CalcHeight()
        {
            MeasureContent(false);
        }

        // The content measured as a group (its own sizes kept in calc*); the
        // view asks for at most kMinimumSize, or for the sizes options gave
        // it, which also stop it stretching. A needed horizontal bar adds its
        // height.
        private void MeasureContent(bool horizontal)
        {
            float rememberedMin = MinSize(horizontal);
            float rememberedMax = MaxSize(horizontal);
            SetSizes(horizontal, 0f, 0f);
            if (horizontal)
            {
                base.CalcWidth();
                calcMinWidth = minWidth;
                calcMaxWidth = maxWidth;
            }
            else
            {
                base.CalcHeight();
                calcMinHeight = minHeight;
                calcMaxHeight = maxHeight;
            }
            float min = MinSize(horizontal);
            float max = MaxSize(horizontal);
            if (!horizontal && needsHorizontalScrollbar)
            {
                float bar = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                min += bar;
                max += bar;
            }
            if (min > kMinimumSize)
                min = kMinimumSize;
            if (rememberedMin != 0f)
                min = rememberedMin;
            if (rememberedMax != 0f)
            {
                max = rememberedMax;
                SetStretch(horizontal, 0);
            }
            SetSizes(horizontal, min, max);
        }

        public override void SetVertical(float y, float height)
        {
            float client = height;
            if (needsHorizontalScrollbar)
                client -= horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
            if (client < calcMinHeight)
            {
                if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
                {
                    clientWidth = rect.width - verticalScrollbar.fixedWidth - verticalScrollbar.margin.left;
                    if (clientWidth < calcMinWidth)
                        clientWidth = calcMinWidth;
                    float outerWidth = rect.width;
                    SetHorizontal(rect.x, clientWidth);
                    CalcHeight();
                    rect.width = outerWidth;
                }
                float rememberedMin = minHeight;
                float rememberedMax = maxHeight;
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
                base.SetVertical(y, calcMinHeight);
                minHeight = rememberedMin;
                maxHeight = rememberedMax;
                rect.height = height;
                clientHeight = calcMinHeight;
            }
            else
            {
                minHeight = calcMinHeight;
                maxHeight = calcMaxHeight;
                base.SetVertical(y, client);
                rect.height = height;
                clientHeight = client;
            }
        }
    }

    // An entry whose height follows the width it gets: wrapped text.
    internal sealed class GUIAutoLayoutWrapEntry : GUIAutoLayoutEntry
    {
        private readonly GUIContent m_Content;
        private readonly float m_ForcedMinHeight;
        private readonly float m_ForcedMaxHeight;

        public GUIAutoLayoutWrapEntry(GUIStyle style, GUIContent content, GUILayoutOption[] options)
            : base(0f, 0f, 0f, 0f, style)
        {
            m_Content = new GUIContent(content);
            base.TakeLayoutOptions(options);
            m_ForcedMinHeight = minHeight;
            m_ForcedMaxHeight = maxHeight;
        }

        public override void CalcWidth()
        {
            if (minWidth != 0f && maxWidth != 0f)
                return;
            float min;
            float max;
            style.CalcMinMaxWidth(m_Content, out min, out max);
            if (minWidth == 0f)
                minWidth = min;
            if (maxWidth == 0f)
                maxWidth = max;
        }

        public override void CalcHeight()
        {
            if (m_ForcedMinHeight != 0f && m_ForcedMaxHeight != 0f)
                return;
            float h = style.CalcHeight(m_Content, rect.width);
            minHeight = m_ForcedMinHeight != 0f ? m_ForcedMinHeight : h;
            maxHeight = m_ForcedMaxHeight != 0f ? m_ForcedMaxHeight : h;
        }
    }
}
