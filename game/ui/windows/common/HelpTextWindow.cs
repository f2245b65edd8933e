using System;
using System.Globalization;
using NexilEngine;

// One text handed to it, with a close button (type 129); other windows open
// it over themselves with a table text as its data.
public class HelpTextWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window129;

    public GameObject closeButton;
    public UITextWidget textLabel;
    public string text = string.Empty;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        base.Show();
    }

    // The first element's own text; without one the text stays as it was.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
            text = Convert.ToString(OpenData.Get(data, 0), CultureInfo.InvariantCulture) ?? string.Empty;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (textLabel != null)
            textLabel.text = text;
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
