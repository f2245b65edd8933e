using System.Collections.Generic;
using System.IO;
using System.Text;

// Record classes of the sample configuration set: one with every value rule
// of the records (scalars, flags, lists, maps), one with texts and a list
// kept null when absent. They stand for the game's record classes, which
// later tables bring.
public class SampleItemPrototype : BasePrototype, IGradeTextRecord
{
    // Its first own text, which names a grade on the grade records.
    public string Label { get; set; }
    public int Price { get; set; }
    public float Weight { get; set; }
    public long Serial { get; set; }
    public bool Stackable { get; set; }
    public List<int> Uses = new List<int>();
    public Dictionary<int, int> Costs = new Dictionary<int, int>();
    public int parses;

    public string GradeText
    {
        get { return Label; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        parses++;
        Label = ReadText(attributes, "Label", Label);
        Price = ReadInt(attributes, "Price", Price);
        Weight = ReadFloat(attributes, "Weight", Weight);
        Serial = ReadLong(attributes, "Serial", Serial);
        Stackable = ReadFlag(attributes, "Stackable", Stackable);
        ReadIntList(attributes, "Uses", Uses);
        ReadIntDictionary(attributes, "Costs", Costs);
    }
}

// The effect object class the sample effect table names: it reads its
// parameter text from its record, as the game's effect objects do.
public class SampleEffectObject : EffectObject
{
    public readonly float parameter;

    public SampleEffectObject(EffectPrototype prototype) : base(prototype)
    {
        parameter = float.Parse(prototype.CaptionM, System.Globalization.CultureInfo.InvariantCulture);
    }
}

public class SampleStagePrototype : BasePrototype
{
    public string Waves { get; set; }
    public int NextStage { get; set; }
    // Null when the attribute is absent.
    public List<string> Drops;

    public override void Parse(RecordAttributes attributes)
    {
        Waves = ReadText(attributes, "Waves", Waves);
        NextStage = ReadInt(attributes, "Next", NextStage);
        if (GetAttribute(attributes, "Drops") != null)
            Drops = ReadStringList(attributes, "Drops");
    }
}

// The sample configuration set of the game tests, made in code: a version
// list naming one record table in each of the start-up's five ranges, the
// text table, the receiver table, a copied-only file, an ignored entry and an
// excluded one, and the resource-version list. Install puts every file in
// the built-in resources; the tests then read it through the game's own
// services as the start-up does (LoadStartUp).
internal static class SampleConfigSet
{
    public const string Declaration = SampleGameContent.Declaration;

    // The record tables, by table number, one per start-up range.
    public const int ItemTable = 1000;
    public const int StageTable = 1010;
    public const int EliteTable = 1032;
    public const int TutorialTable = 1074;
    public const int HiddenTowerTable = 1085;
    // The other files of the version list.
    public const int TextTableNumber = 1;
    public const int ReceiverTableNumber = 2;
    public const int NoticeTableNumber = 3;
    public const int IgnoredTableNumber = 4;
    public const int ExcludedTableNumber = 5;

    public const string ItemTableName = ConfigVersionManager.ConfigPrefix + "Items.xml";
    public const string StageTableName = ConfigVersionManager.ConfigPrefix + "Stages.xml";
    public const string EliteTableName = ConfigVersionManager.ConfigPrefix + "EliteStages.xml";
    public const string TutorialTableName = ConfigVersionManager.ConfigPrefix + "Tutorials.xml";
    public const string HiddenTowerTableName = ConfigVersionManager.ConfigPrefix + "HiddenTower.xml";
    public const string NoticeTableName = ConfigVersionManager.ConfigPrefix + "Notices.xml";
    public const string IgnoredTableName = ConfigVersionManager.ConfigPrefix + "Unused.xml";

    // The game's own record tables of the set. They are built-in copies
    // outside the version list, so the start-up ranges above stay as they
    // are; LoadGameTables reads them through the store.
    public const int HeroTable = 1001;
    public const int EquipTable = 1002;
    public const int EquipLevelUpTable = 1003;
    public const int HeroPositionTable = 1008;
    public const int ActiveDungeonTable = 1051;
    public const string HeroTableName = ConfigVersionManager.ConfigPrefix + "Heroes.xml";
    public const string EquipTableName = ConfigVersionManager.ConfigPrefix + "Equips.xml";
    public const string EquipLevelUpTableName = ConfigVersionManager.ConfigPrefix + "EquipLevelUp.xml";
    public const string HeroPositionTableName = ConfigVersionManager.ConfigPrefix + "HeroPositions.xml";
    public const string ActiveDungeonTableName = ConfigVersionManager.ConfigPrefix + "ActiveDungeons.xml";
    public const string SkillTableName = ConfigVersionManager.ConfigPrefix + "Skills.xml";
    public static readonly string[] GameTableNames =
        { HeroTableName, EquipTableName, EquipLevelUpTableName, HeroPositionTableName, ActiveDungeonTableName,
          SkillTableName };

