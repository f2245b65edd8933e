using System.Collections.Generic;
using NexilEngine;

// Building the shown list and its entrance.
public partial class UIDropdownList
{
    // Builds and shows the list below or above the widget; a click while it
    // is shown, or without atlas, font or options, closes it instead.
    public void Open()
    {
        if (!enabled || !gameObject.activeInHierarchy || m_List != null || atlas == null || font == null ||
            options.Count == 0)
        {
            Close(false);
            return;
        }
        m_Labels.Clear();
        keyNavigation = true;
        Transform t = transform;
        if (m_Panel == null)
            m_Panel = UIWidgetPanel.Find(t, true);
        Bounds b = UIMathUtil.CalculateRelativeBoundsTo(t.parent, t);

        m_List = new GameObject(ListName);
        m_List.layer = gameObject.layer;
        Transform listTransform = m_List.transform;
        listTransform.parent = t.parent;
        listTransform.localPosition = b.min;
        listTransform.localRotation = Quaternion.identity;
        listTransform.localScale = Vector3.one;

        m_Background = UITools.AddSpriteWidget(m_List, atlas, backgroundSpriteName);
        m_Background.pivot = UIWidget.UIWidgetPivot.TopLeft;
        m_Background.depth = UITools.NextDepth(m_Panel.gameObject);
        m_Background.color = backgroundTint;
        Vector4 e = m_Background.border;
        m_BackgroundBorder = e.y;
        m_Background.cachedTransform.localPosition = new Vector3(0f, e.y, 0f);

        m_Highlight = UITools.AddSpriteWidget(m_List, atlas, highlightSpriteName);
        m_Highlight.pivot = UIWidget.UIWidgetPivot.TopLeft;
        m_Highlight.color = highlightTint;
        UIAtlasSprite hs = m_Highlight.ResolveSprite();
        // The list stays half built until it closes.
        if (hs == null)
            return;
        float hh = hs.inner.y - hs.outer.y;

        float f = font.lineSize * font.pixelScale * itemScale;
        float inset = e.x + itemPadding.x;
        float x = 0f;
        float y = -itemPadding.y;
        List<UITextWidget> shown = new List<UITextWidget>();
        for (int i = 0; i < options.Count; ++i)
        {
            string s = options[i];
            UITextWidget label = UITools.AddWidgetChild<UITextWidget>(m_List);
            label.pivot = UIWidget.UIWidgetPivot.TopLeft;
            label.font = font;
            label.text = localized ? UILocalization.instance.Get(s) : s;
            label.color = itemColor;
            Transform lt = label.cachedTransform;
            lt.localPosition = new Vector3(inset, y, -1f);
            label.SnapToPixels();
            if (itemScale != 1f)
                lt.localScale = lt.localScale * itemScale;
            shown.Add(label);
            y -= f;
            y -= itemPadding.y;
            x = Mathf.Max(x, label.relativeSize.x * f);

            UIEventRelay relay = UIEventRelay.Get(label.gameObject);
            relay.hover = ItemHovered;
            relay.press = ItemPressed;
            relay.parameter = s;
            if (s == m_Selected)
                MoveHighlight(label, true);
            m_Labels.Add(label);
        }
        x = Mathf.Max(x, b.size.x - inset * 2f);

        // Each label's collider, in its own scaled space, spans the whole
        // list's width and one item's height with its padding (a font
        // without glyph data has no line height to divide by).
        if (f > 0f)
        {
            Vector3 cc = new Vector3(x * 0.5f / f, -0.5f, 0f);
            Vector3 cs = new Vector3(x / f, (f + itemPadding.y) / f, 1f);
            for (int i = 0; i < shown.Count; ++i)
            {
                GameObject go = shown[i].gameObject;
                UITools.FitWidgetCollider(go);
                BoxCollider bc = go.GetComponent<BoxCollider>();
                cc.z = bc.center.z;
                bc.center = cc;
                bc.size = cs;
            }
        }

        x += inset * 2f;
        y -= e.y;
        m_Background.cachedTransform.localScale = new Vector3(x, e.y - y, 1f);
        float k = 2f * atlas.pixelSize;
        m_Highlight.cachedTransform.localScale =
            new Vector3(x - inset * 2f + (hs.inner.x - hs.outer.x) * k, f + hh * k, 1f);

        bool above = placement == UIDropdownPlacement.Above;
        if (placement == UIDropdownPlacement.Automatic)
        {
            UICamera ui = UICamera.FindCameraForLayer(gameObject.layer);
            if (ui != null)
                above = ui.cachedCamera.WorldToViewportPoint(t.position).y < 0.5f;
        }

        if (animated)
        {
            float bottom = y + f;
            FadeAndSlideIn(m_Highlight, above, bottom);
            for (int i = 0; i < shown.Count; ++i)
                FadeAndSlideIn(shown[i], above, bottom);
            FadeIn(m_Background);
            GrowIn(m_Background, above, bottom);
        }
        if (above)
            listTransform.localPosition = new Vector3(b.min.x, b.max.y - y - e.y, b.min.z);
    }

    public void FadeIn(UIWidget w)
    {
        Color c = w.color;
        Color clear = c;
        clear.a = 0f;
        w.color = clear;
        UIColorTween.Begin(w.gameObject, kAnimationTime, c).method = UITweener.UITweenEasing.EaseOut;
    }

    // From the list's bottom (above) or top (below) back to its place.
    public void SlideIn(UIWidget w, bool above, float bottom)
    {
        Transform wt = w.cachedTransform;
        Vector3 target = wt.localPosition;
        wt.localPosition = new Vector3(target.x, above ? bottom : 0f, target.z);
        UIPositionTween.Begin(w.gameObject, kAnimationTime, target).method = UITweener.UITweenEasing.EaseOut;
    }

    // From one line's height (with the borders) to the full height; above,
    // growing upwards from the bottom.
    public void GrowIn(UIWidget w, bool above, float bottom)
    {
        Transform wt = w.cachedTransform;
        float m = font.lineSize * itemScale + m_BackgroundBorder * 2f;
        Vector3 s = wt.localScale;
        wt.localScale = new Vector3(s.x, m, s.z);
        UIScaleTween.Begin(w.gameObject, kAnimationTime, s).method = UITweener.UITweenEasing.EaseOut;
        if (above)
        {
            Vector3 p = wt.localPosition;
            wt.localPosition = new Vector3(p.x, p.y - s.y + m, p.z);
            UIPositionTween.Begin(w.gameObject, kAnimationTime, p).method = UITweener.UITweenEasing.EaseOut;
        }
    }

    public void FadeAndSlideIn(UIWidget w, bool above, float bottom)
    {
        FadeIn(w);
        SlideIn(w, above, bottom);
    }
}
