using NexilEngine;

// The base of the triggered components that answer hover: it remembers
// whether the pointer was over the object, so that a component re-enabled
// after its start under a pointer that has left meanwhile (or still hovers)
// hears the hover state again.
public abstract class UIHoverReplay : MonoBehaviour
{
    private bool m_Started;
    private bool m_Highlighted;

    protected abstract void OnHover(bool isOver);

    protected virtual void Start()
    {
        m_Started = true;
    }

    protected void OnEnable()
    {
        if (m_Started && m_Highlighted)
            OnHover(UICamera.IsHighlighted(gameObject));
    }

    // Hover handlers call this while enabled.
    protected void RecordHover(bool isOver)
    {
        m_Highlighted = isOver;
    }
}
