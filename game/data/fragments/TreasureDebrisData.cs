using System.Collections.Generic;

// One kind of treasure fragment the player holds; the treasure it composes
// comes from its record (0 when no record has the id).
public class TreasureDebrisItemData
{
    public const string IdKey = "id";
    public const string CountKey = "count";

    public TreasureDebrisPrototype record;
    public int fragmentId;
    public int count;
    public int treasureId;

    public TreasureDebrisItemData(int fragmentId, int count)
    {
        this.fragmentId = fragmentId;
        this.count = count;
        record = PrototypeManager.Instance.GetPrototype<BasePrototype>(fragmentId) as TreasureDebrisPrototype;
        treasureId = record != null ? record.TreasureId : 0;
    }

    public static TreasureDebrisItemData Parse(Dictionary<string, object> entry)
    {
        return new TreasureDebrisItemData(PlayerDataKeys.ReadInt(entry, IdKey), PlayerDataKeys.ReadInt(entry, CountKey));
    }
}

// The fragments of one treasure, by fragment id.
public class TreasureDebrisInfo
{
    public Dictionary<int, TreasureDebrisItemData> fragments;
    public int treasureId;

    public TreasureDebrisInfo(int treasureId)
    {
        this.treasureId = treasureId;
        fragments = new Dictionary<int, TreasureDebrisItemData>();
    }

    public TreasureDebrisInfo(int treasureId, Dictionary<int, TreasureDebrisItemData> fragments)
    {
        this.treasureId = treasureId;
        this.fragments = fragments;
    }
}

// A player offered as the opponent of a fragment contest.
public class FragmentOpponentInfo
{
    public const string KeyKey = "key";
    public const string NameKey = "name";
    public const string ValuesKey = "heroes";
    public const string LevelKey = "level";
    public const string ValueKey = "fightValue";

    public string key;
    public string name;
    public List<int> values = new List<int>();
    public int level;
    public int value;

    public static FragmentOpponentInfo Parse(Dictionary<string, object> entry)
    {
        FragmentOpponentInfo info = new FragmentOpponentInfo();
        info.key = PlayerDataKeys.Text(entry, KeyKey);
        info.name = PlayerDataKeys.Text(entry, NameKey);
        object list;
        if (entry.TryGetValue(ValuesKey, out list) && list is System.Collections.IList)
            foreach (object element in (System.Collections.IList)list)
                info.values.Add(PlayerDataKeys.ParseInt(System.Convert.ToString(element, System.Globalization.CultureInfo.InvariantCulture)));
        info.level = PlayerDataKeys.ReadInt(entry, LevelKey);
        info.value = PlayerDataKeys.ReadInt(entry, ValueKey);
        return info;
    }
}

// One drawn reward of a contest.
public class DrawInfoItemData
{
    public const string IdKey = "id";
    public const string CountKey = "count";
    public const string FlagKey = "flag";

    public int itemId;
    public int count;
    public bool flag;

    public static DrawInfoItemData Parse(Dictionary<string, object> entry)
    {
        DrawInfoItemData draw = new DrawInfoItemData();
        draw.itemId = PlayerDataKeys.ReadInt(entry, IdKey);
        draw.count = PlayerDataKeys.ReadInt(entry, CountKey);
        draw.flag = entry.ContainsKey(FlagKey) && PlayerDataKeys.Text(entry, FlagKey) == "1";
        return draw;
    }
}
