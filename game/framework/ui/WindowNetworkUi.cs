using System;

// What the network layer shows, through the window manager: the waiting
// window, the floating tip and the message box (a confirm box when the
// message has a cancel handler). NetworkHooks.Ui is this by default.
public sealed class WindowNetworkUi : INetworkUi
{
    public void CloseWaitingWindow()
    {
        UIManager.Instance.CloseWaitingWindow();
    }

    public void ShowTip(string text)
    {
        UIManager.Instance.ShowTip(text);
    }

    public void ShowMessageBox(string text, Action onOk, Action onCancel)
    {
        ButtonHandler ok = Wrap(onOk);
        if (onCancel == null)
            UIManager.Instance.ShowMessageBox(text, ok);
        else
            UIManager.Instance.ShowConfirmBox(text, ok, Wrap(onCancel));
    }

    private static ButtonHandler Wrap(Action action)
    {
        if (action == null)
            return null;
        return delegate { action(); };
    }
}
