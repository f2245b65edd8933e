using NexilEngine;

// The item tip window (type 70): an item described wholly by its opener, as
// six values: icon name, frame name, name, description, grade and amount.
// Opened with fewer values it keeps the prefab's texts. It closes itself with
// its close button.
public class PropsTipWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window70;
    public const int ValueCount = 6;

    public GameObject closeButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget amountLabel;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, true, null);
        base.Show();
    }

    // A grade or amount that is no number shows as 0.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) == ValueCount)
        {
            descriptionLabel.text = OpenData.Text(data, 3);
            amountLabel.text = WindowText.Number(WindowText.IntOr(OpenData.Get(data, 5), 0));
            nameLabel.text = WindowText.GradeName(WindowText.IntOr(OpenData.Get(data, 4), 0), OpenData.Text(data, 2));
            AtlasHelper.SetSprite(iconSprite, OpenData.Text(data, 0));
            AtlasHelper.SetSprite(frameSprite, OpenData.Text(data, 1));
        }
        base.SetShown(data);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }

    // The data a tip of the record and count is opened with.
    public static object[] TipData(BasePrototype record, int count)
    {
        return new object[] { record.Icon, record.SecondIcon, record.Name, record.Description, record.Grade, count };
    }
}
