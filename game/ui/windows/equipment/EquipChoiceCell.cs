using NexilEngine;

// A piece that can go into the hero's slot, in the equipment choice window:
// its head, level, grade, number and wearer, its first two attributes, its
// set mark, and the button that puts it on.
public class EquipChoiceCell : ListItemBase
{
    public const string EquipLogText = "Put on equipment: ";

    public GameObject infoButton;
    public GameObject equipButton;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UITextWidget numberLabel;
    public UITextWidget wearerLabel;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public Component suitMark;
    public GameObject[] attributeRows = new GameObject[0];
    public UITextWidget[] attributeNames = new UITextWidget[0];
    public UITextWidget[] attributeValues = new UITextWidget[0];
    public HeroManager heroManager;
    public EquipItemData equip;

    private void Start()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        EquipViews.AddClick(infoButton, OnInfoClicked, null);
        EquipViews.AddClick(equipButton, OnEquipClicked, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        equip = (EquipItemData)data;
        EquipPrototype record = EquipViews.Record(equip);
        if (record == null)
            return;
        EquipViews.FillHead(record, frameSprite, iconSprite, nameLabel, numberLabel, null);
        levelLabel.text = WindowText.Number(equip.level);
        gradeLabel.text = WindowText.Number(record.Grade);
        HeroManager heroes = heroManager ?? ManagerRegistry.Instance.GetManager<HeroManager>();
        wearerLabel.text = EquipViews.WearerName(heroes, equip.ownerHeroId);
        EquipViews.FillBaseRows(equip, attributeRows, attributeNames, attributeValues);
        EquipViews.Show(suitMark, EquipRecordTraits.SetId(record) != 0);
    }

    public void OnInfoClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
    }

    public void OnEquipClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip == null)
            return;
        LogUtil.Log(EquipLogText + WindowText.Number(equip.id));
        // Either form of the window: the one open sends it.
        EquipChoiceWindowBase window =
            UIManager.Instance.GetWindow<EquipChoiceWindowBase>(EquipChoiceWindowBase.WindowType);
        if (window != null)
            window.RequestEquip(equip.id);
    }
}
