using System;
using System.Collections.Generic;
using System.Text;

namespace NexilEngine
{
    // One automatically laid out control: its size limits, stretch weights and
    // the rectangle the layout gave it.
    internal class GUIAutoLayoutEntry
    {
        private GUIStyle m_Style = GUIStyle.none;
        public float minWidth;
        public float maxWidth;
        public float minHeight;
        public float maxHeight;
        public Rect rect = new Rect(0f, 0f, 0f, 0f);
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
            get { return GUILayoutUtility.IsSpacer(m_Style); }
        }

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
            stretchWidth = newStyle.fixedWidth == 0f && newStyle.stretchWidth ? 1 : 0;
            stretchHeight = newStyle.fixedHeight == 0f && newStyle.stretchHeight ? 1 : 0;
            m_Style = newStyle;
        }

        public virtual void TakeLayoutOptions(GUILayoutOption[] options)
        {
            if (options == null)
                return;
            for (int i = 0; i < options.Length; ++i)
            {
                GUILayoutOption option = options[i];
                switch (option.type)
                {
                    case GUILayoutOption.Type.fixedWidth:
                        minWidth = maxWidth = (float)option.value;
                        stretchWidth = 0;
                        break;
                    case GUILayoutOption.Type.fixedHeight:
                        minHeight = maxHeight = (float)option.value;
                        stretchHeight = 0;
                        break;
                    case GUILayoutOption.Type.minWidth:
                        minWidth = (float)option.value;
                        if (maxWidth < minWidth)
                            maxWidth = minWidth;
                        break;
                    case GUILayoutOption.Type.maxWidth:
                        maxWidth = (float)option.value;
                        if (minWidth > maxWidth)
                            minWidth = maxWidth;
                        stretchWidth = 0;
                        break;
                    case GUILayoutOption.Type.minHeight:
                        minHeight = (float)option.value;
                        if (maxHeight < minHeight)
                            maxHeight = minHeight;
                        break;
                    case GUILayoutOption.Type.maxHeight:
                        maxHeight = (float)option.value;
                        if (minHeight > maxHeight)
                            minHeight = maxHeight;
                        stretchHeight = 0;
                        break;
                    case GUILayoutOption.Type.stretchWidth:
                        stretchWidth = (int)option.value;
                        break;
                    case GUILayoutOption.Type.stretchHeight:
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
                switch (option.type)
                {
                    case GUILayoutOption.Type.fixedWidth:
                    case GUILayoutOption.Type.minWidth:
                    case GUILayoutOption.Type.maxWidth:
                        widthOptionGiven = true;
                        break;
                    case GUILayoutOption.Type.fixedHeight:
                    case GUILayoutOption.Type.minHeight:
                    case GUILayoutOption.Type.maxHeight:
                        heightOptionGiven = true;
                        break;
                    case GUILayoutOption.Type.spacing:
                        spacing = (int)option.value;
                        break;
                }
            }
        }

        protected override void TakeStyleSettings(GUIStyle newStyle)
        {
            base.TakeStyleSettings(newStyle);
            RectOffset from = newStyle.margin;
            m_Margin.left = from.left;
            m_Margin.right = from.right;
            m_Margin.top = from.top;
            m_Margin.bottom = from.bottom;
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
            childMinWidth = 0f;
            childMaxWidth = 0f;
            int leftMargin = 0;
            int rightMargin = 0;
            stretchableCountX = 0;
            bool first = true;
            if (isVertical)
            {
                foreach (GUIAutoLayoutEntry entry in entries)
                {
                    entry.CalcWidth();
                    RectOffset m = entry.margin;
                    if (!entry.IsSpace)
                    {
                        if (first)
                        {
                            leftMargin = m.left;
                            rightMargin = m.right;
                            first = false;
                        }
                        else
                        {
                            leftMargin = Mathf.Min(m.left, leftMargin);
                            rightMargin = Mathf.Min(m.right, rightMargin);
                        }
                        childMinWidth = Mathf.Max(entry.minWidth + m.horizontal, childMinWidth);
                        childMaxWidth = Mathf.Max(entry.maxWidth + m.horizontal, childMaxWidth);
                    }
                    stretchableCountX += entry.stretchWidth;
                }
                childMinWidth -= leftMargin + rightMargin;
                childMaxWidth -= leftMargin + rightMargin;
            }
            else
            {
                int lastMargin = 0;
                foreach (GUIAutoLayoutEntry entry in entries)
                {
                    entry.CalcWidth();
                    RectOffset m = entry.margin;
                    if (!entry.IsSpace)
                    {
                        int gap;
                        if (first)
                        {
                            gap = 0;
                            first = false;
                        }
                        else
                        {
                            gap = lastMargin > m.left ? lastMargin : m.left;
                        }
                        childMinWidth += entry.minWidth + spacing + gap;
                        childMaxWidth += entry.maxWidth + spacing + gap;
                        lastMargin = m.right;
                        stretchableCountX += entry.stretchWidth;
                    }
                    else
                    {
                        childMinWidth += entry.minWidth;
                        childMaxWidth += entry.maxWidth;
                        stretchableCountX += entry.stretchWidth;
                    }
                }
                childMinWidth -= spacing;
                childMaxWidth -= spacing;
                leftMargin = entries[0].margin.left;
                rightMargin = lastMargin;
            }
            float leftPadding;
            float rightPadding;
            if (ReferenceEquals(style, GUIStyle.none) && !heightOptionGiven)
            {
                m_Margin.left = leftMargin;
                m_Margin.right = rightMargin;
                leftPadding = rightPadding = 0f;
            }
            else
            {
                leftPadding = Mathf.Max(style.padding.left, leftMargin);
                rightPadding = Mathf.Max(style.padding.right, rightMargin);
            }
            minWidth = Mathf.Max(minWidth, childMinWidth + leftPadding + rightPadding);
            if (maxWidth == 0f)
            {
                stretchWidth += stretchableCountX + (style.stretchWidth ? 1 : 0);
                maxWidth = childMaxWidth + leftPadding + rightPadding;
            }
            else
            {
                stretchWidth = 0;
            }
            maxWidth = Mathf.Max(maxWidth, minWidth);
            if (style.fixedWidth != 0f)
            {
                maxWidth = minWidth = style.fixedWidth;
                stretchWidth = 0;
            }
        }

        public override void SetHorizontal(float x, float width)
        {
            base.SetHorizontal(x, width);
            if (resetCoords)
                x = 0f;
            RectOffset padding = style.padding;
            if (isVertical)
            {
                if (!ReferenceEquals(style, GUIStyle.none))
                {
                    foreach (GUIAutoLayoutEntry entry in entries)
                    {
                        RectOffset m = entry.margin;
                        float left = Mathf.Max(m.left, padding.left);
                        float right = Mathf.Max(m.right, padding.right);
                        float w = width - right - left;
                        if (entry.stretchWidth == 0)
                            w = Mathf.Clamp(w, entry.minWidth, entry.maxWidth);
                        entry.SetHorizontal(x + left, w);
                    }
                }
                else
                {
                    float x2 = x - margin.left;
                    float w2 = width + margin.horizontal;
                    foreach (GUIAutoLayoutEntry entry in entries)
                    {
                        RectOffset m = entry.margin;
                        float w = w2 - m.horizontal;
                        if (entry.stretchWidth == 0)
                            w = Mathf.Clamp(w, entry.minWidth, entry.maxWidth);
                        entry.SetHorizontal(x2 + m.left, w);
                    }
                }
                return;
            }
            if (!ReferenceEquals(style, GUIStyle.none))
            {
                float left = padding.left;
                float right = padding.right;
                if (entries.Count != 0)
                {
                    left = Mathf.Max(left, entries[0].margin.left);
                    right = Mathf.Max(right, entries[entries.Count - 1].margin.right);
                }
                x += left;
                width -= right + left;
            }
            float available = width - spacing * (entries.Count - 1);
            float t = 0f;
            if (childMinWidth != childMaxWidth)
                t = Mathf.Clamp((available - childMinWidth) / (childMaxWidth - childMinWidth), 0f, 1f);
            float extra = 0f;
            if (available > childMaxWidth && stretchableCountX > 0)
                extra = (available - childMaxWidth) / stretchableCountX;
            int lastMargin = 0;
            bool first = true;
            foreach (GUIAutoLayoutEntry entry in entries)
            {
                float w = Lerp(entry.minWidth, entry.maxWidth, t) + extra * entry.stretchWidth;
                if (!entry.IsSpace)
                {
                    int leftMargin = entry.margin.left;
                    if (first)
                    {
                        leftMargin = 0;
                        first = false;
                    }
                    x += lastMargin > leftMargin ? lastMargin : leftMargin;
                    lastMargin = entry.margin.right;
                }
                entry.SetHorizontal(Mathf.Round(x), Mathf.Round(w));
                x += w + spacing;
            }
        }

        public override void CalcHeight()
        {
            if (entries.Count == 0)
            {
                maxHeight = minHeight = style.padding.vertical;
                return;
            }
            childMinHeight = 0f;
            childMaxHeight = 0f;
            int topMargin = 0;
            int bottomMargin = 0;
            stretchableCountY = 0;
            bool first = true;
            if (isVertical)
            {
                int lastMargin = 0;
                foreach (GUIAutoLayoutEntry entry in entries)
                {
                    entry.CalcHeight();
                    RectOffset m = entry.margin;
                    if (!entry.IsSpace)
                    {
                        int gap;
                        if (first)
                        {
                            gap = 0;
                            first = false;
                        }
                        else
                        {
                            gap = lastMargin > m.top ? lastMargin : m.top;
                        }
                        childMinHeight += entry.minHeight + spacing + gap;
                        childMaxHeight += entry.maxHeight + spacing + gap;
                        lastMargin = m.bottom;
                        stretchableCountY += entry.stretchHeight;
                    }
                    else
                    {
                        childMinHeight += entry.minHeight;
                        childMaxHeight += entry.maxHeight;
                        stretchableCountY += entry.stretchHeight;
                    }
                }
                childMinHeight -= spacing;
                childMaxHeight -= spacing;
                topMargin = entries[0].margin.top;
                bottomMargin = lastMargin;
            }
            else
            {
                foreach (GUIAutoLayoutEntry entry in entries)
                {
                    entry.CalcHeight();
                    RectOffset m = entry.margin;
                    if (!entry.IsSpace)
                    {
                        if (first)
                        {
                            topMargin = m.top;
                            bottomMargin = m.bottom;
                            first = false;
                        }
                        else
                        {
                            topMargin = Mathf.Min(m.top, topMargin);
                            bottomMargin = Mathf.Min(m.bottom, bottomMargin);
                        }
                        childMinHeight = Mathf.Max(entry.minHeight, childMinHeight);
                        childMaxHeight = Mathf.Max(entry.maxHeight, childMaxHeight);
                    }
                    stretchableCountY += entry.stretchHeight;
                }
            }
            float topPadding;
            float bottomPadding;
            if (ReferenceEquals(style, GUIStyle.none) && !widthOptionGiven)
            {
                m_Margin.top = topMargin;
                m_Margin.bottom = bottomMargin;
                topPadding = bottomPadding = 0f;
            }
            else
            {
                topPadding = Mathf.Max(style.padding.top, topMargin);
                bottomPadding = Mathf.Max(style.padding.bottom, bottomMargin);
            }
            minHeight = Mathf.Max(minHeight, childMinHeight + topPadding + bottomPadding);
            if (maxHeight == 0f)
            {
                stretchHeight += stretchableCountY + (style.stretchHeight ? 1 : 0);
                maxHeight = childMaxHeight + topPadding + bottomPadding;
            }
            else
            {
                stretchHeight = 0;
            }
            maxHeight = Mathf.Max(maxHeight, minHeight);
            if (style.fixedHeight != 0f)
            {
                maxHeight = minHeight = style.fixedHeight;
                stretchHeight = 0;
            }
        }

        public override void SetVertical(float y, float height)
        {
            base.SetVertical(y, height);
            if (entries.Count == 0)
                return;
            RectOffset padding = style.padding;
            if (resetCoords)
                y = 0f;
            if (!isVertical)
            {
                if (!ReferenceEquals(style, GUIStyle.none))
                {
                    foreach (GUIAutoLayoutEntry entry in entries)
                    {
                        RectOffset m = entry.margin;
                        float top = Mathf.Max(m.top, padding.top);
                        float bottom = Mathf.Max(m.bottom, padding.bottom);
                        float h = height - bottom - top;
                        if (entry.stretchHeight == 0)
                            h = Mathf.Clamp(h, entry.minHeight, entry.maxHeight);
                        entry.SetVertical(y + top, h);
                    }
                }
                else
                {
                    float y2 = y - margin.top;
                    float h2 = height + margin.vertical;
                    foreach (GUIAutoLayoutEntry entry in entries)
                    {
                        RectOffset m = entry.margin;
                        float h = h2 - m.vertical;
                        if (entry.stretchHeight == 0)
                            h = Mathf.Clamp(h, entry.minHeight, entry.maxHeight);
                        entry.SetVertical(y2 + m.top, h);
                    }
                }
                return;
            }
            if (!ReferenceEquals(style, GUIStyle.none))
            {
                float top = padding.top;
                float bottom = padding.bottom;
                if (entries.Count != 0)
                {
                    top = Mathf.Max(top, entries[0].margin.top);
                    bottom = Mathf.Max(bottom, entries[entries.Count - 1].margin.bottom);
                }
                y += top;
                height -= bottom + top;
            }
            float available = height - spacing * (entries.Count - 1);
            float t = 0f;
            if (childMinHeight != childMaxHeight)
                t = Mathf.Clamp((available - childMinHeight) / (childMaxHeight - childMinHeight), 0f, 1f);
            float extra = 0f;
            if (available > childMaxHeight && stretchableCountY > 0)
                extra = (available - childMaxHeight) / stretchableCountY;
            int lastMargin = 0;
            bool first = true;
            foreach (GUIAutoLayoutEntry entry in entries)
            {
                float h = Lerp(entry.minHeight, entry.maxHeight, t) + extra * entry.stretchHeight;
                if (!entry.IsSpace)
                {
                    int topMargin = entry.margin.top;
                    if (first)
                    {
                        topMargin = 0;
                        first = false;
                    }
                    y += lastMargin > topMargin ? lastMargin : topMargin;
                    lastMargin = entry.margin.bottom;
                }
                entry.SetVertical(Mathf.Round(y), Mathf.Round(h));
                y += h + spacing;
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
            float rememberedMin = minWidth;
            float rememberedMax = maxWidth;
            minWidth = 0f;
            maxWidth = 0f;
            base.CalcWidth();
            calcMinWidth = minWidth;
            calcMaxWidth = maxWidth;
            if (minWidth > kMinimumSize)
                minWidth = kMinimumSize;
            if (rememberedMin != 0f)
                minWidth = rememberedMin;
            if (rememberedMax != 0f)
            {
                maxWidth = rememberedMax;
                stretchWidth = 0;
            }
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
            float rememberedMin = minHeight;
            float rememberedMax = maxHeight;
            minHeight = 0f;
            maxHeight = 0f;
            base.CalcHeight();
            calcMinHeight = minHeight;
            calcMaxHeight = maxHeight;
            if (needsHorizontalScrollbar)
            {
                float bar = horizontalScrollbar.fixedHeight + horizontalScrollbar.margin.top;
                minHeight += bar;
                maxHeight += bar;
            }
            if (minHeight > kMinimumSize)
                minHeight = kMinimumSize;
            if (rememberedMin != 0f)
                minHeight = rememberedMin;
            if (rememberedMax != 0f)
            {
                maxHeight = rememberedMax;
                stretchHeight = 0;
            }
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
