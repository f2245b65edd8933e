using NexilEngine;

// The bag's list cell of one item kind (a PropsItemData): name with grade,
// count, description and the record's sprites. A tap on it opens the item
// tip window; its use button shows only on items the player can use, and the
// bag window wires it.
public class BagPropsCellUI : ListItemBase
{
    public const string PrefabPath = "UI/Cells/BagPropsCell";

    public GameObject button;
    public GameObject useButton;
    public UITextWidget nameLabel;
    public UITextWidget countLabel;
    public UITextWidget descriptionLabel;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UISpriteWidget secondSprite;
    public PropsItemData entry;

    void Start()
    {
        WireButton();
    }

    // An entry without its record only tags the button. A list sets the
    // first entry before the cell starts, so the button is wired here too:
    // the tag needs its button script.
    public override void SetData(object data)
    {
        base.SetData(data);
        entry = data as PropsItemData;
        if (entry == null)
            return;
        WireButton();
        PropsPrototype record = entry.prototype;
        UIManager.Instance.SetButtonTag(WindowText.Number(record != null ? record.Id : entry.configId), button);
        if (record == null)
            return;
        countLabel.text = WindowText.Number(entry.count);
        nameLabel.text = WindowText.GradeName(record.Grade, record.Name);
        descriptionLabel.text = record.Description;
        GameUtil.SetActive(useButton, ItemRecordTraits.UseFlag(record));
        AtlasHelper.SetSprite(iconSprite, record.Icon);
        AtlasHelper.SetSprite(secondSprite, record.ExtraText);
        AtlasHelper.SetSprite(frameSprite, record.SecondIcon);
    }

    private void WireButton()
    {
        if (button != null && button.GetComponent<ButtonScript>() == null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnClicked, null, null);
    }

    // Nothing to describe without the record.
    public void OnClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (entry == null || entry.prototype == null)
            return;
        UIManager.Instance.OpenWindow(false, PropsTipWindow.WindowType, PropsTipWindow.TipData(entry.prototype, entry.count));
    }
}
