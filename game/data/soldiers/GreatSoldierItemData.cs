using System.Collections.Generic;
using System.Globalization;

// The texts of the great soldiers' server data, preferences and
// notification.
public static class GreatSoldierKeys
{
    public const string Section = "greatSoldiers";
    public const string List = "list";
    public const string Id = "soldierId";
    public const string Level = BagKeys.Level;
    public const string Progress = BagKeys.Progress;
    public const string Order = "order";
    public const string Rate = "rate";
    public const string Success = "success";
    // The second preference key is the answer's order key.
    public const string GroupPreference = "GreatSoldierGroup";
    public const string OrderPreference = Order;
    public const string ChangedNotification = "GreatSoldierChanged";
}

// One great soldier: a hero record id with a level whose bonuses reach the
// owned heroes of that character.
public class GreatSoldierItemData
{
    public HeroPrototype prototype;
    public int id;
    public int progress;
    public int level;
    public int order;
    public float rate;

    public GreatSoldierItemData(int id, int level, int progress, int order, float rate)
    {
        this.id = id;
        this.level = level;
        this.progress = progress;
        this.order = order;
        this.rate = rate;
        prototype = PrototypeManager.Instance.GetPrototype<HeroPrototype>(id);
    }

    public static GreatSoldierItemData Parse(Dictionary<string, object> entry)
    {
        return new GreatSoldierItemData(PlayerDataKeys.ReadInt(entry, GreatSoldierKeys.Id),
                                        PlayerDataKeys.ReadInt(entry, GreatSoldierKeys.Level),
                                        PlayerDataKeys.ReadInt(entry, GreatSoldierKeys.Progress),
                                        PlayerDataKeys.ReadInt(entry, GreatSoldierKeys.Order),
                                        ReadRate(entry));
    }

    internal static float ReadRate(Dictionary<string, object> entry)
    {
        return float.Parse(PlayerDataKeys.Text(entry, GreatSoldierKeys.Rate), NumberStyles.Float, CultureInfo.InvariantCulture);
    }

    public int Id { get { return id; } set { id = value; } }
    public int Progress { get { return progress; } set { progress = value; } }
    public int Level { get { return level; } set { level = value; } }
    public int Order { get { return order; } set { order = value; } }
    public float Rate { get { return rate; } set { rate = value; } }
}

// A great soldier's new values as the server pushes them.
public class GreatSoldierUpdateData
{
    public int level;
    public bool success;
    public int progress;
    public float rate;
    public int id;

    public static GreatSoldierUpdateData Parse(Dictionary<string, object> entry)
    {
        GreatSoldierUpdateData update = new GreatSoldierUpdateData();
        update.level = PlayerDataKeys.ReadInt(entry, GreatSoldierKeys.Level);
        update.success = bool.Parse(PlayerDataKeys.Text(entry, GreatSoldierKeys.Success));
        update.progress = PlayerDataKeys.ReadInt(entry, GreatSoldierKeys.Progress);
        update.rate = GreatSoldierItemData.ReadRate(entry);
        update.id = PlayerDataKeys.ReadInt(entry, GreatSoldierKeys.Id);
        return update;
    }

    public int Level { get { return level; } set { level = value; } }
    public bool Success { get { return success; } set { success = value; } }
    public int Progress { get { return progress; } set { progress = value; } }
    public float Rate { get { return rate; } set { rate = value; } }
    public int Id { get { return id; } set { id = value; } }
}
