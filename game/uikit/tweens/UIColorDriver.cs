using NexilEngine;

// Copies the colour an animation clip animates into the widget on its
// object every frame after the animations were evaluated. Without a widget
// on its object it warns once and disables itself.
public class UIColorDriver : MonoBehaviour
{
    public const string NoWidgetWarning = " has no widget for its colour driver to tint";

    // The animated value.
    public Color color = Color.white;

    private UIWidget m_Widget;

    protected void Awake()
    {
        m_Widget = GetComponent<UIWidget>();
        if (m_Widget != null)
            return;
        Debug.LogWarning(UITools.GetHierarchyPath(gameObject) + NoWidgetWarning, this);
        enabled = false;
    }

    protected void LateUpdate()
    {
        // The setter rebuilds only on a change.
        m_Widget.color = color;
    }
}
