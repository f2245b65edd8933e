using NexilEngine;

// One props entry with a check box, in the sale window (type 36): its name,
// count, description and what selling all of it yields. The box mirrors the
// bag manager's props sale selection whenever the cell is filled, and a tick
// writes straight into it; the sale window is told after each change.
public class PropsSaleCell : TickCell
{
    public const string PrefabPath = "UI/Cells/PropsSaleCell";
    public const EnumUIType SaleWindowType = EnumUIType.Window36;

    public UITextWidget nameLabel;
    public UITextWidget countLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget saleValueLabel;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UISpriteWidget secondSprite;
    public BagManager bagManager;
    public PropsItemData entry;
    // Set only for an entry whose record yields money: a reused cell keeps
    // the value of the entry before otherwise.
    public int saleValue;

    protected override void Start()
    {
        bagManager = Bag();
        base.Start();
    }

    private BagManager Bag()
    {
        return bagManager ?? ManagerRegistry.Instance.GetManager<BagManager>();
    }

    public PropsItemData Props
    {
        set
        {
            entry = value;
            Refresh();
        }
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        Props = data as PropsItemData;
    }

    public void Refresh()
    {
        if (entry == null)
            return;
        PropsPrototype record = entry.prototype;
        if (record != null)
        {
            WindowText.SetText(nameLabel, WindowText.GradeName(record.Grade, record.Name));
            WindowText.SetText(countLabel, WindowText.Number(entry.count));
            WindowText.SetText(descriptionLabel, record.Description);
            int perItem;
            if (ItemRecordTraits.SaleYield(record).TryGetValue(TreasureViews.Money, out perItem))
                saleValue = perItem * entry.count;
            WindowText.SetText(saleValueLabel, WindowText.Number(saleValue));
            TreasureViews.SetSprite(iconSprite, record.Icon);
            TreasureViews.SetSprite(frameSprite, record.SecondIcon);
            TreasureViews.SetSprite(secondSprite, record.ExtraText);
        }
        BagManager bag = Bag();
        if (checkBox != null)
            checkBox.isChecked = bag != null && bag.selectedPropsIds.Contains(entry.configId);
    }

    public override void OnCheckChanged()
    {
        BagManager bag = Bag();
        if (checkBox == null || entry == null || bag == null)
            return;
        bool on = checkBox.isChecked;
        if (on && !bag.selectedPropsIds.Contains(entry.configId))
            bag.selectedPropsIds.Add(entry.configId);
        else if (!on)
            bag.selectedPropsIds.Remove(entry.configId);
        SelectionSummaries.Tell(SaleWindowType, bag.selectedPropsIds.Count, 0);
    }
}
