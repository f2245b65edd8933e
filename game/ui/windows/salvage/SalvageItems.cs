using System.Collections;
using System.Collections.Generic;

// What the salvage gives up: up to five items of one kind (decompose) or a
// single item for a cost (rebirth).
public enum EnumSalvageMode
{
    Decompose = 1,
    Rebirth = 2,
}

// The kind of item salvaged. The pick window's tabs are 1 to 3; 4 is a
// value of the type that no salvage window produces.
public enum EnumSalvageTab
{
    Equipment = 1,
    Hero = 2,
    Treasure = 3,
    Fourth = 4,
}

// The three kinds of item the salvage windows list, over the managers that
// own them: each manager keeps the ids ticked for salvage (the hero
// manager's salvage selection, the equipment manager's and the bag's spare
// lists, which their tick rows edit), and offers the items that may be
// salvaged in a mode (the hero manager's reset candidates, the pieces and
// the treasures by mode). Any other tab has no items and no selection.
public sealed class SalvageItems
{
    public const int DecomposeLimit = 5;
    public const int RebirthLimit = 1;
    // The treasure rows' modes for a decompose and for a rebirth.
    public const int TreasureDecomposeRow = TreasureListCell.PicksMode;
    public const int TreasureRebirthRow = TreasureListCell.OnePickMode;

    public HeroManager heroManager;
    public EquipManager equipManager;
    public BagManager bagManager;

    public static SalvageItems FromRegistry()
    {
        ManagerRegistry registry = ManagerRegistry.Instance;
        return new SalvageItems
        {
            heroManager = registry.GetManager<HeroManager>(),
            equipManager = registry.GetManager<EquipManager>(),
            bagManager = registry.GetManager<BagManager>(),
        };
    }

    public static bool IsTab(int tab)
    {
        return tab >= (int)EnumSalvageTab.Equipment && tab <= (int)EnumSalvageTab.Treasure;
    }

    public static int LimitOf(int mode)
    {
        return mode == (int)EnumSalvageMode.Rebirth ? RebirthLimit : DecomposeLimit;
    }

    // The tab manager's ticked ids; null for another tab or a missing manager.
    public List<long> Selection(int tab)
    {
        switch (tab)
        {
            case (int)EnumSalvageTab.Equipment: return equipManager != null ? equipManager.spareEquipIds : null;
            case (int)EnumSalvageTab.Hero: return heroManager != null ? heroManager.salvageSelection : null;
            case (int)EnumSalvageTab.Treasure: return bagManager != null ? bagManager.spareTreasureIds : null;
            default: return null;
        }
    }

    public int SelectionCount(int tab)
    {
        List<long> selection = Selection(tab);
        return selection != null ? selection.Count : 0;
    }

    public bool NothingSelected()
    {
        for (int tab = (int)EnumSalvageTab.Equipment; tab <= (int)EnumSalvageTab.Treasure; tab++)
        {
            if (SelectionCount(tab) > 0)
                return false;
        }
        return true;
    }

    public void ClearSelections()
    {
        for (int tab = (int)EnumSalvageTab.Equipment; tab <= (int)EnumSalvageTab.Treasure; tab++)
        {
            List<long> selection = Selection(tab);
            if (selection != null)
                selection.Clear();
        }
    }

    // A new list of the items of the tab that may be salvaged in the mode.
    public IList Candidates(int tab, int mode)
    {
        switch (tab)
        {
            case (int)EnumSalvageTab.Equipment:
                return equipManager != null ? equipManager.GetEquipsByMode(mode) : new List<EquipItemData>();
            case (int)EnumSalvageTab.Hero:
                return heroManager != null ? heroManager.GetResetCandidates(mode) : new List<HeroItemData>();
            case (int)EnumSalvageTab.Treasure:
                return bagManager != null ? bagManager.GetTreasuresByMode(mode) : new List<TreasureItemData>();
            default:
                return null;
        }
    }

    public static long IdOf(object item)
    {
        HeroItemData hero = item as HeroItemData;
        if (hero != null)
            return hero.id;
        EquipItemData piece = item as EquipItemData;
        if (piece != null)
            return piece.id;
        TreasureItemData treasure = item as TreasureItemData;
        return treasure != null ? treasure.id : 0;
    }

    // The owned item of the tab with the id; null when there is none.
    public object Item(int tab, long id)
    {
        switch (tab)
        {
            case (int)EnumSalvageTab.Equipment: return equipManager != null ? equipManager.GetEquip(id) : null;
            case (int)EnumSalvageTab.Hero: return heroManager != null ? heroManager.GetHero(id) : null;
            case (int)EnumSalvageTab.Treasure: return bagManager != null ? bagManager.GetTreasure(id) : null;
            default: return null;
        }
    }

    public static BasePrototype RecordOf(object item)
    {
        HeroItemData hero = item as HeroItemData;
        if (hero != null)
            return hero.prototype;
        EquipItemData piece = item as EquipItemData;
        if (piece != null)
            return piece.prototype;
        TreasureItemData treasure = item as TreasureItemData;
        return treasure != null ? treasure.prototype : null;
    }

    // Gives the row its item in the mode (1 or 2); any other mode leaves it
    // empty.
    public static void Fill(ListItemBase row, int tab, int mode, object item)
    {
        if (row == null || (mode != (int)EnumSalvageMode.Decompose && mode != (int)EnumSalvageMode.Rebirth))
            return;
        Cell862 heroRow = row as Cell862;
        if (heroRow != null)
        {
            heroRow.SetData(item as HeroItemData, mode == (int)EnumSalvageMode.Decompose ? Cell862.SalvageMode : Cell862.SingleSalvageMode);
            return;
        }
        EquipSelectCell pieceRow = row as EquipSelectCell;
        if (pieceRow != null)
        {
            pieceRow.SetData(item as EquipItemData, mode == (int)EnumSalvageMode.Decompose ? EquipSelectCell.MaterialsMode : EquipSelectCell.OneMaterialMode);
            return;
        }
        TreasureListCell treasureRow = row as TreasureListCell;
        if (treasureRow != null)
            treasureRow.SetData(mode == (int)EnumSalvageMode.Decompose ? TreasureDecomposeRow : TreasureRebirthRow, item as TreasureItemData);
    }

    // Shows the row ticked.
    public static void Tick(ListItemBase row)
    {
        Cell862 heroRow = row as Cell862;
        if (heroRow != null)
            heroRow.SetChecked();
        EquipSelectCell pieceRow = row as EquipSelectCell;
        if (pieceRow != null)
            pieceRow.Check();
        TreasureListCell treasureRow = row as TreasureListCell;
        if (treasureRow != null)
            treasureRow.Check();
    }
}
