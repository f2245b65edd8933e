using NexilEngine;

// The content's bounds against the clip area: whether the content needs
// scrolling, the scroll bars that show where the clip area lies over it, and
// the relative positions windows scroll to. The bounds are in the content's
// own space, which is also the panel's.
public partial class UIDragScrollPanel
{
    // A bar's thumb position needs more hidden content than this.
    private const float kMinHiddenShare = 0.001f;

    private Bounds m_Bounds;
    private bool m_BoundsCalculated;
    // Set by FixContentBounds: the bounds are never measured again.
    private bool m_BoundsFixed;

    // The bounds of the widgets under the content, measured when needed.
    public Bounds contentBounds
    {
        get
        {
            if (!m_BoundsCalculated && !m_BoundsFixed)
            {
                m_Bounds = UIMathUtil.CalculateRelativeBoundsTo(cachedTransform, cachedTransform);
                m_BoundsCalculated = true;
            }
            return m_Bounds;
        }
    }

    // Bounds of the caller's instead of the widgets'.
    public void FixContentBounds(Bounds bounds)
    {
        m_Bounds = bounds;
        m_BoundsCalculated = true;
        m_BoundsFixed = true;
    }

    private void InvalidateBounds()
    {
        m_BoundsCalculated = false;
    }

    private bool isClipping
    {
        get { return m_Panel != null && m_Panel.clipMode != UIClipMode.ClipNone; }
    }

    private bool isSoftClipping
    {
        get { return m_Panel != null && m_Panel.clipMode == UIClipMode.ClipSoft; }
    }

    // An unclipped panel (size 0) stands for the whole screen on each side.
    private static float HalfWidth(Vector4 clip)
    {
        return clip.z != 0f ? clip.z * 0.5f : Screen.width;
    }

    private static float HalfHeight(Vector4 clip)
    {
        return clip.w != 0f ? clip.w * 0.5f : Screen.height;
    }

    // Whether the content reaches beyond the clip area on an unlocked axis;
    // always while it may be dragged when it fits.
    public bool needsScrolling
    {
        get { return !lockWhenFitting || ReachesBeyondClip(); }
    }

    // As needsScrolling, but false at once when the content is smaller than
    // the clip area on an unlocked axis, whatever lockWhenFitting says.
    public bool needsScrollingBySize
    {
        get { return !isSmallerThanClip && ReachesBeyondClip(); }
    }

    private bool ReachesBeyondClip()
    {
        if (m_Panel == null)
            return false;
        Vector4 clip = m_Panel.clipRange;
        Bounds b = contentBounds;
        Vector3 min = b.min;
        Vector3 max = b.max;
        if (!Mathf.Approximately(axisFactor.x, 0f))
        {
            float hx = HalfWidth(clip);
            if (min.x < clip.x - hx || max.x > clip.x + hx)
                return true;
        }
        if (!Mathf.Approximately(axisFactor.y, 0f))
        {
            float hy = HalfHeight(clip);
            if (min.y < clip.y - hy || max.y > clip.y + hy)
                return true;
        }
        return false;
    }

    // On an unlocked axis the content's extent from the content's origin is
    // below the clip size.
    private bool isSmallerThanClip
    {
        get
        {
            if (m_Panel == null)
                return false;
            Vector4 clip = m_Panel.clipRange;
            Bounds b = contentBounds;
            Vector3 min = b.min;
            Vector3 max = b.max;
            if (!Mathf.Approximately(axisFactor.x, 0f) && Mathf.Abs(min.x) + max.x < clip.z)
                return true;
            if (!Mathf.Approximately(axisFactor.y, 0f) && Mathf.Abs(min.y) + max.y < clip.w)
                return true;
            return false;
        }
    }

    // The content, soft edges included, is wider than the clip area.
    public bool overflowsHorizontally
    {
        get
        {
            if (m_Panel == null)
                return false;
            float size = contentBounds.size.x;
            if (isSoftClipping)
                size += 2f * m_Panel.softEdge.x;
            return size > m_Panel.clipRange.z;
        }
    }

    public bool overflowsVertically
    {
        get
        {
            if (m_Panel == null)
                return false;
            float size = contentBounds.size.y;
            if (isSoftClipping)
                size += 2f * m_Panel.softEdge.y;
            return size > m_Panel.clipRange.w;
        }
    }

