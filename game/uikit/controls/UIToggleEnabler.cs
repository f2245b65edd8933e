using NexilEngine;

// Enables the target behaviour while the box on this object is checked (or
// while unchecked with invert). It listens to the box's callback when there
// is a box, and to its state message otherwise, never to both.
public class UIToggleEnabler : MonoBehaviour
{
    public Behaviour target;
    public bool invert;
    private bool m_Listens;

    protected void Start()
    {
        UIToggleBox box = GetComponent<UIToggleBox>();
        if (box == null)
            return;
        m_Listens = true;
        box.stateChanged += OnStateChanged;
    }

    public void OnStateChanged(bool state)
    {
        if (enabled && target != null)
            target.enabled = invert ? !state : state;
    }

    public void OnToggleState(bool state)
    {
        if (!m_Listens)
            OnStateChanged(state);
    }
}
