using System.Collections.Generic;

// The map and list readers of the record tables whose fields stay null when
// their attribute is absent.
internal static class RecordMapRules
{
    // A new map by the integer map rule when the attribute is present (empty
    // for an empty value); current otherwise. A key number given twice
    // ("7" and "07") fails the record.
    public static Dictionary<int, int> ReadIntMapWhenPresent(BasePrototype record, RecordAttributes attributes, string attributeName,
                                                            Dictionary<int, int> current)
    {
        if (BasePrototype.GetAttribute(attributes, attributeName) == null)
            return current;
        Dictionary<int, int> map = new Dictionary<int, int>();
        foreach (KeyValuePair<string, string> entry in record.ReadStringDictionary(attributes, attributeName))
            map.Add(BasePrototype.ParseInt(entry.Key), BasePrototype.ParseInt(entry.Value));
        return map;
    }

    // Every piece between the ',' by the integer rule, empty pieces included,
    // so that a doubled or trailing comma (or an empty value) fails the
    // record; current when the attribute is absent.
    public static List<int> ReadStrictIntList(RecordAttributes attributes, string attributeName, List<int> current)
    {
        string value = BasePrototype.GetAttribute(attributes, attributeName);
        if (value == null)
            return current;
        List<int> list = new List<int>();
        foreach (string piece in value.Split(','))
            list.Add(BasePrototype.ParseInt(piece));
        return list;
    }
}
