using System.Collections.Generic;

// The ranking lists' keys, shared by the entry records.
internal static class RankingListKeys
{
    public const string Name = "name";
    public const string SecondText = "guild";
    public const string OptionalText = "title";
    public const string Level = RewardCenterManager.LevelKey;
    public const string Number = "rank";
    public const string ConfigId = "heroId";
    public const string ThirdNumber = "star";
    public const string OptionalNumber = "vip";
    public const string OptionalSecondNumber = "head";
    public const string OwnNumber = "stage";
    public const string Score = "score";
    public const string RankingValue = "fightValue";

    public static string Text(Dictionary<string, object> entry, string key)
    {
        return entry.ContainsKey(key) ? PlayerDataKeys.Text(entry, key) : string.Empty;
    }

    public static int Int(Dictionary<string, object> entry, string key)
    {
        return entry.ContainsKey(key) ? PlayerDataKeys.ReadInt(entry, key) : 0;
    }

    public static long Long(Dictionary<string, object> entry, string key)
    {
        return entry.ContainsKey(key) ? PlayerDataKeys.ReadLong(entry, key) : 0;
    }
}

// An entry of the first ranking: a player with the hero record it shows.
public class RankingEntryKind1
{
    public BasePrototype Record { get; set; }
    public string Name { get; set; }
    public string SecondText { get; set; }
    public int ConfigId { get; set; }
    public int Number { get; set; }
    public int ThirdNumber { get; set; }
    public int Level { get; set; }
    public int OptionalNumber { get; set; }
    public int OptionalSecondNumber { get; set; }

    public RankingEntryKind1(Dictionary<string, object> entry)
    {
        Name = PlayerDataKeys.Text(entry, RankingListKeys.Name);
        SecondText = PlayerDataKeys.Text(entry, RankingListKeys.SecondText);
        ConfigId = PlayerDataKeys.ReadInt(entry, RankingListKeys.ConfigId);
        Number = PlayerDataKeys.ReadInt(entry, RankingListKeys.Number);
        ThirdNumber = PlayerDataKeys.ReadInt(entry, RankingListKeys.ThirdNumber);
        Level = PlayerDataKeys.ReadInt(entry, RankingListKeys.Level);
        OptionalNumber = RankingListKeys.Int(entry, RankingListKeys.OptionalNumber);
        OptionalSecondNumber = RankingListKeys.Int(entry, RankingListKeys.OptionalSecondNumber);
        Record = PrototypeManager.Instance.GetPrototype<BasePrototype>(ConfigId);
    }
}

public class RankingEntryKind2
{
    public string Name { get; set; }
    public string SecondText { get; set; }
    public string OptionalText { get; set; }
    public int Level { get; set; }
    public int OwnNumber { get; set; }
    public int Number { get; set; }
    public int OptionalNumber { get; set; }

    public RankingEntryKind2(Dictionary<string, object> entry)
    {
        Name = PlayerDataKeys.Text(entry, RankingListKeys.Name);
        SecondText = PlayerDataKeys.Text(entry, RankingListKeys.SecondText);
        OptionalText = RankingListKeys.Text(entry, RankingListKeys.OptionalText);
        Level = PlayerDataKeys.ReadInt(entry, RankingListKeys.Level);
        OwnNumber = PlayerDataKeys.ReadInt(entry, RankingListKeys.OwnNumber);
        Number = PlayerDataKeys.ReadInt(entry, RankingListKeys.Number);
        OptionalNumber = RankingListKeys.Int(entry, RankingListKeys.OptionalNumber);
    }
}

public class RankingEntryKind4
{
    public string Name { get; set; }
    public string SecondText { get; set; }
    public string OptionalText { get; set; }
    public int Level { get; set; }
    public long Score { get; set; }
    public int Number { get; set; }

    public RankingEntryKind4(Dictionary<string, object> entry)
    {
        Name = PlayerDataKeys.Text(entry, RankingListKeys.Name);
        SecondText = PlayerDataKeys.Text(entry, RankingListKeys.SecondText);
        OptionalText = RankingListKeys.Text(entry, RankingListKeys.OptionalText);
        Level = PlayerDataKeys.ReadInt(entry, RankingListKeys.Level);
        Score = PlayerDataKeys.ReadLong(entry, RankingListKeys.Score);
        Number = PlayerDataKeys.ReadInt(entry, RankingListKeys.Number);
    }
}

// An entry of the fight-value ranking; every key may be missing.
public class FightValueTopInfo
{
    public string SecondText { get; set; }
    public string Name { get; set; }
    public string OptionalText { get; set; }
    public int Level { get; set; }
    public long RankingValue { get; set; }
    public int Number { get; set; }
    public long Score { get; set; }

    public FightValueTopInfo(Dictionary<string, object> entry)
    {
        SecondText = RankingListKeys.Text(entry, RankingListKeys.SecondText);
        Name = RankingListKeys.Text(entry, RankingListKeys.Name);
        OptionalText = RankingListKeys.Text(entry, RankingListKeys.OptionalText);
        Level = RankingListKeys.Int(entry, RankingListKeys.Level);
        // The server sends it as a 32-bit text.
        RankingValue = RankingListKeys.Int(entry, RankingListKeys.RankingValue);
        Number = RankingListKeys.Int(entry, RankingListKeys.Number);
        Score = RankingListKeys.Long(entry, RankingListKeys.Score);
    }
}
