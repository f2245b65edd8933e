using System.Collections.Generic;
using System.Globalization;

// One piece of the player's equipment as the server reports it.
public class EquipItemData
{
    private const string kTextPattern = "Equip(id {0}, level {1}, equipped {2}, config {3}, owner {4})";

    public Dictionary<int, float> bonusAttributes;
    public Dictionary<int, float> otherAttributes;
    // Without entries of its own this is the record's table itself: read it,
    // never write it.
    public Dictionary<int, float> baseAttributes;
    public EquipPrototype prototype;
    public long id;
    public int level;
    public bool isEquipped;
    public int configId;
    public int attributeValue;
    public long ownerHeroId;

    // The constructor reads the record's tables: a configuration id without
    // a record raises here (callers skip such pieces).
    public EquipItemData(long id, int level, bool isEquipped, int configId, Dictionary<int, float> bonus,
                         Dictionary<int, float> other, Dictionary<int, float> baseTable, long ownerHeroId,
                         int extraValue)
    {
        bonusAttributes = new Dictionary<int, float>();
        otherAttributes = new Dictionary<int, float>();
        baseAttributes = new Dictionary<int, float>();
        this.id = id;
        this.level = level;
        this.isEquipped = isEquipped;
        this.configId = configId;
        if (bonus != null)
            bonusAttributes = bonus;
        if (other != null)
            otherAttributes = other;
        this.ownerHeroId = ownerHeroId;
        prototype = PrototypeManager.Instance.GetPrototype<EquipPrototype>(configId);
        if (prototype == null)
            throw new KeyNotFoundException("No equipment record " + configId.ToString(CultureInfo.InvariantCulture));
        baseAttributes = baseTable != null && baseTable.Count > 0 ? baseTable : EquipRecordTraits.BaseAttributes(prototype);
        int recordValue;
        EquipRecordTraits.AttributeValues(prototype).TryGetValue(EquipRecordTraits.ValueAttribute, out recordValue);
        attributeValue = recordValue + extraValue;
    }

    public static EquipItemData Create(int configId)
    {
        return new EquipItemData(0, 0, false, configId, null, null, null, 0, 0);
    }

    public static EquipItemData Parse(Dictionary<string, object> data)
    {
        long id = PlayerDataKeys.ReadLong(data, EquipKeys.EquipId);
        int level = PlayerDataKeys.ReadInt(data, EquipKeys.Level);
        // Boolean.Parse takes "True"/"False" in any case, trimmed, and
        // rejects everything else.
        bool equipped = bool.Parse(PlayerDataKeys.Text(data, EquipKeys.Equipped));
        int configId = PlayerDataKeys.ReadInt(data, EquipKeys.ConfigId);
        int extra = PlayerDataKeys.ReadInt(data, EquipKeys.ExtraValue);
        Dictionary<int, float> bonus = ReadTable(data, EquipKeys.BonusAttributes);
        Dictionary<int, float> other = ReadTable(data, EquipKeys.OtherAttributes);
        Dictionary<int, float> baseTable = ReadTable(data, EquipKeys.BaseAttributes);
        long owner = PlayerDataKeys.ReadLong(data, EquipKeys.OwnerHeroId);
        return new EquipItemData(id, level, equipped, configId, bonus, other, baseTable, owner, extra);
    }

    // Attribute id -> float, in the nested dictionary's order; a repeated id
    // raises. Fractions, signs, exponents and thousands separators are read
    // in the invariant culture whatever the current one is.
    internal static Dictionary<int, float> ReadTable(Dictionary<string, object> data, string key)
    {
        Dictionary<int, float> table = new Dictionary<int, float>();
        object value;
        if (!data.TryGetValue(key, out value))
            return table;
        Dictionary<string, object> nested = (Dictionary<string, object>)value;
        foreach (KeyValuePair<string, object> pair in nested)
        {
            table.Add(PlayerDataKeys.ParseInt(pair.Key),
                      float.Parse(PlayerDataKeys.Text(nested, pair.Key), NumberStyles.Float | NumberStyles.AllowThousands,
                                  CultureInfo.InvariantCulture));
        }
        return table;
    }

    public long Id { get { return id; } set { id = value; } }
    public int Level { get { return level; } set { level = value; } }
    public bool IsEquipped { get { return isEquipped; } set { isEquipped = value; } }
    public int ConfigId { get { return configId; } set { configId = value; } }
    public int AttributeValue { get { return attributeValue; } set { attributeValue = value; } }
    public long OwnerHeroId { get { return ownerHeroId; } set { ownerHeroId = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, kTextPattern, id, level, isEquipped, configId, ownerHeroId);
    }
}
