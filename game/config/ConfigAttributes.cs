// The attribute names of the configuration tables: one name per field, the
// same in every table that fills a field of that name. Record classes add
// their own names here as they come, so that no two tables spell a field
// differently.
public static class ConfigAttributes
{
    // The seven common attributes of every record, in the order they are read.
    public const string Id = "Id";
    public const string Name = "Name";
    public const string Icon = "Icon";
    public const string SecondIcon = "Icon2";
    public const string ExtraText = "Extra";
    public const string Description = "Desc";
    public const string Grade = "Grade";

    // The record class on a table's root; the same name carries the Type
    // fields of the records that have one (and the version lists' extension).
    public const string Type = "Type";

    // The text of a text-table entry (seven characters).
    public const string Content = "Content";

    // Shop, package, reward, farm, festival, hidden tower, VIP and the small
    // records. Names already listed elsewhere here (ParamA, ParamB, ParamS,
    // Growth, Level, Key, Rewards, MapA, IdsC, OptionC, OptionK, SettingF,
    // SettingL, SceneParam, Waves, SoundId, ValueA, ValueB, IntAttributes,
    // FloatAttributes, Times, BundleParamA, ModelNames) are shared with them.
    public const string Goods = "Goods";
    public const string ShopParamA = "ShopParamA";
    public const string ShopParamB = "ShopParamB";
    public const string ShopParamC = "ShopParamC";
    public const string MapB = "MapB";
    public const string PriceParam = "PriceParam";
    public const string GrowthParam = "GrowthParam";
    public const string KindParamA = "KindParamA";
    public const string KindParamB = "KindParamB";
    public const string KindMap = "KindMap";
    public const string DoubleMapA = "DoubleMapA";
    public const string DoubleMapB = "DoubleMapB";
    public const string LegionParamA = "LegionParamA";
    public const string LegionParamB = "LegionParamB";
    public const string PackageParam = "PackageParam";
    public const string PackageParamA = "PackageParamA";
    public const string PackageParamB = "PackageParamB";
    public const string PackageParamC = "PackageParamC";
    public const string PackageParamD = "PackageParamD";
    public const string PackageMapC = "PackageMapC";
    public const string Factor = "Factor";
    public const string VipValueMap = "VipValueMap";
    public const string SettingT = "SettingT";
    public const string ContentParamA = "ContentParamA";
    public const string ContentIds = "ContentIds";
    public const string ContentMapA = "ContentMapA";
    public const string ContentMapB = "ContentMapB";
    public const string ContentMapC = "ContentMapC";
    public const string ContentMapD = "ContentMapD";
    public const string VisitParam = "VisitParam";
    public const string LevelRewardParam = "LevelRewardParam";
    public const string SuccessParam = "SuccessParam";
    public const string SuccessMap = "SuccessMap";
    public const string MonthParamA = "MonthParamA";
    public const string MonthParamB = "MonthParamB";
    public const string StepParam = "StepParam";
    public const string PrivilegeMapA = "PrivilegeMapA";
    public const string PrivilegeMapB = "PrivilegeMapB";
    public const string SettingR = "SettingR";
    public const string ModelParamA = "ModelParamA";
    public const string ModelParamB = "ModelParamB";
    public const string ModelParamC = "ModelParamC";
    public const string ModelParamD = "ModelParamD";
    public const string ModelParamE = "ModelParamE";
    public const string ModelParamF = "ModelParamF";
    public const string ModelIds = "ModelIds";
    public const string ValueMap = "ValueMap";
    public const string BigValue = "BigValue";
    public const string FourParamA = "FourParamA";
    public const string FourParamB = "FourParamB";
    public const string FourParamC = "FourParamC";
    public const string ParamH = "ParamH";
    public const string ParamK = "ParamK";
    public const string ParamL = "ParamL";
    public const string MapE = "MapE";
    public const string MapF = "MapF";
    public const string CaptionF = "CaptionF";
    public const string CaptionG = "CaptionG";
    public const string SettingG = "SettingG";
    public const string ParamN = "ParamN";
    public const string MapG = "MapG";
    public const string MapH = "MapH";
    public const string MapI = "MapI";
    public const string LabelJ = "LabelJ";
    public const string PairsC = "PairsC";
    public const string ParamY = "ParamY";
    public const string RatioA = "RatioA";
    public const string ParamX = "ParamX";
    public const string ParamE = "ParamE";
    public const string SettingS = "SettingS";
    public const string ParamG = "ParamG";
    public const string LabelC = "LabelC";
    public const string LabelF = "LabelF";
    public const string LabelG = "LabelG";
    public const string ParamO = "ParamO";
    public const string IdListB = "IdListB";
    public const string FlagD = "FlagD";

