using System.Collections.Generic;
using NexilEngine;

// The treasure detail (type 68) of a treasure with bonds: the shared parts,
// its refine stars and refine bonus, its attribute unlocks by level, and one
// row per hero it is bonded with.
public class TreasureDetailWindow : TreasureDetailWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window68;
    public const string BondRowPath = TreasureBondItem.PrefabPath;
    public const float FirstBondY = -128.82f;
    public const float BondStep = 90f;
    public const int UnlockRows = 2;
    public const string UnlockPercentText = "% (level ";
    public const string UnlockPlainText = " (level ";
    public const string UnlockClosingText = ")";
    public const string ReachedColour = "[00ff00]";
    public const string LockedColour = "[808080]";
    public const string ColourEnd = "[-]";

    public GameObject bondList;
    public GameObject refineButton;
    public GameObject refineButton2;
    public UITextWidget refineNameLabel;
    public UITextWidget refineValueLabel;
    public UITextWidget[] unlockNames = new UITextWidget[UnlockRows];
    public UITextWidget[] unlockValues = new UITextWidget[UnlockRows];
    public Component[] refineStars = new Component[0];
    public GameObject bondRowPrefab;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override void PrepareParts()
    {
        bondRowPrefab = ResourceLoader.Instance.Load(BondRowPath) as GameObject;
        EquipViews.AddClick(refineButton, OnRefineClicked, null);
        EquipViews.AddClick(refineButton2, OnRefineClicked, null);
        TreasureViews.Show(iconSprite, false);
        TreasureViews.Show(frameSprite, false);
        foreach (UITextWidget label in new[] { nameLabel, descriptionLabel, valueLabel, levelLabel, refineNameLabel,
                                               refineValueLabel })
            TreasureViews.Show(label, false);
        for (int i = 0; i < attributeNames.Length; i++)
            TreasureViews.ShowRow(attributeNames, attributeValues, i, false);
        for (int i = 0; i < unlockNames.Length; i++)
            TreasureViews.ShowRow(unlockNames, unlockValues, i, false);
    }

    protected override void ClearParts()
    {
        foreach (Component star in refineStars)
            TreasureViews.Show(star, false);
    }

    // The refine stars reached and the bonus they give; an unrefined
    // treasure names the attribute its stars would raise, at 0.
    protected override void ShowTreasureParts()
    {
        for (int i = 0; i < refineStars.Length; i++)
            TreasureViews.Show(refineStars[i], i < treasure.refineLevel);
        TreasureViews.Show(refineNameLabel, true);
        TreasureViews.Show(refineValueLabel, true);
        if (treasure.refineLevel > 0)
        {
            foreach (KeyValuePair<int, int> bonus in treasure.extraAttributes)
            {
                WindowText.SetText(refineNameLabel, WindowText.Text(bonus.Key));
                WindowText.SetText(refineValueLabel, TreasureViews.ValueText(TreasureViews.ValuePrefix, bonus.Value,
                                                                             bonus.Value < 1));
            }
            return;
        }
        int attribute;
        float perStar;
        if (ItemRecordTraits.FirstRefineAttribute(record, out attribute, out perStar))
        {
            WindowText.SetText(refineNameLabel, WindowText.Text(attribute));
            WindowText.SetText(refineValueLabel, WindowText.Number(0));
        }
        else
        {
            TreasureViews.Show(refineNameLabel, false);
            TreasureViews.Show(refineValueLabel, false);
        }
    }

    protected override void ShowRecordParts()
    {
        ShowUnlocks();
        ShowBonds();
    }

    // The first two unlock levels, each with its level: coloured as reached
    // once the shown treasure has the level. A level of several attributes
    // shows its last.
    private void ShowUnlocks()
    {
        int r = 0;
        foreach (KeyValuePair<int, Dictionary<int, float>> unlock in ItemRecordTraits.UnlockTable(record))
        {
            if (r >= unlockNames.Length)
                break;
            bool reached = treasure != null && treasure.level >= unlock.Key;
            foreach (KeyValuePair<int, float> attribute in unlock.Value)
            {
                TreasureViews.ShowRow(unlockNames, unlockValues, r, true);
                WindowText.SetText(unlockNames[r], WindowText.Text(attribute.Key));
                TreasureViews.SetText(unlockValues, r, (reached ? ReachedColour : LockedColour) +
                                                       UnlockText(attribute.Value, unlock.Key) + ColourEnd);
            }
            r++;
        }
    }

    private static string UnlockText(float value, int level)
    {
        string number = value < TreasureViews.PercentBelow ? WindowText.Number(value * 100f) + UnlockPercentText
                                                          : WindowText.Number(value) + UnlockPlainText;
        return TreasureViews.ValuePrefix + number + WindowText.Number(level) + UnlockClosingText;
    }

    // One row per bonded hero, 90 apart; rows of an earlier fill go first.
    private void ShowBonds()
    {
        if (bondList == null)
            return;
        foreach (TreasureBondItem old in bondList.GetComponentsInChildren<TreasureBondItem>(true))
            DestroyImmediate(old.gameObject);
        if (bondRowPrefab == null)
            return;
        int i = 0;
        foreach (KeyValuePair<int, int> bond in ItemRecordTraits.Bonds(record))
        {
            GameObject row = UITools.AddChild(bondList, bondRowPrefab);
            row.transform.localPosition = new Vector3(0f, FirstBondY - BondStep * i, 0f);
            TreasureBondItem item = row.GetComponent<TreasureBondItem>();
            if (item != null)
                item.SetData(PrototypeManager.Instance.GetPrototype<FriendshipPrototype>(bond.Value),
                             HeroPrototype.FindByAltKey(bond.Key));
            i++;
        }
    }

    public void OnRefineClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure != null)
            TreasureViews.OpenRefine(WorkSource(), treasure);
    }

    protected override object LineupViewData()
    {
        return new object[0];
    }
}
