using NexilEngine;

// A button that opens the goods catalogue (type 173).
public class OpenWindow173Button : MonoBehaviour
{
    public const int CatalogWindow = 173;

    public GameObject button;

    private void Start()
    {
        GameObject target = button != null ? button : gameObject;
        UIManager.Instance.AddButtonEvent(target, ButtonEvent.Click, OnClick, null, null);
    }

    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, (EnumUIType)CatalogWindow, new object[0]);
    }
}
