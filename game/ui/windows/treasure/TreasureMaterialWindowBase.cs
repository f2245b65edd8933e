using System.Collections.Generic;
using NexilEngine;

// What the two forms of the treasure material window (type 46) share: the
// materials for the strengthening window's target are the bag manager's
// material selection, which the rows (treasure list cells, mode 1) tick and
// untick themselves; the window shows how many are picked and what they are
// worth. Closing puts back the selection of the moment the window was
// given its target; confirming keeps it; both go back to the strengthening
// window. The rows reach the open form by this class.
public abstract class TreasureMaterialWindowBase : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window46;
    public const string CellPath = TreasureListCell.PrefabPath;

    public GameObject closeButton;
    public GameObject confirmButton;
    public UITextWidget countLabel;
    public UITextWidget valueLabel;
    public GameObject cellPrefab;
    public BagManager bagManager;
    public TreasureItemData target;
    public List<long> snapshot;
    public int pickedCount;
    public int totalValue;
    public int source = -1;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        snapshot = new List<long>();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        PrepareList();
        EquipViews.AddClick(closeButton, OnCloseClicked, null);
        EquipViews.AddClick(confirmButton, OnConfirmClicked, null);
        base.Show();
    }

    protected virtual void PrepareList()
    {
    }

    // Lists the picked treasures first, then the other candidates.
    protected abstract void Fill();

    protected List<long> Selection()
    {
        return bagManager != null ? bagManager.materialTreasureIds : null;
    }

    // The treasures of the picked ids still in the bag, in the selection's
    // order, then every other treasure that may feed the target.
    protected List<TreasureItemData> Rows(out int picked)
    {
        List<TreasureItemData> rows = new List<TreasureItemData>();
        List<long> selection = Selection();
        picked = 0;
        if (bagManager == null || selection == null)
            return rows;
        foreach (long id in selection)
        {
            TreasureItemData treasure = bagManager.GetTreasure(id);
            if (treasure != null && !rows.Contains(treasure))
                rows.Add(treasure);
        }
        picked = rows.Count;
        if (target == null)
            return rows;
        foreach (TreasureItemData candidate in bagManager.GetMaterialCandidates(target.id))
        {
            if (!rows.Contains(candidate))
                rows.Add(candidate);
        }
        return rows;
    }

    public void Init(int from, TreasureItemData shown)
    {
        source = from;
        target = shown;
        snapshot.Clear();
        List<long> selection = Selection();
        if (selection != null)
            snapshot.AddRange(selection);
        Fill();
        RefreshTotals();
    }

    public void RefreshTotals()
    {
        List<long> selection = Selection();
        pickedCount = selection != null ? selection.Count : 0;
        totalValue = TreasureViews.MaterialValue(bagManager, selection);
        WindowText.SetText(countLabel, WindowText.Number(pickedCount));
        WindowText.SetText(valueLabel, WindowText.Number(totalValue));
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        List<long> selection = Selection();
        if (selection != null)
        {
            selection.Clear();
            selection.AddRange(snapshot);
        }
        Return();
    }

    public void OnConfirmClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        Return();
    }

    // Only the strengthening window is gone back to; it keeps the selection
    // and returns to the pack afterwards.
    private void Return()
    {
        if (source == (int)TreasureStrengthenWindow.WindowType)
            TreasureViews.OpenStrengthen((int)TreasureViews.PackWindow, target, false);
    }
}
