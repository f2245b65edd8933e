using System.Collections.Generic;

// The heroes as the hero windows show and raise them: each hero's
// description and what it is worth fed to another, its advanced forms (a
// hero advances into its next form's record, which names the advance that
// leads on from it), the advances' requirements and costs, a hero met only
// through its shards, and the shards that gather into heroes with the acts
// they drop in.
public static partial class SampleGameContent
{
    // The game server's refusals of the heroes' requests.
    public const int HeroAtPlayerLevelResult = 30401;
    public const int HeroLevelTooLowResult = 30402;
    public const int FullyAdvancedResult = 30403;
    public const int TooFewShardsResult = 30404;

    // The texts of the heroes, their training, advances and shards, and the
    // server's refusals of them; each feature of the share calls its own.
    private static void AddHeroShareTexts(Dictionary<int, string> texts)
    {
        Add(texts, HeroAtPlayerLevelResult, "A hero cannot pass your own level.");
        Add(texts, HeroLevelTooLowResult, "The hero's level is too low to advance.");
        Add(texts, FullyAdvancedResult, "This hero is fully advanced.");
        Add(texts, TooFewShardsResult, "Not enough shards yet.");
        AddDrawTexts(texts);
        Add(texts, HeroAdvanceWindow.AdvanceCaptionText, "Advance");
        Add(texts, HeroAdvanceWindow.RankCaptionText, "Rank");
        Add(texts, HeroAdvanceWindow.LevelCaptionText, "Level");
        Add(texts, HeroAdvanceWindow.GoldCaptionText, "Gold");
        Add(texts, HeroLevelUpWindow.StockCaptionText, "Experience stock");
        Add(texts, HeroLevelUpWindow.NeededCaptionText, "Next level needs");
        Add(texts, HeroLevelUpWindow.GainCaptionText, "The picked heroes bring");
        AddEquipmentShareTexts(texts);
        AddPetShareTexts(texts);
        AddSoldierShareTexts(texts);
        AddTalismanShareTexts(texts);
    }

    // ---- Descriptions and worth, by the heroes' order.

    public static readonly string[] HeroDescriptions =
    {
        "A sworn guard of the old gate who holds the front row with shield and blade.",
        "A hunter of the marches whose arrows find the foes behind the line.",
        "A scholar of fire who burns down what the others cannot reach.",
        "A healer of the mill road who keeps the lineup standing.",
    };

    // The experience a hero of the record brings when fed to another, on top
    // of what it earned itself (attribute 100062 of its record).
    public const int ExperienceWorthAttribute = 100062;

    public static int HeroWorth(int grade)
    {
        return 200 * grade;
    }

    // ---- The every-feature player's heroes, in the order of its heroes
    // (the lead's level is the player's): the lineup well trained, the
    // bench's two fresh enough to feed; the stock for a few levels more, and
    // shards of the ranger enough to recruit it, of the priest not yet.
    public static readonly int[] EveryFeatureHeroLevels = { 0, 32, 30, 28, 5, 3 };
    public const long EveryFeatureExperienceStock = 20000;
    public static readonly int[] EveryFeatureShardCounts = { 12, 4 };

    // ---- The hero met through its shards.

    public const int RangerHero = 10010005;
    public const string RangerName = "Ranger";
    public const int RangerGrade = 3;
    public const string RangerDescription = "A scout of the reed marches who strikes from the back row.";

    // Every hero of the sample game: the four of the lineups and the ranger.
    public static readonly int[] BaseHeroes = { KnightHero, ArcherHero, MageHero, PriestHero, RangerHero };

    public static string BaseHeroName(int hero)
    {
        int i = System.Array.IndexOf(Heroes, hero);
        return i >= 0 ? HeroNames[i] : hero == RangerHero ? RangerName : string.Empty;
    }

    public static int BaseHeroGrade(int hero)
    {
        int i = System.Array.IndexOf(Heroes, hero);
        return i >= 0 ? 2 + i % 3 : hero == RangerHero ? RangerGrade : 0;
    }