    // Sets each bar's thumb to the share of the content the clip area shows
    // and its value to where that share lies; measures the bounds again first
    // when asked.
    public void RefreshScrollBars(bool recalculateBounds)
    {
        if (m_Panel == null)
            return;
        if (horizontalBar == null && verticalBar == null)
        {
            if (recalculateBounds)
                InvalidateBounds();
            return;
        }
        if (recalculateBounds)
        {
            InvalidateBounds();
            m_NeedsScrolling = needsScrolling;
        }
        Bounds b = contentBounds;
        Vector2 min = b.min;
        Vector2 max = b.max;
        Vector2 wideMin = min;
        Vector2 wideMax = max;
        if (isSoftClipping)
        {
            Vector2 soft = m_Panel.softEdge;
            wideMin -= soft;
            wideMax += soft;
        }
        Vector4 clip = m_Panel.clipRange;

        // Horizontal: the hidden shares take the unwidened bounds.
        if (horizontalBar != null && wideMin.x < wideMax.x)
        {
            float size = wideMax.x - wideMin.x;
            float hx = HalfWidth(clip);
            float left = Mathf.Clamp01((clip.x - hx - min.x) / size);
            float right = Mathf.Clamp01((max.x - hx - clip.x) / size);
            float hidden = left + right;
            WriteBar(horizontalBar, 1f - hidden, hidden > kMinHiddenShare ? left / hidden : 0f);
        }

        // Vertical: everything widened; the value runs from the top.
        if (verticalBar != null && wideMin.y < wideMax.y)
        {
            float size = wideMax.y - wideMin.y;
            float hy = HalfHeight(clip);
            float below = Mathf.Clamp01((clip.y - hy - wideMin.y) / size);
            float above = Mathf.Clamp01((wideMax.y - hy - clip.y) / size);
            float hidden = below + above;
            WriteBar(verticalBar, 1f - hidden, hidden > kMinHiddenShare ? 1f - below / hidden : 0f);
        }
    }

    private void WriteBar(UIScrollBar bar, float thumbSize, float value)
    {
        m_IgnoreCallbacks = true;
        bar.thumbSize = thumbSize;
        bar.value = value;
        m_IgnoreCallbacks = false;
    }

    // Shows the relative position: x 0 the left edge, 1 the right; y 0 the
    // top, 1 the bottom. Without updateScrollbars the content moves there and
    // the clip area with it; with it only the clip area moves and the bars
    // follow.
    public void SetDragAmount(float x, float y, bool updateScrollbars)
    {
        DisableSpring();
        if (m_Panel == null)
            return;
        Bounds b = contentBounds;
        Vector3 min = b.min;
        Vector3 max = b.max;
        if (min.x == max.x || min.y == max.y)
            return;
        Vector4 clip = m_Panel.clipRange;
        float hx = HalfWidth(clip);
        float hy = HalfHeight(clip);
        float left = min.x + hx;
        float right = max.x - hx;
        float bottom = min.y + hy;
        float top = max.y - hy;
        if (isSoftClipping)
        {
            Vector2 soft = m_Panel.softEdge;
            left -= soft.x;
            right += soft.x;
            bottom -= soft.y;
            top += soft.y;
        }
        float ox = Lerp(left, right, x);
        float oy = Lerp(top, bottom, y);
        if (!updateScrollbars)
        {
            Transform t = cachedTransform;
            Vector3 position = t.localPosition;
            if (axisFactor.x != 0f)
                position.x += clip.x - ox;
            if (axisFactor.y != 0f)
                position.y += clip.y - oy;
            t.localPosition = position;
        }
        clip.x = ox;
        clip.y = oy;
        m_Panel.clipRange = clip;
        if (updateScrollbars)
            RefreshScrollBars(false);
    }

    // Shows resetAnchor and takes the content's place as its start.
    public void ResetPosition()
    {
        InvalidateBounds();
        SetDragAmount(resetAnchor.x, resetAnchor.y, false);
        SetDragAmount(resetAnchor.x, resetAnchor.y, true);
        m_CachedStartPosition = cachedTransform.localPosition;
    }
}