    // The second share of the game's record tables: built-in copies outside
    // the version list, as above, read by LoadGameTables.
    public const int TowerTable = 1048;
    public const int ArenaRewardTable = 1054;
    public const int ArenaLuckyRewardTable = 1055;
    public const int ArenaShopTable = 1056;
    public const int DailyRewardTable = 1064;
    public const int NoticeRecordTable = 1097;
    public static readonly string[] SecondShareTableNames =
    {
        ConfigVersionManager.ConfigPrefix + "Tower.xml", ConfigVersionManager.ConfigPrefix + "HeroAttributes.xml",
        ConfigVersionManager.ConfigPrefix + "PetSkills.xml", ConfigVersionManager.ConfigPrefix + "LevelBonuses.xml",
        ConfigVersionManager.ConfigPrefix + "ActionLists.xml", ConfigVersionManager.ConfigPrefix + "Achievements.xml",
        ConfigVersionManager.ConfigPrefix + "ActiveParams.xml", ConfigVersionManager.ConfigPrefix + "TreeRewards.xml",
        ConfigVersionManager.ConfigPrefix + "ActivityItems.xml", ConfigVersionManager.ConfigPrefix + "Announcements.xml",
        ConfigVersionManager.ConfigPrefix + "ArenaRewards.xml", ConfigVersionManager.ConfigPrefix + "ArenaLuckyRewards.xml",
        ConfigVersionManager.ConfigPrefix + "ArenaShop.xml", ConfigVersionManager.ConfigPrefix + "Charges.xml",
        ConfigVersionManager.ConfigPrefix + "ChargeGifts.xml", ConfigVersionManager.ConfigPrefix + "ConsumeGifts.xml",
        ConfigVersionManager.ConfigPrefix + "CustomRewards.xml", ConfigVersionManager.ConfigPrefix + "DailyRewards.xml",
        ConfigVersionManager.ConfigPrefix + "BasicTypes.xml", ConfigVersionManager.ConfigPrefix + "Captions.xml",
        ConfigVersionManager.ConfigPrefix + "CareerLevels.xml", ConfigVersionManager.ConfigPrefix + "Catalog.xml",
        ConfigVersionManager.ConfigPrefix + "DecimalTables.xml", ConfigVersionManager.ConfigPrefix + "Descriptors.xml",
        ConfigVersionManager.ConfigPrefix + "Triggers.xml",
    };

    // The grade records 1000108 to 1000113 are items; stage 10109998 is the
    // stage every dungeon list ends with.
    public const int FirstGradeRecord = 1000108;
    public const int LastStage = 10109998;

    // The table formats, as the sample game writes them.
    public static string Table(string recordClass, params string[] records)
    {
        return SampleGameContent.Table(recordClass, records);
    }

    public static string VersionEntry(int id, string name, int kind, int version)
    {
        return SampleGameContent.VersionEntry(id, name, kind, version);
    }

    public static string VersionListText()
    {
        return Table("ConfigVersionData",
                     VersionEntry(ItemTable, "Items", 0, 3),
                     VersionEntry(StageTable, "Stages", 0, 1),
                     VersionEntry(EliteTable, "EliteStages", 0, 1),
                     VersionEntry(TutorialTable, "Tutorials", 0, 2),
                     VersionEntry(HiddenTowerTable, "HiddenTower", 0, 1),
                     VersionEntry(TextTableNumber, "Texts", 2, 4),
                     VersionEntry(ReceiverTableNumber, "NotificationReceivers", 2, 1),
                     VersionEntry(NoticeTableNumber, "Notices", 1, 1),
                     VersionEntry(IgnoredTableNumber, "Unused", -1, 1),
                     VersionEntry(ExcludedTableNumber, ConfigVersionManager.ExcludedName, 0, 1));
    }

    public static string ItemTableText()
    {
        List<string> records = new List<string>();
        records.Add("Id=\"1000101\" Name=\"Potion\" Icon=\"Items/potion\" Desc=\"Heals\" Grade=\"1\" Price=\"30\" " +
                    "Weight=\"0.5\" Stackable=\"1\" Uses=\"7,8\" Costs=\"1000102=2,1000103=1\"");
        records.Add("Id=\"1000102\" Name=\"Herb\" Grade=\"2\" Price=\"5\" Stackable=\"0\"");
        records.Add("Id=\"1000103\" Name=\"Ore\" Grade=\"3\" Serial=\"9000000000\"");
        string[] grades = { "White", "Green", "Blue", "Purple", "Orange", "Red" };
        for (int i = 0; i < grades.Length; i++)
            records.Add(string.Format("Id=\"{0}\" Name=\"{1}\" Grade=\"{2}\" Label=\"{1} grade\"", FirstGradeRecord + i,
                                      grades[i], i + 1));
        return Table("SampleItemPrototype", records.ToArray());
    }

    public static string StageTableText()
    {
        return Table("SampleStagePrototype",
                     "Id=\"10100001\" Name=\"Gate\" Waves=\"1,2;3\" Next=\"10100002\" Drops=\"1000101,1000102\"",
                     "Id=\"10100002\" Name=\"Yard\" Waves=\"4\" Next=\"" + LastStage + "\"",
                     "Id=\"" + LastStage + "\" Name=\"Keep\"");
    }

    public static string TextTableText()
    {
        return Table("Texts",
                     "Id=\"30056\" Content=\"The download failed.\"",
                     "Id=\"30067\" Content=\"Retry\"",
                     "Id=\"30149\" Content=\"&lt;Cancel&gt; &amp; back\"",
                     "Id=\"1000293\" Content=\"Kind 0\"",
                     "Id=\"1000294\" Content=\"Kind 1\"",
                     "Id=\"1000295\" Content=\"Kind 2\"",
                     "Id=\"1000296\" Content=\"Kind 3\"",
                     "Id=\"1000303\"");
    }

    // Hero 10010001 is the worked example of the level formulas.
    public static string HeroTableText()
    {
        return Table("HeroPrototype",
                     "Id=\"10010001\" Name=\"Knight\" AltKey=\"501\" BaseHp=\"500\" BaseAttack=\"80\" " +
                     "BaseDefence0=\"20\" BaseDefence1=\"10\" Growth=\"12\" StatE=\"30\" StatF=\"7\" StatG=\"9\" " +
                     "SkillId1=\"2001\" SkillId3=\"2003\" Models=\"knight,knight_alt\" MapK=\"4=40,3=30\" " +
                     "Attributes=\"100062=15,100011=3\" DisplayScale=\"1.5,2,3\" BattleScale=\"0.5,0.5\" " +
                     "FlagE=\"1\" ParamU=\"6\" IdListC=\"1,2\"",
                     "Id=\"10010002\" Name=\"Archer\" AltKey=\"502\" Models=\"archer\" Growth=\"0\" BaseHp=\"300\"",
                     "Id=\"10010003\" Name=\"Second knight\" AltKey=\"501\" Models=\"knight2\"");
    }

    public static string EquipTableText()
    {
        return Table("EquipPrototype",
                     "Id=\"10020001\" Name=\"Sword\" Growth=\"3\" FlagA=\"1\" IntAttributes=\"100053=4\" " +
                     "FloatAttributes=\"100012=12.5,100013=1\" LabelA=\"blade\" DisplayNumber=\"12\"",
                     "Id=\"10020002\" Name=\"Shield\"");
    }