    // Hero, position, equipment and goods records. Equal field names share
    // one attribute across these tables.
    public const string LabelA = "LabelA";
    public const string LabelB = "LabelB";
    public const string AltKey = "AltKey";
    public const string ParamA = "ParamA";
    public const string ParamB = "ParamB";
    public const string ParamC = "ParamC";
    public const string ParamD = "ParamD";
    public const string ParamP = "ParamP";
    public const string ParamQ = "ParamQ";
    public const string NumberA = "NumberA";
    public const string ParamR = "ParamR";
    public const string ParamS = "ParamS";
    public const string ParamT = "ParamT";
    public const string ParamU = "ParamU";
    public const string Growth = "Growth";
    public const string FlagA = "FlagA";
    public const string FlagB = "FlagB";
    public const string FlagC = "FlagC";
    public const string FlagE = "FlagE";
    public const string FlagF = "FlagF";
    public const string FlagG = "FlagG";
    public const string StatE = "StatE";
    public const string StatF = "StatF";
    public const string StatG = "StatG";
    public const string BaseHp = "BaseHp";
    public const string BaseAttack = "BaseAttack";
    public const string BaseDefence0 = "BaseDefence0";
    public const string BaseDefence1 = "BaseDefence1";
    public const string SkillId1 = "SkillId1";
    public const string SkillId2 = "SkillId2";
    public const string SkillId3 = "SkillId3";
    public const string ModelNames = "Models";
    public const string IdListC = "IdListC";
    public const string IdListD = "IdListD";
    public const string MapA = "MapA";
    public const string MapC = "MapC";
    public const string MapD = "MapD";
    public const string MapJ = "MapJ";
    public const string MapK = "MapK";
    public const string AttributeValues = "Attributes";
    public const string IntAttributes = "IntAttributes";
    public const string FloatAttributes = "FloatAttributes";
    public const string ValueA = "ValueA";
    public const string ValueB = "ValueB";
    public const string DisplayScale = "DisplayScale";
    public const string BattleScale = "BattleScale";
    public const string Position = "Position";
    public const string Level = "Level";

    // Skill records.
    public const string Times = "Times";
    public const string AttackRanges = "AttackRanges";
    public const string DamageTypes = "DamageTypes";
    public const string ValueRanges = "ValueRanges";
    public const string ValueList = "Values";
    public const string FloatValues = "FloatValues";
    public const string ParamMaps = "Params";
    public const string NumberB = "NumberB";
    public const string TextC = "TextC";

    // Dungeon records; Rewards also carries the reward records' rewards.
    public const string CaptionA = "CaptionA";
    public const string CaptionB = "CaptionB";
    public const string CaptionC = "CaptionC";
    public const string CaptionD = "CaptionD";
    public const string CaptionI = "CaptionI";
    public const string CaptionJ = "CaptionJ";
    public const string CaptionK = "CaptionK";
    public const string CaptionL = "CaptionL";
    public const string IdsA = "IdsA";
    public const string IdsB = "IdsB";
    public const string IdsC = "IdsC";
    public const string IdsD = "IdsD";
    public const string OptionA = "OptionA";
    public const string OptionB = "OptionB";
    public const string OptionC = "OptionC";
    public const string OptionD = "OptionD";
    public const string OptionE = "OptionE";
    public const string OptionF = "OptionF";
    public const string OptionG = "OptionG";
    public const string OptionH = "OptionH";
    public const string OptionI = "OptionI";
    public const string OptionJ = "OptionJ";
    public const string OptionK = "OptionK";
    public const string OptionN = "OptionN";
    public const string PairsA = "PairsA";
    public const string PairsB = "PairsB";
    public const string Rewards = "Rewards";
    public const string SceneParam = "SceneParam";
    public const string SettingA = "SettingA";
    public const string SettingC = "SettingC";
    public const string SettingD = "SettingD";
    public const string SettingE = "SettingE";
    public const string SettingF = "SettingF";
    public const string SettingL = "SettingL";
    public const string SoundId = "SoundId";
    public const string Waves = "Waves";

