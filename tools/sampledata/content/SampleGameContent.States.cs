using System.Collections.Generic;

// What the game server's named starting states are made of: the second act
// (open to a player who cleared the first), the player the every-feature
// state prepares and the other players who live in the world.
public static partial class SampleGameContent
{
    // ---- The second act: three more stages of the same kind, paying as
    // the first act's stages after them would.
    public const int SecondAct = 102;
    public static readonly int[] SecondActStages = { 10201, 10202, 10203 };
    public static readonly string[] SecondActStageNames = { "Ford of Reeds", "Watchtower", "Ash Hollow" };
    public const int SecondChestReward = Crystal;
    public const int SecondChestRewardCount = 2;
    public static readonly int[] Acts = { FirstAct, SecondAct };

    public static int[] ActStages(int act)
    {
        return act == FirstAct ? FirstActStages : act == SecondAct ? SecondActStages : new int[0];
    }

    // The act a stage belongs to; 0 for none.
    public static int ActOf(int stage)
    {
        foreach (int act in Acts)
        {
            if (System.Array.IndexOf(ActStages(act), stage) >= 0)
                return act;
        }
        return 0;
    }

    public static bool IsStage(int stage)
    {
        return ActOf(stage) != 0;
    }

    // The stage's place counted over every act in order (what StageGold and
    // the others are given); -1 for no stage.
    public static int StageIndex(int stage)
    {
        int index = 0;
        foreach (int act in Acts)
        {
            int[] stages = ActStages(act);
            int at = System.Array.IndexOf(stages, stage);
            if (at >= 0)
                return index + at;
            index += stages.Length;
        }
        return -1;
    }

    // The stage a win opens: the act's next, or the next act's first; 0
    // after the last.
    public static int NextStage(int stage)
    {
        int act = ActOf(stage);
        int[] stages = ActStages(act);
        int at = System.Array.IndexOf(stages, stage);
        if (at < 0)
            return 0;
        if (at + 1 < stages.Length)
            return stages[at + 1];
        int next = System.Array.IndexOf(Acts, act) + 1;
        return next < Acts.Length ? ActStages(Acts[next])[0] : 0;
    }

    public static int ChestRewardOf(int act)
    {
        return act == SecondAct ? SecondChestReward : ChestReward;
    }

    public static int ChestRewardCountOf(int act)
    {
        return act == SecondAct ? SecondChestRewardCount : ChestRewardCount;
    }

    private static void AddSecondAct(List<string> records)
    {
        int first = FirstActStages.Length;
        for (int i = 0; i < SecondActStages.Length; i++)
        {
            int index = first + i;
            string wave = Heroes[(i + 1) % Heroes.Length] + "," + Heroes[(i + 2) % Heroes.Length] + "," +
                          Heroes[(i + 3) % Heroes.Length];
            records.Add(Record(ConfigAttributes.Id, SecondActStages[i], ConfigAttributes.Name, SecondActStageNames[i],
                               ConfigAttributes.OptionF, StageStamina, ConfigAttributes.OptionI, DailyAttempts,
                               ConfigAttributes.OptionJ, StarsPerStage, ConfigAttributes.OptionK, StageGold(index),
                               ConfigAttributes.ParamU, StageExperience(index), ConfigAttributes.IdsD, StageRewardItem(index),
                               ConfigAttributes.Waves, wave, ConfigAttributes.SceneParam, BattleLevelScene));
        }
        records.Add(Record(ConfigAttributes.Id, SecondAct, ConfigAttributes.Name, "The Reed Marches",
                           ConfigAttributes.OptionA, 2, ConfigAttributes.OptionC, StarsPerStage * SecondActStages.Length,
                           ConfigAttributes.OptionG, FirstAct,
                           ConfigAttributes.IdsC, string.Join(",", System.Array.ConvertAll(SecondActStages, Text)),
                           ConfigAttributes.CaptionK,
                           ChestStars + ":" + SecondChestReward + "=" + SecondChestRewardCount));
    }

    // ---- The every-feature player.

    public const string PreparedPlayerName = "Rowan";

    public sealed class PreparedPlayer
    {
        public int level;
        // Experience earned past the start of the level.
        public int experienceIntoLevel;
        public int vipLevel;
        public long coins;
        public long premium;
        public int stamina;
        // The heroes, the lead first; the first lineupSize of them form the lineup.
        public int[] heroes;
        public int lineupSize;
        // Item -> count, on top of what every new player holds.
        public Dictionary<int, int> items;
        public int arenaPoints;
    }

