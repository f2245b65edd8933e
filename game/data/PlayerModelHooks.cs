using System;
using System.Collections.Generic;

// The player's own line-up as the hero manager reads it: the roster (hero
// ids by position, 0 upwards; 0 is an empty position) and the group ids of
// the roster's heroes. The own line-up manager implements it when it arrives.
public interface IRosterSource
{
    List<long> Roster { get; }
    List<int> RosterGroupIds { get; }
}

// What the player model's records and the hero manager reach of features
// that arrive later: the own line-up, the managers that
// rebuild a unit's bond entries and equipment and treasure
// groups, the skin selections and the battle-soul record. Each entry is null
// until its feature installs it, and goes away when the player model can
// call that feature directly; the null behaviour is stated per entry.
public static class PlayerModelHooks
{
    // Null: the roster is empty, so every hero is a bench hero.
    public static IRosterSource Roster;

    // Rebuilds a new unit record's bond entries from its hero record's bond
    // list. Null: the record keeps no bond entries.
    public static Action<BaseItemData> BuildBondEntries;

    // Recompute attribute groups 3 (equipment) and 4 (treasures) of the
    // roster heroes. Null: the groups stay as they are.
    public static Action RecomputeEquipmentGroup;
    public static Action RecomputeTreasureGroup;

    // The player's hero-skin selection and the viewed player's: group id ->
    // index into the hero record's display-id list. Null: no selection.
    public static Func<IDictionary<int, int>> OwnSkinSelection;
    public static Func<IDictionary<int, int>> ViewedSkinSelection;

    // The value of the battle-soul record. Null: 0.
    public static Func<long> BattleSoulValue;

    // Every entry back to null.
    public static void Reset()
    {
        Roster = null;
        BuildBondEntries = null;
        RecomputeEquipmentGroup = null;
        RecomputeTreasureGroup = null;
        OwnSkinSelection = null;
        ViewedSkinSelection = null;
        BattleSoulValue = null;
    }
}