    // ---- The advanced forms: form k of a hero is the record 100 k above its
    // first; the last form advances no further.
    public const int AdvanceForms = 3;
    public const int FormStep = 100;
    public const int HeroAdvanceTable = 1004;
    public const int AdvanceCrystalsPerStage = 2;
    public const int AdvanceGoldPerStage = 2000;

    public static int HeroForm(int hero, int form)
    {
        return hero + FormStep * form;
    }

    // The first form of any form's record; 0 for a record of no hero.
    public static int BaseHeroOf(int record)
    {
        foreach (int hero in BaseHeroes)
        {
            for (int form = 0; form < AdvanceForms; form++)
            {
                if (HeroForm(hero, form) == record)
                    return hero;
            }
        }
        return 0;
    }

    // A hero a player may own: a form of a base hero, or the recruit.
    public static bool IsHeroRecord(int record)
    {
        return BaseHeroOf(record) != 0 || record == RecruitHero;
    }

    public static int FormOf(int record)
    {
        return (record - BaseHeroOf(record)) / FormStep;
    }

    // The next form's record; 0 at the last.
    public static int NextForm(int record)
    {
        int hero = BaseHeroOf(record);
        int form = FormOf(record);
        return hero != 0 && form + 1 < AdvanceForms ? HeroForm(hero, form + 1) : 0;
    }

    // The advance that leads on from the form; 0 at the last.
    public static int AdvanceRecordOf(int record)
    {
        int hero = BaseHeroOf(record);
        if (hero == 0 || NextForm(record) == 0)
            return 0;
        return HeroAdvanceTable * 10000 + (hero % 100) * 10 + FormOf(record);
    }

    // What advancing from the form asks: the hero's level, gold and crystals.
    public static int AdvanceLevel(int form)
    {
        return 10 + 10 * form;
    }

    public static int AdvanceGold(int form)
    {
        return AdvanceGoldPerStage * (form + 1);
    }

    public static int AdvanceCrystals(int form)
    {
        return AdvanceCrystalsPerStage * (form + 1);
    }

    // The key the forms of one hero share: the first form's is the kind's.
    public static int HeroKindKey(int hero)
    {
        return 500 + hero % 100;
    }

    // A form's values grow by a fifth each advance.
    private static float FormValue(float value, int form)
    {
        return (float)System.Math.Round(value * (1f + 0.2f * form));
    }

    // The heroes' table as HeroTableText made it, with each hero's
    // description, worth, next form and advance, followed by the ranger and
    // the advanced forms of every hero.
    private static void AddHeroForms(List<string> records)
    {
        for (int i = 0; i < Heroes.Length && i < records.Count; i++)
            records[i] += " " + HeroExtras(Heroes[i], 0, HeroDescriptions[i]);
        records.Add(HeroFormRecord(RangerHero, 0));
        foreach (int hero in BaseHeroes)
        {
            for (int form = 1; form < AdvanceForms; form++)
                records.Add(HeroFormRecord(hero, form));
        }
    }

    private static string HeroFormRecord(int hero, int form)
    {
        int i = System.Array.IndexOf(Heroes, hero);
        int k = i >= 0 ? i : 1;
        int grade = BaseHeroGrade(hero);
        string description = i >= 0 ? HeroDescriptions[i] : RangerDescription;
        // Every form keeps both skills of the hero it grows from.
        int skill = FirstSkill + k;
        string model = HeroModels[k];
        return Record(ConfigAttributes.Id, HeroForm(hero, form), ConfigAttributes.Name, BaseHeroName(hero),
                      ConfigAttributes.Grade, grade, ConfigAttributes.AltKey, HeroKindKey(hero),
                      ConfigAttributes.Growth, FormValue(10 + 2 * k, form), ConfigAttributes.BaseHp,
                      FormValue(400 + 60 * k, form), ConfigAttributes.BaseAttack, FormValue(60 + 15 * k, form),
                      ConfigAttributes.StatE, 50, ConfigAttributes.StatF, HeroDamageRatio, ConfigAttributes.StatG,
                      HeroDamageRatio, ConfigAttributes.SkillId1, skill, ConfigAttributes.SkillId2, SecondSkill + k,
                      ConfigAttributes.ModelNames, model, ConfigAttributes.DisplayScale, HeroDisplayScale,
                      ConfigAttributes.ParamU, hero == GreatSoldierHero ? GreatSoldierGroup : 0) +
               " " + HeroExtras(hero, form, description);
    }

