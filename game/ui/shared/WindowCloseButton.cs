using NexilEngine;

// A button that closes the window it is part of: the way back of a window
// whose own behaviour has none (a menu shown over the city).
public class WindowCloseButton : MonoBehaviour
{
    void Start()
    {
        UIManager.Instance.AddButtonEvent(gameObject, ButtonEvent.Click, OnClick, null, null);
    }

    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        BaseWindow window = gameObject.GetComponentInParent<BaseWindow>();
        if (window != null)
            UIManager.Instance.CloseWindows(new[] { window.GetUIType() });
    }
}
