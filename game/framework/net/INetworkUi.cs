using System;

// What the response path shows the player, through the window manager: the
// network waiting window, floating tips and the plain message box.
// WindowNetworkUi is the game's; tests put a recorder in its place.
public interface INetworkUi
{
    void CloseWaitingWindow();

    void ShowTip(string text);

    // The OK and cancel handlers may be null.
    void ShowMessageBox(string text, Action onOk, Action onCancel);
}
