using NexilEngine;

// One button of the shortcut menu: it opens its window in place of the
// open ones.
public class ShortcutButton : MonoBehaviour
{
    public UITextWidget label;
    public GameObject button;
    public int windowType = -1;

    public void Set(int type, string text)
    {
        windowType = type;
        WindowText.SetText(label, text);
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnClick, false, null);
    }

    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (windowType >= 0)
            UIManager.Instance.OpenWindow(true, (EnumUIType)windowType, null);
    }
}