    private static string HeroExtras(int hero, int form, string description)
    {
        int record = HeroForm(hero, form);
        return Record(ConfigAttributes.Description, description, ConfigAttributes.AttributeValues,
                      ExperienceWorthAttribute + "=" + HeroWorth(BaseHeroGrade(hero)), ConfigAttributes.ParamS,
                      NextForm(record), HeroPrototype.AdvanceIdName, AdvanceRecordOf(record), ConfigAttributes.IdListC,
                      Text(BondOf(hero)), ConfigAttributes.MapK, PlayerAttributeStore.Coins + "=" + HeroSalePrice(hero),
                      ConfigAttributes.ParamP, LevelBonusOf(hero), ConfigAttributes.FlagB, 1, ConfigAttributes.FlagC, 1,
                      ConfigAttributes.FlagF, 1, ConfigAttributes.FlagG, 1);
    }

    // What the batch sale pays for a hero of the kind, in gold.
    public static int HeroSalePrice(int hero)
    {
        return 150 * BaseHeroGrade(hero);
    }

    // ---- The bonds (FriendshipPrototype): each hero's one bond, active
    // while the hero it names stands in the lineup too, and what it adds.
    public const int BondTable = 1005;

    public sealed class Bond
    {
        public readonly int id;
        public readonly int hero;
        public readonly string name;
        public readonly int partner;
        public readonly int attribute;
        public readonly float bonus;

        public Bond(int id, int hero, string name, int partner, int attribute, float bonus)
        {
            this.id = id;
            this.hero = hero;
            this.name = name;
            this.partner = partner;
            this.attribute = attribute;
            this.bonus = bonus;
        }
    }

    public static readonly Bond[] Bonds =
    {
        new Bond(10050001, KnightHero, "Shield and Bow", ArcherHero, HeroStatsAtLevel.Attack, 0.1f),
        new Bond(10050002, ArcherHero, "Old Comrades", KnightHero, HeroStatsAtLevel.Hp, 0.1f),
        new Bond(10050003, MageHero, "Fire and Faith", PriestHero, HeroStatsAtLevel.Attack, 0.15f),
        new Bond(10050004, PriestHero, "Kindled Hope", MageHero, HeroStatsAtLevel.Hp, 0.1f),
        new Bond(10050005, RangerHero, "Scouts of the Marches", ArcherHero, HeroStatsAtLevel.Attack, 0.1f),
    };

    public static int BondOf(int hero)
    {
        foreach (Bond bond in Bonds)
        {
            if (bond.hero == hero)
                return bond.id;
        }
        return 0;
    }

    public static string BondTableText()
    {
        List<string> records = new List<string>();
        foreach (Bond bond in Bonds)
        {
            string attribute = bond.attribute == HeroStatsAtLevel.Attack ? "attack" : "HP";
            records.Add(Record(ConfigAttributes.Id, bond.id, ConfigAttributes.Name, bond.name, ConfigAttributes.Description,
                               "With the " + BaseHeroName(bond.partner) + " in the lineup: " + attribute + " +" +
                               Text((int)System.Math.Round(bond.bonus * 100)) + "%.",
                               FriendshipPrototype.RequirementsAttribute, Text(HeroKindKey(bond.partner)),
                               FriendshipPrototype.BonusesAttribute,
                               Text(bond.attribute) + "=" + bond.bonus.ToString(System.Globalization.CultureInfo.InvariantCulture),
                               FriendshipPrototype.KindAttribute, FriendshipPrototype.HeroBond));
        }
        return Table("FriendshipPrototype", records.ToArray());
    }