    // Sound records: the clip's file name, the channel kind, the play delay.
    public const string Clip = "Clip";
    public const string Kind = "Kind";
    public const string Delay = "Delay";

    // Item records.
    public const string PropsParam = "PropsParam";
    public const string UseValue = "UseValue";
    public const string UseItems = "UseItems";
    public const string PropsFlag = "PropsFlag";
    public const string PropsIds = "PropsIds";
    public const string SettingK = "SettingK";
    public const string TalismanParam = "TalismanParam";
    public const string FlagH = "FlagH";
    public const string FlagI = "FlagI";
    public const string FlagL = "FlagL";
    public const string TalismanMap = "TalismanMap";
    public const string Rates20 = "Rates20";
    public const string Rates40 = "Rates40";
    public const string TalismanIds = "TalismanIds";
    public const string TreasureId = "TreasureId";
    public const string DebrisParamA = "DebrisParamA";
    public const string DebrisParamB = "DebrisParamB";
    public const string DebrisParamC = "DebrisParamC";
    public const string Indexed = "Indexed";
    public const string BundleParamA = "BundleParamA";
    public const string BundleParamB = "BundleParamB";
    public const string BundleLabel = "BundleLabel";
    public const string PairsG = "PairsG";
    public const string Key = "Key";

    // Tower, tutorial, unit, action-list, achievement, arena, recharge and
    // general records; names shared with the tables above are not repeated.
    public const string TowerLabel = "TowerLabel";
    public const string SuccessCondition = "SuccessCondition";
    public const string RewardGoods = "RewardGoods";
    public const string StepIds = "StepIds";
    public const string NextTutorialId = "NextTutorialId";
    public const string ClassType = "ClassType";
    public const string ActionParamA = "ActionParamA";
    public const string ActionFlag = "ActionFlag";
    public const string PlacementFactor = "PlacementFactor";
    public const string CaptionN = "CaptionN";
    public const string ActionTextB = "ActionTextB";
    public const string SettingB = "SettingB";
    public const string Conditions = "Conditions";
    public const string SettingH = "SettingH";
    public const string SettingI = "SettingI";
    public const string SettingJ = "SettingJ";
    public const string CaptionE = "CaptionE";
    public const string SettingM = "SettingM";
    public const string Price = "Price";
    public const string SettingN = "SettingN";
    public const string SettingO = "SettingO";
    public const string PayAmount = "PayAmount";
    public const string Enabled = "Enabled";
    public const string FirstRewards = "FirstRewards";
    public const string SecondRewards = "SecondRewards";
    public const string ThirdRewards = "ThirdRewards";
    public const string RewardIds = "RewardIds";
    public const string HelpItems = "HelpItems";
    public const string PairsD = "PairsD";
    public const string PairsF = "PairsF";
    public const string RequiredValue = "RequiredValue";
    public const string Special = "Special";
    public const string SettingV = "SettingV";
    public const string SettingP = "SettingP";
    public const string SettingQ = "SettingQ";
    public const string CaptionH = "CaptionH";
    public const string FloatPairs = "FloatPairs";

    // The small records that the feature managers and windows read.
    public const string MapP = "MapP";
    public const string MapQ = "MapQ";
    public const string MapR = "MapR";
    public const string TextF = "TextF";
    public const string Texts = "Texts";
    public const string Ids = "Ids";
    public const string TextList = "TextList";
    public const string ObjectName = "ObjectName";
    public const string PlacementParam = "PlacementParam";
    public const string PlacementSwitch = "PlacementSwitch";
    public const string PositionA = "PositionA";
    public const string PositionB = "PositionB";

    // Effect records' parameters (their class is ClassType).
    public const string CaptionM = "CaptionM";
    public const string OptionL = "OptionL";
    public const string OptionM = "OptionM";
}