    public static string EquipLevelUpTableText()
    {
        return Table("EquipLevelUpPrototype",
                     "Id=\"10030001\" Level=\"1\" ValueA=\"7=100,8=150\"",
                     "Id=\"10030002\" Level=\"2\" ValueA=\"7=200\"",
                     "Id=\"10030003\" Level=\"2\" ValueA=\"7=250\"");
    }

    public static string HeroPositionTableText()
    {
        return Table("HeroPostionPrototype",
                     "Id=\"10080001\" Position=\"1\" Level=\"1\"",
                     "Id=\"10080002\" Position=\"2\" Level=\"5\"");
    }

    public static string ActiveDungeonTableText()
    {
        return Table("ActiveDungeonPrototype",
                     "Id=\"10510001\" CaptionA=\"Gold rush\" Waves=\"10010001,0,10010002;10010002\" " +
                     "PairsA=\"1000101=3\" SceneParam=\"4\" SoundId=\"77\" IdsA=\"1,,2\"",
                     "Id=\"10510002\" CaptionA=\"Quiet day\"");
    }

    // Skill 20010001 is the sample hero's first skill.
    public static string SkillTableText()
    {
        return Table("SkillPrototype",
                     "Id=\"20010001\" Name=\"Slash\" Times=\"1\" DamageTypes=\"0\" ValueRanges=\"0.9-1.1\" " +
                     "Params=\"effect:slash\"");
    }

    // A chain of tutorials: 1 -> 2 -> 3 (no steps, the chain's first end);
    // 4 and 5 end chains of their own; 6 leads to the stepless 3. Step 102
    // is listed by 1 and by 4.
    public static string TutorialTableText()
    {
        return Table("TutorialPrototype",
                     "Id=\"10740001\" Name=\"First steps\" StepIds=\"101,102,103\" NextTutorialId=\"10740002\"",
                     "Id=\"10740002\" StepIds=\"201,,202\" NextTutorialId=\"10740003\"",
                     "Id=\"10740003\"",
                     "Id=\"10740004\" StepIds=\"301,102\"",
                     "Id=\"10740005\" StepIds=\"401\"",
                     "Id=\"10740006\" StepIds=\"501\" NextTutorialId=\"10740003\"");
    }

    // An action list has one entry per child element; comments and texts
    // between them are no entries.
    public static string ActionListTableText()
    {
        return Declaration + "<Table Type=\"ActionListPrototype\">\n" +
               "  <R Id=\"12040001\" Type=\"2\">\n" +
               "    <A ClassType=\"BattleFormula\" ActionParamA=\"4\" CaptionN=\"x\" ActionTextB=\"x2\"/>\n" +
               "    <!-- the next step -->\n" +
               "    <A ClassType=\"BattleFormula\" ActionParamA=\"abc\" ActionFlag=\"-3\" CaptionN=\"y\"/>\n" +
               "    <A PlacementFactor=\"0.75\" CaptionN=\"z\"/>\n" +
               "  </R>\n" +
               "  <R Id=\"12040002\" Type=\"many\"/>\n" +
               "</Table>\n";
    }

    // The second share's tables by file name, in the order of
    // SecondShareTableNames.
    public static string[] SecondShareTableTexts()
    {
        return new[]
        {
            Table("TowerPrototype",
                  "Id=\"10480001\" Name=\"Floor 1\" SceneParam=\"tower_a\" Waves=\"5,6\" SuccessCondition=\"2=30\" " +
                  "RewardGoods=\"1000101=2,1000102=1\" DisplayScale=\"1.2,1.2,1.2\" SoundId=\"9\"",
                  "Id=\"10480002\" Name=\"Floor 2\" Waves=\"7\" DisplayScale=\"2,2\""),
            Table("HeroAttributesPrototype",
                  "Id=\"12010001\" AltKey=\"501\" BaseHp=\"500\" Growth=\"12\" SkillId2=\"7\" Models=\"knight,knight_alt\" " +
                  "Attributes=\"100062=15\" FlagC=\"1\""),
            Table("PetSkillPrototype", "Id=\"12020001\" FloatAttributes=\"100012=5\" ValueB=\"1=0.5,2=1.25\""),
            Table("LevelBonusPrototype",
                  "Id=\"12030001\" Level=\"1\" FloatAttributes=\"100011,100012,100013\"",
                  "Id=\"12030002\" Level=\"1\" FloatAttributes=\"100012,100011\"",
                  "Id=\"12030003\" Level=\"1\""),
            ActionListTableText(),
            Table("AchievementPrototype",
                  "Id=\"12050001\" Name=\"Collector\" Type=\"1\" Conditions=\"7=30,8=50\" Rewards=\"1000108=5\"",
                  "Id=\"12050002\" Name=\"Odd one\" Type=\"4\""),
            Table("ActiveParamPrototype", "Id=\"12060001\" SettingG=\"3\""),
            Table("ActiveTreeRewardPrototype", "Id=\"12070001\" ValueRanges=\"4\" SettingH=\"5\" SettingI=\"6\""),
            Table("ActivityItemPrototype", "Id=\"12080001\" ParamR=\"2\" PairsC=\"1000101=1\""),
            Table("AnnouncementPrototype",
                  "Id=\"10970001\" CaptionE=\"Maintenance\" CaptionF=\"Tonight\" SettingK=\"20\"",
                  "Id=\"10970002\""),
            Table("ArenaRewardPrototype",
                  "Id=\"10540001\" ParamR=\"1\" SettingL=\"100\"", "Id=\"10540002\" ParamR=\"2\" SettingL=\"50\""),
            Table("ArenaLuckyRewardPrototype",
                  "Id=\"10550001\" ParamR=\"3\" Rewards=\"1000117=20\"", "Id=\"10550002\" ParamR=\"3\""),
            Table("ArenaShopPrototype",
                  "Id=\"10560001\" Goods=\"1000101=2\" MapB=\"9=4\" Price=\"1000117=300\"",
                  "Id=\"10560002\" Goods=\"1000102=1\""),
            Table("ChargePrototype",
                  "Id=\"12090001\" PayAmount=\"6\" Enabled=\"1\" FirstRewards=\"100054=120\" SettingS=\"100054=66\" " +
                  "Special=\"1\"",
                  "Id=\"12090002\" PayAmount=\"30\" Special=\"2\""),
            Table("ChargeGiftPrototype", "Id=\"12100001\" SettingS=\"60\" PairsD=\"1000101=1\"", "Id=\"12100002\""),
            Table("ConsumeGiftPrototype", "Id=\"12110001\" SettingS=\"100\""),
            Table("CustomRewardPrototype", "Id=\"12120001\" PairsG=\"4=40,5=50\"", "Id=\"12120002\""),
            Table("DailyRewardPrototype", "Id=\"10640001\" SettingV=\"1\" Rewards=\"1000101=3\""),
            Table("BasicTypePrototype", "Id=\"12130001\" Type=\"3\" SettingP=\"4\" SettingQ=\"5\""),
            Table("CaptionPrototype", "Id=\"12140001\" CaptionG=\"Legend\""),
            Table("CareerLevelPrototype",
                  "Id=\"12150001\" Level=\"1\" Factor=\"2.5\"", "Id=\"12150002\" Level=\"2\"",
                  "Id=\"12150003\" Level=\"1\""),
            Table("CatalogEntryPrototype", "Id=\"12160001\" CaptionH=\"Set\" PairsD=\"3,,4\"", "Id=\"12160002\""),
            Table("DecimalTablePrototype", "Id=\"12170001\" FloatPairs=\"1=0.5,2=1.25\"", "Id=\"12170002\""),
            Table("DescriptorPrototype", "Id=\"12180001\" Name=\"Plain\" Grade=\"2\" Unknown=\"x\""),
            Table("TriggerPrototype", "Id=\"10750001\" Name=\"Opening scene\"", "Id=\"10750002\""),
        };
    }
    // ---- Shop, package, reward, farm, festival, VIP and the small records,
    // and the item, goods and dungeon records that had no table of the set
    // yet. Built-in copies outside the version list, like the tables above;
    // LoadGameTables reads them after those, in this order.
    public const int ItemShopTable = 1171;
    public const int LegionShopTable = 1060;
    public const int LimitPackageTable = 1104;
    public const int LimitVipPackageTable = 1112;
    public const int ContentListTable = 1174;
    public const int LevelRewardTable = 1069;
    public const int LikeabilitySuccessTable = 1034;
    public const int LoginRewardTable = 1176;
    public const int TypedRateMapTable = 1187;
    public const int FarmTable = 1103;
    public const int FestivalDetailTable = 1189;
    public const int GroupedEntryTable = 1191;
    public const int VipTable = 1196;
    public const int VipDailyRewardTable = 1078;
    // The group of the sample grouped entries, which no test case uses.
    public const int SampleEntryGroup = 9;

