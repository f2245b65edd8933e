using NexilEngine;

// A text about a contact (type 97), held for whoever reads it; opened with
// [the text].
public class ContactTextWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window97;

    public GameObject closeButton;

    public string Text { get; private set; }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(closeButton, delegate { UIManager.Instance.CloseWindows(new[] { WindowType }); });
        base.Show();
    }

    public override void SetShown(object data)
    {
        string text = OpenData.Get(data, 0) as string;
        if (text != null)
            Text = text;
        base.SetShown(data);
    }
}
