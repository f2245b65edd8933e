using System.Collections.Generic;
using NexilEngine;

// Where a shard drops (type 49): the shard's icon, name, description and
// grade above a list of the acts it drops in, one stage row each. Opened by
// type from the hero list's shards tab (ShowHeroShard) or the equipment
// list's (ShowEquipShard); its one button goes back there, on the shards tab.
public class ShardSourceWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window49;
    public const int EquipmentListWindow = 30;
    public const float RowStep = 70f;
    public const string NoActText = "A shard's act is left out of the list: ";

    public HeroShardItemData heroShard;
    public EquipShardItemData equipShard;
    public UIWidgetPanel listPanel;
    public GameObject stageCellPrefab;
    public GameObject backButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget secondSprite;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget gradeLabel;
    public UIWidget emptyHint;
    public FeatureManager468 stageProgress;
    public int returnWindow = -1;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        stageCellPrefab = ResourceLoader.Instance.Load(PveStageWindow.CellPrefabPath) as GameObject;
        stageProgress = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        if (backButton != null)
            UIManager.Instance.AddButtonEvent(backButton, ButtonEvent.Click, OnBackClicked, null, null);
        base.Show();
    }

    // ---- The entry points.

    public void ShowHeroShard(HeroShardItemData shard, int window)
    {
        heroShard = shard;
        returnWindow = window;
        HeroGoodsPrototype record = shard != null ? shard.config : null;
        FillHeader(record);
        BuildStageList(record != null ? record.MapA : null);
    }

    public void ShowEquipShard(EquipShardItemData shard, int window)
    {
        equipShard = shard;
        returnWindow = window;
        EquipGoodsPrototype record = shard != null ? shard.prototype : null;
        FillHeader(record);
        BuildStageList(record != null ? record.MapA : null);
    }

    public void FillHeader(BasePrototype record)
    {
        if (record == null)
            return;
        AtlasHelper.SetSprite(iconSprite, record.Icon);
        AtlasHelper.SetSprite(secondSprite, record.SecondIcon);
        nameLabel.text = WindowText.GradeName(record.Grade, record.Name);
        descriptionLabel.text = record.Description ?? string.Empty;
        gradeLabel.text = WindowText.Number(record.Grade);
    }

    // One row per (act, drop value) of the shard's drop table, in the table's
    // order, 70 apart from the top of the list; an empty table shows the hint.
    public void BuildStageList(Dictionary<int, int> drops)
    {
        ClearStageCells();
        UIDragScrollPanel drag = listPanel != null ? listPanel.GetComponent<UIDragScrollPanel>() : null;
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        HeroViews.Show(emptyHint, false);
        if (listPanel != null && stageCellPrefab != null && drops != null)
        {
            float y = ScreenAdapter.GetEdgeOffset(listPanel, drag, stageCellPrefab);
            Dictionary<int, PVEBigItemData> known = stageProgress != null
                ? stageProgress.CopyTable()
                : new Dictionary<int, PVEBigItemData>();
            foreach (KeyValuePair<int, int> drop in drops)
            {
                bool fromProgress = known.ContainsKey(drop.Key);
                PVEBigItemData act = fromProgress ? stageProgress.GetEntry(drop.Key) : NewAct(drop.Key);
                GameObject row = act != null ? UITools.AddChild(listPanel.gameObject, stageCellPrefab) : null;
                PveStageCell cell = row != null ? row.GetComponent<PveStageCell>() : null;
                if (cell != null)
                {
                    cell.SetActFull(act, fromProgress, drop.Value);
                    row.transform.localPosition = new Vector3(0f, y, 0f);
                }
                y -= RowStep;
            }
        }
        if (drops == null || drops.Count < 1)
            HeroViews.Show(emptyHint, true);
    }

    // The record reads the player's level: one that is no number leaves the
    // act out (and is logged) instead of stopping the list.
    private static PVEBigItemData NewAct(int actId)
    {
        try
        {
            return new PVEBigItemData(actId, 0, null);
        }
        catch (System.FormatException e)
        {
            LogUtil.LogWarning(NoActText + e.Message);
            return null;
        }
    }

    public void ClearStageCells()
    {
        if (listPanel == null)
            return;
        foreach (PveStageCell cell in listPanel.GetComponentsInChildren<PveStageCell>(true))
            DestroyImmediate(cell.gameObject);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnWindow == (int)HeroListWindowBase.WindowType)
            UIManager.Instance.OpenWindow(true, HeroListWindowBase.WindowType, new object[] { EnumHeroListTab.Shards });
        else if (returnWindow == EquipmentListWindow)
            UIManager.Instance.OpenWindow(true, (EnumUIType)EquipmentListWindow, new object[] { EnumEquipListMode.ShardStacks });
    }
}
