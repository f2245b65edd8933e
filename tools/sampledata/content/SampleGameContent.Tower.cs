using System.Collections.Generic;

// The tower challenge: twelve floors climbed in order, the top one last. Each
// floor names its enemies (one wave), what wins it, its boss's model, two
// numbers the tower window shows (the power it asks for and its enemies) and
// what it pays, so that every floor is also a reward tier of the tier list.
// The first floor's enemies are recruits, so that any player who has the
// tower open wins it; the floors above grow to the sample's own heroes.
// The prices of a paid reset and of more runs rise with each purchase of the
// day (the VIP price table).
public static partial class SampleGameContent
{
    public const int TowerTable = TimedStageTraits.FloorTable;
    public const int TowerPriceTable = VipRecordTraits.PriceTable;

    public const int TowerFloorCount = 12;
    // In climbing order, the top one (which no reset leaves) last: each
    // floor's next is the one after it.
    public static readonly int[] TowerFloors = MakeTowerFloors();
    public static readonly string[] TowerFloorNames =
    {
        "Gate of Recruits", "Twin Watch", "Knight's Landing", "Archers' Gallery", "Hall of Sparks", "Chapel Stair",
        "Shield Wall", "Long Gallery", "Mages' Loft", "Bell Chamber", "Storm Parapet", "Crown of the Tower",
    };
    // One wave each: recruits first, then the sample's heroes in growing
    // numbers.
    public static readonly string[] TowerFloorEnemies =
    {
        Text(RecruitHero), RecruitHero + "," + RecruitHero, Text(KnightHero), ArcherHero + "," + RecruitHero,
        Text(MageHero), PriestHero + "," + KnightHero, KnightHero + "," + KnightHero, ArcherHero + "," + ArcherHero,
        MageHero + "," + PriestHero, KnightHero + "," + ArcherHero + "," + MageHero,
        KnightHero + "," + MageHero + "," + PriestHero, KnightHero + "," + ArcherHero + "," + MageHero + "," + PriestHero,
    };
    // The model of each floor's first enemy.
    public static readonly string[] TowerFloorModels =
    {
        "archer", "archer", "knight", "archer", "mage", "priest", "knight", "archer", "mage", "knight", "knight", "knight",
    };
    // Kind=value, in turn: win; win within 10 rounds; win losing less than
    // 80% of the hit points; win with at most 2 units fallen.
    public static readonly string[] TowerConditionCycle = { "10504=0", "10501=10", "10502=80", "10503=2" };

    private static int[] MakeTowerFloors()
    {
        int[] floors = new int[TowerFloorCount];
        for (int i = 0; i < floors.Length; i++)
            floors[i] = FeatureManager534.NoResetLevelId - (TowerFloorCount - 1) + i;
        return floors;
    }

    public static int TowerFloorPower(int i)
    {
        return 500 + 1000 * i;
    }

    public static int TowerFloorCoins(int i)
    {
        return 1000 + 500 * i;
    }

    public static int TowerFloorPremium(int i)
    {
        return 10 + 5 * i;
    }

    // A paid reset and a bought run: base + (n - 1) x step gems for the n-th
    // of the day.
    public const int TowerResetPrice = 20;
    public const int TowerResetPriceStep = 20;
    public const int TowerRunPrice = 50;
    public const int TowerRunPriceStep = 25;

    // The refusal of a fight or a clearing above the top floor.
    public const int TowerTopReachedResult = 233050;
    // The refusal of a reset on the first floor, where it would change nothing.
    public const int TowerFirstFloorResult = 233051;

    public static int TowerPrice(int priceId, int n)
    {
        return priceId == ChallengeWindow.ResetPriceId
                   ? TowerResetPrice + (n - 1) * TowerResetPriceStep
                   : TowerRunPrice + (n - 1) * TowerRunPriceStep;
    }

    public static int TowerFloorIndex(int floor)
    {
        return System.Array.IndexOf(TowerFloors, floor);
    }

