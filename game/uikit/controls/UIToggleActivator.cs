using NexilEngine;

// Activates the target object's tree while the box on this object is checked
// (or while unchecked with invert), and rebuilds the target's panel.
public class UIToggleActivator : MonoBehaviour
{
    public GameObject target;
    public bool invert;

    protected void Start()
    {
        UIToggleBox box = GetComponent<UIToggleBox>();
        if (box != null)
            OnToggleState(box.isChecked);
    }

    public void OnToggleState(bool state)
    {
        if (target == null)
            return;
        UITools.SetTreeActive(target, invert ? !state : state);
        UIWidgetPanel panel = target.GetComponent<UIWidgetPanel>();
        if (panel != null)
            panel.RefreshAll();
    }
}
