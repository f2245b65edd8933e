using System.Globalization;
using NexilEngine;

// The prompt the login window opens at its update check (type 172) when
// configuration files are to be downloaded: the total size, then either the
// download (the login window's steps go on) or leaving the game. Closed any
// other way, it leaves the login window waiting.
public class ResourceUpdateWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window172;
    public const float UnitStep = 1024f;

    public static string SizeFormat = "0.##";
    public static string FirstUnit = " KB";
    public static string SecondUnit = " MB";

    public GameObject confirmButton;
    public GameObject quitButton;
    public UITextWidget sizeLabel;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        UIManager.Instance.AddButtonEvent(confirmButton, ButtonEvent.Click, OnConfirmClicked, null, null);
        UIManager.Instance.AddButtonEvent(quitButton, ButtonEvent.Click, OnQuitClicked, null, null);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        sizeLabel.text = SizeText(ConfigVersionManager.Instance.TotalSize);
    }

    // Below 1024 in the first unit; 1024 and above, and a size that is no
    // number, in the second.
    public static string SizeText(float size)
    {
        if (size < UnitStep)
            return size.ToString(SizeFormat, CultureInfo.InvariantCulture) + FirstUnit;
        return (size / UnitStep).ToString(SizeFormat, CultureInfo.InvariantCulture) + SecondUnit;
    }

    public void OnConfirmClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
        LoginWindow.busy = false;
    }

    // Through the framework's leave hook, which the login window installs
    // as the main behaviour's quit.
    public void OnQuitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (FrameworkHooks.LeaveGame != null)
            FrameworkHooks.LeaveGame();
    }
}
