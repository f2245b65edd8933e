using System.Collections.Generic;
using System.IO;
using System.Text;
using System.Xml;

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

    public override void Parse(XmlNode node)
    {
        parses++;
        Label = ReadText(node, "Label", Label);
        Price = ReadInt(node, "Price", Price);
        Weight = ReadFloat(node, "Weight", Weight);
        Serial = ReadLong(node, "Serial", Serial);
        Stackable = ReadFlag(node, "Stackable", Stackable);
        ReadIntList(node, "Uses", Uses);
        ReadIntDictionary(node, "Costs", Costs);
    }
}

public class SampleStagePrototype : BasePrototype
{
    public string Waves { get; set; }
    public int NextStage { get; set; }
    // Null when the attribute is absent.
    public List<string> Drops;

    public override void Parse(XmlNode node)
    {
        Waves = ReadText(node, "Waves", Waves);
        NextStage = ReadInt(node, "Next", NextStage);
        if (GetAttribute(node, "Drops") != null)
            Drops = ReadStringList(node, "Drops");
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
    public const string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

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
    // the version list, as above, read by LoadSecondShareTables.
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
    };

    // The grade records 1000108 to 1000113 are items; stage 10109998 is the
    // stage every dungeon list ends with.
    public const int FirstGradeRecord = 1000108;
    public const int LastStage = 10109998;

    // A table of the record class, one element per attribute text.
    public static string Table(string recordClass, params string[] records)
    {
        StringBuilder text = new StringBuilder(Declaration);
        text.Append("<Table ").Append(ConfigAttributes.Type).Append("=\"").Append(recordClass).Append("\">\n");
        foreach (string record in records)
            text.Append("  <R ").Append(record).Append("/>\n");
        text.Append("</Table>\n");
        return text.ToString();
    }

    public static string VersionEntry(int id, string name, int kind, int version)
    {
        return string.Format("Id=\"{0}\" Name=\"{1}\" Type=\"xml\" FileKind=\"{2}\" Version=\"{3}\" Size=\"1.5\"",
                             id, name, kind, version);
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
                     "FloatAttributes=\"100012=12.5,100013=1\" LabelA=\"blade\"",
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
                  "RewardGoods=\"1000101=2,77770001=1\" DisplayScale=\"1.2,1.2,1.2\" SoundId=\"9\"",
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
        };
    }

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
        files[EliteTableName] = Table("SampleStagePrototype", "Id=\"10320001\" Name=\"Elite gate\" Waves=\"9\"");
        files[TutorialTableName] = TutorialTableText();
        files[HiddenTowerTableName] = Table("SampleStagePrototype", "Id=\"10850001\" Name=\"Floor 1\" Waves=\"5,6\"");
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
        return whole;
    }

    // The second share's record tables, each whole or false.
    public static bool LoadSecondShareTables()
    {
        bool whole = true;
        foreach (string name in SecondShareTableNames)
            whole &= PrototypeManager.Instance.LoadTable(name);
        return whole;
    }
}
