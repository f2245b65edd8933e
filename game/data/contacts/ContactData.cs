using System.Collections.Generic;

// One other player of the contact lists, as the server sends it. The texts
// come from other players and are bounded like chat texts; a number that
// does not read is 0.
public class ContactData
{
    public const string PlayerKeyKey = "playerKey";
    public const string NameKey = "name";
    public const string Number1Key = "number1";
    public const string FlagAKey = "flagA";
    public const string FlagBKey = "flagB";
    public const string RelationKey = "relation";
    public const string Number2Key = "number2";
    public const string IdKey = "id";
    public const string TimeKey = "time";
    public const string LevelKey = "level";
    public const string ExtraKey = "extra";

    public string playerKey = string.Empty;
    public string name = string.Empty;
    public int number1;
    public int flagA;
    public int flagB;
    // 0, 1 or 2: which buttons the entry offers.
    public int relation;
    public int number2;
    public int id;
    public long time;
    // Below 5 the player's line-up may be challenged.
    public int level;
    public int extra;

    // Null for an entry that is not a map or has no player key.
    public static ContactData FromData(object entry)
    {
        Dictionary<string, object> data = entry as Dictionary<string, object>;
        if (data == null)
            return null;
        string key = ChatMessage.Bounded(LoginValues.Text(data, PlayerKeyKey), ChatMessage.MaxKeyLength);
        if (key.Length == 0)
            return null;
        ContactData contact = new ContactData();
        contact.CopyFrom(data, key);
        return contact;
    }

    private void CopyFrom(Dictionary<string, object> data, string key)
    {
        playerKey = key;
        name = ChatMessage.Bounded(LoginValues.Text(data, NameKey), ChatMessage.MaxNameLength);
        LoginValues.TryInt(data, Number1Key, out number1);
        LoginValues.TryInt(data, FlagAKey, out flagA);
        LoginValues.TryInt(data, FlagBKey, out flagB);
        LoginValues.TryInt(data, RelationKey, out relation);
        LoginValues.TryInt(data, Number2Key, out number2);
        LoginValues.TryInt(data, IdKey, out id);
        LoginValues.TryLong(data, TimeKey, out time);
        LoginValues.TryInt(data, LevelKey, out level);
        LoginValues.TryInt(data, ExtraKey, out extra);
    }

    // The record takes the values of the other one, keeping its identity,
    // so that the entries showing it can show it again.
    public void Update(ContactData other)
    {
        name = other.name;
        number1 = other.number1;
        flagA = other.flagA;
        flagB = other.flagB;
        relation = other.relation;
        number2 = other.number2;
        id = other.id;
        time = other.time;
        level = other.level;
        extra = other.extra;
    }
}
