using NexilEngine;

// Copies the alpha an animation clip animates into the widget and the panel
// on its object, once at start-up and then every frame after the animations
// were evaluated, so that ordinary clips can fade interface elements.
public class UIAlphaDriver : MonoBehaviour
{
    // The animated value.
    public float alpha = 1f;

    private UIWidget m_Widget;
    private UIWidgetPanel m_Panel;

    protected void Awake()
    {
        m_Widget = GetComponent<UIWidget>();
        m_Panel = GetComponent<UIWidgetPanel>();
        Apply();
    }

    protected void LateUpdate()
    {
        Apply();
    }

    private void Apply()
    {
        if (m_Widget != null)
            m_Widget.SetAlpha(alpha);
        if (m_Panel != null)
            m_Panel.alpha = alpha;
    }
}
