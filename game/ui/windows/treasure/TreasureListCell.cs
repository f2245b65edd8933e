using System.Collections.Generic;
using NexilEngine;

// A treasure with a check box, in one of four lists: the sale window's
// (mode 0: the treasures to sell, no limit), the material window's (mode 1:
// at most five materials), and the selection window's (modes 2 and 3: at
// most five or one). The box mirrors the bag manager's list of the mode
// whenever the cell is filled, and a tick writes straight into it; the cell
// keeps no selection of its own. After each change it tells its window.
public class TreasureListCell : TickCell
{
    public const string PrefabPath = "UI/Cells/TreasureListCell";
    public const int SaleMode = 0;
    public const int MaterialMode = 1;
    public const int PicksMode = 2;
    public const int OnePickMode = 3;
    public const int MaterialLimit = 5;
    public const int OnePickLimit = 1;
    public const int ListFullText = 30133;
    public const int OnePickFullText = 30134;
    // What a sold treasure's fed value is worth in money, per point.
    public const int SaleValuePerPoint = 15;
    public const EnumUIType SaleWindowType = EnumUIType.Window36;
    public const EnumUIType SelectionWindowType = EnumUIType.Window60;

    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UITextWidget numberLabel;
    public UITextWidget refineStarsLabel;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UISpriteWidget thirdSprite;
    public UITextWidget valueLabel;
    public Component materialValueMarker;
    public Component saleValueMarker;
    public UITextWidget[] attributeNames = new UITextWidget[3];
    public UITextWidget[] attributeValues = new UITextWidget[3];
    public BagManager bagManager;
    public TreasureItemData treasure;
    public bool isChecked;
    public int mode;

    protected override void Start()
    {
        bagManager = Bag();
        base.Start();
    }

    private BagManager Bag()
    {
        return bagManager ?? ManagerRegistry.Instance.GetManager<BagManager>();
    }

    public void SetData(int shownMode, TreasureItemData shown)
    {
        mode = shownMode;
        SetData(shown);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        treasure = data as TreasureItemData;
        Refresh();
    }

    public void Refresh()
    {
        TalismanPrototype record = treasure != null ? treasure.prototype : null;
        if (record == null)
            return;
        WindowText.SetText(levelLabel, WindowText.Number(treasure.level));
        TreasureViews.FillHead(record, iconSprite, frameSprite, nameLabel);
        TreasureViews.SetSprite(thirdSprite, record.ExtraText);
        WindowText.SetText(gradeLabel, WindowText.Number(record.Grade));
        WindowText.SetText(numberLabel, WindowText.Number(ItemRecordTraits.Number(record)));
        WindowText.SetText(refineStarsLabel, WindowText.Number(treasure.refineLevel));
        TreasureViews.FillBaseRows(record, treasure.level, true, TreasureViews.GrownPercentBelow, false,
                                   TreasureViews.ValuePrefix, attributeNames, attributeValues);
        int worth = TreasureViews.MoneyOf(ItemRecordTraits.SaleYield(record));
        TreasureViews.Show(materialValueMarker, false);
        TreasureViews.Show(saleValueMarker, false);
        List<long> list = ListOfMode();
        switch (mode)
        {
            case SaleMode:
                SetChecked(list != null && list.Contains(treasure.id));
                WindowText.SetText(valueLabel, WindowText.Number(worth + treasure.progress * SaleValuePerPoint));
                TreasureViews.Show(saleValueMarker, true);
                break;
            case MaterialMode:
                SetChecked(list != null && list.Contains(treasure.id));
                WindowText.SetText(valueLabel, WindowText.Number(TreasureViews.MaterialValue(treasure)));
                TreasureViews.Show(materialValueMarker, true);
                break;
            case PicksMode:
            case OnePickMode:
                SetChecked(list != null && list.Contains(treasure.id));
                WindowText.SetText(valueLabel, string.Empty);
                break;
        }
    }

    // The bag manager's list that the mode edits; null for another mode.
    private List<long> ListOfMode()
    {
        BagManager bag = Bag();
        if (bag == null)
            return null;
        switch (mode)
        {
            case SaleMode: return bag.selectedTreasureIds;
            case MaterialMode: return bag.materialTreasureIds;
            case PicksMode:
            case OnePickMode: return bag.spareTreasureIds;
        }
        return null;
    }

    public void SetChecked(bool on)
    {
        isChecked = on;
        if (checkBox != null)
            checkBox.isChecked = on;
    }

    // The box only: the lists stay as they are.
    public void Check()
    {
        SetChecked(true);
    }

    // The box's state into the mode's list. A tick of a treasure the list
    // does not hold yet is refused once the list is full, and the box is
    // unticked again; a tick of one it holds changes nothing.
    public override void OnCheckChanged()
    {
        List<long> list = ListOfMode();
        if (checkBox == null || treasure == null || list == null)
            return;
        isChecked = checkBox.isChecked;
        int limit = mode == SaleMode ? 0 : mode == OnePickMode ? OnePickLimit : MaterialLimit;
        if (isChecked && !list.Contains(treasure.id) && limit > 0 && list.Count >= limit)
        {
            UIManager.Instance.ShowMessageBox(WindowText.Text(mode == OnePickMode ? OnePickFullText : ListFullText));
            SetChecked(false);
        }
        else if (isChecked && !list.Contains(treasure.id))
        {
            list.Add(treasure.id);
        }
        else if (!isChecked)
        {
            list.Remove(treasure.id);
        }
        TellWindow(list.Count, limit);
    }

    private void TellWindow(int count, int limit)
    {
        if (mode == SaleMode)
        {
            SelectionSummaries.Tell(SaleWindowType, count, 0);
        }
        else if (mode == MaterialMode)
        {
            TreasureMaterialWindowBase window =
                UIManager.Instance.GetWindow<TreasureMaterialWindowBase>(TreasureViews.MaterialWindow);
            if (window != null)
                window.RefreshTotals();
        }
        else
        {
            SelectionSummaries.Tell(SelectionWindowType, count, limit);
        }
    }
}
