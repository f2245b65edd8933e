using System.Collections.Generic;
using System.Globalization;

// The texts of the game server's player data that the unit records and the
// hero manager read and send: entry keys, login keys, request names and
// their parameter keys. The loopback test server speaks the same texts.
public static class PlayerDataKeys
{
    // A unit entry (a hero of the player or of another player).
    public const string UnitId = "id";
    public const string UnitLevel = "level";
    public const string UnitAdvance = "advance";
    public const string UnitExp = "exp";
    public const string UnitPrototypeId = "heroId";
    public const string UnitIdTable = "idTable";

    // A shard entry; the count key is the one every counted entry uses.
    public const string ShardCount = "count";
    public const string ShardId = "shardId";

    // The login answer's player block and what the hero manager reads of it.
    public const string PlayerBlock = "player";
    public const string HeroTable = "heroes";
    public const string ShardList = "shards";
    public const string HeroCapacity = "heroCapacity";

    // The answers that bring one hero or one shard.
    public const string HeroEntry = "hero";
    public const string ShardEntry = "shard";

    // The request that sends the heroes the player selected, and its list.
    public const string SelectedHeroesRequest = "HeroSelectedRequest";
    public const string SelectedHeroesParam = "heroIds";

    // The entry's value under the key as text; a missing key raises
    // KeyNotFoundException, so that no half-read record is made.
    public static string Text(Dictionary<string, object> entry, string key)
    {
        object value = entry[key];
        return value != null ? System.Convert.ToString(value, CultureInfo.InvariantCulture) : string.Empty;
    }

    // A text that is no decimal number raises FormatException (or
    // OverflowException beyond the type).
    public static int ReadInt(Dictionary<string, object> entry, string key)
    {
        return ParseInt(Text(entry, key));
    }

    public static long ReadLong(Dictionary<string, object> entry, string key)
    {
        return long.Parse(Text(entry, key), NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static int ParseInt(string text)
    {
        return int.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static long ParseLong(string text)
    {
        return long.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }
}
