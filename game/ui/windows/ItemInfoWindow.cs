using NexilEngine;

// The item detail window (type 169): icon, frame, grade-coloured name and
// description of the item whose configuration id it is opened with (element
// 0 of the open data, a number or its text). Without an id, or for an id
// without a record, it keeps the prefab's texts. It closes itself with its
// close button.
public class ItemInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window169;
    // Closes the colour the grade text opened in the name label.
    public const string NameEnd = "[-]";
    public const string BadIdText = "The item window was opened with an id that is no number: ";

    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public GameObject closeButton;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        base.Show();
    }

    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
            ShowItem(OpenData.Text(data, 0));
        base.SetShown(data);
    }

    // The record lookup logs an id that has none.
    public void ShowItem(string idText)
    {
        int id;
        if (!WindowText.TryInt(idText, out id))
        {
            LogUtil.LogWarning(BadIdText + idText);
            return;
        }
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
        if (record == null)
            return;
        nameLabel.text = GameUtil.GetGradeString(record.Grade) + record.Name + NameEnd;
        descriptionLabel.text = record.Description;
        AtlasHelper.SetSprite(frameSprite, record.SecondIcon);
        AtlasHelper.SetSprite(iconSprite, record.Icon);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }
}
