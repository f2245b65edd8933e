using System.Collections.Generic;

// The scored dungeons (table 1051), the stage window's third tab: two boss
// fights of five rounds whose score is the damage dealt to the boss, and a
// gauntlet of ordinary waves entered with a free entry or with tickets.
// Each has a few free entries a day and a few more for sale; each opens at
// a level of its own. The boss fights pay by their score and keep the best
// score; the gauntlet pays its goods on a win.
public static partial class SampleGameContent
{
    public const int SpecialStageTable = 1051;
    public static readonly int[] SpecialStages = { PveStageCell.HeroDungeon, PveStageCell.TreasureDungeon, PveStageCell.TicketDungeon };
    public static readonly string[] SpecialStageNames = { "Trial of Heroes", "Treasure Vault", "Sealed Gauntlet" };
    public static readonly string[] SpecialStageDescriptions =
    {
        "Five rounds on the warden.",
        "Herbs by your score.",
        "Free, then tickets.",
    };
    public static readonly int[] SpecialStageLevels = { 25, 30, 35 };
    public static readonly int[] SpecialFreeEntries = { 2, 2, 1 };
    // The entries one may buy a day, and their price in premium currency.
    public const int SpecialBuyableEntries = 2;
    public const int SpecialEntryPremium = 20;
    // A won fight's gold: a base, and one coin for every ten points of score.
    public const int SpecialBaseGold = 200;
    public const int SpecialScorePerCoin = 10;
    // The boss fights' herbs: one, and one more for every full step of score.
    public const int SpecialScoreStep = 500;
    public const int GauntletPotions = 3;

    // The gauntlet's tickets: an item of the bag, two to an entry (the
    // global record 1000127 names it as "item=count").
    public const int DungeonTicket = 11402341;
    public const int TicketsPerEntry = 2;
    public const int StartingDungeonTickets = 4;

    // The boss fights' score bonuses (table 1052): from a threshold of
    // damage on, a bonus to the shown score.
    public static readonly int[,] SpecialScoreBonuses = { { 10522341, 200, 20 }, { 10522342, 600, 80 } };

    public static int SpecialIndex(int id)
    {
        return System.Array.IndexOf(SpecialStages, id);
    }

    public static bool IsBossDungeon(int id)
    {
        return id == PveStageCell.HeroDungeon || id == PveStageCell.TreasureDungeon;
    }

    public static int SpecialGold(int score)
    {
        return SpecialBaseGold + System.Math.Max(0, score) / SpecialScorePerCoin;
    }

    public static int SpecialHerbs(int score)
    {
        return 1 + System.Math.Max(0, score) / SpecialScoreStep;
    }

    public static string SpecialStageTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < SpecialStages.Length; i++)
        {
            // The boss stands alone on the place the boss fight watches; the
            // gauntlet's guards are two heroes of the act.
            string wave = IsBossDungeon(SpecialStages[i])
                ? "0,0,0,0," + Heroes[i % Heroes.Length]
                : Heroes[1] + "," + Heroes[3];
            records.Add(Record(ConfigAttributes.Id, SpecialStages[i], ConfigAttributes.Name, SpecialStageNames[i],
                               ConfigAttributes.Description, SpecialStageDescriptions[i],
                               ConfigAttributes.SettingC, SpecialStageLevels[i], ConfigAttributes.SettingD,
                               SpecialFreeEntries[i], ConfigAttributes.Waves, wave,
                               ConfigAttributes.SceneParam, BattleLevelScene));
        }
        return Table("ActiveDungeonPrototype", records.ToArray());
    }

    public static string SpecialScoreBonusTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < SpecialScoreBonuses.GetLength(0); i++)
            records.Add(Record(ConfigAttributes.Id, SpecialScoreBonuses[i, 0],
                               BossDamageBonusPrototype.ThresholdAttribute, SpecialScoreBonuses[i, 1],
                               BossDamageBonusPrototype.BonusAttribute, SpecialScoreBonuses[i, 2]));
        return Table("BossDamageBonusPrototype", records.ToArray());
    }

    private static void AddSpecialTables(List<TableFile> tables)
    {
        tables.Add(new TableFile(SpecialStageTable, "SpecialStages", ConfigVersionData.KindTable, SpecialStageTableText()));
        tables.Add(new TableFile(BossDamageBonusPrototype.Table, "SpecialScoreBonuses", ConfigVersionData.KindTable,
                                 SpecialScoreBonusTableText()));
    }

    public static List<string> SpecialCaptionRecords()
    {
        return new List<string>
        {
            Record(ConfigAttributes.Id, PveStageCell.TicketRecord, ConfigAttributes.ExtraText,
                   DungeonTicket.ToString(System.Globalization.CultureInfo.InvariantCulture) + "=" +
                   TicketsPerEntry.ToString(System.Globalization.CultureInfo.InvariantCulture)),
        };
    }

    private static void AddSpecialItems(List<string> records)
    {
        records.Add(Record(ConfigAttributes.Id, DungeonTicket, ConfigAttributes.Name, "Gauntlet Ticket", ConfigAttributes.Grade, 3,
                           ConfigAttributes.Description, "Two open the Sealed Gauntlet once more."));
    }

    public const int NoSpecialEntryResult = 234001;
    public const int SpecialLevelResult = 234002;

    private static void AddSpecialTexts(Dictionary<int, string> texts)
    {
        Add(texts, NoSpecialEntryResult, "No entries are left for this dungeon today.");
        Add(texts, SpecialLevelResult, "Your level is too low for this dungeon.");
    }
}
