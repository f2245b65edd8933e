using NexilEngine;

// One of four choices and a text, sent as one request (type 166). The text
// is cut to a length the server takes, never inside a character pair.
public class TextEntryWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window166;
    public const int NoChoiceText = 30117;
    public const int NoTextText = 30116;
    public const string Request = "TextEntry";
    public const string TextParam = "text";
    public const string ChoiceParam = "choice";

    // The longest text sent, in UTF-16 units.
    public static int MaxTextLength = 200;

    public UIToggleBox choice1Toggle;
    public UIToggleBox choice2Toggle;
    public UIToggleBox choice3Toggle;
    public UIToggleBox choice4Toggle;
    public GameObject closeButton;
    public GameObject sendButton;
    public UITextInput input;
    // 0 for none, else 1 to 4.
    public int selected;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        Watch(choice1Toggle, 1);
        Watch(choice2Toggle, 2);
        Watch(choice3Toggle, 3);
        Watch(choice4Toggle, 4);
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (sendButton != null)
            UIManager.Instance.AddButtonEvent(sendButton, ButtonEvent.Click, OnSend, null, null);
        base.Show();
    }

    // Switching a choice on selects it; switching one off changes nothing.
    private void Watch(UIToggleBox toggle, int choice)
    {
        if (toggle == null)
            return;
        toggle.stateChanged = delegate(bool on)
        {
            if (!on)
                return;
            selected = choice;
            RefreshToggles();
        };
    }

    public override void SetShown(object data)
    {
        RefreshToggles();
        if (input != null)
            input.text = string.Empty;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        RefreshToggles();
    }

    public void RefreshToggles()
    {
        SetToggle(choice1Toggle, selected == 1);
        SetToggle(choice2Toggle, selected == 2);
        SetToggle(choice3Toggle, selected == 3);
        SetToggle(choice4Toggle, selected == 4);
    }

    private static void SetToggle(UIToggleBox toggle, bool on)
    {
        if (toggle != null && toggle.isChecked != on)
            toggle.isChecked = on;
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnSend(ButtonScript sender, object value, object arg1, object arg2)
    {
        string text = input != null ? input.text : string.Empty;
        if (selected == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoChoiceText));
            return;
        }
        if (string.IsNullOrEmpty(text))
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoTextText));
            return;
        }
        Notification request = new Notification(Request, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(TextParam, Capped(text));
        request.SetParam(ChoiceParam, selected);
        request.SendWithRetry(true, true, null);
        if (input != null)
            input.text = string.Empty;
        selected = 0;
        RefreshToggles();
    }

    public static string Capped(string text)
    {
        if (text == null || text.Length <= MaxTextLength)
            return text;
        int length = MaxTextLength;
        if (length > 0 && char.IsHighSurrogate(text[length - 1]))
            length--;
        return text.Substring(0, length);
    }
}
