using NexilEngine;

// A piece of the equipment bag: its head, level, grade, number and wearer,
// its first two attributes, its set and new marks, and the buttons to its
// detail, strengthening and refining.
public class EquipBagCell : ListItemBase
{
    public const string WearerPrefix = "Worn by ";
    // A whole value below 1 is a fraction the piece rounds down: shown as such.
    public const string FractionSuffix = "%";

    public GameObject detailButton;
    public GameObject strengthenButton;
    public GameObject refineButton;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UITextWidget numberLabel;
    public UITextWidget wearerLabel;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UISpriteWidget greyedIconSprite;
    public Component suitMark;
    public Component newMark;
    public GameObject[] attributeRows = new GameObject[0];
    public UITextWidget[] attributeNames = new UITextWidget[0];
    public UITextWidget[] attributeValues = new UITextWidget[0];
    public EquipItemData equip;
    public HeroManager heroManager;

    private void Start()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        EquipViews.AddClick(detailButton, OnDetailClicked, null);
        EquipViews.AddClick(strengthenButton, OnStrengthenClicked, null);
        EquipViews.AddClick(refineButton, OnRefineClicked, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        equip = (EquipItemData)data;
        EquipViews.Show(newMark, false);
        EquipPrototype record = EquipViews.Record(equip);
        if (record == null)
            return;
        string tag = WindowText.Number(record.Id);
        foreach (GameObject button in new[] { detailButton, strengthenButton, refineButton })
        {
            if (button != null)
                UIManager.Instance.SetButtonTag(tag, button);
        }
        EquipViews.FillHead(record, frameSprite, iconSprite, nameLabel, numberLabel, null);
        EquipViews.SetSprite(greyedIconSprite, EquipRecordTraits.GreyedIcon(record));
        levelLabel.text = WindowText.Number(equip.level);
        gradeLabel.text = WindowText.Number(record.Grade);
        HeroManager heroes = heroManager ?? ManagerRegistry.Instance.GetManager<HeroManager>();
        string wearer = EquipViews.WearerName(heroes, equip.ownerHeroId);
        wearerLabel.text = equip.ownerHeroId != 0 ? WearerPrefix + wearer : string.Empty;
        EquipViews.FillBaseRows(equip, attributeRows, attributeNames, attributeValues, FractionSuffix);
        EquipViews.Show(suitMark, EquipRecordTraits.SetId(record) != 0);
    }

    public void SetDataMarked(object data, bool isNew)
    {
        SetData(data);
        EquipViews.Show(newMark, isNew);
    }

    // A piece of a set has the detail window, any other the info window.
    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip != null && equip.prototype != null)
            OpenPiece(equip, EquipWindowRoutes.EquipmentBag, new object[0]);
    }

    public static void OpenPiece(EquipItemData piece, int source, object data)
    {
        EnumUIType type = EquipRecordTraits.SetId(piece.prototype) == 0 ? EquipInfoWindow.WindowType
                                                                         : EquipDetailWindow.WindowType;
        UIManager.Instance.OpenWindow(true, type, data);
        EquipPieceWindowBase window = UIManager.Instance.GetWindow<EquipPieceWindowBase>(type);
        if (window != null)
            window.Open(piece, source);
    }

    public void OnStrengthenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip != null)
            EquipPieceWindowBase.OpenStrengthen(equip, EquipWindowRoutes.EquipmentBag);
    }

    public void OnRefineClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip == null || equip.prototype == null)
            return;
        if (equip.prototype.Grade < EquipPieceWindowBase.LowestRefineGrade)
        {
            UIManager.Instance.ShowTip(WindowText.Text(EquipPieceWindowBase.GradeTooLowText));
            return;
        }
        EquipPieceWindowBase.OpenRefine(equip, EquipWindowRoutes.EquipmentBag);
    }
}
