using NexilEngine;

// The view behind every message box the window manager shows: one OK button
// for a message (kind 0), an OK and cancel pair for a confirmation (kind 1),
// and a close button that answers as cancel in both.
public class MessageBoxView : PopupPanel
{
    public const int MessageKind = 0;
    public const int ConfirmKind = 1;

    public GameObject okPairButton;
    public GameObject okSingleButton;
    public GameObject cancelButton;
    public GameObject closeButton;
    public UITextWidget messageLabel;

    // Any other kind leaves the buttons as the prefab has them.
    public void SetKind(int kind)
    {
        if (kind == MessageKind)
        {
            GameUtil.SetActive(okPairButton, false);
            GameUtil.SetActive(cancelButton, false);
        }
        else if (kind == ConfirmKind)
        {
            GameUtil.SetActive(okSingleButton, false);
        }
    }

    public void SetText(string text)
    {
        if (messageLabel != null)
            messageLabel.text = text ?? string.Empty;
    }

    public void SetOkHandler(ButtonHandler handler, object argument)
    {
        Wire(okPairButton, handler, argument);
        Wire(okSingleButton, handler, argument);
    }

    public void SetCancelHandler(ButtonHandler handler, object argument)
    {
        Wire(cancelButton, handler, argument);
        Wire(closeButton, handler, argument);
    }

    private static void Wire(GameObject button, ButtonHandler handler, object argument)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, argument, 0);
    }
}