    private static string GameTableName(string name)
    {
        return ConfigVersionManager.ConfigPrefix + name + ".xml";
    }

    // Table file name -> text, in loading order.
    public static Dictionary<string, string> MoreGameTables()
    {
        Dictionary<string, string> tables = new Dictionary<string, string>();
        // The sound records are the sample game's own.
        tables[GameTableName("Sounds")] = SampleGameContent.SoundTableText();
        tables[GameTableName("ItemShop")] = Table("ItemShopPrototype",
            "Id=\"11710001\" Name=\"Potion stall\" Goods=\"1000101\" ShopParamA=\"2\" MapB=\"3\" PriceParam=\"40\" " +
            "GrowthParam=\"1,2,4\" ShopParamB=\"5\" ShopParamC=\"6\"",
            "Id=\"11710002\" Goods=\"1000102\"");
        tables[GameTableName("KindMaps")] = Table("KindMapPrototype",
            "Id=\"11720001\" Type=\"2\" KindParamA=\"1\" KindParamB=\"3\" KindMap=\"1000101=4\" ParamS=\"8\"");
        tables[GameTableName("DoubleMaps")] = Table("DoubleMapPrototype",
            "Id=\"11730001\" DoubleMapA=\"1=2\" DoubleMapB=\"3=4,5=6\"");
        tables[GameTableName("LegionShop")] = Table("LegionShopPrototype",
            "Id=\"10600001\" Goods=\"1000101=3\" LegionParamA=\"200\" MapB=\"7=1\" LegionParamB=\"2\"");
        tables[GameTableName("LimitPackages")] = Table("LimitDungeonPackagePrototype",
            "Id=\"11040001\" PackageParamA=\"1\" PackageParamB=\"2\" Rewards=\"1000101=5,1000102=1\" " +
            "PackageParamC=\"3\" PackageParamD=\"4\" MapB=\"9=9\" PackageMapC=\"8=8\" GrowthParam=\"12\"");
        tables[GameTableName("LimitVipPackages")] = Table("LimitDungeonVipPackagePrototype",
            "Id=\"11120001\" PackageParamA=\"1\" PackageParamB=\"2\" PackageParamD=\"4\" " +
            "Rewards=\"1|1000101=2,1000102=3;5|1000101=4\" MapB=\"1|7=1\" PackageMapC=\"2|\" Factor=\"3|7;4|9\" " +
            "VipValueMap=\"1|100\"",
            "Id=\"11120002\"");
        tables[GameTableName("ContentLists")] = Table("ContentListPrototype",
            "Id=\"11740001\" SettingT=\"1\" ContentParamA=\"2\" ContentIds=\"10010001,10010002\" " +
            "ContentMapA=\"10010001=1,10010002=1\" ContentMapB=\"10010002=3\"");
        tables[GameTableName("LegionVisitRewards")] = Table("LegionVisitRewardPrototype",
            "Id=\"11750001\" VisitParam=\"1\" Rewards=\"1000101=1\"");
        tables[GameTableName("GiftRewards")] = Table("GiftRewardPrototype",
            "Id=\"10801\" Rewards=\"1000101=2,1000102=1\"");
        tables[GameTableName("EventHelps")] = Table("EventHelpPrototype",
            "Id=\"10935\" HelpItems=\"1000101,1000102\"");
        tables[GameTableName("RecruitEvents")] = Table("RecruitEventPrototype",
            "Id=\"10960001\" ContentIds=\"10010001,10010002\" IdsA=\"1000101\" IdsD=\"1000101,1000102\"");
        tables[GameTableName("ProgressRewards")] = Table("ProgressRewardPrototype",
            "Id=\"10860001\" SettingS=\"100\" Rewards=\"1000101=2\"");
        tables[GameTableName("PackRewards")] = Table("PackRewardPrototype",
            "Id=\"10841\" Rewards=\"1000101=2\"");
        tables[GameTableName("RewardPreviews")] = Table("PreviewRewardPrototype",
            "Id=\"10821\" FirstRewards=\"1000101=1\" SecondRewards=\"\" ThirdRewards=\"1000102=3\"");
        tables[GameTableName("ThemeRewards")] = Table("ThemeRewardPrototype",
            "Id=\"1106003\" FirstRewards=\"1000101=1\"");
        tables[GameTableName("TierRewards")] = Table("TierRewardPrototype",
            "Id=\"10921\" SettingS=\"648\" Icon=\"tier1\" RewardIds=\"1000101,1000102\"", "Id=\"10922\"");
        tables[GameTableName("LevelRewards")] = Table("LevelRewardPrototype",
            "Id=\"10690001\" Level=\"10\" Rewards=\"1000101=5,1000102=1\" LevelRewardParam=\"1\"",
            "Id=\"10690002\" Level=\"20\"");
        tables[GameTableName("FeatureRewards")] = Table("FeatureRewardPrototype",
            "Id=\"10670001\" Grade=\"1\" Rewards=\"1000101=2\"", "Id=\"10670002\"");
        tables[GameTableName("ProgressTiers")] = Table("WelfareProgressTierPrototype",
            "Id=\"11010001\" Group=\"1\" Need=\"3\" Badge=\"2\" Rewards=\"1000101=2\"", "Id=\"11010002\"");
        tables[GameTableName("LikeabilityLevels")] = Table("LikeabilityLevelPrototype",
            "Id=\"10350001\" Level=\"1\" Exp=\"40\" Rate=\"0.05\"", "Id=\"10350002\" Level=\"2\"");
        tables[GameTableName("BattleSouls")] = Table("BattleSoulPrototype",
            "Id=\"10401\" Name=\"Ember\" Grade=\"3\" Type=\"1\" NumberA=\"4\" Attributes=\"100012=25,100011=90\"",
            "Id=\"10402\"");
        tables[GameTableName("LikeabilitySuccess")] = Table("LikeabilitySuccessPrototype",
            "Id=\"10340001\" SuccessParam=\"3\" SuccessMap=\"1=2\"", "Id=\"10340002\" SuccessParam=\"4\"");
        tables[GameTableName("LoginGoals")] = Table("LoginEntryPrototype",
            "Id=\"11130001\" Name=\"Clear a stage\" Icon=\"goal_stage\" Rewards=\"1000101=2,1000102=1\" GoParam=\"0=10101\" " +
            "CompareMode=\"max\" TargetWindow=\"16\" Target=\"1\" GoKind=\"1\"",
            "Id=\"11130002\"");
        tables[GameTableName("LoginRewards")] = Table("LoginRewardPrototype",
            "Id=\"11760001\" Key=\"1\" Rewards=\"1000101=1\"", "Id=\"11760002\" Key=\"2\"");
        tables[GameTableName("MonthRewards")] = Table("MonthRewardPrototype",
            "Id=\"11770001\" MonthParamA=\"12\" Key=\"1\" MonthParamB=\"2\" Rewards=\"1000102=2\"");
        tables[GameTableName("RewardSteps")] = Table("RewardStepPrototype",
            "Id=\"11780001\" StepParam=\"1\" Rewards=\"1000101=1\" ParamS=\"3\"");
        tables[GameTableName("PrivilegeMaps")] = Table("PrivilegeMapPrototype",
            "Id=\"11790001\" PrivilegeMapB=\"1=1,2=0\"", "Id=\"11790002\"");
        tables[GameTableName("LevelPairs")] = Table("LevelPairPrototype",
            "Id=\"11810001\" Level=\"1\" SettingR=\"50\"");
        tables[GameTableName("ParamPairs")] = Table("ParamPairPrototype", "Id=\"11820001\" ParamA=\"1\" ParamB=\"2\"");
        tables[GameTableName("ModelSets")] = Table("ModelSetPrototype",
            "Id=\"11830001\" Models=\"knight,knight_alt\" ModelParamA=\"1\" ModelParamB=\"2\" ModelParamC=\"3\" " +
            "ModelIds=\"10010001\" ModelParamD=\"4\" MapA=\"1=2\" ModelParamE=\"5\" ModelParamF=\"6\"");
        tables[GameTableName("PlainRecords")] = Table("PlainPrototype", "Id=\"11840001\" Name=\"Plain\" Grade=\"2\"");
        tables[GameTableName("MapAndValues")] = Table("MapAndValuePrototype",
            "Id=\"11850001\" ValueMap=\"1=2\" BigValue=\"9000000000\"");
        tables[GameTableName("UnreadPairs")] = Table("UnreadPairPrototype", "Id=\"11860001\" Name=\"Unread\"");
        tables[GameTableName("TypedRateMaps")] = Table("TypedRateMapPrototype",
            "Id=\"11870001\" Type=\"1\" Growth=\"2\" FloatAttributes=\"100012=20,100011=30\"",
            "Id=\"11870002\" Type=\"3\"");
        tables[GameTableName("FourValues")] = Table("FourValuePrototype",
            "Id=\"11880001\" FourParamA=\"1\" BundleParamA=\"2\" FourParamC=\"3\" FourParamB=\"4\"");
        tables[GameTableName("Farm")] = Table("FarmPrototype",
            "Id=\"11030001\" ParamH=\"1\" OptionC=\"2\" SettingL=\"3\" IdsC=\"3,5,8\" MapE=\"1=1\" ParamK=\"4\" " +
            "MapF=\"\" ParamL=\"5\"",
            "Id=\"11030002\" ParamH=\"2\"");
        tables[GameTableName("FestivalDetails")] = Table("FestivalActiveDetailPrototype",
            "Id=\"11890001\" CaptionF=\"Lanterns\" CaptionG=\"Light them all\" SettingG=\"1\" ParamN=\"2\" " +
            "MapG=\"1000101=1\" MapH=\"\"",
            "Id=\"11890002\" CaptionF=\"Quiet\"");
        tables[GameTableName("FestivalMaps")] = Table("FestivalMapsPrototype",
            "Id=\"11900001\" MapG=\"1000101=1\" MapI=\"2=3\"");
        tables[GameTableName("GroupedEntries")] = Table("GroupedEntryPrototype",
            "Id=\"11910001\" Grade=\"" + SampleEntryGroup + "\" ValueB=\"1\" PairsC=\"1=5\" ParamY=\"2\"",
            "Id=\"11910002\" Grade=\"" + SampleEntryGroup + "\" ValueB=\"2\"");
        tables[GameTableName("RatioEntries")] = Table("RatioEntryPrototype",
            "Id=\"11920001\" ValueA=\"1\" RatioA=\"0.25\" ParamX=\"3\"");
        tables[GameTableName("TripleValues")] = Table("TripleValuePrototype",
            "Id=\"11930001\" ParamE=\"1\" SettingS=\"2\" ParamG=\"3\" LabelC=\"click\"");
        tables[GameTableName("SkillEffectGroups")] = Table("SkillEffectGroupPrototype",
            "Id=\"13610001\" Effects=\"13620001,13620002\"", "Id=\"13610002\"");
        tables[GameTableName("SkillEffects")] = Table("SkillEffectPrototype",
            "Id=\"13620001\" EffectType=\"ChanceBuffEffect\" buff=\"7\" chance=\"50\"",
            "Id=\"13620002\" EffectType=\"ChanceBuffEffect\" buff=\"8\" chance=\"%odds\"");
        tables[GameTableName("UnlockEntries")] = Table("UnlockEntryPrototype",
            "Id=\"13630001\" Attributes=\"100012=5\" Effects=\"StatusBlockEffect,7;ReplaceSkillEffect,1=30015\"");
        tables[GameTableName("HeroAdvances")] = Table("HeroAdvanceRecord",
            "Id=\"13640001\" Stage=\"1\" RequiredLevel=\"10\" Costs=\"100053=2500,9999=1,1000102=3\"",
            "Id=\"13640002\" Stage=\"2\"");
        tables[GameTableName("LabelPairs")] = Table("LabelPairPrototype",
            "Id=\"11940001\" LabelF=\"left\" LabelG=\"right\"");
        tables[GameTableName("RatioTables")] = Table("RatioTablePrototype",
            "Id=\"11950001\" ParamO=\"1\" IdListB=\"4,5\" FloatAttributes=\"100012=0.5\" FlagD=\"1\"",
            "Id=\"11950002\"");
        tables[GameTableName("Vip")] = Table("VIPPrototype",
            "Id=\"11960001\" Level=\"1\" IntAttributes=\"100\" PrivilegeMapA=\"1=1\" PrivilegeMapB=\"2=5\"",
            "Id=\"11960002\" Level=\"2\"");
        tables[GameTableName("VipDailyRewards")] = Table("VIPDailyRewardPrototype",
            "Id=\"10780001\" Level=\"1\" Goods=\"1000101=5,1000102=10\"");
        tables[GameTableName("VipGrowth")] = Table("VIPGrowthPrototype",
            "Id=\"11970001\" Level=\"1\" GrowthParam=\"10\" Goods=\"1000101=1\"");
        tables[GameTableName("VipPackages")] = Table("VIPPackagePrototype",
            "Id=\"11980001\" IntAttributes=\"3\" PackageParam=\"60\" Goods=\"1000101=2\"");
        tables[GameTableName("VipPrices")] = Table("VIPPricePrototype",
            "Id=\"11990001\" Times=\"1\" IntAttributes=\"20\" PriceParam=\"50\"");
        tables[GameTableName("OfficialEvents")] = Table("OfficialEventRecord",
            "Id=\"1105001\" LabelF=\"Lucky week\" LabelG=\"2030-01-01 12:00:00\"");
        tables[GameTableName("EventPages")] = Table("OfficialEventPageRecord",
            "Id=\"1106001\" Desc=\"Souls\" ValueA=\"188\" ValueB=\"1105001\"", "Id=\"1106002\"");
        tables[GameTableName("EventTiers")] = Table("OfficialEventTierPrototype",
            "Id=\"11070001\" Name=\"First\" LabelF=\"10\" LabelG=\"1\" Extra=\"1\"");
        tables[GameTableName("EventTabs")] = Table("OfficialEventTabPrototype",
            "Id=\"10953\" Name=\"News\" Icon=\"event_tab\" ValueA=\"1\" ValueB=\"131\"", "Id=\"10957\"");
        tables[GameTableName("EquipGoods")] = Table("EquipGoodsPrototype",
            "Id=\"10060001\" Name=\"Sword shard\" ParamA=\"10020001\" ParamB=\"10\" MapA=\"1=1\" FlagA=\"1\"");
        tables[GameTableName("HeroGoods")] = Table("HeroGoodsPrototype",
            "Id=\"10070001\" Name=\"Knight soul\" ParamA=\"10010001\" ParamB=\"20\"");
        tables[GameTableName("Props")] = Table("PropsPrototype",
            "Id=\"11400001\" Name=\"Key\" PropsParam=\"1\" IntAttributes=\"1=1\" UseItems=\"10392=5\" " +
            "PropsIds=\"1,2\"");
        tables[GameTableName("Talismans")] = Table("TalismanPrototype",
            "Id=\"11410001\" Name=\"Charm\" Growth=\"1\" Rates20=\"1=0.5\" MapC=\"9=4\" TalismanIds=\"1\" " +
            "MaxRefineStars=\"5\"");
        tables[GameTableName("TreasureRefineCosts")] = Table("TreasureRefineCostPrototype",
            "Id=\"13650001\" Grade=\"3\" RefineStars=\"1\" Materials=\"9999=1,1000101=2\" Money=\"1500\"",
            "Id=\"13650002\" Grade=\"3\" RefineStars=\"2\"");
        tables[GameTableName("EquipSets")] = Table("EquipSetPrototype",
            "Id=\"12930001\" Name=\"Guard\" TwoPieceBonus=\"100011=5\" ThreePieceBonus=\"100012=7\" " +
            "Members=\"10020001,10020002\"");
        tables[GameTableName("TreasureDebris")] = Table("TreasureDebrisPrototype",
            "Id=\"11420001\" Name=\"Shard\" TreasureId=\"88001\" Indexed=\"1\" Position=\"1\"");
        tables[GameTableName("PetFragments")] = Table("PetFragmentPrototype",
            "Id=\"11470001\" Name=\"Pet shard\" PetId=\"11470101\" Star=\"2\" Target=\"20\"");
        tables[GameTableName("Pets")] = Table("PetPrototype",
            "Id=\"11470501\" Name=\"Pet\" Star=\"2\" Trait=\"11470601\" Talents=\"11470602,11470603\" BonusLevel=\"3\"");
        tables[GameTableName("PetBonuses")] = Table("PetBonusPrototype",
            "Id=\"11470701\" Name=\"Bonus\" Attributes=\"100011=5,100012=8\" Required=\"2\"");
        tables[GameTableName("PetBonusLists")] = Table("PetBonusListPrototype", "Id=\"1029\" Ids=\"11470701\"");
        tables[GameTableName("PetTraits")] = Table("PetTraitPrototype",
            "Id=\"11470601\" Name=\"Trait\" Description=\"A trait\"");
        tables[GameTableName("PetTalents")] = Table("PetTalentPrototype",
            "Id=\"11470602\" Name=\"Talent\" Description=\"A talent\"", "Id=\"11470603\" Name=\"Talent 2\"");
        tables[GameTableName("TaskProgress")] = Table("TaskProgressPrototype",
            "Id=\"11480001\" Name=\"Task\" Requirements=\"3,5\" ProgressValue=\"20\"");
        tables[GameTableName("CatalogItems")] = Table("CatalogItemPrototype",
            "Id=\"10660001\" Name=\"Entry\" CatalogType=\"2\"");
        tables[GameTableName("WelfareTimedRewards")] = Table("WelfareTimedRewardPrototype",
            "Id=\"10701\" Name=\"Timed reward\" NextId=\"10702\" Duration=\"600\"", "Id=\"10702\" Duration=\"1200\"");
        tables[GameTableName("Bonds")] = Table("FriendshipPrototype",
            "Id=\"11490001\" Name=\"Bond\" Requirements=\"1,2\" Bonuses=\"100011=5\" BondKind=\"1\"");
        tables[GameTableName("LegionLevels")] = Table("LegionLevelPrototype",
            "Id=\"10630001\" Name=\"Level 1\" Level=\"1\" NextLevel=\"10630002\" UpgradeCost=\"100058=500\"",
            "Id=\"10630002\" Name=\"Level 2\" Level=\"2\"");
        tables[GameTableName("LegionDonations")] = Table("LegionDonatePrototype",
            "Id=\"10621\" Name=\"Small gift\" Cost=\"100053=10000\" Rewards=\"100058=10,100057=5\"");
        tables[GameTableName("InputRules")] = Table("InputRulePrototype",
            "Id=\"110801\" Min=\"2\" Max=\"12\" Kind=\"3\"",
            "Id=\"110809\" Min=\"4\" Max=\"16\" PrefixText=\"30201\" Kind=\"2\"",
            "Id=\"110810\" Min=\"4\" Max=\"16\" PrefixText=\"30121\" Kind=\"2\"");
        tables[GameTableName("BattleTests")] = Table("BattleTestPrototype",
            "Id=\"10190001\" Name=\"Test unit\" Values=\"1,2,3\" Prototype=\"10010001\"",
            "Id=\"10190002\" Name=\"Same values\" Values=\"1,2,3\" Prototype=\"10010002\"");
        tables[GameTableName("TeamSkills")] = Table("TeamSkillPrototype",
            "Id=\"10580001\" Name=\"Team skill\" Category=\"1\" Kind=\"0\" SkillId=\"100338\"");
        tables[GameTableName("BossDamageBonuses")] = Table("BossDamageBonusPrototype",
            "Id=\"10520001\" Name=\"Boss bonus\" Threshold=\"100\" Bonus=\"1\"");
        tables[GameTableName("ItemBundles")] = Table("ItemBundlePrototype",
            "Id=\"11430001\" Name=\"Bundle\" Rewards=\"10010001=2\" BundleLabel=\"gift\"");
        tables[GameTableName("RewardEntries")] = Table("RewardEntryPrototype",
            "Id=\"11440001\" Key=\"1\" Rewards=\"1000101=1\"");
        // Stages of the game's own class, beside the version list's sample
        // stages of table 1010.
        tables[GameTableName("Dungeons")] = Table("DungeonPrototype",
            "Id=\"10110001\" CaptionA=\"Bridge\" SceneParam=\"2\" Waves=\"10010001,0;10010002\" IdsC=\"1\" " +
            "SoundId=\"5\"");
        tables[GameTableName("DungeonAreas")] = Table("DungeonAreaPrototype",
            "Id=\"11450001\" CaptionA=\"Forest\" IdsB=\"10100001,10100002\" Rewards=\"1|1000101=2\"");
        tables[GameTableName("DungeonAddons")] = Table("DungeonAddonPrototype",
            "Id=\"11460001\" PairsB=\"1=2\" OptionN=\"3\"");
        tables[GameTableName("CommonEntries")] = Table("CommonEntryPrototype", "Id=\"12240001\" Name=\"Plain\"");
        tables[GameTableName("ValueMaps")] = Table("ValueMapsPrototype",
            "Id=\"12230001\" Values=\"1,2\" MapP=\"1=2\" MapQ=\"3=4\" MapR=\"5=6\"", "Id=\"12230002\"");
        tables[GameTableName("TextPairs")] = Table("TextPairPrototype", "Id=\"12190001\" TextF=\"Left\" SettingS=\"2\"");
        tables[GameTableName("RateMaps")] = Table("RateMapPrototype",
            "Id=\"12200001\" FloatPairs=\"1=0.5\" Texts=\"a;;b\"");
        tables[GameTableName("IdTextLists")] = Table("IdTextListPrototype",
            "Id=\"12210001\" Ids=\"3,4\" TextList=\"x,y\"");
        tables[GameTableName("Placements")] = Table("PlacementPrototype",
            "Id=\"12220001\" ObjectName=\"gate\" PlacementFactor=\"0.5\" PlacementParam=\"2\" " +
            "PlacementSwitch=\"true\" PositionA=\"1,2,3\" PositionB=\"0,0,1\"");
        tables[GameTableName("Effects")] = Table("EffectPrototype",
            "Id=\"12250001\" ClassType=\"SampleEffectObject\" CaptionM=\"0.5\" OptionL=\"3\" Type=\"2\" " +
            "CaptionN=\"glow\" OptionM=\"4\"", "Id=\"12250002\" CaptionN=\"plain\"");
        return tables;
    }
    // ---- end of the shop, reward, VIP and small records

