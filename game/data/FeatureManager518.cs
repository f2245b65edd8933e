using System.Collections.Generic;

// The player's own lineup: the lineup data over the player's own unit records,
// plus the bonds active among the roster's units. After a lineup change a
// window asks it which bonds became active and which ended. While it runs it
// is the hero manager's roster source.
public class FeatureManager518 : FeatureManager517, IRosterSource
{
    protected Dictionary<int, FriendshipFlag> activeBonds;
    protected bool bondsRecorded;

    protected override void OnStart()
    {
        activeBonds = new Dictionary<int, FriendshipFlag>();
        PlayerModelHooks.Roster = this;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (PlayerModelHooks.Roster == this)
            PlayerModelHooks.Roster = null;
        base.OnRelease();
    }

    // The game's login parser hands the login dictionary straight to it.
    public void LoadLoginData(Dictionary<string, object> data)
    {
        LoadLoginData(data, null);
    }

    public override List<int> GetLineupPrototypeIds()
    {
        return PrototypeIdsOf(lineup);
    }

    public override List<int> GetRosterPrototypeIds()
    {
        return PrototypeIdsOf(roster);
    }

    public Dictionary<int, FriendshipFlag> GetActiveBonds()
    {
        return activeBonds;
    }

    public bool IsBondsRecorded
    {
        get { return bondsRecorded; }
    }

    List<long> IRosterSource.Roster
    {
        get { return roster ?? new List<long>(); }
    }

    List<int> IRosterSource.RosterGroupIds
    {
        get { return groups ?? new List<int>(); }
    }

    // The first active entry of a bond wins; later entries of the same bond,
    // held by other units, are ignored.
    public bool TryAddBond(Dictionary<int, FriendshipFlag> bonds, FriendshipFlag entry)
    {
        if (bonds == null || entry == null || !entry.active || entry.bond == null)
            return false;
        int key = entry.bond.Id;
        if (bonds.ContainsKey(key))
            return false;
        bonds.Add(key, entry);
        return true;
    }

    public void CollectBonds()
    {
        if (activeBonds == null)
            activeBonds = new Dictionary<int, FriendshipFlag>();
        FillBonds(activeBonds);
    }

    // The first call only records the bonds; from then on a change of the set
    // of active bond ids is reported once: added entries from the new set,
    // removed ones from the old set.
    public bool RefreshBonds(out List<FriendshipFlag> added, out List<FriendshipFlag> removed)
    {
        added = new List<FriendshipFlag>();
        removed = new List<FriendshipFlag>();
        if (activeBonds == null)
            activeBonds = new Dictionary<int, FriendshipFlag>();
        Dictionary<int, FriendshipFlag> fresh = new Dictionary<int, FriendshipFlag>();
        FillBonds(fresh);
        foreach (KeyValuePair<int, FriendshipFlag> entry in fresh)
            if (!activeBonds.ContainsKey(entry.Key))
                added.Add(entry.Value);
        foreach (KeyValuePair<int, FriendshipFlag> entry in activeBonds)
            if (!fresh.ContainsKey(entry.Key))
                removed.Add(entry.Value);
        bool wasRecorded = bondsRecorded;
        bondsRecorded = true;
        if (added.Count == 0 && removed.Count == 0)
            return false;
        activeBonds = new Dictionary<int, FriendshipFlag>(fresh);
        return wasRecorded;
    }

    private void FillBonds(Dictionary<int, FriendshipFlag> bonds)
    {
        if (roster == null)
            return;
        foreach (long id in roster)
        {
            BaseItemData unit = GetUnit(id);
            if (unit == null)
                continue;
            foreach (FriendshipFlag entry in unit.bondEntries)
                TryAddBond(bonds, entry);
        }
    }
}