    // Level 40 opens every level-gated feature (the highest gate is 31);
    // VIP 3 the VIP-gated ones.
    public static readonly PreparedPlayer EveryFeaturePlayer = new PreparedPlayer
    {
        level = 40,
        experienceIntoLevel = 1200,
        vipLevel = 3,
        coins = 250000,
        premium = 5000,
        stamina = StartingStamina,
        heroes = new[] { KnightHero, ArcherHero, MageHero, PriestHero, ArcherHero, PriestHero },
        lineupSize = 4,
        arenaPoints = 200,
        items = new Dictionary<int, int> { { Potion, 20 }, { Herb, 30 }, { Crystal, 10 }, { Rose, 10 } },
    };

    // ---- The other players.

    public sealed class Resident
    {
        public readonly string account;
        public readonly string name;
        public readonly int level;
        public readonly int vipLevel;
        public readonly int[] lineup;

        public Resident(string account, string name, int level, int vipLevel, int[] lineup)
        {
            this.account = account;
            this.name = name;
            this.level = level;
            this.vipLevel = vipLevel;
            this.lineup = lineup;
        }
    }

    // Strongest first: the arena's and the rankings' order.
    public static readonly Resident[] Residents =
    {
        new Resident("resident-aldric", "Aldric", 45, 5, new[] { KnightHero, MageHero, PriestHero, ArcherHero }),
        new Resident("resident-brenna", "Brenna", 42, 2, new[] { ArcherHero, MageHero, KnightHero }),
        new Resident("resident-corvin", "Corvin", 38, 1, new[] { MageHero, PriestHero, ArcherHero }),
        new Resident("resident-dagny", "Dagny", 33, 0, new[] { PriestHero, KnightHero }),
        new Resident("resident-eamon", "Eamon", 27, 0, new[] { KnightHero, ArcherHero }),
    };

    // The lineup's places, as the hero positions' table opens them.
    public const int LineupSlots = 5;

    // ---- The equipment's first two pieces' slots (SampleGameContent.Equipment
    // holds every piece and slot).
    public const int SwordSlot = WeaponSlot;
    public const int ShieldSlot = ArmourSlot;

    // ---- The currencies as goods: what a reward of gold or premium
    // currency names, and the stand-in of goods of no record.
    public static readonly int[] CurrencyRecords =
    {
        PlayerAttributeStore.Coins, PlayerAttributeStore.Premium, ArenaPointsCurrency, MealStaminaWindow.StaminaItem,
        GoodsBean.PlaceholderId, PlayerAttributeStore.SecondStamina,
    };
    public static readonly string[] CurrencyNames = { "Gold", "Gems", "Arena points", "Stamina", "Unknown goods", "Energy" };

    // The letter of the world's first player, a note whose sender a tap
    // answers: his name and key beside the text.
    public const string LetterText = "A gift waits in the reward centre.";
    public const int LetterFrom = 0;
    public const int LetterSubtype = 9;

    private static void AddCurrencyRecords(List<string> records)
    {
        for (int i = 0; i < CurrencyRecords.Length; i++)
            records.Add(Record(ConfigAttributes.Id, CurrencyRecords[i], ConfigAttributes.Name, CurrencyNames[i],
                               ConfigAttributes.CaptionG, CurrencyNames[i]));
        // The player's experience, which fights and snatches pay.
        records.Add(Record(ConfigAttributes.Id, PlayerAttributeStore.Experience, ConfigAttributes.Name, "Experience",
                           ConfigAttributes.CaptionG, "Experience"));
    }

    // The every-feature player's friends: the first residents.
    public const int PreparedFriends = 2;

    // An arena shop offer's goods, pieces and price in arena points.
    public static bool ArenaOffer(int offer, out int goods, out int pieces, out int price)
    {
        goods = offer == ArenaShopOffers[0] ? Potion : offer == ArenaShopOffers[1] ? Crystal : 0;
        pieces = offer == ArenaShopOffers[0] ? 2 : 1;
        price = offer == ArenaShopOffers[0] ? 20 : 150;
        return goods != 0;
    }

    // The achievements' targets and rewards, as their table holds them.
    public static readonly int[] AchievementTargets = { 3, 5 };
    public static readonly int[] AchievementRewards = { Potion, Herb };
    public static readonly int[] AchievementRewardCounts = { 3, 2 };

    // The shop's prices in premium currency, and the most of one bought at once.
    public const int ShopLimit = 99;

    public static int ShopPrice(int item)
    {
        return item == Potion ? 10 : item == Herb ? 20 : item == Crystal ? 100 : 0;
    }
}
