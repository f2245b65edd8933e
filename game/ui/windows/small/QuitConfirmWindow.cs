using System;
using NexilEngine;

// Asks whether to leave the game (type 143). OK closes it and quits the way
// the game always quits: pushes scheduled, preferences saved, the request
// worker stopped.
public class QuitConfirmWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.QuitDialog;
    public const int MessageText = 30199;

    // How OK leaves the game; the window tests put a recorder here so the
    // test host keeps running.
    public static Action Quit = QuitThroughHost;

    public GameObject okButton;
    public GameObject cancelButton;
    public UITextWidget messageLabel;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(okButton, OnOk);
        ButtonEvent.OnClick(cancelButton, OnCancel);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        WindowText.SetText(messageLabel, WindowText.Text(MessageText));
    }

    public void OnOk(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
        if (Quit != null)
            Quit();
    }

    public void OnCancel(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public static void QuitThroughHost()
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.QuitGame();
    }
}
