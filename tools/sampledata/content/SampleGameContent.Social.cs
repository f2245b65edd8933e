using System.Collections.Generic;

// The tables and numbers of the campaign beyond the first act, the arena,
// the legions and the social windows. The arena: how many of each shop
// offer a player may exchange a day, the lucky ranks (this period's, which
// pay their premium currency at the settlement, and the last period's
// winners, residents of the world), and the placement of its challenge's
// flourish.
public static partial class SampleGameContent
{
    // The placements of the effects the windows play, by their records'
    // table (the ids begin with its number).
    public const int PlacementTable = 1094;
    public const int ArenaChallengeEffect = 10948;
    public const float ArenaChallengeEffectLife = 1f;

    private static void AddPlayedTables(List<TableFile> tables)
    {
        tables.Add(new TableFile(PlacementTable, "Placements", ConfigVersionData.KindTable, PlacementTableText()));
    }

    public static string PlacementTableText()
    {
        return Table("PlacementPrototype",
                     Record(ConfigAttributes.Id, ArenaChallengeEffect, ConfigAttributes.ObjectName,
                            StartupLoader.ProgressEffectName, ConfigAttributes.PlacementFactor, ArenaChallengeEffectLife));
    }

    public static int ArenaOfferLimit(int offer)
    {
        return offer == ArenaShopOffers[0] ? 5 : offer == ArenaShopOffers[1] ? 1 : 0;
    }

    // What the residents have done, in the order of Residents: the
    // campaign's stages cleared (in order, at the tier given), the tower's
    // floors reached and the battle souls' best score; the every-feature
    // player's floors and score.
    public static readonly int[] ResidentStagesCleared = { 6, 6, 5, 4, 3 };
    public static readonly int[] ResidentStageTiers = { 3, 2, 3, 3, 2 };
    public static readonly int[] ResidentTowerFloors = { 12, 9, 7, 5, 2 };
    public static readonly int[] ResidentSoulScores = { 4800, 5200, 3100, 2500, 1200 };
    public const int PreparedTowerFloors = 3;
    public const int PreparedSoulScore = 2000;

    public static readonly int[] ArenaLuckyRanks = { 3, 6 };
    public static readonly int[] ArenaLuckyRewards = { 50, 20 };
    // The last settlement's lucky winners: a resident, the rank it held and
    // what it won.
    public static readonly int[] ArenaLuckyWinners = { 1, 3 };
    public static readonly int[] ArenaLuckyWinnerRanks = { 2, 5 };
}