    public static string TowerTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < TowerFloors.Length; i++)
        {
            int next = i + 1 < TowerFloors.Length ? TowerFloors[i + 1] : 0;
            records.Add(Record(ConfigAttributes.Id, TowerFloors[i], ConfigAttributes.Name, TowerFloorNames[i],
                               ConfigAttributes.SceneParam, BattleLevelScene,
                               ConfigAttributes.TowerLabel, "[" + Text(i + 1) + "]",
                               ConfigAttributes.Waves, TowerFloorEnemies[i],
                               ConfigAttributes.SuccessCondition, TowerConditionCycle[i % TowerConditionCycle.Length],
                               ConfigAttributes.OptionC, next, ConfigAttributes.SettingL, TowerFloorPower(i),
                               ConfigAttributes.ParamS, TowerFloorEnemies[i].Split(',').Length,
                               ConfigAttributes.ExtraText, TowerFloorModels[i],
                               ConfigAttributes.DisplayScale, HeroDisplayScale,
                               ConfigAttributes.RewardGoods,
                               PlayerAttributeStore.Coins + "=" + TowerFloorCoins(i) + "," +
                               PlayerAttributeStore.Premium + "=" + TowerFloorPremium(i)));
        }
        return Table("TowerPrototype", records.ToArray());
    }

    public static string TowerPriceTableText()
    {
        return Table("VIPPricePrototype",
                     Record(ConfigAttributes.Id, TowerPriceTable * 10000 + 1, ConfigAttributes.Times,
                            ChallengeWindow.ResetPriceId, ConfigAttributes.IntAttributes, TowerResetPrice,
                            ConfigAttributes.PriceParam, TowerResetPriceStep),
                     Record(ConfigAttributes.Id, TowerPriceTable * 10000 + 2, ConfigAttributes.Times,
                            ChallengeAutoStart.RunPriceId, ConfigAttributes.IntAttributes, TowerRunPrice,
                            ConfigAttributes.PriceParam, TowerRunPriceStep));
    }

    // The hidden floors: a first win of every third floor opens one for an
    // hour, the two in turn, fought for the stamina it costs and paid once
    // won (then it closes).
    public const int HiddenTowerTable = 1085;
    public static readonly int[] HiddenTowerFloors = { 10850001, 10850002 };
    public static readonly string[] HiddenTowerNames = { "Hidden Armoury", "Secret Vault" };
    public static readonly string[] HiddenTowerEnemies = { Text(RecruitHero), RecruitHero + "," + RecruitHero };
    public const long HiddenTowerOpenMs = 3600L * 1000;
    public const int HiddenTowerEvery = 3;
    public static readonly int[,] HiddenTowerRewards = { { Potion, 2 }, { PlayerAttributeStore.Premium, 20 } };

    public static string HiddenTowerTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < HiddenTowerFloors.Length; i++)
            records.Add(Record(ConfigAttributes.Id, HiddenTowerFloors[i], ConfigAttributes.Name, HiddenTowerNames[i],
                               ConfigAttributes.SceneParam, BattleLevelScene, ConfigAttributes.Waves, HiddenTowerEnemies[i]));
        return Table("HideTowerPrototype", records.ToArray());
    }

    // The hidden floor a first win of the floor opens, or 0.
    public static int HiddenFloorAfter(int floorIndex)
    {
        int n = floorIndex + 1;
        return n % HiddenTowerEvery == 0 ? HiddenTowerFloors[(n / HiddenTowerEvery - 1) % HiddenTowerFloors.Length] : 0;
    }

    private static void AddTowerTables(List<TableFile> tables)
    {
        tables.Add(new TableFile(TowerTable, "TowerFloors", ConfigVersionData.KindTable, TowerTableText()));
        tables.Add(new TableFile(HiddenTowerTable, "HiddenTowerFloors", ConfigVersionData.KindTable, HiddenTowerTableText()));
        tables.Add(new TableFile(TowerPriceTable, "VipPrices", ConfigVersionData.KindTable, TowerPriceTableText()));
    }

    // The tower window's captions.
    private static void AddTowerTexts(Dictionary<int, string> texts)
    {
        Add(texts, ChallengeWindow.RunsCaptionText, "Runs left");
        Add(texts, ChallengeWindow.PowerCaptionText, "Power needed");
        Add(texts, ChallengeWindow.EnemiesCaptionText, "Enemies");
        Add(texts, ChallengeWindow.FreeResetsCaptionText, "Free resets");
        Add(texts, ChallengeWindow.ResetPriceCaptionText, "Reset price");
        Add(texts, ChallengeWindow.FloorsToClearCaptionText, "Beaten floors ahead");
        Add(texts, ChallengeWindow.OwnPowerCaptionText, "Power");
        Add(texts, ChallengeWindow.GoldCaptionText, "Gold");
        Add(texts, ChallengeWindow.GemsCaptionText, "Gems");
        Add(texts, TowerTopReachedResult, "The tower's top floor is cleared.");
        Add(texts, TowerFirstFloorResult, "You stand on the first floor already.");
        Add(texts, StageResultWindow.WonText, "Victory!");
    }
}
