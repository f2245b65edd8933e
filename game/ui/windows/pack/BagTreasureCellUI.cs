using NexilEngine;

// One treasure of the pack window's treasures list: its refine stars, level,
// name, grade, number, the hero wearing it, its sprites and base attributes,
// a "new" mark, and three buttons: its detail, strengthening and refining.
public class BagTreasureCellUI : ListItemBase
{
    public const string PrefabPath = "UI/Cells/BagTreasureCell";
    public const string ValuePrefix = "";
    public const string WearerPrefix = "Worn by ";
    public const int NoStrengthenText = 1000765;
    public const int NoRefineText = 30132;

    public GameObject detailButton;
    public GameObject strengthenButton;
    public GameObject refineButton;
    public UITextWidget refineStarsLabel;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UITextWidget numberLabel;
    public UITextWidget wearerLabel;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UISpriteWidget thirdSprite;
    public Component newFlag;
    public UITextWidget[] attributeNames = new UITextWidget[3];
    public UITextWidget[] attributeValues = new UITextWidget[3];
    public TreasureItemData treasure;
    public HeroManager heroManager;
    public BagManager bagManager;

    private bool m_Wired;

    private void Start()
    {
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        WireButtons();
    }

    // A list fills its first rows before they start, and the buttons' tags
    // need their scripts: they are wired by whichever comes first.
    private void WireButtons()
    {
        if (m_Wired)
            return;
        m_Wired = true;
        EquipViews.AddClick(detailButton, OnDetailClicked, null);
        EquipViews.AddClick(strengthenButton, OnStrengthenClicked, null);
        EquipViews.AddClick(refineButton, OnRefineClicked, null);
    }

    public void SetData(object data, bool isNew)
    {
        SetData(data);
        TreasureViews.Show(newFlag, isNew);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        treasure = data as TreasureItemData;
        TreasureViews.Show(newFlag, false);
        TalismanPrototype record = treasure != null ? treasure.prototype : null;
        if (record == null)
            return;
        WireButtons();
        string tag = WindowText.Number(record.Id);
        foreach (GameObject button in new[] { detailButton, strengthenButton, refineButton })
        {
            if (button != null)
                UIManager.Instance.SetButtonTag(tag, button);
        }
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        WindowText.SetText(refineStarsLabel, WindowText.Number(treasure.refineLevel));
        WindowText.SetText(levelLabel, WindowText.Number(treasure.level));
        WindowText.SetText(nameLabel, WindowText.GradeName(record.Grade, record.Name));
        WindowText.SetText(gradeLabel, WindowText.Number(record.Grade));
        WindowText.SetText(numberLabel, WindowText.Number(ItemRecordTraits.Number(record)));
        TreasureViews.Show(wearerLabel, treasure.ownerHeroId != 0);
        if (treasure.ownerHeroId != 0)
            WindowText.SetText(wearerLabel, WearerPrefix + EquipViews.WearerName(heroManager, treasure.ownerHeroId));
        TreasureViews.SetSprite(iconSprite, record.Icon);
        TreasureViews.SetSprite(thirdSprite, record.ExtraText);
        TreasureViews.SetSprite(frameSprite, record.SecondIcon);
        TreasureViews.FillBaseRows(record, treasure.level, true, TreasureViews.GrownPercentBelow, false, ValuePrefix,
                                   attributeNames, attributeValues);
    }

    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure != null)
            TreasureViews.OpenDetail(TreasureViews.PackWindow, treasure);
    }

    public void OnStrengthenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure == null || treasure.prototype == null)
            return;
        if (ItemRecordTraits.CanStrengthen(treasure.prototype))
            TreasureViews.OpenStrengthen((int)TreasureViews.PackWindow, treasure, true);
        else
            UIManager.Instance.ShowMessageBox(WindowText.Text(NoStrengthenText));
    }

    public void OnRefineClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure == null || treasure.prototype == null)
            return;
        if (!ItemRecordTraits.CanRefine(treasure.prototype))
            UIManager.Instance.ShowMessageBox(WindowText.Text(NoRefineText));
        else
            TreasureViews.OpenRefine((int)TreasureViews.PackWindow, treasure);
    }
}
