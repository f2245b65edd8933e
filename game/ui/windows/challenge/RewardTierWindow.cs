using System.Collections.Generic;
using NexilEngine;

// The challenge's reward tiers (type 56): every floor of the tower table that
// carries rewards, in the table's order, 90 apart from the top of the list.
// Opened over the challenge window with [its model], which it hides while it
// is open and shows again when it closes.
public class RewardTierWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window56;
    public const string RowPath = "UI/Cells/RewardTierRow";
    public const float RowStep = 90f;

    public GameObject closeButton;
    public UIDragScrollPanel rowParent;
    public GameObject rowPrefab;
    public GameObject slotPrefab;
    public GameObject hiddenObject;
    public List<TowerPrototype> tierTable;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
            hiddenObject = OpenData.Get(data, 0) as GameObject;
        base.SetShown(data);
    }

    public override void Show()
    {
        rowPrefab = ResourceLoader.Instance.Load(RowPath) as GameObject;
        tierTable = PrototypeManager.Instance.GetList<TowerPrototype>(TimedStageTraits.FloorTable);
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnClose);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        BuildRows();
    }

    public void BuildRows()
    {
        if (rowParent == null)
            return;
        foreach (RewardTierRow old in rowParent.GetComponentsInChildren<RewardTierRow>(true))
            DestroyImmediate(old.gameObject);
        rowParent.SetDragAmount(0f, 0f, false);
        if (rowPrefab == null || tierTable == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(rowParent, rowPrefab);
        foreach (TowerPrototype record in tierTable)
        {
            if (record.RewardGoods.Count == 0)
                continue;
            GameObject made = UITools.AddChild(rowParent.gameObject, rowPrefab);
            RewardTierRow row = made.GetComponent<RewardTierRow>();
            if (row != null)
                row.Init(record, slotPrefab);
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowStep;
        }
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hiddenObject != null)
            hiddenObject.SetActive(true);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
