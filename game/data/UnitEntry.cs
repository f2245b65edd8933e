using System.Collections.Generic;

// The values of one unit entry of the server's data, read in their order
// (id, level, advancement, experience, prototype id, id table). Any missing
// key or bad number raises before a record is made.
internal struct UnitEntry
{
    public long id;
    public int level;
    public int advance;
    public int exp;
    public int prototypeId;
    public Dictionary<int, long> idTable;

    public static UnitEntry Read(Dictionary<string, object> entry)
    {
        UnitEntry values = new UnitEntry();
        values.id = PlayerDataKeys.ReadLong(entry, PlayerDataKeys.UnitId);
        values.level = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitLevel);
        values.advance = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitAdvance);
        values.exp = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitExp);
        values.prototypeId = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitPrototypeId);
        values.idTable = ReadIdTable(entry[PlayerDataKeys.UnitIdTable]);
        return values;
    }

    // A table that is no string-keyed dictionary is a data error.
    private static Dictionary<int, long> ReadIdTable(object value)
    {
        Dictionary<string, object> source = value as Dictionary<string, object>;
        if (source == null)
            throw new System.FormatException("The id table of a unit entry is no dictionary");
        Dictionary<int, long> table = new Dictionary<int, long>();
        foreach (KeyValuePair<string, object> pair in source)
        {
            string text = pair.Value != null
                              ? System.Convert.ToString(pair.Value, System.Globalization.CultureInfo.InvariantCulture)
                              : string.Empty;
            table.Add(PlayerDataKeys.ParseInt(pair.Key), PlayerDataKeys.ParseLong(text));
        }
        return table;
    }
}
