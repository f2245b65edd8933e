using NexilEngine;

// Fades the panel on its object, or, when the object has none, the first
// widget on the object or below it.
public class UIAlphaTween : UITweener
{
    public float from = 1f;
    public float to = 1f;

    private bool m_Cached;
    private UIWidgetPanel m_Panel;
    private UIWidget m_Widget;

    private void Cache()
    {
        m_Cached = true;
        m_Panel = GetComponent<UIWidgetPanel>();
        if (m_Panel == null)
            m_Widget = GetComponentInChildren<UIWidget>();
    }

    // The target's alpha now; 0 without a target.
    public float alpha
    {
        get
        {
            if (!m_Cached)
                Cache();
            if (m_Widget != null)
                return m_Widget.alpha;
            return m_Panel != null ? m_Panel.alpha : 0f;
        }
        set
        {
            if (!m_Cached)
                Cache();
            if (m_Widget != null)
                m_Widget.SetAlpha(value);
            else if (m_Panel != null)
                m_Panel.alpha = value;
        }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        alpha = from * (1f - factor) + to * factor;
    }

    // From the target's alpha now to the alpha.
    public static UIAlphaTween Begin(GameObject go, float duration, float alpha)
    {
        UIAlphaTween tween = Begin<UIAlphaTween>(go, duration);
        tween.from = tween.alpha;
        tween.to = alpha;
        tween.FinishBegin();
        return tween;
    }
}
