using NexilEngine;

// The two sound switches (type 134), each shown as the button of its current
// state, with its icon; the account button opens the store channel's user
// centre, two more buttons open windows 155 and 167.
public class SettingsWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window134;

    public GameObject accountButton;
    public GameObject unusedWidget;
    public GameObject firstOnButton;
    public GameObject firstOffButton;
    public GameObject secondOnButton;
    public GameObject secondOffButton;
    public GameObject openButton155;
    public GameObject openButton167;
    public GameObject closeButton;
    public UISpriteWidget firstIcon;
    public UISpriteWidget secondIcon;
    public FeatureManager504 manager;
    public bool firstOn = true;
    public bool secondOn = true;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public bool FirstOn
    {
        get { return firstOn; }
    }

    public bool SecondOn
    {
        get { return secondOn; }
    }

    public void SetFirst(bool on)
    {
        GameUtil.SetActive(firstOnButton, on);
        GameUtil.SetActive(firstOffButton, !on);
        AtlasHelper.SetSprite(firstIcon, TextConst.switchSprites[on ? 0 : 1]);
        firstOn = on;
    }

    public void SetSecond(bool on)
    {
        GameUtil.SetActive(secondOnButton, on);
        GameUtil.SetActive(secondOffButton, !on);
        AtlasHelper.SetSprite(secondIcon, TextConst.switchSprites[on ? 0 : 1]);
        secondOn = on;
    }

    public override void Show()
    {
        Wire(accountButton, OnAccount);
        Wire(firstOnButton, OnFirstOff);
        Wire(firstOffButton, OnFirstOn);
        Wire(secondOnButton, OnSecondOff);
        Wire(secondOffButton, OnSecondOn);
        Wire(openButton155, OnOpen155);
        Wire(openButton167, OnOpen167);
        Wire(closeButton, OnClose);
        manager = ManagerRegistry.Instance.GetManager<FeatureManager504>();
        SetFirst(manager == null || manager.effectsOn);
        SetSecond(manager == null || manager.musicOn);
        if (ServerConfig.Instance.IsPlatformFive())
            GameUtil.SetActive(accountButton, false);
        base.Show();
    }

    private static void Wire(GameObject button, ButtonHandler handler)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, null, null);
    }

    // The window's state goes to the manager, which keeps it in the
    // preferences and applies it to the sounds.
    private void SwitchFirst(bool on)
    {
        SetFirst(on);
        if (manager == null)
            return;
        manager.effectsOn = on;
        manager.SetEffectsEnabled(firstOn);
    }

    private void SwitchSecond(bool on)
    {
        SetSecond(on);
        if (manager == null)
            return;
        manager.musicOn = on;
        manager.SetMusicEnabled(secondOn);
    }

    public void OnFirstOn(ButtonScript sender, object value, object arg1, object arg2)
    {
        SwitchFirst(true);
    }

    public void OnFirstOff(ButtonScript sender, object value, object arg1, object arg2)
    {
        SwitchFirst(false);
    }

    public void OnSecondOn(ButtonScript sender, object value, object arg1, object arg2)
    {
        SwitchSecond(true);
    }

    public void OnSecondOff(ButtonScript sender, object value, object arg1, object arg2)
    {
        SwitchSecond(false);
    }

    public void OnOpen155(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, EnumUIType.Window155, new object[0]);
    }

    public void OnOpen167(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, RedeemCodeWindow.WindowType, new object[0]);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnAccount(ButtonScript sender, object value, object arg1, object arg2)
    {
        PlatformDevice.Instance.ShowUserCenter();
    }
}
