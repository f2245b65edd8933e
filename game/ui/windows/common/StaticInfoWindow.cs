using NexilEngine;

// A window that shows only what its prefab holds (type 165): it reads no data
// and sends nothing; its one button does nothing. The window table holds no
// path for its type, so its prefab lives under a path of its own.
public class StaticInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window165;
    public const string PrefabPath = "UI/StaticInfo";

    public GameObject button;
    public GameObject widget1;
    public GameObject widget2;
    public GameObject widget3;
    public GameObject widget4;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnButton, null, null);
        base.Show();
    }

    public void OnButton(ButtonScript sender, object value, object arg1, object arg2)
    {
    }
}
