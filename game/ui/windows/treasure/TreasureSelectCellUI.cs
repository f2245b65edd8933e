using NexilEngine;

// One treasure that may go into the hero's slot, in the treasure selection
// window (type 42): its level, name, grade, number, refine stars and base
// attributes, the hero wearing it (the player, for the lead hero), and the
// button that puts it on.
public class TreasureSelectCellUI : ListItemBase
{
    public const string PrefabPath = "UI/Cells/TreasureSelectCell";
    public const string EquipLogText = "Treasure chosen: ";

    public GameObject iconButton;
    public GameObject equipButton;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UITextWidget valueLabel;
    public UITextWidget wearerLabel;
    public UITextWidget refineStarsLabel;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UITextWidget[] attributeNames = new UITextWidget[3];
    public UITextWidget[] attributeValues = new UITextWidget[3];
    public TreasureItemData treasure;
    public HeroManager heroManager;

    private void Start()
    {
        EquipViews.AddClick(iconButton, OnIconClicked, null);
        EquipViews.AddClick(equipButton, OnEquipClicked, null);
    }

    // A treasure without its record leaves the widgets as they were.
    public override void SetData(object data)
    {
        base.SetData(data);
        treasure = data as TreasureItemData;
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        TalismanPrototype record = treasure != null ? treasure.prototype : null;
        if (record == null)
            return;
        WindowText.SetText(levelLabel, WindowText.Number(treasure.level));
        WindowText.SetText(nameLabel, WindowText.GradeName(record.Grade, record.Name));
        WindowText.SetText(gradeLabel, WindowText.Number(record.Grade));
        WindowText.SetText(valueLabel, WindowText.Number(ItemRecordTraits.Number(record)));
        WindowText.SetText(refineStarsLabel, WindowText.Number(treasure.refineLevel));
        TreasureViews.Show(wearerLabel, treasure.ownerHeroId != 0);
        if (treasure.ownerHeroId != 0)
            WindowText.SetText(wearerLabel, EquipViews.WearerName(heroManager, treasure.ownerHeroId));
        TreasureViews.SetSprite(iconSprite, record.Icon);
        TreasureViews.SetSprite(frameSprite, record.SecondIcon);
        TreasureViews.FillBaseRows(record, 0, false, TreasureViews.PercentBelow, false, TreasureViews.ValuePrefix,
                                   attributeNames, attributeValues);
    }

    public void OnIconClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
    }

    public void OnEquipClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure == null)
            return;
        LogUtil.Log(EquipLogText + WindowText.Number(treasure.id));
        TreasureSelectWindowBase window = UIManager.Instance.GetWindow<TreasureSelectWindowBase>(TreasureViews.SelectWindow);
        if (window != null)
            window.Equip(treasure.id);
    }
}
