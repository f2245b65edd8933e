using NexilEngine;

// Connects the window framework's toolkit hooks to the stand-ins of the UI
// toolkit for one test; disposing puts them back to null.
internal sealed class UIToolkitStandIns : System.IDisposable
{
    public UIToolkitStandIns()
    {
        UIHooks.ReadToggleChecked = delegate(GameObject target)
        {
            UIToggleBox box = target.GetComponent<UIToggleBox>();
            return box != null ? (bool?)box.isChecked : null;
        };
    }

    public void Dispose()
    {
        UIHooks.ReadToggleChecked = null;
    }
}
