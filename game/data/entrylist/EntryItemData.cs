using System.Collections.Generic;
using System.Globalization;

// One entry of the typed entry list, as the server sends it. Optional keys
// leave their field at its default; a required key that is missing, or a
// number that does not read, fails the entry.
public class EntryItemData
{
    public const string Text1Key = "text1";
    public const string Text2Key = "text2";
    public const string Text3Key = "text3";
    public const string Number1Key = "number1";
    public const string IdKey = "id";
    public const string TypeKey = "type";
    public const string Long1Key = "long1";
    public const string Text4Key = "text4";
    public const string Number2Key = "number2";
    public const string TargetIdKey = "targetId";

    public string text1;
    public string text2;
    public string text3;
    public int number1;
    public int id;
    public int type;
    public long long1;
    public string text4;
    public int number2;
    public long targetId;

    public static EntryItemData FromData(Dictionary<string, object> data)
    {
        EntryItemData entry = new EntryItemData();
        object value;
        if (data.TryGetValue(Text1Key, out value))
            entry.text1 = Text(value);
        if (data.TryGetValue(Text2Key, out value))
            entry.text2 = Text(value);
        if (data.TryGetValue(Text3Key, out value))
            entry.text3 = Text(value);
        if (data.TryGetValue(Number1Key, out value))
            entry.number1 = Int(value);
        entry.id = Int(data[IdKey]);
        entry.type = Int(data[TypeKey]);
        entry.long1 = Long(data[Long1Key]);
        if (data.TryGetValue(Text4Key, out value))
            entry.text4 = Text(value);
        entry.number2 = Int(data[Number2Key]);
        if (data.TryGetValue(TargetIdKey, out value))
            entry.targetId = Long(value);
        return entry;
    }

    // Everything but the entry's first text, its id and its first number.
    public void CopyFrom(EntryItemData other)
    {
        long1 = other.long1;
        type = other.type;
        text4 = other.text4;
        text3 = other.text3;
        number2 = other.number2;
        text2 = other.text2;
        targetId = other.targetId;
    }

    private static string Text(object value)
    {
        return value != null ? System.Convert.ToString(value, CultureInfo.InvariantCulture) : null;
    }

    private static int Int(object value)
    {
        return int.Parse(Text(value), NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    private static long Long(object value)
    {
        return long.Parse(Text(value), NumberStyles.Integer, CultureInfo.InvariantCulture);
    }
}
