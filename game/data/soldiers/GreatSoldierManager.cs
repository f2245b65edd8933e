using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The player's great soldiers: loaded from the login data, changed by the
// server's push commands, giving attribute group 5 to the owned heroes of
// their character, and remembering the one the player looked at last.
public class GreatSoldierManager : BaseObject, ILoginDataHook
{
    public const int SoldierGroup = 5;
    public const int QualityThreshold = 3;

    // The bonus table of a great soldier: (attribute, value) pairs, or null
    // when it gives none. Null: no great soldier gives a bonus. The
    // configuration's bonus table installs it when it arrives.
    public static Func<GreatSoldierItemData, List<KeyValuePair<int, int>>> Bonuses;

    public Dictionary<int, GreatSoldierItemData> soldiers;
    public int currentGroup;
    public int currentOrder;

    public GreatSoldierManager()
    {
        currentGroup = 1;
        soldiers = new Dictionary<int, GreatSoldierItemData>();
        SetEnabled(true);
    }

    protected override void OnRelease()
    {
        PlayerPrefs.SetInt(GreatSoldierKeys.GroupPreference, currentGroup);
        PlayerPrefs.SetInt(GreatSoldierKeys.OrderPreference, currentOrder);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        object section;
        if (data.TryGetValue(GreatSoldierKeys.Section, out section))
            LoadSoldiers((Dictionary<string, object>)section);
    }

    public void LoadSoldiers(Dictionary<string, object> data)
    {
        object list;
        if (data.TryGetValue(GreatSoldierKeys.List, out list))
        {
            List<GreatSoldierItemData> read = new List<GreatSoldierItemData>();
            foreach (object element in (IEnumerable)list)
                read.Add(GreatSoldierItemData.Parse((Dictionary<string, object>)element));
            foreach (GreatSoldierItemData record in read)
            {
                if (!Admitted(record) || soldiers.ContainsKey(record.id))
                    continue;
                soldiers.Add(record.id, record);
                if (record.level != 0)
                    ApplyBonus(record);
            }
        }
        currentGroup = PlayerPrefs.GetInt(GreatSoldierKeys.GroupPreference, 0);
        currentOrder = PlayerPrefs.GetInt(GreatSoldierKeys.OrderPreference, 0);
        if (currentGroup == 0)
            currentGroup = 1;
        if (!HasCurrent())
        {
            currentGroup = 1;
            currentOrder = 0;
        }
    }

    public static int GroupOf(GreatSoldierItemData record)
    {
        return record.prototype != null ? HeroRecordTraits.SoldierGroup(record.prototype) : 0;
    }

    private static bool Admitted(GreatSoldierItemData record)
    {
        return record != null && record.prototype != null &&
               HeroRecordTraits.Quality(record.prototype) > QualityThreshold && GroupOf(record) != 0;
    }

    public GreatSoldierItemData GetSoldier(int id)
    {
        GreatSoldierItemData record;
        return soldiers.TryGetValue(id, out record) ? record : null;
    }

    public void AddOrUpdate(int id, GreatSoldierItemData record)
    {
        if (Admitted(record))
            soldiers[id] = record;
    }

    // The bonus follows only a level that changed and is not 0; the
    // notification is posted in every case.
    public void ApplyUpdate(GreatSoldierUpdateData update)
    {
        if (update == null)
            return;
        GreatSoldierItemData old = GetSoldier(update.id);
        if (old == null)
            return;
        GreatSoldierItemData record = new GreatSoldierItemData(update.id, update.level, update.progress, old.order, update.rate);
        AddOrUpdate(update.id, record);
        if (update.level != 0 && update.level != old.level)
            ApplyBonus(record);
        Notification changed = new Notification(GreatSoldierKeys.ChangedNotification, this, null);
        changed.SetParam(GreatSoldierKeys.Success, update.success);
        changed.Send(false);
    }

    public int GetCurrentGroup() { return currentGroup; }
    public int GetCurrentOrder() { return currentOrder; }

    public void Select(int group, int order)
    {
        currentGroup = group;
        currentOrder = order;
        SaveSelection();
    }

    public void SaveSelection()
    {
        if (currentGroup == 0)
            currentGroup = 1;
        PlayerPrefs.SetInt(GreatSoldierKeys.GroupPreference, currentGroup);
        PlayerPrefs.SetInt(GreatSoldierKeys.OrderPreference, currentOrder);
    }

    // By group, then by order; ties keep the table's order.
    public List<GreatSoldierItemData> BuildSortedList()
    {
        return StableOrder.By(new List<GreatSoldierItemData>(soldiers.Values), GroupOf, false, r => r.order);
    }

    public List<GreatSoldierItemData> GetSortedList(GreatSoldierItemData record, out int index)
    {
        List<GreatSoldierItemData> list = BuildSortedList();
        index = 0;
        for (int i = 0; i < list.Count; i++)
        {
            if (record != null && GroupOf(list[i]) == GroupOf(record) && list[i].id == record.id)
                index = i;
        }
        return list;
    }

    public GreatSoldierItemData GetCurrent(out List<GreatSoldierItemData> list, out int index)
    {
        index = 0;
        list = BuildSortedList();
        bool groupExists = false;
        foreach (GreatSoldierItemData record in list)
            groupExists |= GroupOf(record) == currentGroup;
        if (groupExists)
        {
            if (currentOrder == 0 && list.Count > 0)
                return list[0];
            for (int i = 0; i < list.Count; i++)
            {
                if (GroupOf(list[i]) == currentGroup && list[i].order == currentOrder)
                {
                    index = i;
                    return list[i];
                }
            }
            return null;
        }
        if (list.Count == 0)
            return null;
        currentGroup = GroupOf(list[0]);
        currentOrder = list[0].order;
        return list[0];
    }

    public bool HasCurrent()
    {
        List<GreatSoldierItemData> list;
        int index;
        return GetCurrent(out list, out index) != null;
    }

    public SortedDictionary<int, GreatSoldierItemData> GetSoldiersByOrder()
    {
        SortedDictionary<int, GreatSoldierItemData> byOrder = new SortedDictionary<int, GreatSoldierItemData>();
        foreach (GreatSoldierItemData record in soldiers.Values)
        {
            if (!byOrder.ContainsKey(record.order))
                byOrder.Add(record.order, record);
        }
        return byOrder;
    }

    public int GetTotalLevel()
    {
        int total = 0;
        foreach (GreatSoldierItemData record in soldiers.Values)
            total += record.level;
        return total;
    }

    // Group 5 of every owned hero of the soldier's character, then one
    // refresh of the totals.
    public void ApplyBonus(GreatSoldierItemData record)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes == null || record == null)
            return;
        foreach (HeroItemData hero in heroes.LoadHeroes())
        {
            if (hero == null || hero.prototype == null || HeroRecordTraits.GroupId(hero.prototype) != record.id)
                continue;
            hero.ClearGroup(SoldierGroup);
            List<KeyValuePair<int, int>> bonuses = Bonuses != null ? Bonuses(record) : null;
            if (bonuses == null)
                continue;
            foreach (KeyValuePair<int, int> bonus in bonuses)
                hero.AddAttribute(SoldierGroup, bonus.Key, bonus.Value);
        }
        heroes.RefreshTotals();
    }
}
