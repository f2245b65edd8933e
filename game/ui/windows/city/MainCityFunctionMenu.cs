using NexilEngine;

// The hub's five-entry function menu, on its menu panel. Each entry that
// opens a window closes the menu at once (no tween); the coming-soon entry
// only shows its tip and leaves the menu open.
public class MainCityFunctionMenu : MonoBehaviour
{
    public const int ComingSoonText = 30122;

    public GameObject entry95Button;
    public GameObject comingSoonButton;
    public GameObject entry103Button;
    public GameObject entry134Button;
    public GameObject unusedWidget;
    public GameObject entry175Button;
    public MainCityWindow hub;

    public void Init(MainCityWindow window)
    {
        ButtonEvent.OnClick(entry95Button, OnEntry95);
        ButtonEvent.OnClick(comingSoonButton, OnComingSoon);
        ButtonEvent.OnClick(entry103Button, OnEntry103);
        ButtonEvent.OnClick(entry134Button, OnEntry134);
        ButtonEvent.OnClick(entry175Button, OnEntry175);
        hub = window;
        int counter = MainCityHooks.MenuEntryCounter != null ? MainCityHooks.MenuEntryCounter() : 0;
        if (counter <= 0)
            GameUtil.SetActive(entry175Button, false);
        if (ServerConfig.Instance.IsPlatformFive())
            GameUtil.SetActive(comingSoonButton, false);
    }

    private void OpenAndClose(int type)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)type, new object[0]);
        Close();
    }

    public void OnEntry95(ButtonScript sender, object value, object arg1, object arg2)
    {
        OpenAndClose(95);
    }

    public void OnComingSoon(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(ComingSoonText));
    }

    public void OnEntry103(ButtonScript sender, object value, object arg1, object arg2)
    {
        OpenAndClose(103);
    }

    public void OnEntry134(ButtonScript sender, object value, object arg1, object arg2)
    {
        OpenAndClose(134);
    }

    // The skins' window clears their notice, and with it, maybe, the hub's
    // group dot.
    public void OnEntry175(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)175, new object[0]);
        NoticeManager.Instance.RemoveNotice(EnumNoticeUI.HeroSkins);
        if (hub != null)
            hub.RecomputeGroupDot();
        Close();
    }

    public void Close()
    {
        if (hub != null)
            hub.CloseFunctionMenuAtOnce();
    }
}
