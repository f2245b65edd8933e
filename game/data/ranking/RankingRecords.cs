using System.Collections;
using System.Collections.Generic;
using System.Globalization;

internal static class RankingText
{
    public static string Text(Dictionary<string, object> data, string key)
    {
        object value;
        return data.TryGetValue(key, out value) && value != null
            ? System.Convert.ToString(value, CultureInfo.InvariantCulture) : string.Empty;
    }

    public static int Int(Dictionary<string, object> data, string key)
    {
        return int.Parse(System.Convert.ToString(data[key], CultureInfo.InvariantCulture), NumberStyles.Integer,
                         CultureInfo.InvariantCulture);
    }

    public static int OptionalInt(Dictionary<string, object> data, string key)
    {
        return data.ContainsKey(key) && data[key] != null ? Int(data, key) : 0;
    }

    public static long Long(Dictionary<string, object> data, string key)
    {
        return long.Parse(System.Convert.ToString(data[key], CultureInfo.InvariantCulture), NumberStyles.Integer,
                          CultureInfo.InvariantCulture);
    }
}

// One lucky-rank entry.
public class LuckRankingItemData
{
    public int rank;
    public string name;
    public int value;

    public LuckRankingItemData(int rank, string name, int value)
    {
        this.rank = rank;
        this.name = name;
        this.value = value;
    }

    public static LuckRankingItemData FromData(Dictionary<string, object> data)
    {
        return new LuckRankingItemData(RankingText.Int(data, RankingKeys.Rank), RankingText.Text(data, RankingKeys.Name),
                                       RankingText.Int(data, RankingKeys.LuckValue));
    }
}

// One ranked player; the player key names the player in requests.
public class RankingItemData
{
    public const int TeamSize = 6;

    public string name;
    public int valueA;
    public int valueB;
    public long rank;
    public string playerKey;
    public int valueC;
    public int valueD;
    public List<int> team;
    public string extraText;

    public RankingItemData(string name, int valueA, int valueB, long rank, string playerKey, int valueC, int valueD,
                           List<int> team, string extraText)
    {
        this.name = name;
        this.valueA = valueA;
        this.valueB = valueB;
        this.rank = rank;
        this.playerKey = playerKey;
        this.valueC = valueC;
        this.valueD = valueD;
        this.team = team;
        this.extraText = extraText;
    }

    // Only the first six team elements count, and an empty position (0)
    // among them is dropped.
    public static List<int> ReadTeam(Dictionary<string, object> data)
    {
        List<int> team = new List<int>();
        object list;
        if (!data.TryGetValue(RankingKeys.Team, out list) || list == null)
            return team;
        int read = 0;
        foreach (object element in (IEnumerable)list)
        {
            if (read++ == TeamSize)
                break;
            int id = int.Parse(System.Convert.ToString(element, CultureInfo.InvariantCulture), NumberStyles.Integer,
                               CultureInfo.InvariantCulture);
            if (id != 0)
                team.Add(id);
        }
        return team;
    }

    public static RankingItemData FromData(Dictionary<string, object> data)
    {
        return new RankingItemData(RankingText.Text(data, RankingKeys.Name), RankingText.Int(data, RankingKeys.ValueA),
                                   RankingText.Int(data, RankingKeys.ValueB), RankingText.Long(data, RankingKeys.Rank),
                                   RankingText.Text(data, RankingKeys.PlayerKey), RankingText.Int(data, RankingKeys.ValueC),
                                   RankingText.OptionalInt(data, RankingKeys.ValueD), ReadTeam(data),
                                   RankingText.Text(data, RankingKeys.ExtraText));
    }
}

// The purchases of one exchange-shop item.
public class ExchangeShopItemData
{
    public int id;
    public int count;

    public ExchangeShopItemData(int id, int count)
    {
        this.id = id;
        this.count = count;
    }

    public static ExchangeShopItemData FromData(Dictionary<string, object> data)
    {
        return new ExchangeShopItemData(RankingText.Int(data, RankingKeys.Id), RankingText.Int(data, RankingKeys.Count));
    }
}
