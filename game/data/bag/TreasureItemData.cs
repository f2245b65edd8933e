using System.Collections.Generic;
using System.Globalization;

// One treasure of the bag: its own id, level and attributes, and the hero
// wearing it (0: none).
public class TreasureItemData
{
    public Dictionary<int, int> extraAttributes;
    public Dictionary<int, float> floatAttributes;
    public TalismanPrototype prototype;
    public long id;
    public int level;
    public long ownerHeroId;
    public int refineLevel;
    public int configId;
    public int progress;

    public TreasureItemData(long id, int level, long ownerHeroId, int configId, int progress,
                            Dictionary<int, int> extraAttributes, Dictionary<int, float> floatAttributes,
                            int refineLevel)
    {
        this.id = id;
        this.level = level;
        this.ownerHeroId = ownerHeroId;
        this.configId = configId;
        this.progress = progress;
        this.extraAttributes = extraAttributes ?? new Dictionary<int, int>();
        this.floatAttributes = floatAttributes ?? new Dictionary<int, float>();
        this.refineLevel = refineLevel;
        prototype = PrototypeManager.Instance.GetPrototype<TalismanPrototype>(configId);
    }

    // The two attribute tables are optional; every other key is required.
    public static TreasureItemData FromData(Dictionary<string, object> data)
    {
        long owner = PlayerDataKeys.ReadLong(data, BagKeys.OwnerHeroId);
        int level = PlayerDataKeys.ReadInt(data, BagKeys.Level);
        int configId = PlayerDataKeys.ReadInt(data, BagKeys.ConfigId);
        long id = PlayerDataKeys.ReadLong(data, BagKeys.TreasureId);
        int progress = PlayerDataKeys.ReadInt(data, BagKeys.Progress);
        int refine = PlayerDataKeys.ReadInt(data, BagKeys.RefineLevel);
        Dictionary<int, int> extra = new Dictionary<int, int>();
        Dictionary<string, object> table = Section(data, BagKeys.ExtraAttributes);
        if (table != null)
        {
            foreach (KeyValuePair<string, object> pair in table)
                extra[PlayerDataKeys.ParseInt(pair.Key)] = PlayerDataKeys.ReadInt(table, pair.Key);
        }
        Dictionary<int, float> floats = new Dictionary<int, float>();
        table = Section(data, BagKeys.FloatAttributes);
        if (table != null)
        {
            foreach (KeyValuePair<string, object> pair in table)
                floats[PlayerDataKeys.ParseInt(pair.Key)] =
                    float.Parse(PlayerDataKeys.Text(table, pair.Key), NumberStyles.Float, CultureInfo.InvariantCulture);
        }
        return new TreasureItemData(id, level, owner, configId, progress, extra, floats, refine);
    }

    internal static Dictionary<string, object> Section(Dictionary<string, object> data, string key)
    {
        object value;
        return data.TryGetValue(key, out value) ? value as Dictionary<string, object> : null;
    }

    public long Id { get { return id; } set { id = value; } }
    public int Level { get { return level; } set { level = value; } }
    public long OwnerHeroId { get { return ownerHeroId; } set { ownerHeroId = value; } }
    public int RefineLevel { get { return refineLevel; } set { refineLevel = value; } }
    public int ConfigId { get { return configId; } set { configId = value; } }
    public int Progress { get { return progress; } set { progress = value; } }
}
