using System.Collections.Generic;
using NexilEngine;

// The lineup view's carousel and detail panel (the first part of its
// prefab): the viewed lineup's units as models, and the detail of the unit
// at the selected position with the pieces it wears, each slot opening the
// detail window of its piece.
public class LineupDetailPanel : CarouselDetailPanel
{
    public const string BondPartPath = "UI/Lineup/LineupBondPart";
    public const int NoUnitText = 30070;

    public FeatureManager519 lineupManager;

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Lineup; }
    }

    protected override string PartPath
    {
        get { return BondPartPath; }
    }

    protected override void Start()
    {
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        base.Start();
    }

    protected override List<long> Positions()
    {
        List<long> roster = lineupManager != null ? lineupManager.GetRoster() : null;
        return roster ?? new List<long>();
    }

    protected override BaseItemData Unit(long id)
    {
        return lineupManager != null ? lineupManager.GetUnit(id) : null;
    }

    protected override TreasureItemData Treasure(long id)
    {
        return lineupManager != null ? lineupManager.GetTreasure(id) : null;
    }

    protected override EquipItemData Equipment(long id)
    {
        return lineupManager != null ? lineupManager.GetEquipment(id) : null;
    }

    protected override bool IsLead(BaseItemData unit)
    {
        return HeroViews.IsLead(unit);
    }

    protected override string LeadName()
    {
        return lineupManager != null ? lineupManager.NameText : string.Empty;
    }

    protected override int LeadLevel()
    {
        BaseItemData lead = lineupManager != null ? lineupManager.GetLeadUnit() : null;
        return lead != null ? lead.level : 0;
    }

    // A piece whose record carries the mark flag is marked.
    protected override bool SlotMarked(EquipItemData piece)
    {
        return EquipRecordTraits.MarkFlag(piece.prototype) != 0;
    }

    protected override int TreasureCount(TreasureItemData treasure)
    {
        return treasure.refineLevel;
    }

    protected override void AddModelItem(GameObject model, BaseItemData unit, int index)
    {
        if (unit != null)
            model.AddComponent<LineupModelItem>().Init(unit as EnemyItemData, index);
    }

    public override void OnSlotClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int key = WindowText.IntOr(arg1, 0);
        long id = IdAt(LineupCarouselState.selectedIndex);
        if (id == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoUnitText));
            return;
        }
        BaseItemData unit = Unit(id);
        long piece = 0;
        if (unit == null || unit.idTable == null || !unit.idTable.TryGetValue(key, out piece) || piece == 0)
            return;
        if (CarouselTexts.IsTreasureSlot(key))
        {
            TreasureItemData treasure = Treasure(piece);
            if (treasure != null)
                TreasureViews.OpenDetail(GreatSoldierWindow.WindowType, treasure, id, key);
            return;
        }
        EquipItemData equipment = Equipment(piece);
        if (equipment == null || equipment.prototype == null)
            return;
        EnumUIType type = EquipRecordTraits.MarkFlag(equipment.prototype) == 0 ? EquipInfoWindow.WindowType
                                                                                : EquipDetailWindow.WindowType;
        UIManager.Instance.OpenWindow(true, type, new object[0]);
        EquipPieceWindowBase window = UIManager.Instance.GetWindow<EquipPieceWindowBase>(type);
        if (window != null)
            window.Open(equipment, (int)GreatSoldierWindow.WindowType);
    }
}