    public static string HeroAdvanceTableText()
    {
        List<string> records = new List<string>();
        foreach (int hero in BaseHeroes)
        {
            for (int form = 0; form + 1 < AdvanceForms; form++)
                records.Add(Record(ConfigAttributes.Id, AdvanceRecordOf(HeroForm(hero, form)), HeroAdvanceRecord.StageName,
                                   form, HeroAdvanceRecord.RequiredLevelName, AdvanceLevel(form),
                                   HeroAdvanceRecord.CostsName,
                                   HeroAdvanceRecord.CurrencyKey + "=" + AdvanceGold(form) + "," + Crystal + "=" +
                                   AdvanceCrystals(form)));
        }
        return Table("HeroAdvanceRecord", records.ToArray());
    }

    // ---- The hero shards (HeroGoodsPrototype): the hero they gather into,
    // how many it takes and the acts they drop in.
    public const int HeroShardTable = 1003;
    public const int RangerShard = 10030001;
    public const int PriestShard = 10030002;
    public static readonly int[] HeroShards = { RangerShard, PriestShard };
    public static readonly int[] HeroShardHeroes = { RangerHero, PriestHero };
    public static readonly int[] HeroShardsNeeded = { 10, 20 };

    public static int ShardHero(int shard)
    {
        int i = System.Array.IndexOf(HeroShards, shard);
        return i >= 0 ? HeroShardHeroes[i] : 0;
    }

    public static int ShardsNeeded(int shard)
    {
        int i = System.Array.IndexOf(HeroShards, shard);
        return i >= 0 ? HeroShardsNeeded[i] : 0;
    }

    public static string HeroShardTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < HeroShards.Length; i++)
        {
            int hero = HeroShardHeroes[i];
            string name = BaseHeroName(hero);
            records.Add(Record(ConfigAttributes.Id, HeroShards[i], ConfigAttributes.Name, name + " shard",
                               ConfigAttributes.Description,
                               "Gather " + HeroShardsNeeded[i] + " to recruit the " + name + ".",
                               ConfigAttributes.Grade, BaseHeroGrade(hero), ConfigAttributes.ParamA, hero,
                               ConfigAttributes.ParamB, HeroShardsNeeded[i], ConfigAttributes.MapA,
                               (i == 0 ? SecondAct : FirstAct) + "=1"));
        }
        return Table("HeroGoodsPrototype", records.ToArray());
    }

    // ---- The items of the heroes' and gear's features (the bag's table):
    // the recruit hall's ticket first.
    public const int RecruitTicket = BuyHeroWindow.TicketItem;
    // What the salvage pays for pieces of equipment (by their grade) and for
    // treasures.
    public const int RefiningStone = 11400005;
    public const int TreasureEssence = 11400006;
    public const int EssencePerTreasure = 3;

    public static int SalvageStones(int grade)
    {
        return 2 * grade;
    }

    private static void AddShareItems(List<string> records)
    {
        AddPetItems(records);
        records.Add(Record(ConfigAttributes.Id, RecruitTicket, ConfigAttributes.Name, "Recruit ticket",
                           ConfigAttributes.Grade, 3, ConfigAttributes.Description,
                           "Draws one hero in the recruit hall."));
        records.Add(Record(ConfigAttributes.Id, RefiningStone, ConfigAttributes.Name, "Refining stone",
                           ConfigAttributes.Grade, 2, ConfigAttributes.Description,
                           "What salvaged equipment leaves behind; refines pieces."));
        records.Add(Record(ConfigAttributes.Id, TreasureEssence, ConfigAttributes.Name, "Treasure essence",
                           ConfigAttributes.Grade, 3, ConfigAttributes.Description,
                           "What a salvaged treasure leaves behind."));
    }

    // What the every-feature player holds of them.
    public static readonly Dictionary<int, int> EveryFeatureShareItems = new Dictionary<int, int>
    {
        { RecruitTicket, 3 },
        { PetTreat, 10 },
    };
}
