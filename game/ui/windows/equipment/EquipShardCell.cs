using NexilEngine;

// A stack of equipment shards in the equipment bag: its head and count, the
// greyed icon of the piece its shards make, what it lacks to make one, and
// the buttons to that piece's detail, to compose it and to where the shards
// drop.
public class EquipShardCell : ListItemBase
{
    public const string NoPieceText = "A shard's piece is not among the records: ";

    public GameObject detailButton;
    public GameObject composeButton;
    public GameObject sourceButton;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UITextWidget countLabel;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public Component shortageObject;
    public UISpriteWidget targetSprite;
    public EquipShardItemData shard;

    private void Start()
    {
        EquipViews.AddClick(detailButton, OnDetailClicked, null);
        EquipViews.AddClick(composeButton, OnComposeClicked, null);
        EquipViews.AddClick(sourceButton, OnSourceClicked, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        shard = (EquipShardItemData)data;
        EquipGoodsPrototype record = shard != null ? shard.prototype : null;
        if (record == null)
            return;
        string tag = WindowText.Number(record.Id);
        foreach (GameObject button in new[] { detailButton, composeButton, sourceButton })
        {
            if (button != null)
                UIManager.Instance.SetButtonTag(tag, button);
        }
        EquipViews.FillHead(record, frameSprite, iconSprite, nameLabel, null, descriptionLabel);
        countLabel.text = WindowText.Number(shard.count);
        bool enough = shard.count >= EquipRecordTraits.ComposeCount(record);
        EquipViews.Show(shortageObject, !enough);
        GameUtil.SetActive(composeButton, enough);
        EquipPrototype target = Target(record);
        if (target != null)
            EquipViews.SetSprite(targetSprite, EquipRecordTraits.GreyedIcon(target));
    }

    // Null (and logged) when the record names no piece of the tables.
    public static EquipPrototype Target(EquipGoodsPrototype record)
    {
        int id = EquipRecordTraits.ComposedEquipId(record);
        EquipPrototype target = PrototypeManager.Instance.GetPrototype<EquipPrototype>(id);
        if (target == null)
            LogUtil.LogWarning(NoPieceText + WindowText.Number(id));
        return target;
    }

    // The piece the shards make, as a fresh piece nobody owns.
    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EquipPrototype target = shard != null && shard.prototype != null ? Target(shard.prototype) : null;
        if (target != null)
            EquipBagCell.OpenPiece(EquipItemData.Create(target.Id), EquipWindowRoutes.EquipmentBag,
                                   new object[] { EnumEquipListMode.ShardStacks });
    }

    public void OnComposeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EquipBagWindowBase bag = UIManager.Instance.GetWindow<EquipBagWindowBase>(EquipBagWindowBase.WindowType);
        if (bag != null && shard != null)
            bag.ComposeShard(shard.configId);
    }

    public void OnSourceClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (shard == null)
            return;
        UIManager.Instance.OpenWindow(true, ShardSourceWindow.WindowType, new object[0]);
        ShardSourceWindow sources = UIManager.Instance.GetWindow<ShardSourceWindow>(ShardSourceWindow.WindowType);
        if (sources != null)
            sources.ShowEquipShard(shard, EquipWindowRoutes.EquipmentBag);
    }
}
