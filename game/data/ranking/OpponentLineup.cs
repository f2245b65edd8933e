using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The line-up of another player, as the opponent view answers it: the units
// with their equipment, treasures, great soldiers and attribute records.
public class OpponentLineup
{
    public List<BaseItemData> units = new List<BaseItemData>();
    public Dictionary<long, TreasureItemData> treasures = new Dictionary<long, TreasureItemData>();
    public Dictionary<long, EquipItemData> equipment = new Dictionary<long, EquipItemData>();
    public List<long> firstIds = new List<long>();
    public List<long> secondIds = new List<long>();
    public List<AttributeItemData> attributes = new List<AttributeItemData>();
    public Dictionary<int, GreatSoldierItemData> greatSoldiers = new Dictionary<int, GreatSoldierItemData>();
    public int valueD;
    public string extraText = string.Empty;
    public int ownValue;
}

// Where an opponent's line-up goes once read: the store replaces its table,
// keeps the line-up and recomputes what it derives from them.
public interface IOpponentLineupStore
{
    void ReplaceTable(Dictionary<int, int> table);
    void Store(OpponentLineup lineup);
}

// Keeps the last table and line-up as they were read, where no viewed-lineup
// manager runs to take them (the ranking feature's tests, a game started
// without it).
public class HeldOpponentLineup : IOpponentLineupStore
{
    public Dictionary<int, int> table = new Dictionary<int, int>();
    public OpponentLineup lineup;

    public void ReplaceTable(Dictionary<int, int> table)
    {
        this.table = table;
    }

    public void Store(OpponentLineup lineup)
    {
        this.lineup = lineup;
    }
}

// Reads an opponent view answer. Everything is read before the store sees
// any of it, so a bad element leaves the store as it was.
public static class OpponentLineupReader
{
    public const string TableSection = "lineupTable";
    public const string Table = "table";
    public const string PlayerSection = "player";
    public const string Units = RankingKeys.Team;
    public const string Treasures = BagKeys.MaterialList;
    public const string Equipment = "equipment";
    public const string FirstIds = "firstIds";
    public const string SecondIds = "secondIds";
    public const string Attributes = "attributes";
    public const string GreatSoldiers = "greatSoldiers";
    public const string OwnValue = "ownValue";
    public const int GreatSoldierQuality = 3;
    private const string kTableLogText = "Opponent table ";
    private const string kTableLogSeparator = " = ";

    public static Dictionary<int, int> ReadTable(Dictionary<string, object> data)
    {
        Dictionary<int, int> table = new Dictionary<int, int>();
        Dictionary<string, object> section = Section(data, TableSection);
        Dictionary<string, object> inner = section != null ? Section(section, Table) : null;
        if (inner == null)
            return table;
        foreach (KeyValuePair<string, object> pair in inner)
        {
            int key = PlayerDataKeys.ParseInt(pair.Key);
            int value = PlayerDataKeys.ReadInt(inner, pair.Key);
            LogUtil.Log(kTableLogText + key.ToString(CultureInfo.InvariantCulture) + kTableLogSeparator +
                        value.ToString(CultureInfo.InvariantCulture));
            table[key] = value;
        }
        return table;
    }

    // Null without the player section.
    public static OpponentLineup ReadPlayer(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, PlayerSection);
        if (section == null)
            return null;
        OpponentLineup lineup = new OpponentLineup();
        foreach (Dictionary<string, object> entry in Elements(section, Units))
            lineup.units.Add(ReadUnit(entry));
        foreach (Dictionary<string, object> entry in Elements(section, Treasures))
        {
            TreasureItemData treasure = TreasureItemData.FromData(entry);
            lineup.treasures[treasure.id] = treasure;
        }
        foreach (Dictionary<string, object> entry in Elements(section, Equipment))
        {
            EquipItemData item = EquipItemData.Parse(entry);
            lineup.equipment[item.id] = item;
        }
        ReadIds(section, FirstIds, lineup.firstIds);
        ReadIds(section, SecondIds, lineup.secondIds);
        foreach (Dictionary<string, object> entry in Elements(section, Attributes))
            lineup.attributes.Add(AttributeItemData.Parse(entry));
        foreach (Dictionary<string, object> entry in Elements(section, GreatSoldiers))
        {
            GreatSoldierItemData soldier = GreatSoldierItemData.Parse(entry);
            if (!lineup.greatSoldiers.ContainsKey(soldier.id) && soldier.prototype != null &&
                HeroRecordTraits.Quality(soldier.prototype) > GreatSoldierQuality &&
                HeroRecordTraits.SoldierGroup(soldier.prototype) != 0)
                lineup.greatSoldiers.Add(soldier.id, soldier);
        }
        lineup.valueD = RankingText.OptionalInt(section, RankingKeys.ValueD);
        lineup.extraText = RankingText.Text(section, RankingKeys.ExtraText);
        lineup.ownValue = RankingText.OptionalInt(section, OwnValue);
        return lineup;
    }

    // The unit's record as the opponent has it: a hero of another player. The
    // player's own hero reader is not used: it would make an opponent's lead
    // hero level the player's.
    private static BaseItemData ReadUnit(Dictionary<string, object> entry)
    {
        return EnemyItemData.Parse(entry);
    }

    private static void ReadIds(Dictionary<string, object> section, string key, List<long> into)
    {
        object list;
        if (!section.TryGetValue(key, out list) || list == null)
            return;
        foreach (object element in (IEnumerable)list)
            into.Add(PlayerDataKeys.ParseLong(Convert.ToString(element, CultureInfo.InvariantCulture)));
    }

    private static IEnumerable<Dictionary<string, object>> Elements(Dictionary<string, object> section, string key)
    {
        object list;
        if (!section.TryGetValue(key, out list) || list == null)
            yield break;
        IDictionary table = list as IDictionary;
        IEnumerable elements = table != null ? table.Values : (IEnumerable)list;
        foreach (object element in elements)
            yield return (Dictionary<string, object>)element;
    }

    private static Dictionary<string, object> Section(Dictionary<string, object> data, string key)
    {
        object value;
        return data.TryGetValue(key, out value) ? value as Dictionary<string, object> : null;
    }
}
