using System.Collections.Generic;

// The tables and numbers of the campaign beyond the first act, the arena,
// the legions and the social windows. The arena: how many of each shop
// offer a player may exchange a day, the lucky ranks (this period's, which
// pay their premium currency at the settlement, and the last period's
// winners, residents of the world), and the placement of its challenge's
// flourish.
public static partial class SampleGameContent
{
    // The arena challenge's flourish, a record of the effects' table.
    public const int ArenaChallengeEffect = ArenaWindow.ChallengeEffect;
    public const float ArenaChallengeEffectLife = 1f;

    private static void AddPlayedTables(List<TableFile> tables)
    {
        tables.Add(new TableFile(LegionFixedTable, "LegionFixedGoods", ConfigVersionData.KindTable, LegionFixedGoodsTableText()));
        tables.Add(new TableFile(AnnouncementPrototype.TableNumber, "Announcements", ConfigVersionData.KindTable,
                                 AnnouncementTableText()));
    }

    // The notices the settings window's Notices button lists, title and body
    // (without records the window opened empty).
    public static readonly string[,] Announcements =
    {
        { "Welcome to the sample server", "Every feature of the game is open here to try: the campaign, the arena, the legions and the events." },
        { "The harvest festival", "Until the end of the month every stage pays more gold, and the festival's shop trades its tokens for heroes." },
        { "Stamina", "Stamina comes back over time; at each meal time the welfare window hands out a free portion." },
    };

    public static string AnnouncementTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < Announcements.GetLength(0); i++)
            records.Add(Record(ConfigAttributes.Id, AnnouncementPrototype.TableNumber * 1000 + i + 1,
                               ConfigAttributes.CaptionE, Announcements[i, 0], ConfigAttributes.CaptionF, Announcements[i, 1]));
        return Table("AnnouncementPrototype", records.ToArray());
    }

    private static string ArenaChallengeEffectRecord()
    {
        return Record(ConfigAttributes.Id, ArenaChallengeEffect, ConfigAttributes.ObjectName,
                      StartupLoader.ProgressEffectName, ConfigAttributes.PlacementFactor, ArenaChallengeEffectLife);
    }

    // The free visits of the legion's hall a period, at every VIP level.
    public const int LegionFreeVisits = 1;

    // The counted privileges of a VIP level, as its record holds them.
    public static string VipPrivileges()
    {
        return LegionVisitWindow.FreeVisitPrivilege + "=" + LegionFreeVisits;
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
    // The every-feature player's energy: some spent, room for a friend's gift.
    public const int PreparedEnergy = 6;

    // The chat: what the first residents say to a player who opens the
    // world channel, and how another player answers a word to it ({0}: the
    // writer's name). A private message to a name no player has is refused
    // with its own text.
    public static readonly string[] ChatGreetings =
    {
        "Well met, traveller. The Border March is quiet tonight.", "Anyone for the arena? I hold second place and mean to keep it.",
    };
    public const string ChatAnswer = "Well met, {0}. May your banners fly high!";
    public const int ChatNoPlayerResult = 30385;
    public const int ChatMessageMaximum = 120;

    // ---- The legions.

    // The names (weighted, ideographs counting twice), the passwords (letters
    // and digits) and the declaration and notice (weighted), as their rules
    // hold them.
    public const int LegionNameMinimum = 2;
    public const int LegionNameMaximum = 12;
    public const int LegionPasswordMinimum = 4;
    public const int LegionPasswordMaximum = 16;
    public const int LegionTextRule = LegionTextEditWindow.TextRule;
    public const int LegionTextMaximum = 60;
    public const string LegionApplicationText = "I would gladly fight under your banner.";
    public const int NotEnoughGoldResult = 20004;

    // The shop's rotating goods: goods record, pieces, price in contribution,
    // purchases a member may make; a new set each hour.
    public static readonly int[][] LegionRotatingGoods =
    {
        new[] { Potion, 2, 5, 1 }, new[] { Herb, 1, 10, 1 },
    };
    public const long LegionShopRefreshMs = 3600000;
    // The fixed goods (table 1060): their records, goods, pieces, price,
    // purchases a member may make and the shop level they need.
    public const int LegionFixedTable = LegionShopWindow.FixedTable;
    public static readonly int[][] LegionFixedGoods =
    {
        new[] { LegionFixedTable * 10000 + 1, Crystal, 1, 20, 2 }, new[] { LegionFixedTable * 10000 + 2, Rose, 1, 15, 1 },
    };

    public static bool LegionRotatingOffer(int goods, out int pieces, out int price, out int limit)
    {
        foreach (int[] offer in LegionRotatingGoods)
        {
            if (offer[0] == goods)
            {
                pieces = offer[1];
                price = offer[2];
                limit = offer[3];
                return true;
            }
        }
        pieces = price = limit = 0;
        return false;
    }

    public static bool LegionFixedOffer(int goods, out int record, out int pieces, out int price, out int limit)
    {
        foreach (int[] offer in LegionFixedGoods)
        {
            if (offer[1] == goods)
            {
                record = offer[0];
                pieces = offer[2];
                price = offer[3];
                limit = offer[4];
                return true;
            }
        }
        record = pieces = price = limit = 0;
        return false;
    }

    public static string LegionFixedGoodsTableText()
    {
        List<string> records = new List<string>();
        foreach (int[] offer in LegionFixedGoods)
            records.Add(Record(ConfigAttributes.Id, offer[0], ConfigAttributes.Goods, offer[1] + "=" + offer[2],
                               ConfigAttributes.MapB, "1=" + offer[3], ConfigAttributes.LegionParamA, FirstShopLevel,
                               ConfigAttributes.LegionParamB, offer[4]));
        return Table("LegionShopPrototype", records.ToArray());
    }

    // The gold a visit of the hall pays at its level (from 0), as the visit
    // rewards' table holds it.
    public static int LegionVisitCoins(int level)
    {
        return 500 * (level + 1);
    }

    // The every-feature world's legions, by the residents who lead and
    // belong to them (their places in Residents).
    public sealed class SampleLegion
    {
        public string name;
        public string declaration;
        public string notice;
        public int leader;
        public int[] members;
        public int[] deputies;
        public long funds;
        // Null: an open legion, which takes applications at once.
        public string password;
    }

    public static readonly SampleLegion[] SampleLegions =
    {
        new SampleLegion
        {
            name = "Iron Wolves", declaration = "We hold the Border March.", notice = "Donate before the settlement.",
            leader = 0, members = new[] { 1, 3 }, deputies = new[] { 1 }, funds = 150,
        },
        new SampleLegion
        {
            name = "Silver Oaks", declaration = "Patience wins wars.", notice = "Ask Corvin for the password.", leader = 2,
            members = new[] { 4 }, deputies = new int[0], funds = 40, password = "oak4ever",
        },
    };

    public static readonly int[] ArenaLuckyRanks = { 3, 6 };
    public static readonly int[] ArenaLuckyRewards = { 50, 20 };
    // The last settlement's lucky winners: a resident, the rank it held and
    // what it won.
    public static readonly int[] ArenaLuckyWinners = { 1, 3 };
    public static readonly int[] ArenaLuckyWinnerRanks = { 2, 5 };
}
