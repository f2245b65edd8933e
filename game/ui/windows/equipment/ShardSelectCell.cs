using NexilEngine;

// A stack of equipment shards with a check box, in the sale window: its
// head, count, description, what it sells for, and the greyed icon of the
// piece its shards make. The box mirrors the equipment manager's shard sale
// list and a tick writes into it.
public class ShardSelectCell : ListItemBase
{
    public const string PrefabPath = "UI/Cells/ShardSelectCell";
    public const int SaleCurrency = 100053;
    public const string CheckLogText = "Equipment shards ticked: ";

    public EquipManager equipManager;
    public GameObject detailButton;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UITextWidget nameLabel;
    public UITextWidget countLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget saleValueLabel;
    public UISpriteWidget targetSprite;
    public UIToggleBox checkBox;

    private EquipShardItemData m_Shard;

    private void Start()
    {
        equipManager = Manager();
        EquipViews.AddClick(detailButton, OnDetailClicked, null);
        if (checkBox != null)
        {
            EquipViews.AddClick(checkBox.gameObject, OnCheckClicked, null);
            checkBox.clickCallback = OnBoxClicked;
        }
    }

    private EquipManager Manager()
    {
        return equipManager ?? ManagerRegistry.Instance.GetManager<EquipManager>();
    }

    public EquipShardItemData Shard
    {
        get { return m_Shard; }
        set { SetData(value); }
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        m_Shard = (EquipShardItemData)data;
        EquipGoodsPrototype record = m_Shard != null ? m_Shard.prototype : null;
        if (record == null)
            return;
        EquipViews.FillHead(record, frameSprite, iconSprite, nameLabel, null, descriptionLabel);
        countLabel.text = WindowText.Number(m_Shard.count);
        EquipManager manager = Manager();
        if (checkBox != null)
            checkBox.isChecked = manager != null && manager.selectedShardIds.Contains(m_Shard.configId);
        saleValueLabel.text = WindowText.Number(SaleValue(m_Shard));
        EquipPrototype target = EquipShardCell.Target(record);
        if (target != null)
            EquipViews.SetSprite(targetSprite, EquipRecordTraits.GreyedIcon(target));
    }

    // The coins the stack sells for: the record's yield of coins per shard
    // times the shards, in 64 bits.
    public static long SaleValue(EquipShardItemData shard)
    {
        long value = 0;
        foreach (System.Collections.Generic.KeyValuePair<int, int> entry in EquipRecordTraits.SaleYield(shard.prototype))
        {
            if (entry.Key == SaleCurrency)
                value += (long)entry.Value * shard.count;
        }
        return value;
    }

    // Both the button and the box's own callback run for one tap; the second
    // finds the list as the first left it.
    public void OnCheckClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        OnSelectionChanged();
    }

    // The box's own click, after a tap flipped it.
    public void OnBoxClicked(object sender, int argument)
    {
        OnSelectionChanged();
    }

    public void OnSelectionChanged()
    {
        EquipManager manager = Manager();
        if (checkBox == null || m_Shard == null || manager == null)
            return;
        bool on = checkBox.isChecked;
        LogUtil.Log(CheckLogText + on);
        if (on && !manager.selectedShardIds.Contains(m_Shard.configId))
            manager.selectedShardIds.Add(m_Shard.configId);
        else if (!on)
            manager.selectedShardIds.Remove(m_Shard.configId);
        SelectionSummaries.Tell(EquipSelectCell.SaleWindowType, manager.selectedShardIds.Count, 0);
    }

    // The piece the shards make, as a fresh piece nobody owns, back to the sale.
    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EquipPrototype target = m_Shard != null && m_Shard.prototype != null ? EquipShardCell.Target(m_Shard.prototype) : null;
        if (target == null)
            return;
        UIManager.Instance.OpenWindow(true, EquipInfoWindow.WindowType, new object[] { EnumEquipListMode.ShardStacks });
        EquipInfoWindow info = UIManager.Instance.GetWindow<EquipInfoWindow>(EquipInfoWindow.WindowType);
        if (info != null)
            info.Open(EquipItemData.Create(target.Id), EquipWindowRoutes.Sale);
    }
}
