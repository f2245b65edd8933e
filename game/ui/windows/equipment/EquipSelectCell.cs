using NexilEngine;

// A piece of equipment with a check box, in the sale window (mode 0: the
// pieces to sell, no limit) or the selection window (modes 1 and 2: the
// materials, at most five or one). The box mirrors the equipment manager's
// list of the mode whenever the cell is filled, and a tick writes into it;
// the cell keeps no selection of its own. After each change it tells its
// window the number ticked.
public class EquipSelectCell : ListItemBase
{
    public const string PrefabPath = "UI/Cells/EquipSelectCell";
    public const int SaleMode = 0;
    public const int MaterialsMode = 1;
    public const int OneMaterialMode = 2;
    public const int MaterialLimit = 5;
    public const int OneMaterialLimit = 1;
    public const int MaterialsFullText = 30133;
    public const int OneMaterialFullText = 30134;
    public const EnumUIType SaleWindowType = EnumUIType.Window36;
    public const EnumUIType SelectionWindowType = EnumUIType.Window60;
    public const string CheckLogText = "Equipment ticked: ";

    public EquipManager equipManager;
    public EquipItemData equip;
    public GameObject detailButton;
    public GameObject checkButton;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UISpriteWidget greyedIconSprite;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UITextWidget numberLabel;
    public UITextWidget saleValueLabel;
    public Component saleValueObject;
    public UIToggleBox checkBox;
    public GameObject[] attributeRows = new GameObject[0];
    public UITextWidget[] attributeNames = new UITextWidget[0];
    public UITextWidget[] attributeValues = new UITextWidget[0];
    public int mode;

    private void Start()
    {
        equipManager = Manager();
        EquipViews.AddClick(detailButton, OnDetailClicked, null);
        EquipViews.AddClick(checkButton, OnCheckClicked, null);
        if (checkBox != null)
            checkBox.clickCallback = OnBoxClicked;
    }

    private EquipManager Manager()
    {
        return equipManager ?? ManagerRegistry.Instance.GetManager<EquipManager>();
    }

    public void SetData(EquipItemData piece, int shownMode)
    {
        mode = shownMode;
        SetData(piece);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        equip = (EquipItemData)data;
        EquipPrototype record = EquipViews.Record(equip);
        if (record == null)
            return;
        EquipViews.FillHead(record, frameSprite, iconSprite, nameLabel, numberLabel, null);
        EquipViews.SetSprite(greyedIconSprite, EquipRecordTraits.GreyedIcon(record));
        levelLabel.text = WindowText.Number(equip.level);
        gradeLabel.text = WindowText.Number(record.Grade);
        EquipViews.Show(saleValueObject, false);
        EquipManager manager = Manager();
        if (mode == SaleMode)
        {
            SetChecked(manager != null && manager.selectedEquipIds.Contains(equip.id));
            saleValueLabel.text = WindowText.Number(equip.attributeValue);
            EquipViews.Show(saleValueObject, true);
        }
        else
        {
            SetChecked(manager != null && manager.spareEquipIds.Contains(equip.id));
            saleValueLabel.text = string.Empty;
        }
        EquipViews.FillBaseRows(equip, attributeRows, attributeNames, attributeValues);
    }

    private void SetChecked(bool on)
    {
        if (checkBox != null)
            checkBox.isChecked = on;
    }

    // The box only: the lists stay as they are.
    public void Check()
    {
        SetChecked(true);
    }

    public void Uncheck()
    {
        SetChecked(false);
    }

    // A piece of the grade is ticked and its id handed back for the caller's list.
    public bool CheckIfGrade(int grade, out long id)
    {
        if (equip != null && equip.prototype != null && equip.prototype.Grade == grade)
        {
            Check();
            id = equip.id;
            return true;
        }
        id = 0;
        return false;
    }

    public void OnCheckClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (checkBox == null)
            return;
        SetChecked(!checkBox.isChecked);
        OnSelectionChanged();
    }

    // The box's state into the mode's list: a tick past the materials' limit
    // is refused and the box unticked again.
    // The box's own click, after a tap flipped it.
    public void OnBoxClicked(object sender, int argument)
    {
        OnSelectionChanged();
    }

    public void OnSelectionChanged()
    {
        EquipManager manager = Manager();
        if (checkBox == null || equip == null || manager == null)
            return;
        bool on = checkBox.isChecked;
        LogUtil.Log(CheckLogText + on);
        if (mode == SaleMode)
        {
            Toggle(manager.selectedEquipIds, on);
            SelectionSummaries.Tell(SaleWindowType, manager.selectedEquipIds.Count, 0);
            return;
        }
        int limit = mode == MaterialsMode ? MaterialLimit : OneMaterialLimit;
        if (on && !manager.spareEquipIds.Contains(equip.id) && manager.spareEquipIds.Count >= limit)
        {
            UIManager.Instance.ShowMessageBox(WindowText.Text(mode == MaterialsMode ? MaterialsFullText : OneMaterialFullText));
            SetChecked(false);
        }
        else
        {
            Toggle(manager.spareEquipIds, on);
        }
        SelectionSummaries.Tell(SelectionWindowType, manager.spareEquipIds.Count, limit);
    }

    private void Toggle(System.Collections.Generic.List<long> list, bool on)
    {
        if (on && !list.Contains(equip.id))
            list.Add(equip.id);
        else if (!on)
            list.Remove(equip.id);
    }

    // The sale window's pieces only: the info of the piece, back to the sale.
    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (mode != SaleMode || equip == null)
            return;
        UIManager.Instance.OpenWindow(true, EquipInfoWindow.WindowType, new object[] { EnumEquipListMode.Pieces });
        EquipInfoWindow info = UIManager.Instance.GetWindow<EquipInfoWindow>(EquipInfoWindow.WindowType);
        if (info != null)
            info.Open(equip, EquipWindowRoutes.Sale);
    }
}