    // Every file of the set by its name, the version lists included.
    public static Dictionary<string, string> Files()
    {
        Dictionary<string, string> files = new Dictionary<string, string>();
        files[ConfigVersionManager.VersionListName] = VersionListText();
        files[ConfigVersionManager.ResourceVersionListName] =
            Table("ResourcesVersionPrototype",
                  "Id=\"20000001\" Name=\"heroes\" Type=\"bundle\" Folder=\"bundles\" Version=\"2\"",
                  "Id=\"20000002\" Name=\"effects\" Type=\"bundle\" Folder=\"bundles\" Version=\"1\"");
        files[ItemTableName] = ItemTableText();
        files[StageTableName] = StageTableText();
        files[EliteTableName] = Table("DungeonElitePrototype", "Id=\"10320001\" Name=\"Elite gate\" Waves=\"9\"");
        files[TutorialTableName] = TutorialTableText();
        files[HiddenTowerTableName] = Table("HideTowerPrototype", "Id=\"10850001\" Name=\"Floor 1\" Waves=\"5,6\" " +
                                            "SceneParam=\"tower_1\" SoundId=\"31\" LabelJ=\"Hidden\"");
        files[ConfigVersionManager.TextTableName] = TextTableText();
        files[ConfigVersionManager.ConfigPrefix + NotificationCenter.ReceiverFileName] =
            Declaration + "<Receivers>\n</Receivers>\n";
        files[NoticeTableName] = Table("SampleItemPrototype", "Id=\"30000001\" Name=\"Notice\"");
        files[IgnoredTableName] = Table("SampleItemPrototype", "Id=\"40000001\" Name=\"Unused\"");
        files[HeroTableName] = HeroTableText();
        files[EquipTableName] = EquipTableText();
        files[EquipLevelUpTableName] = EquipLevelUpTableText();
        files[HeroPositionTableName] = HeroPositionTableText();
        files[ActiveDungeonTableName] = ActiveDungeonTableText();
        files[SkillTableName] = SkillTableText();
        string[] secondShare = SecondShareTableTexts();
        for (int i = 0; i < SecondShareTableNames.Length; i++)
            files[SecondShareTableNames[i]] = secondShare[i];
        foreach (KeyValuePair<string, string> file in MoreGameTables())
            files[file.Key] = file.Value;
        return files;
    }

