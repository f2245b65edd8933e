using System;

// What the response path shows the player, through the window manager: the
// network waiting window, floating tips and the plain message box. The
// window manager fills it when it lands; until then NetworkHooks.Ui shows
// nothing.
public interface INetworkUi
{
    void CloseWaitingWindow();

    void ShowTip(string text);

    // The OK and cancel handlers may be null.
    void ShowMessageBox(string text, Action onOk, Action onCancel);
}