    // The game's services as a fresh start finds them: no built-in resource,
    // no local copy, no pending download, an empty store and text table, and
    // the sample record classes known to the store.
    public static void Reset()
    {
        TestResources.Clear();
        RecordClassRegistry.Register(typeof(SampleItemPrototype));
        RecordClassRegistry.Register(typeof(SampleStagePrototype));
        string localFolder = FileUtil.GetDataFolder() + ConfigVersionManager.LocalFolder;
        if (Directory.Exists(localFolder))
            Directory.Delete(localFolder, true);
        Directory.CreateDirectory(localFolder);
        ConfigVersionManager versions = ConfigVersionManager.Instance;
        versions.CurrentVersions.Clear();
        versions.NewVersions.Clear();
        versions.BuiltInVersions.Clear();
        versions.BuiltInUpdates.Clear();
        versions.PendingIds.Clear();
        versions.EncryptLocalCopies = true;
        versions.PreferLocalCopies = true;
        PrototypeManager.Instance.Clear();
        TextManager.ResetInstance();
    }

    // Reset, then every file of the set as a built-in copy.
    public static void Install()
    {
        Reset();
        foreach (KeyValuePair<string, string> file in Files())
            AddBuiltIn(file.Key, file.Value);
    }

    // A built-in copy of the file, under its name without the extension.
    public static void AddBuiltIn(string name, string text)
    {
        int cut = name.LastIndexOf('.');
        TestResources.AddText(cut >= 0 ? name.Substring(0, cut) : name, text);
    }

    // The start-up's reading of the set: the version list, the five ranges
    // of tables, the loaded state, the text table.
    public static void LoadStartUp()
    {
        ConfigVersionManager.Instance.LoadVersionList(false);
        PrototypeManager store = PrototypeManager.Instance;
        int[] bounds = { 1000, 1010, 1020, 1050, 1080, 9999 };
        for (int i = 0; i + 1 < bounds.Length; i++)
            store.LoadAllTables(bounds[i], bounds[i + 1]);
        store.State = PrototypeManager.StateLoaded;
        TextManager.Instance.Load();
    }

    // The game's record tables of the set, each whole or false.
    public static bool LoadGameTables()
    {
        bool whole = true;
        foreach (string name in GameTableNames)
            whole &= PrototypeManager.Instance.LoadTable(name);
        foreach (string name in SecondShareTableNames)
            whole &= PrototypeManager.Instance.LoadTable(name);
        foreach (string name in MoreGameTables().Keys)
            whole &= PrototypeManager.Instance.LoadTable(name);
        return whole;
    }
}
