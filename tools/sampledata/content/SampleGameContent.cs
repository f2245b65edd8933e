using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The sample game: a small, consistent set of configuration tables in the
// formats the configuration loader reads, and the request commands the game
// sends with their codes. The sample data writes the tables into the
// player's resources (as the built-in copies the start-up reads), the game
// server serves the same version lists and plays by the same heroes, stages
// and rewards, and the game tests install them. One source for all three.
//
// The world: four heroes with a skill each, two pieces of equipment, three
// items, and one act of three stages, each fought in waves of the other
// heroes and paying gold, experience and an item; the act's chest pays a
// rare item for its stars.
public static partial class SampleGameContent
{
    public const string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

    // ---- The request commands: name, code, address mode ("p" the login
    // gate, "g" the selected game server).
    public sealed class Command
    {
        public readonly string name;
        public readonly int code;
        public readonly string address;

        public Command(string name, int code, string address)
        {
            this.name = name;
            this.code = code;
            this.address = address;
        }
    }

    public const int AccountLoginCode = 1101;
    public const int RegisterCode = 1102;
    public const int GuestLoginCode = 1103;
    public const int ServerListCode = 1104;
    public const int EnterServerCode = 1105;
    public const int PlayerDataCode = 1106;
    public const int DeviceReportCode = 1107;
    public const int ChannelLoginCode = 1108;
    public const int ChannelSdkLoginCode = 1109;
    // The other steps of entering the game, from this code in their order
    // (below the poll's); the first comes before the player data.
    public const int FirstEnterStepCode = 1110;
    public const int PollCode = 1130;
    // Before the player data, like the first step: the name lists of the
    // two roles and the creation of a new account's role.
    public const int NameListsCode = 1131;
    public const int RoleCreateCode = 1132;
    // The device's usage reports (window, recruit and cost counters, events).
    public const int StatisticsCode = 1133;
    // The enter-game steps whose answers other features read, by the codes
    // their features' requests have.
    public const int ChallengeInfoCode = 2801;
    public const int LegionIdCode = 3301;
    // The legion's other commands, from the details on in this order: the
    // details, the list, the members, a member action, a join action, an
    // edit, the founding, the log, a donation, the shop, a visit.
    public const int LegionDetailsCode = 3302;
    public const int OfficialEventsCode = 3703;
    // The event windows' requests: the card draw, the lottery's draw, the
    // tier claim, the meal claim, the monthly pack's claim and an exchange.
    public const int CardDrawCode = 3710;
    public const int LotteryDrawCode = 3711;
    public const int TierClaimCode = 3712;
    public const int MealClaimCode = 3713;
    public const int PackClaimCode = 3714;
    public const int ExchangeCode = 3715;
    // The official events' tab bar: the events' state, and the shop's, the
    // growth fund's and the VIP daily reward's own requests.
    public const int EventStateCode = 3716;
    public const int EventShopCode = 3717;
    public const int GrowthFundCode = 3718;
    public const int VipDailyClaimCode = 3719;
    // The token event's actions, the recruit event's state and its draws.
    public const int TokenActionCode = 3720;
    public const int RecruitInfoCode = 3721;
    public const int RecruitDrawCode = 3722;
    // The progress event's claims.
    public const int ProgressClaimCode = 3723;
    public const int PackStateCode = 3815;
    // The draw manager's logged purchase: the recruit hall's exchange offers.
    public const int LoggedPurchaseCode = 3816;
    public const int CampaignInfoCode = 2400;
    public const int StageBattleCode = 2401;
    public const int ChestClaimCode = 2402;
    // The chat, the contacts and the messages (codes 3501-3599).
    public const int ChatSendCode = 3501;
    public const int FirstContactsCode = 3511;
    public const int FirstMessagesCode = 3531;
    // The pets' summons and placing, and the sample pets' records.
    public const int PetSummonCode = 3601;
    public const int PetPlaceCode = 3602;
    public const int PetActiveCode = 3603;
    public const int FirstPetRecord = 12100001;
    public const int FirstPetFragmentRecord = 12110001;
    public const int FirstPetSkillRecord = 12150001;
    public const int FirstPetBonusRecord = 12160001;
    public const int FirstPetTraitRecord = 12180001;
    public const int FirstPetTalentRecord = 12190001;
    // A talisman of the compose window's first tab and its four pieces.
    public const int SampleTalisman = 12120001;
    public const int FirstTalismanPiece = 12130001;
    public const int TalismanPieces = 4;
    // The talisman debris and snatch requests, numbered from FirstTalismanCode.
    public const int FirstTalismanCode = 4201;
    public static readonly string[] TalismanRequests =
    {
        FeatureManager503.DebrisListRequest, FeatureManager503.OpponentsRequest, FeatureManager503.GuidedOpponentsRequest,
        FeatureManager503.SelectionRequest, FeatureManager503.ContestRequest, FeatureManager503.TutorialContestRequest,
        FeatureManager503.QuickSnatchRequest, FeatureManager503.ComposeRequest,
    };
    // The timed stage activity: start, stop, claim and finish now (codes 4121-4124).
    public const int TimedStageStartCode = 4121;
    // The level packages' purchase, the plain and the VIP kind (code 4131).
    public const int LimitPackageBuyCode = 4131;
    // The salvage's decompose and rebirth (codes 4141, 4142): each hero
    // given up pays herbs, a reborn one a crystal.
    public const int SalvageDecomposeCode = 4141;
    public const int SalvageRebirthCode = 4142;
    public const int SalvageYield = Herb;
    public const int SalvageYieldPerItem = 5;
    public const int RebirthYield = Crystal;
    public const int NotSalvageableResult = 30021;
    // The welfare rewards' claims (codes 3901-3999).
    public const int LevelRewardClaimCode = 3901;
    public const int TimedGiftClaimCode = 3902;
    public const int CountRewardClaimCode = 3903;
    public const int ProgressRewardClaimCode = 3904;
    public const int TaskStateCode = 3905;
    public const int TaskClaimCode = 3906;

    // The game server's refusals: result codes, each with its text.
    public const int WrongPasswordResult = 30001;
    public const int WrongIdentityResult = 30002;
    public const int UnknownSessionResult = 30003;
    public const int AccountTakenResult = 30004;
    public const int StageNotOpenResult = 30010;
    public const int AlreadyClaimedResult = 30011;
    public const int NotEnoughStarsResult = 30012;
    public const int NotEnoughStaminaResult = 30013;
    public const int ChatRefusedResult = 30014;
    public const int LevelTooLowResult = 30015;
    public const int CountTooLowResult = 30016;
    // A role's name the server does not take: not a name, or another
    // player's.
    public const int NameRefusedResult = 30017;
    public const int NameTakenResult = 30018;
    public const int ProgressTooLowResult = 30019;
    public const int TaskProgressTooLowResult = 30020;
    // (The contacts' tips have 30090 to 30096.)
    public const int LegionNotLeaderResult = 30390;
    public const int LegionCannotFoundResult = 30391;
    public const int LegionWrongPasswordResult = 30392;
    public const int LegionAlreadyDonatedResult = 30393;
    public const int LegionCannotUpgradeResult = 30394;
    public const int PetTooFewFragmentsResult = 30301;
    public const int PetUnknownResult = 30302;
    public const int EventNothingLeftResult = 30127;

    // The contacts' requests, the list first, numbered from FirstContactsCode.
    public static readonly string[] ContactsRequests =
    {
        FeatureManager373.ListRequest, FeatureManager373.SecondListRequest, FeatureManager373.LimitedRequest,
        FeatureManager373.SearchRequest, FeatureManager373.IdRequest, FeatureManager373.KeyRequest,
        FeatureManager373.ConfirmedRequest, FeatureManager373.KeyTextRequest, FeatureManager373.BattleResultRequest,
    };

    // The message list's requests, the list first, from FirstMessagesCode.
    public static readonly string[] MessagesRequests =
    {
        FeatureManager347.EntriesRequest, FeatureManager347.EntryUpdateRequest, FeatureManager347.EnterRequest,
    };

    public const string WelcomeNotice = "Welcome to the sample server.";

    public static List<Command> Commands()
    {
        List<Command> commands = new List<Command>
        {
            new Command(LoginKeys.AccountLoginRequest, AccountLoginCode, "p"),
            new Command(LoginKeys.RegisterRequest, RegisterCode, "p"),
            new Command(LoginKeys.GuestLoginRequest, GuestLoginCode, "p"),
            new Command(LoginKeys.ServerListRequest, ServerListCode, "p"),
            // The device's list is the same list.
            new Command(LoginKeys.DeviceServerListRequest, ServerListCode, "p"),
            new Command(LoginKeys.EnterServerRequest, EnterServerCode, "g"),
            new Command(LoginKeys.PlayerDataRequest, PlayerDataCode, "g"),
            new Command(NetProtocol.DeviceReportName, DeviceReportCode, "g"),
            new Command(LocalPushScheduler.StatisticsName, StatisticsCode, "g"),
            new Command(LoginKeys.ChannelLoginRequest, ChannelLoginCode, "p"),
            new Command(LoginKeys.ChannelSdkLoginRequest, ChannelSdkLoginCode, "p"),
            new Command(RewardCenterManager.TextListsRequest, NameListsCode, "g"),
            new Command(RoleCreateWindow.CreateRequest, RoleCreateCode, "g"),
            new Command(CampaignKeys.InfoRequest, CampaignInfoCode, "g"),
            new Command(CampaignKeys.StageBattleRequest, StageBattleCode, "g"),
            new Command(CampaignKeys.ChestClaimRequest, ChestClaimCode, "g"),
            new Command(FeatureManager322.SendRequest, ChatSendCode, "g"),
            new Command(PetWindows.SummonRequest, PetSummonCode, "g"),
            new Command(PetWindows.PlaceRequest, PetPlaceCode, "g"),
            new Command(PetWindow.ActiveRequest, PetActiveCode, "g"),
            new Command(FeatureManager381.StartRequest, TimedStageStartCode, "g"),
            new Command(FeatureManager381.StopRequest, TimedStageStartCode + 1, "g"),
            new Command(FeatureManager381.ClaimRequest, TimedStageStartCode + 2, "g"),
            new Command(OfferKeys.BuyRequest, LimitPackageBuyCode, "g"),
            new Command(HeroDrawManager.LoggedRequest, LoggedPurchaseCode, "g"),
            new Command(FeatureManager381.FinishNowRequest, TimedStageStartCode + 3, "g"),
            new Command(SalvageWindow.DecomposeRequest, SalvageDecomposeCode, "g"),
            new Command(SalvageWindow.RebirthRequest, SalvageRebirthCode, "g"),
            new Command(GreatSoldierDetailWindow.FeedRequest, GreatSoldierFeedCode, "g"),
            new Command(MultiSelectWindow.SelectionRequest, QualityChoiceCode, "g"),
            new Command(RewardCenterManager.RewardListRequest, RewardCentreListCode, "g"),
            new Command(ClaimListWindow.ClaimRequest, RewardCentreClaimCode, "g"),
            new Command(HeroWindowKeys.LevelUpRequest, HeroLevelUpCode, "g"),
            new Command(HeroSkinManager.SkinRequest, SkinChangeCode, "g"),
            new Command(LevelRewardWindow.ClaimRequestName, LevelRewardClaimCode, "g"),
            new Command(TimedGiftWindow.ClaimRequest, TimedGiftClaimCode, "g"),
            new Command(CountRewardWindow.ClaimRequestName, CountRewardClaimCode, "g"),
            new Command(WelfareProgressRewardWindow.ClaimRequestName, ProgressRewardClaimCode, "g"),
            new Command(FeatureManager516.StateRequest, TaskStateCode, "g"),
            new Command(FeatureManager516.ClaimRequest, TaskClaimCode, "g"),
        };
        string[] legion =
        {
            LegionTraffic.DetailsRequest, LegionTraffic.ListRequest, LegionTraffic.MembersRequest,
            LegionTraffic.MemberActionRequest, LegionTraffic.JoinActionRequest, LegionTraffic.EditRequest,
            LegionTraffic.CreateRequest, LegionTraffic.EventsRequest, LegionDonateWindow.DonateRequest,
            LegionShopWindow.ShopRequest, LegionVisitWindow.VisitRequest,
        };
        for (int i = 0; i < legion.Length; i++)
            commands.Add(new Command(legion[i], LegionDetailsCode + i, "g"));
        commands.Add(new Command(FeatureManager446.Action109522Request, CardDrawCode, "g"));
        commands.Add(new Command(FeatureManager446.Action109511Request, LotteryDrawCode, "g"));
        commands.Add(new Command(FeatureManager446.Action109521Request, TierClaimCode, "g"));
        commands.Add(new Command(MealStaminaWindow.ClaimRequest, MealClaimCode, "g"));
        commands.Add(new Command(FeatureManager446.Action109520Request, PackClaimCode, "g"));
        commands.Add(new Command(FeatureManager446.Action109516Request, ExchangeCode, "g"));
        commands.Add(new Command(FeatureManager446.EventsRequest, EventStateCode, "g"));
        commands.Add(new Command(EventShopWindow.ShopRequest, EventShopCode, "g"));
        commands.Add(new Command(GrowthFundWindow.FundRequest, GrowthFundCode, "g"));
        commands.Add(new Command(VipDailyRewardWindow.ClaimRequest, VipDailyClaimCode, "g"));
        commands.Add(new Command(TokenEventWindow.ActionRequest, TokenActionCode, "g"));
        commands.Add(new Command(FeatureManager446.Action109515Request, RecruitInfoCode, "g"));
        commands.Add(new Command(FeatureManager446.DrawRequest, RecruitDrawCode, "g"));
        commands.Add(new Command(FeatureManager446.Action109512Request, ProgressClaimCode, "g"));
        for (int i = 0; i < ContactsRequests.Length; i++)
            commands.Add(new Command(ContactsRequests[i], FirstContactsCode + i, "g"));
        for (int i = 0; i < MessagesRequests.Length; i++)
            commands.Add(new Command(MessagesRequests[i], FirstMessagesCode + i, "g"));
        for (int i = 0; i < TalismanRequests.Length; i++)
            commands.Add(new Command(TalismanRequests[i], FirstTalismanCode + i, "g"));
        foreach (KeyValuePair<string, int> step in EnterSteps())
            commands.Add(new Command(step.Key, step.Value, "g"));
        AddFeatureCommands(commands);
        AddRewardCommands(commands);
        return commands;
    }

    // The enter-game steps besides the player data and the device report,
    // by their request names, with their codes: those of their features'
    // requests, the others numbered from FirstEnterStepCode in their order.
    public static List<KeyValuePair<string, int>> EnterSteps()
    {
        Dictionary<string, int> featureCodes = new Dictionary<string, int>
        {
            { ChallengeEventManager.RequestInfoName, ChallengeInfoCode },
            { LegionTraffic.LegionIdRequest, LegionIdCode },
            { OfficialEventsManager.EventsRequest, OfficialEventsCode },
            { HeroDrawManager.PackRequest, PackStateCode },
        };
        List<KeyValuePair<string, int>> steps = new List<KeyValuePair<string, int>>();
        int code = FirstEnterStepCode;
        for (int i = 0; i < ServerManager.EnterGameSteps.GetLength(0); i++)
        {
            string name = ServerManager.EnterGameSteps[i, 2];
            if (name == LoginKeys.PlayerDataRequest || name == NetProtocol.DeviceReportName)
                continue;
            int featureCode;
            steps.Add(new KeyValuePair<string, int>(name, featureCodes.TryGetValue(name, out featureCode) ? featureCode : code++));
        }
        return steps;
    }

    public static string ReceiversText()
    {
        StringBuilder text = new StringBuilder(Declaration);
        text.Append("<Receivers>\n");
        foreach (Command command in Commands())
            text.AppendFormat(CultureInfo.InvariantCulture, "  <{0} name=\"{1}\" code=\"{2}\" address=\"{3}\"/>\n",
                              StartupLoader.RequestCommandElement, command.name, command.code, command.address);
        text.Append("</Receivers>\n");
        return text.ToString();
    }

    // ---- The world's records.

    // Heroes (table 1001) and the skill each one opens with (table 2001).
    public const int KnightHero = 10010001;
    public const int ArcherHero = 10010002;
    public const int MageHero = 10010003;
    public const int PriestHero = 10010004;
    public static readonly int[] Heroes = { KnightHero, ArcherHero, MageHero, PriestHero };
    public static readonly string[] HeroNames = { "Knight", "Archer", "Mage", "Priest" };
    public const int FirstSkill = 20010001;

    // Equipment (table 1002) and items (table 1140).
    public const int Sword = 10020001;
    public const int Shield = 10020002;
    public const int Potion = 11400001;
    public const int Herb = 11400002;
    public const int Crystal = 11400003;
    // A gift the great soldiers like: each one fed is this much likeability.
    public const int Rose = 11400004;
    public const int RoseLikeability = 30;
    public const int StartingRoses = 5;

    // The arena shop (table 1056): potions for a few arena points, a crystal
    // for more from level 5.
    public static readonly int[] ArenaShopOffers = { 10560001, 10560002 };
    public const int ArenaPointsCurrency = 1000117;

    // The achievements (table 1066), of the first category: clear stages,
    // collect crystals.
    public static readonly int[] Achievements = { 10660001, 10660002 };

    // The great soldier of the sample game: the mage, of the first group,
    // met at likeability level 1 (codes 4143: feeding it gifts).
    public const int GreatSoldierHero = MageHero;
    public const int GreatSoldierGroup = 1;
    public const int GreatSoldierFeedCode = 4143;
    // The quality choices, the reward centre's list and claim, the heroes'
    // level-up and skin change (codes 4144-4148).
    public const int QualityChoiceCode = 4144;
    public const int RewardCentreListCode = 4145;
    public const int RewardCentreClaimCode = 4146;
    public const int HeroLevelUpCode = 4147;
    public const int SkinChangeCode = 4148;
    public const int NotFedResult = 30022;

    // The likeability levels' experience, summed from level 1: each level
    // takes 40 more than the one before.
    public static int LikeabilityExp(int level)
    {
        return 20 * level * (level + 1);
    }

    // The bonus rate of a likeability level: a hundredth a level.
    public static float LikeabilityRate(int level)
    {
        return 0.01f * level;
    }

    // The likeability milestones (table 1034): the great soldiers' levels
    // summed to 5, then to 20.
    public static readonly int[] LikeabilityMilestones = { 10340001, 10340002 };
    public static readonly int[] LikeabilityRequirements = { 5, 20 };

    // The act and its stages (table 1010): the game numbers its stages from
    // 10101, its acts from 101 (the stage table's number is read off the
    // five-digit stage ids).
    public const int FirstAct = 101;
    public static readonly int[] FirstActStages = { 10101, 10102, 10103 };
    public static readonly string[] StageNames = { "Old Gate", "Mill Road", "Keep" };
    // Every stage of the act fights on the one battle level of the sample
    // data, the scene its scene parameter names.
    public const int BattleLevelScene = 10001;
    public const int StageStamina = 6;
    public const int DailyAttempts = 5;
    public const int StarsPerStage = 3;
    // The act's chest: its stars and its reward.
    public const int ChestStars = 3;
    public const int ChestReward = Crystal;
    public const int ChestRewardCount = 1;

    // What a won stage pays at tier 1 (the tiers multiply it).
    public static int StageGold(int index)
    {
        return 100 + 50 * index;
    }

    public static int StageExperience(int index)
    {
        return 20 + 10 * index;
    }

    public static int StageRewardItem(int index)
    {
        return index == 0 ? Potion : Herb;
    }

    // The player a new account starts as: three heroes in the lineup, the
    // knight the lead hero until the role is chosen; the act open at its
    // first stage.
    public static readonly int[] StartingHeroes = { KnightHero, ArcherHero, MageHero };
    // The hero each role leads with, in the roles' order (the warrior, the
    // sorceress).
    public static readonly int[] RoleLeadHeroes = { KnightHero, MageHero };
    public const int StartingLevel = 5;
    public const int StartingCoins = 1000;
    public const int StartingPremium = 50;
    public const int StartingStamina = 60;

    // Grade captions: records 1000108 to 1000113 name grades 1 to 6.
    // The grades' texts, which the windows put before a name of that grade
    // (and close with "[-]"): the grade's colour, white to red.
    public static readonly string[] GradeColours = { "[ffffff]", "[6fd46f]", "[5aaeff]", "[c47aff]", "[ffb347]", "[ff5c5c]" };

    // ---- The tables.

    public const int CaptionTable = 1000;
    public const int HeroTable = 1001;
    public const int RoleHeroTable = 1042;
    public const int EquipTable = 1002;
    public const int EquipLevelUpTable = 1007;
    public const int HeroPositionTable = 1008;
    public const int StageTable = 1010;
    // The units the battle test window offers: the starting heroes, the
    // archer twice (its second record has the first's values and is not
    // listed again).
    public const int BattleTestTable = BattleTestWindow.Table;
    public static readonly int[] BattleTestUnits = { KnightHero, ArcherHero, MageHero, ArcherHero };
    public static readonly string[] BattleTestValues = { "1,0,0", "2,0,0", "3,0,1", "2,0,0" };
    public const int ItemTable = 1140;
    public const int ArenaShopTable = 1056;
    public const int AchievementTable = 1066;
    public const int LikeabilityMilestoneTable = 1034;
    // The great soldiers' likeability levels 1 to 50.
    public const int LikeabilityLevelTable = 1035;
    // The battle souls' kinds, 10401 to 10403: the built-in souls are of them.
    public const int BattleSoulTable = 1040;
    public const int SkillTable = 2001;
    public const int ActionListTable = 2002;
    public const int InputRuleTable = 1108;
    public const int LegionLevelTable = 1063;
    public const int LegionDonateTable = 1062;
    public const int LegionVisitRewardTable = 1061;
    public const int PetTable = FirstPetRecord / 10000;
    public const int PetFragmentTable = FirstPetFragmentRecord / 10000;
    public const int PetSkillTable = FirstPetSkillRecord / 10000;
    public const int PetBonusTable = FirstPetBonusRecord / 10000;
    // The list of every pet bonus is one record of a table of its own.
    public const int PetBonusListTable = PetBonusTable + 1;
    public const int PetTraitTable = FirstPetTraitRecord / 10000;
    public const int PetTalentTable = FirstPetTalentRecord / 10000;
    public const int TalismanTable = SampleTalisman / 10000;
    public const int TalismanPieceTable = FirstTalismanPiece / 10000;
    public const int LevelRewardTable = WelfareRecordTraits.LevelRewardTable;
    public const int TimedGiftTable = 1070;
    public const int CountRewardTable = WelfareRecordTraits.ClaimTableA;
    public const int ProgressTierTable = WelfareRecordTraits.ProgressTierTable;
    public const int TaskTable = 1148;
    public const int TaskTierTable = DailyRewardPrototype.TableNumber;
    // The event windows' records: the recharge gift, the reward previews,
    // the themes' previews and the three reward tiers.
    public const int GiftRewardTable = 1080;
    public const int PreviewRewardTable = 1082;
    public const int PackRewardTable = 1084;
    public const int ProgressRewardTable = 1086;
    public const int TierRewardTable = 1092;
    public const int EventHelpTable = 1093;
    // The pictures of the limited event's last choice (record 101640).
    public const int EventPictureTable = 1016;
    public const string EventChoicePictureA = "event_choice_a";
    public const string EventChoicePictureB = "event_choice_b";
    public const int RecruitEventTable = 1096;
    public const int RecruitEventRecord = 10960001;
    public const int ThemeRewardTable = 1106;
    // The official events' tabs, the VIP daily rewards, the growth fund and
    // the event's rank rewards.
    public const int EventTabTable = OfficialEventTabPrototype.Table;
    public const int VipDailyTable = VipDailyRewardWindow.RewardTable;
    public const int GrowthFundTable = GrowthFundWindow.FundTable;
    public const int RankRewardTable = EventRankRewardWindow.RewardTable;
    // The official events and the pages of the one the loopback server runs.
    public const int OfficialEventTable = 1105;
    // The timed stage run on the first act: its panel's durations and
    // rewards, and what finishing it now costs per hour.
    public const int TimedStageTable = TimedStageWindow.StageTable;
    public const int TimedStageRecord = TimedStageTable * 100000 + 1;
    // The recruit hall's one exchange offer: herbs, three a day at VIP 0 and
    // five from VIP 1, each dearer by a step.
    public const int DrawOfferTable = DrawRecordTraits.DrawPoolTable;
    public const int HerbOffer = DrawOfferTable * 10000 + 1;
    public const int RunningOfficialEvent = 1105004;
    public const int TierAmountStep = 600;
    public const int TextTable = 1;
    public const int ReceiverTable = 2;
    // The level packages of the first act: the plain one for premium
    // currency, and the VIP one whose tiers are VIP levels 0 and 2.
    public const int LimitPackageTable = LimitLevelsRewardManager.PackageTable;
    public const int LimitVipPackageTable = LimitLevelsVipRewardManager.PackageTable;
    public const int LimitPackagePrice = 30;
    // The first act's level package: { goods, count }.
    public static readonly int[,] LimitPackageGoods = { { Potion, 5 }, { Crystal, 1 } };
    public static readonly int[] LimitVipTiers = { 0, 2 };

    public static string FileName(string name)
    {
        return ConfigVersionManager.ConfigPrefix + name + ".xml";
    }

    // A table of the record class, one element per attribute text; a record
    // of a kind with pictures names its icon and frame (WithIcon).
    public static string Table(string recordClass, params string[] records)
    {
        StringBuilder text = new StringBuilder(Declaration);
        text.Append("<Table ").Append(ConfigAttributes.Type).Append("=\"").Append(recordClass).Append("\">\n");
        foreach (string record in records)
            text.Append("  <R ").Append(WithIcon(recordClass, record)).Append("/>\n");
        text.Append("</Table>\n");
        return text.ToString();
    }

    public static string VersionEntry(int id, string name, int kind, int version)
    {
        return string.Format(CultureInfo.InvariantCulture,
                             "Id=\"{0}\" Name=\"{1}\" Type=\"xml\" FileKind=\"{2}\" Version=\"{3}\" Size=\"1.5\"", id,
                             name, kind, version);
    }

    // Attribute pairs as one record's text; values in the invariant culture.
    public static string Record(params object[] namesAndValues)
    {
        StringBuilder text = new StringBuilder();
        for (int i = 0; i + 1 < namesAndValues.Length; i += 2)
        {
            if (text.Length > 0)
                text.Append(' ');
            text.Append(namesAndValues[i]).Append("=\"")
                .Append(System.Security.SecurityElement.Escape(
                    System.Convert.ToString(namesAndValues[i + 1], CultureInfo.InvariantCulture)))
                .Append('"');
        }
        return text.ToString();
    }

    private sealed class TableFile
    {
        public readonly int id;
        public readonly string name;
        public readonly int kind;
        public readonly string text;

        public TableFile(int id, string name, int kind, string text)
        {
            this.id = id;
            this.name = name;
            this.kind = kind;
            this.text = text;
        }
    }

    private static List<TableFile> Tables()
    {
        List<TableFile> tables = new List<TableFile>
        {
            new TableFile(CaptionTable, "Captions", ConfigVersionData.KindTable, CaptionTableText()),
            new TableFile(HeroTable, "Heroes", ConfigVersionData.KindTable, HeroTableText()),
            new TableFile(HeroAdvanceTable, "HeroAdvances", ConfigVersionData.KindTable, HeroAdvanceTableText()),
            new TableFile(HeroShardTable, "HeroShards", ConfigVersionData.KindTable, HeroShardTableText()),
            new TableFile(BondTable, "Bonds", ConfigVersionData.KindTable, BondTableText()),
            new TableFile(LevelBonusTable, "LevelBonuses", ConfigVersionData.KindTable, LevelBonusTableText()),
            new TableFile(HiddenLevelChanceTable, "HiddenLevelChances", ConfigVersionData.KindTable,
                          HiddenLevelChanceTableText()),
            new TableFile(RoleHeroTable, "RoleHeroes", ConfigVersionData.KindTable, RoleHeroTableText()),
            new TableFile(PlayerLevelTable, "PlayerLevels", ConfigVersionData.KindTable, PlayerLevelTableText()),
            new TableFile(EquipTable, "Equips", ConfigVersionData.KindTable, EquipTableText()),
            new TableFile(EquipLevelUpTable, "EquipLevelUps", ConfigVersionData.KindTable, EquipLevelUpTableText()),
            new TableFile(HeroPositionTable, "HeroPositions", ConfigVersionData.KindTable, HeroPositionTableText()),
            new TableFile(StageTable, "Stages", ConfigVersionData.KindTable, StageTableText()),
            new TableFile(EliteStageTable, "EliteStages", ConfigVersionData.KindTable, EliteStageTableText()),
            new TableFile(BattleTestTable, "BattleTests", ConfigVersionData.KindTable, BattleTestTableText()),
            new TableFile(ItemTable, "Props", ConfigVersionData.KindTable, ItemTableText()),
            new TableFile(ArenaShopTable, "ArenaShop", ConfigVersionData.KindTable, ArenaShopTableText()),
            new TableFile(AchievementTable, "Achievements", ConfigVersionData.KindTable, AchievementTableText()),
            new TableFile(LikeabilityMilestoneTable, "LikeabilityMilestones", ConfigVersionData.KindTable,
                          LikeabilityMilestoneTableText()),
            new TableFile(BattleSoulTable, "BattleSouls", ConfigVersionData.KindTable, BattleSoulTableText()),
            new TableFile(LikeabilityLevelTable, "LikeabilityLevels", ConfigVersionData.KindTable, LikeabilityLevelTableText()),
            new TableFile(SkillTable, "Skills", ConfigVersionData.KindTable, SkillTableText()),
            new TableFile(ActionListTable, "SkillScripts", ConfigVersionData.KindTable, ActionListTableText()),
            new TableFile(InputRuleTable, "InputRules", ConfigVersionData.KindTable, InputRuleTableText()),
            new TableFile(LegionLevelTable, "LegionLevels", ConfigVersionData.KindTable, LegionLevelTableText()),
            new TableFile(LegionDonateTable, "LegionDonations", ConfigVersionData.KindTable, LegionDonateTableText()),
            new TableFile(LegionVisitRewardTable, "LegionVisitRewards", ConfigVersionData.KindTable,
                          LegionVisitRewardTableText()),
            new TableFile(LevelRewardTable, "LevelRewards", ConfigVersionData.KindTable, LevelRewardTableText()),
            new TableFile(TimedGiftTable, "TimedGifts", ConfigVersionData.KindTable, TimedGiftTableText()),
            new TableFile(CountRewardTable, "CountRewards", ConfigVersionData.KindTable, CountRewardTableText()),
            new TableFile(ProgressTierTable, "ProgressTiers", ConfigVersionData.KindTable, ProgressTierTableText()),
            new TableFile(TaskTable, "Tasks", ConfigVersionData.KindTable, TaskTableText()),
            new TableFile(TaskTierTable, "TaskTiers", ConfigVersionData.KindTable, TaskTierTableText()),
            new TableFile(GiftRewardTable, "GiftRewards", ConfigVersionData.KindTable, GiftRewardTableText()),
            new TableFile(PreviewRewardTable, "RewardPreviews", ConfigVersionData.KindTable, PreviewRewardTableText()),
            new TableFile(PackRewardTable, "PackRewards", ConfigVersionData.KindTable, PackRewardTableText()),
            new TableFile(ProgressRewardTable, "ProgressRewards", ConfigVersionData.KindTable, ProgressRewardTableText()),
            new TableFile(TierRewardTable, "TierRewards", ConfigVersionData.KindTable, TierRewardTableText()),
            new TableFile(EventHelpTable, "EventHelps", ConfigVersionData.KindTable, EventHelpTableText()),
            new TableFile(EventPictureTable, "EventPictures", ConfigVersionData.KindTable, EventPictureTableText()),
            new TableFile(RecruitEventTable, "RecruitEvents", ConfigVersionData.KindTable, RecruitEventTableText()),
            new TableFile(ThemeRewardTable, "ThemeRewards", ConfigVersionData.KindTable, ThemeRewardTableText()),
            new TableFile(EventTabTable, "EventTabs", ConfigVersionData.KindTable, EventTabTableText()),
            new TableFile(VipDailyTable, "VipDailyRewards", ConfigVersionData.KindTable, VipDailyTableText()),
            new TableFile(GrowthFundTable, "GrowthFund", ConfigVersionData.KindTable, GrowthFundTableText()),
            new TableFile(RankRewardTable, "RankRewards", ConfigVersionData.KindTable, RankRewardTableText()),
            new TableFile(OfficialEventTable, "OfficialEvents", ConfigVersionData.KindTable, OfficialEventTableText()),
            new TableFile(TimedStageTable, "TimedStages", ConfigVersionData.KindTable, TimedStageTableText()),
            new TableFile(DrawOfferTable, "DrawOffers", ConfigVersionData.KindTable, DrawOfferTableText()),
            new TableFile(TriggerTable, "Triggers", ConfigVersionData.KindTable, TriggerTableText()),
            new TableFile(PetTable, "Pets", ConfigVersionData.KindTable, PetTableText()),
            new TableFile(PetFragmentTable, "PetFragments", ConfigVersionData.KindTable, PetFragmentTableText()),
            new TableFile(LimitPackageTable, "LimitPackages", ConfigVersionData.KindTable, LimitPackageTableText()),
            new TableFile(LimitVipPackageTable, "LimitVipPackages", ConfigVersionData.KindTable,
                          LimitVipPackageTableText()),
            new TableFile(PetSkillTable, "PetSkillRecords", ConfigVersionData.KindTable, PetSkillTableText()),
            new TableFile(PetBonusTable, "PetBonuses", ConfigVersionData.KindTable, PetBonusTableText()),
            new TableFile(PetBonusListTable, "PetBonusLists", ConfigVersionData.KindTable, PetBonusListTableText()),
            new TableFile(PetTraitTable, "PetTraits", ConfigVersionData.KindTable, PetTraitTableText()),
            new TableFile(PetTalentTable, "PetTalents", ConfigVersionData.KindTable, PetTalentTableText()),
            new TableFile(TalismanTable, "Talismans", ConfigVersionData.KindTable, TalismanTableText()),
            new TableFile(TalismanPieceTable, "TalismanPieces", ConfigVersionData.KindTable, TalismanPieceTableText()),
            new TableFile(SoundTable, "Sounds", ConfigVersionData.KindTable, SoundTableText()),
            new TableFile(TextTable, "Texts", ConfigVersionData.KindReloadByName, TextTableText()),
            new TableFile(ReceiverTable, "NotificationReceivers", ConfigVersionData.KindReloadByName, ReceiversText()),
        };
        tables.AddRange(BattleTables());
        AddRewardTables(tables);
        AddPlayedTables(tables);
        AddTowerTables(tables);
        AddSpecialTables(tables);
        return tables;
    }

    // A table's version is the length of its text: a player keeps its local
    // copy of a table until the built-in or the server's version is higher,
    // so a table that grows (new texts, new records) replaces the copies of
    // earlier builds by itself.
    public static string VersionListText()
    {
        List<string> entries = new List<string>();
        foreach (TableFile table in Tables())
            entries.Add(VersionEntry(table.id, table.name, table.kind, System.Math.Max(1, table.text.Length)));
        return Table("ConfigVersionData", entries.ToArray());
    }

    // No asset bundles: every resource is in the player's data.
    public static string ResourceVersionListText()
    {
        return Table("ResourcesVersionPrototype");
    }

    // The hidden levels' chance texts (trigger=percent pairs), read when the
    // hidden level manager starts. Its records' ids begin with the caption
    // table's number, so the file has a version id of its own.
    public const int HiddenLevelChanceTable = 1009;
    public static readonly string[] HiddenLevelChances = { "1=5,2=5", "1=5,2=5," + EliteTabTrigger + "=100", "1=5" };

    public static string HiddenLevelChanceTableText()
    {
        string[] records = new string[HiddenLevelChances.Length];
        for (int i = 0; i < records.Length; i++)
            records[i] = Record(ConfigAttributes.Id, HiddenLevelManager.NormalRecord + i, ConfigAttributes.TextF,
                                HiddenLevelChances[i]);
        return Table("TextPairPrototype", records);
    }

    // The player levels: the record of 1000 + q holds the experience at
    // which level q ends (and level q + 1 begins), from level 0 on.
    public const int PlayerLevelTable = 1047;
    public const int PlayerLevels = 60;
    public const int ExperiencePerLevelStep = 50;

    public static int PlayerLevelEnd(int level)
    {
        return ExperiencePerLevelStep * level * (level + 1);
    }

    public static string PlayerLevelTableText()
    {
        string[] records = new string[PlayerLevels + 1];
        for (int q = 0; q <= PlayerLevels; q++)
            records[q] = Record(ConfigAttributes.Id, PlayerLevelTable * 10000 + 1000 + q, ConfigAttributes.Level, q,
                                ConfigAttributes.SettingR, PlayerLevelEnd(q));
        return Table("LevelPairPrototype", records);
    }

    public static string CaptionTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < GradeColours.Length; i++)
            records.Add(Record(ConfigAttributes.Id, GameUtil.FirstGradeRecord + i, ConfigAttributes.CaptionG,
                               GradeColours[i]));
        AddCurrencyRecords(records);
        records.AddRange(LegionCurrencyRecords());
        records.AddRange(TalismanCaptionRecords());
        records.AddRange(SpecialCaptionRecords());
        return Table("CaptionPrototype", records.ToArray());
    }

    // The heroes' battle models, by the heroes' order: resource paths.
    public static readonly string[] HeroModels = { "knight", "archer", "mage", "priest" };

    // The two damage ratios (physical and magic) of every hero: a hit scales
    // by the attacker's ratio over the defender's, so a ratio of 0 on both
    // sides leaves nothing but the formula's floor of 1 per strike.
    public const int HeroDamageRatio = 100;

    public static string BattleTestTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < BattleTestUnits.Length; i++)
        {
            int hero = System.Array.IndexOf(Heroes, BattleTestUnits[i]);
            records.Add(Record(ConfigAttributes.Id, BattleTestTable * 10000 + i + 1, ConfigAttributes.Name, HeroNames[hero],
                               ConfigAttributes.ValueList, BattleTestValues[i], BattleTestPrototype.PrototypeAttribute,
                               BattleTestUnits[i]));
        }
        return Table("BattleTestPrototype", records.ToArray());
    }

    public static string HeroTableText()
    {
        string[] models = HeroModels;
        List<string> records = new List<string>();
        for (int i = 0; i < Heroes.Length; i++)
            records.Add(Record(ConfigAttributes.Id, Heroes[i], ConfigAttributes.Name, HeroNames[i],
                               ConfigAttributes.Grade, 2 + i % 3, ConfigAttributes.AltKey, 501 + i,
                               ConfigAttributes.Growth, 10 + 2 * i, ConfigAttributes.BaseHp, 400 + 60 * i,
                               ConfigAttributes.BaseAttack, 60 + 15 * i, ConfigAttributes.StatE, 50,
                               ConfigAttributes.StatF, HeroDamageRatio, ConfigAttributes.StatG, HeroDamageRatio,
                               ConfigAttributes.SkillId1, FirstSkill + i, ConfigAttributes.SkillId2, SecondSkill + i,
                               ConfigAttributes.ModelNames, models[i], ConfigAttributes.DisplayScale, HeroDisplayScale,
                               ConfigAttributes.ParamU, Heroes[i] == GreatSoldierHero ? GreatSoldierGroup : 0));
        AddHeroForms(records);
        AddEventBosses(records);
        AddRecruit(records);
        return Table("HeroPrototype", records.ToArray());
    }

    // The windows stand a hero's model in design pixels: a figure of 1.8
    // units is then 180 high, a sixth of the design screen.
    public const string HeroDisplayScale = "100,100,100";

    // The two roles a new account chooses between, as hero records of their
    // own table: the role-creation stage shows their models.
    public static readonly string[] RoleNames = { "Warrior", "Sorceress" };
    public static readonly string[] RoleModels = { "role_warrior", "role_sorceress" };

    public static string RoleHeroTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < RoleCreateStage.RoleRecords.Length; i++)
            records.Add(Record(ConfigAttributes.Id, RoleCreateStage.RoleRecords[i], ConfigAttributes.Name, RoleNames[i],
                               ConfigAttributes.Grade, 3, ConfigAttributes.ModelNames, RoleModels[i],
                               ConfigAttributes.DisplayScale, HeroDisplayScale));
        return Table("HeroPrototype", records.ToArray());
    }

    public static string HeroPositionTableText()
    {
        List<string> records = new List<string>();
        int[] levels = { 1, 1, 1, 5, 10 };
        for (int i = 0; i < levels.Length; i++)
            records.Add(Record(ConfigAttributes.Id, 10080001 + i, ConfigAttributes.Position, i + 1,
                               ConfigAttributes.Level, levels[i]));
        return Table("HeroPostionPrototype", records.ToArray());
    }

    public static string ArenaShopTableText()
    {
        return Table("ArenaShopPrototype",
                     Record(ConfigAttributes.Id, ArenaShopOffers[0], ConfigAttributes.Goods, Potion + "=2",
                            ConfigAttributes.MapB, "1=20", ConfigAttributes.Price, ArenaPointsCurrency + "=20",
                            ConfigAttributes.SettingN, 1),
                     Record(ConfigAttributes.Id, ArenaShopOffers[1], ConfigAttributes.Goods, Crystal + "=1",
                            ConfigAttributes.MapB, "1=150", ConfigAttributes.Price, ArenaPointsCurrency + "=150",
                            ConfigAttributes.SettingN, 5));
    }

    public static string AchievementTableText()
    {
        return Table("AchievementPrototype",
                     Record(ConfigAttributes.Id, Achievements[0], ConfigAttributes.Name, "Pathfinder",
                            ConfigAttributes.Description, "Clear three stages.", ConfigAttributes.Type, 1,
                            ConfigAttributes.Conditions, "1=3", ConfigAttributes.Rewards, Potion + "=3"),
                     Record(ConfigAttributes.Id, Achievements[1], ConfigAttributes.Name, "Collector",
                            ConfigAttributes.Description, "Hold five crystals.", ConfigAttributes.Type, 1,
                            ConfigAttributes.Conditions, "2=5", ConfigAttributes.Rewards, Herb + "=2"));
    }

    public static readonly int[] BattleSoulKinds = { 10401, 10402, 10403 };
    public static readonly string[] BattleSoulNames = { "Ember Soul", "Tide Soul", "Stone Soul" };
    public static readonly string[] BattleSoulKindNames = { "Fire", "Water", "Earth" };

    // Each kind adds to one of the four base attributes (hit points, attack, the two defences).
    public static string BattleSoulTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < BattleSoulKinds.Length; i++)
            records.Add(Record(ConfigAttributes.Id, BattleSoulKinds[i], ConfigAttributes.Name, BattleSoulNames[i],
                               ConfigAttributes.Grade, i + 2,
                               ConfigAttributes.Type, i + 1, ConfigAttributes.NumberA, i + 1,
                               ConfigAttributes.AttributeValues, (100011 + i) + "=" + (30 * (i + 1))));
        return Table("BattleSoulPrototype", records.ToArray());
    }

    // Each level takes 40 more experience than the one before; the rate grows a hundredth a level.
    public static string LikeabilityLevelTableText()
    {
        List<string> records = new List<string>();
        for (int level = 1; level <= GreatSoldierDetailWindow.maxLevel; level++)
        {
            records.Add(Record(ConfigAttributes.Id, LikeabilityLevelTable * 10000 + level, ConfigAttributes.Level, level,
                               LikeabilityLevelPrototype.ExpAttribute, LikeabilityExp(level), LikeabilityLevelPrototype.RateAttribute,
                               LikeabilityRate(level).ToString(System.Globalization.CultureInfo.InvariantCulture)));
        }
        return Table("LikeabilityLevelPrototype", records.ToArray());
    }

    public static string LikeabilityMilestoneTableText()
    {
        return Table("LikeabilitySuccessPrototype",
                     Record(ConfigAttributes.Id, LikeabilityMilestones[0], ConfigAttributes.Name, "First Bond",
                            ConfigAttributes.SuccessParam, LikeabilityRequirements[0], ConfigAttributes.SuccessMap, Potion + "=5"),
                     Record(ConfigAttributes.Id, LikeabilityMilestones[1], ConfigAttributes.Name, "Sworn Friends",
                            ConfigAttributes.SuccessParam, LikeabilityRequirements[1], ConfigAttributes.SuccessMap, Crystal + "=2"));
    }

    // The level rewards (table 1069): the level each needs, the value its
    // claim names and its goods; the first is in reach from the start.
    public sealed class LevelReward
    {
        public readonly int id;
        public readonly int level;
        public readonly int claimValue;
        public readonly int goods;
        public readonly int count;

        public LevelReward(int id, int level, int claimValue, int goods, int count)
        {
            this.id = id;
            this.level = level;
            this.claimValue = claimValue;
            this.goods = goods;
            this.count = count;
        }
    }

    public static readonly LevelReward[] LevelRewards =
    {
        new LevelReward(10690001, 1, 1, Potion, 3),
        new LevelReward(10690002, 3, 2, Herb, 2),
        new LevelReward(10690003, 10, 3, Crystal, 1),
    };

    public static string LevelRewardTableText()
    {
        List<string> records = new List<string>();
        foreach (LevelReward reward in LevelRewards)
            records.Add(Record(ConfigAttributes.Id, reward.id, ConfigAttributes.Level, reward.level, ConfigAttributes.Grade,
                               reward.claimValue, ConfigAttributes.Rewards, reward.goods + "=" + reward.count));
        return Table("LevelRewardPrototype", records.ToArray());
    }

    // The timed gifts' chain from the first gift the welfare manager
    // offers: each gift's goods, its countdown (seconds) and the next gift.
    // The first, a welcome, is ready a few seconds into the day.
    public static readonly int[,] TimedGifts =
    {
        { FeatureManager464.FirstTimedReward, 5, Potion, 1 },
        { FeatureManager464.FirstTimedReward + 1, 600, Herb, 2 },
        { FeatureManager464.FirstTimedReward + 2, 900, Crystal, 1 },
    };

    // The count rewards (table 1067): the stages cleared each needs (the
    // count the game server keeps) and its goods.
    public static readonly int[,] CountRewards =
    {
        { 10670001, 1, Potion, 2 },
        { 10670002, 3, Herb, 3 },
    };

    public static string CountRewardTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < CountRewards.GetLength(0); i++)
            records.Add(Record(ConfigAttributes.Id, CountRewards[i, 0], ConfigAttributes.Grade, CountRewards[i, 1],
                               ConfigAttributes.Rewards, CountRewards[i, 2] + "=" + CountRewards[i, 3]));
        return Table("FeatureRewardPrototype", records.ToArray());
    }

    // The welfare progress tiers (table 1101): the stars each needs (the
    // progress the game server keeps), its group, its badge (-1: none) and
    // its goods. The player starts in group 1; group 2 is shown to nobody
    // yet.
    public const int FirstProgressGroup = 1;
    public static readonly int[,] ProgressTiers =
    {
        { 11010001, FirstProgressGroup, 1, -1, Potion, 2 },
        { 11010002, FirstProgressGroup, 3, 1, Herb, 2 },
        { 11010003, FirstProgressGroup, 6, 2, Crystal, 1 },
        { 11010004, FirstProgressGroup + 1, 9, -1, Crystal, 2 },
    };

    public static string ProgressTierTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < ProgressTiers.GetLength(0); i++)
            records.Add(Record(ConfigAttributes.Id, ProgressTiers[i, 0], WelfareProgressTierPrototype.GroupAttribute,
                               ProgressTiers[i, 1], WelfareProgressTierPrototype.NeedAttribute, ProgressTiers[i, 2],
                               WelfareProgressTierPrototype.BadgeAttribute, ProgressTiers[i, 3],
                               ConfigAttributes.Rewards, ProgressTiers[i, 4] + "=" + ProgressTiers[i, 5]));
        return Table("WelfareProgressTierPrototype", records.ToArray());
    }

    // The tasks (what the game server counts for each is its own): the
    // count that finishes it, the points it gives, where its button leads
    // (the stages, the elite stages, the level rewards), its name and icon.
    public sealed class TaskRecord
    {
        public readonly int id;
        public readonly int target;
        public readonly int points;
        public readonly int jump;
        public readonly string name;

        public TaskRecord(int id, int target, int points, int jump, string name)
        {
            this.id = id;
            this.target = target;
            this.points = points;
            this.jump = jump;
            this.name = name;
        }
    }

    public static readonly TaskRecord[] Tasks =
    {
        new TaskRecord(11480001, 3, 20, (int)EnumUIType.Window16, "Clear three stages"),
        new TaskRecord(11480002, 6, 30, TaskRow.EliteStagesJump, "Earn six stars"),
        new TaskRecord(11480003, 1, 10, (int)EnumUIType.Window110, "Claim a level reward"),
    };

    public static string TaskTableText()
    {
        List<string> records = new List<string>();
        foreach (TaskRecord task in Tasks)
            records.Add(Record(ConfigAttributes.Id, task.id, ConfigAttributes.Name, task.name, ConfigAttributes.Icon,
                               "task_icon", TaskProgressPrototype.RequirementAttribute, task.target,
                               TaskProgressPrototype.ValueAttribute, task.points, TaskProgressPrototype.JumpAttribute,
                               task.jump));
        return Table("TaskProgressPrototype", records.ToArray());
    }

    // The three task tiers (records 10641-10643): the points each needs and
    // its goods.
    public static readonly int[,] TaskTiers =
    {
        { TaskProgressWindow.FirstTierRecord + 1, 20, Potion, 3 },
        { TaskProgressWindow.FirstTierRecord + 2, 40, Herb, 3 },
        { TaskProgressWindow.FirstTierRecord + 3, 60, Crystal, 2 },
    };

    public static string TaskTierTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < TaskTiers.GetLength(0); i++)
            records.Add(Record(ConfigAttributes.Id, TaskTiers[i, 0], ConfigAttributes.SettingV, TaskTiers[i, 1],
                               ConfigAttributes.Rewards, TaskTiers[i, 2] + "=" + TaskTiers[i, 3]));
        return Table("DailyRewardPrototype", records.ToArray());
    }

    public static string TimedGiftTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < TimedGifts.GetLength(0); i++)
            records.Add(Record(ConfigAttributes.Id, TimedGifts[i, 0], WelfareTimedRewardPrototype.NextIdAttribute,
                               i + 1 < TimedGifts.GetLength(0) ? TimedGifts[i + 1, 0] : 0,
                               WelfareTimedRewardPrototype.DurationAttribute, TimedGifts[i, 1], ConfigAttributes.Rewards,
                               TimedGifts[i, 2] + "=" + TimedGifts[i, 3]));
        return Table("WelfareTimedRewardPrototype", records.ToArray());
    }

    public static string ItemTableText()
    {
        List<string> records = new List<string>
        {
                     Record(ConfigAttributes.Id, Potion, ConfigAttributes.Name, "Potion", ConfigAttributes.Grade, 1,
                            ConfigAttributes.Description, "Restores a little stamina."),
                     Record(ConfigAttributes.Id, Herb, ConfigAttributes.Name, "Herb", ConfigAttributes.Grade, 2,
                            ConfigAttributes.Description, "A healer's herb."),
                     Record(ConfigAttributes.Id, Crystal, ConfigAttributes.Name, "Crystal", ConfigAttributes.Grade, 4,
                            ConfigAttributes.Description, "A rare crystal from the act's chest."),
                     Record(ConfigAttributes.Id, Rose, ConfigAttributes.Name, "Rose", ConfigAttributes.Grade, 3,
                            ConfigAttributes.Description, "A gift the great soldiers like.",
                            ConfigAttributes.UseItems, GreatSoldierDetailWindow.GiftEffect + "=" + RoseLikeability),
        };
        AddShareItems(records);
        AddRefillItems(records);
        AddSpecialItems(records);
        return Table("PropsPrototype", records.ToArray());
    }

    // The stages first (the table's number is read off its first record),
    // then the act that lists them.
    public static string StageTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < FirstActStages.Length; i++)
        {
            // A wave of the other heroes.
            string wave = Heroes[(i + 1) % Heroes.Length] + "," + Heroes[(i + 2) % Heroes.Length];
            string stage = Record(ConfigAttributes.Id, FirstActStages[i], ConfigAttributes.Name, StageNames[i],
                                  ConfigAttributes.OptionF, StageStamina, ConfigAttributes.OptionI, DailyAttempts,
                                  ConfigAttributes.OptionJ, StarsPerStage, ConfigAttributes.OptionK, StageGold(i),
                                  ConfigAttributes.ParamU, StageExperience(i), ConfigAttributes.IdsD, StageRewardItem(i),
                                  ConfigAttributes.Waves, wave, ConfigAttributes.SceneParam, BattleLevelScene);
            // The first stage's battle script: its opening guide step; the
            // second's: the briefing.
            if (i == 0)
                stage += " " + Record(ConfigAttributes.CaptionK, FirstStageScript);
            else if (i == 1)
                stage += " " + Record(ConfigAttributes.CaptionK, SecondStageScript);
            records.Add(stage);
        }
        // The first act leads on to the second.
        records.Add(Record(ConfigAttributes.Id, FirstAct, ConfigAttributes.Name, "The Border March",
                           ConfigAttributes.OptionA, 1, ConfigAttributes.OptionC, StarsPerStage * FirstActStages.Length,
                           ConfigAttributes.OptionE, SecondAct, ConfigAttributes.Grade, FirstAct,
                           ConfigAttributes.IdsC, string.Join(",", System.Array.ConvertAll(FirstActStages, Text)),
                           ConfigAttributes.CaptionK,
                           ChestStars + ":" + ChestReward + "=" + ChestRewardCount));
        AddSecondAct(records);
        AddHiddenLevels(records);
        return Table("DungeonPrototype", records.ToArray());
    }

    // The text rules of the legion's names (kind 3: 2 to 12, ideographs
    // counting twice) and passwords (kind 2: 4 to 16 letters and digits).
    public const int LegionNameRule = 110805;
    public const int LegionPasswordRule = 110806;
    // The chat's message, the contact note and the contact request's text
    // (kind 3: length only, ideographs counting twice).
    public const int ChatMessageRule = ChatWindow.InputRule;
    public const int ContactNoteRule = ContactNoteWindow.InputRule;
    public const int ContactNoteMaximum = 60;
    public const int ContactMessageRule = ContactMessageWindow.InputRule;
    // The player's name, typed on role creation or renaming (kind 3: 2 to 12).
    public const int PlayerNameRule = RenameWindow.NameRule;
    public const int PlayerNameMaximum = 12;
    // The account's name and password, typed to log in or register (kind 2:
    // 4 to 16 letters and digits).
    public const int AccountNameRule = AccountLoginWindow.AccountRule;
    public const int AccountPasswordRule = AccountLoginWindow.PasswordRule;
    public const int AccountTextMinimum = 4;
    public const int AccountTextMaximum = 16;
    // The words the length messages of the two rules start with.
    public const int AccountNamePrefixText = 1001101;
    public const int AccountPasswordPrefixText = 1001102;
    // The random names the server offers, for the first role and the second.
    public static readonly string[] FirstRoleNames = { "Arden", "Corwin", "Brannoc", "Dorian" };
    public static readonly string[] SecondRoleNames = { "Elowen", "Maris", "Isolde", "Sabine" };

    public static string InputRuleTableText()
    {
        return Table("InputRulePrototype",
                     Record(ConfigAttributes.Id, LegionNameRule, InputRulePrototype.MinimumAttribute, LegionNameMinimum,
                            InputRulePrototype.MaximumAttribute, LegionNameMaximum, InputRulePrototype.KindAttribute, 3),
                     Record(ConfigAttributes.Id, LegionPasswordRule, InputRulePrototype.MinimumAttribute,
                            LegionPasswordMinimum, InputRulePrototype.MaximumAttribute, LegionPasswordMaximum,
                            InputRulePrototype.KindAttribute, 2),
                     Record(ConfigAttributes.Id, LegionTextRule, InputRulePrototype.MinimumAttribute, 1,
                            InputRulePrototype.MaximumAttribute, LegionTextMaximum, InputRulePrototype.KindAttribute, 3),
                     Record(ConfigAttributes.Id, ChatMessageRule, InputRulePrototype.MinimumAttribute, 1,
                            InputRulePrototype.MaximumAttribute, ChatMessageMaximum, InputRulePrototype.KindAttribute, 3),
                     Record(ConfigAttributes.Id, ContactNoteRule, InputRulePrototype.MinimumAttribute, 1,
                            InputRulePrototype.MaximumAttribute, ContactNoteMaximum, InputRulePrototype.KindAttribute, 3),
                     Record(ConfigAttributes.Id, ContactMessageRule, InputRulePrototype.MinimumAttribute, 1,
                            InputRulePrototype.MaximumAttribute, 60, InputRulePrototype.KindAttribute, 3),
                     Record(ConfigAttributes.Id, PlayerNameRule, InputRulePrototype.MinimumAttribute, 2,
                            InputRulePrototype.MaximumAttribute, PlayerNameMaximum, InputRulePrototype.KindAttribute, 3),
                     Record(ConfigAttributes.Id, AccountNameRule, InputRulePrototype.MinimumAttribute, AccountTextMinimum,
                            InputRulePrototype.MaximumAttribute, AccountTextMaximum, InputRulePrototype.KindAttribute, 2,
                            InputRulePrototype.PrefixAttribute, AccountNamePrefixText),
                     Record(ConfigAttributes.Id, AccountPasswordRule, InputRulePrototype.MinimumAttribute, AccountTextMinimum,
                            InputRulePrototype.MaximumAttribute, AccountTextMaximum, InputRulePrototype.KindAttribute, 2,
                            InputRulePrototype.PrefixAttribute, AccountPasswordPrefixText));
    }

    // The legion's levels, from the first, each costing LegionUpgradeCost
    // funds to leave; the shop's levels after them; the three donation tiers,
    // paid in gold, bringing the legion funds and the member honour.
    public const int FirstLegionLevel = 10630001;
    public const int LegionLevels = 3;
    public const int FirstShopLevel = 10640001;
    public const int ShopLevels = 2;
    // In the legion levels' own table: the achievements hold 1066's ids.
    public const int FirstVisitLevel = 10630101;
    public const int VisitLevels = 2;
    public const int FirstVisitReward = 10610001;
    public const int LegionUpgradeCost = 200;
    public const int FirstDonationTier = 10621;
    public static readonly int[] DonationGold = { 1000, 5000, 20000 };
    public static readonly int[] DonationFunds = { 10, 60, 300 };

    public static string LegionLevelTableText()
    {
        List<string> records = new List<string>();
        AddLevels(records, FirstLegionLevel, LegionLevels, "Legion level ");
        AddLevels(records, FirstShopLevel, ShopLevels, "Shop level ");
        AddLevels(records, FirstVisitLevel, VisitLevels, "Hall level ");
        return Table("LegionLevelPrototype", records.ToArray());
    }

    private static void AddLevels(List<string> records, int first, int count, string name)
    {
        for (int i = 0; i < count; i++)
            records.Add(Record(ConfigAttributes.Id, first + i, ConfigAttributes.Name, name + (i + 1), ConfigAttributes.Level,
                               i + 1, LegionLevelPrototype.NextLevelAttribute, i + 1 < count ? first + i + 1 : 0,
                               LegionLevelPrototype.UpgradeCostAttribute,
                               LegionDonatePrototype.FundsItem + "=" + Text(LegionUpgradeCost)));
    }

    // A visit pays gold and potions, more at the building's higher level.
    public static string LegionVisitRewardTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < VisitLevels; i++)
            records.Add(Record(ConfigAttributes.Id, FirstVisitReward + i, ConfigAttributes.Name, "Visit " + (i + 1),
                               ConfigAttributes.VisitParam, FirstVisitLevel + i, ConfigAttributes.Rewards,
                               PlayerAttributeStore.Coins + "=" + Text(LegionVisitCoins(i)) + "," + Potion + "=" + Text(i + 1)));
        return Table("LegionVisitRewardPrototype", records.ToArray());
    }

    // The sample player's three pets, of one to three stars, and the
    // fragments that summon the third.
    public static readonly string[] PetNames = { "Ember Fox", "Frost Owl", "Stone Tortoise" };
    public const int PetFragmentsNeeded = 10;

    // Each pet its own trait; the talents by the star value: a one-star pet
    // has the first, each star more one talent more.
    public static string PetTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < PetNames.Length; i++)
        {
            List<string> talents = new List<string>();
            for (int t = 0; t <= i; t++)
                talents.Add(Text(FirstPetTalentRecord + t));
            records.Add(Record(ConfigAttributes.Id, FirstPetRecord + i, ConfigAttributes.Name, PetNames[i],
                               PetPrototype.StarAttribute, i + 1, PetPrototype.BonusLevelAttribute, i + 1,
                               PetPrototype.TraitAttribute, FirstPetTraitRecord + i,
                               PetPrototype.TalentsAttribute, string.Join(",", talents.ToArray())));
        }
        return Table("PetPrototype", records.ToArray());
    }

    public static readonly string[] PetTraitNames = { "Kindled", "Far-sighted", "Unmoving" };
    public static readonly string[] PetTraitTexts =
    {
        "Its bite sets the foe alight.", "It sees the foe coming from afar.", "Nothing moves it from its place.",
    };
    public static readonly string[] PetTalentNames = { "Loyal", "Swift", "Hardy" };
    public static readonly string[] PetTalentTexts =
    {
        "It never leaves its master's side.", "It strikes before the foe can.", "It shrugs off a heavy blow.",
    };

    public static string PetTraitTableText()
    {
        return DescribedTable("PetTraitPrototype", FirstPetTraitRecord, PetTraitNames, PetTraitTexts);
    }

    public static string PetTalentTableText()
    {
        return DescribedTable("PetTalentPrototype", FirstPetTalentRecord, PetTalentNames, PetTalentTexts);
    }

    private static string DescribedTable(string recordClass, int first, string[] names, string[] texts)
    {
        List<string> records = new List<string>();
        for (int i = 0; i < names.Length; i++)
            records.Add(Record(ConfigAttributes.Id, first + i, ConfigAttributes.Name, names[i],
                               ConfigAttributes.Description, texts[i]));
        return Table(recordClass, records.ToArray());
    }

    // The sample pets' skills: a bite that raises attack and a guard that
    // raises defence (the first pet has the guard still closed).
    public static readonly string[] PetSkillNames = { "Fire Bite", "Ember Guard" };

    public static string PetSkillTableText()
    {
        return Table("PetSkillPrototype",
                     Record(ConfigAttributes.Id, FirstPetSkillRecord, ConfigAttributes.Name, PetSkillNames[0],
                            ConfigAttributes.FloatAttributes, "100012=15"),
                     Record(ConfigAttributes.Id, FirstPetSkillRecord + 1, ConfigAttributes.Name, PetSkillNames[1],
                            ConfigAttributes.FloatAttributes, "100013=10"));
    }

    // The bonuses pets reach with their bonus level, one to three, and the
    // list that lays them out.
    public static string PetBonusTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < 3; i++)
            records.Add(Record(ConfigAttributes.Id, FirstPetBonusRecord + i, ConfigAttributes.Name, "Bond " + (i + 1),
                               PetBonusPrototype.AttributesAttribute, "100012=" + Text(5 * (i + 1)),
                               PetBonusPrototype.RequiredAttribute, i + 1));
        return Table("PetBonusPrototype", records.ToArray());
    }

    public static string PetBonusListTableText()
    {
        return Table("PetBonusListPrototype",
                     Record(ConfigAttributes.Id, PetBonusListPrototype.RecordId, ConfigAttributes.Ids,
                            Text(FirstPetBonusRecord) + "," + Text(FirstPetBonusRecord + 1) + "," + Text(FirstPetBonusRecord + 2)));
    }

    public static string PetFragmentTableText()
    {
        return Table("PetFragmentPrototype",
                     Record(ConfigAttributes.Id, FirstPetFragmentRecord, ConfigAttributes.Name, PetNames[2] + " fragments",
                            PetFragmentPrototype.PetIdAttribute, FirstPetRecord + 2, PetFragmentPrototype.StarAttribute, 3,
                            PetFragmentPrototype.TargetAttribute, PetFragmentsNeeded));
    }

    public static string TalismanTableText()
    {
        return Table("TalismanPrototype",
                     Record(ConfigAttributes.Id, SampleTalisman, ConfigAttributes.Name, "Jade Bell", ConfigAttributes.Grade, 3,
                            ConfigAttributes.ParamC, TalismanComposeWindow.FirstCategory,
                            ConfigAttributes.TalismanParam, 1) + " " + TreasureExtras());
    }

    // Indexed: the snatch manager lists every piece, at 0 while none is held.
    public static string TalismanPieceTableText()
    {
        string[] records = new string[TalismanPieces];
        for (int i = 0; i < TalismanPieces; i++)
            records[i] = Record(ConfigAttributes.Id, FirstTalismanPiece + i, ConfigAttributes.Name, "Bell piece " + (i + 1),
                                ConfigAttributes.Grade, 3, ConfigAttributes.TreasureId,
                                SampleTalisman, ConfigAttributes.Position, i, ConfigAttributes.Indexed, 1);
        return Table("TreasureDebrisPrototype", records);
    }

    public static string GiftRewardTableText()
    {
        List<string> records = new List<string>
        {
            Record(ConfigAttributes.Id, RechargeGiftWindow.GiftRecord, ConfigAttributes.Name, "First recharge",
                   ConfigAttributes.Rewards, Crystal + "=2," + Potion + "=10," + PlayerAttributeStore.Coins + "=5000"),
            Record(ConfigAttributes.Id, MonthlyPackWindow.GiftRecord, ConfigAttributes.Name, "Monthly pack",
                   ConfigAttributes.PayAmount, 25, ConfigAttributes.Rewards, Potion + "=30"),
        };
        records.AddRange(RechargePackageRecords());
        return Table("GiftRewardPrototype", records.ToArray());
    }

    // The events the loopback server offers, each with the window that
    // shows it under the tab bar: the news, the fight-value ranking, the
    // exchange shop, the VIP daily reward, the growth fund, the rank
    // rewards, the notice, the first recharge's gift, the card draw, the
    // lottery, the meal, the tiered rewards, the token event, the hero
    // recruit, the exchange, the monthly pack and the progress rewards.
    public static readonly int[] OfferedEvents =
    {
        10953, 109525, 10955, 10957, 10952, 109513, 109530, 10958, 109522, 109511, 10951, 109521, 10954, 109515,
        109516, 109520, 109512,
    };
    public static readonly int[] OfferedEventWindows =
        { 131, 131, 117, 118, 119, 138, 176, 123, 146, 132, 107, 139, 115, 136, 140, 135, 137 };

    public static string EventTabTableText()
    {
        string[] names =
        {
            // Short: a tab of the bar is a finger wide.
            "News", "Power", "Trade", "VIP", "Fund", "Ranks", "Notice", "Top-up", "Cards", "Lottery", "Meal", "Tiers",
            "Tokens", "Recruit", "Swap", "Pack", "Goals",
        };
        string[] records = new string[OfferedEvents.Length];
        for (int i = 0; i < records.Length; i++)
            records[i] = Record(ConfigAttributes.Id, OfferedEvents[i], ConfigAttributes.Name, names[i],
                                ConfigAttributes.Icon, "event_tab_" + OfferedEvents[i], ConfigAttributes.ValueA, i + 1,
                                ConfigAttributes.ValueB, OfferedEventWindows[i]);
        return Table("OfficialEventTabPrototype", records);
    }

    // VIP 0 and 1 have their day's rewards; a higher level takes 10781's.
    public static string VipDailyTableText()
    {
        return Table("VIPDailyRewardPrototype",
                     Record(ConfigAttributes.Id, VipDailyRewardWindow.FallbackRecord, ConfigAttributes.Level, 9,
                            ConfigAttributes.Goods, Potion + "=5," + Crystal + "=1"),
                     Record(ConfigAttributes.Id, 10780001, ConfigAttributes.Level, 0, ConfigAttributes.Goods, Potion + "=1"),
                     Record(ConfigAttributes.Id, 10780002, ConfigAttributes.Level, 1, ConfigAttributes.Goods,
                            Potion + "=2," + Herb + "=1," + PlayerAttributeStore.Coins + "=500"));
    }

    // Four levels of the fund, the last also for VIP 2.
    public static string GrowthFundTableText()
    {
        string[] records = new string[4];
        for (int i = 0; i < records.Length; i++)
            records[i] = Record(ConfigAttributes.Id, GrowthFundCell.FirstRecord + i, ConfigAttributes.Level, 5 * (i + 1),
                                ConfigAttributes.GrowthParam, i < 3 ? 0 : 2, ConfigAttributes.Goods,
                                GrowthFundCell.PaidGoods + "=" + 100 * (i + 1));
        return Table("VIPGrowthPrototype", records);
    }

    public static string OfficialEventTableText()
    {
        string[] records = new string[OfficialEventNames.Length];
        for (int i = 0; i < records.Length; i++)
            records[i] = Record(ConfigAttributes.Id, 1105001 + i, ConfigAttributes.LabelF, OfficialEventNames[i],
                                ConfigAttributes.LabelG, OfficialEventEndText());
        return Table("OfficialEventRecord", records);
    }

    // The running event's shortcut, recruit entry and progress pages, and
    // the offer page of the last event.
    public static string EventPageTableText()
    {
        return Table("OfficialEventPageRecord", EventPageRecords());
    }

    private static string[] EventPageRecords()
    {
        return new[] {
            // Short: the hub's tabs show them.
            Page(EventShortcutWindow.SecondPage, "Links", EventShortcutWindow.SecondType, RunningOfficialEvent),
            Page(EventRecruitEntryWindow.SecondPage, "Recruit", EventRecruitEntryWindow.SecondType, RunningOfficialEvent),
            Page(EventProgressWindow.SecondPage, "Steps", EventProgressWindow.SecondType, RunningOfficialEvent),
            Page(EventOfferWindow.SecondPage, "Offers", EventOfferWindow.SecondType, EventOfferWindow.SecondEvent)
        };
    }

    private static string Page(int id, string title, EnumUIType window, int officialEvent)
    {
        return Record(ConfigAttributes.Id, id, ConfigAttributes.Description, title, ConfigAttributes.Icon, "page_" + id,
                      ConfigAttributes.ValueA, (int)window, ConfigAttributes.ValueB, officialEvent);
    }

    public static string RankRewardTableText()
    {
        return Table("ProgressRewardPrototype",
                     Record(ConfigAttributes.Id, 10870001, ConfigAttributes.Name, "First place", ConfigAttributes.Rewards,
                            Crystal + "=3," + Potion + "=10"),
                     Record(ConfigAttributes.Id, 10870002, ConfigAttributes.Name, "Places 2 to 10", ConfigAttributes.Rewards,
                            Crystal + "=1," + Potion + "=5"),
                     Record(ConfigAttributes.Id, 10870003, ConfigAttributes.Name, "Places 11 to 50", ConfigAttributes.Rewards,
                            Potion + "=2"));
    }

    // The exchange event's help: the items its exchanges ask for.
    public static string EventHelpTableText()
    {
        return Table("EventHelpPrototype",
                     Record(ConfigAttributes.Id, 10935, ConfigAttributes.Name, "Exchange help", ConfigAttributes.HelpItems,
                            Text(Potion) + "," + Text(Herb) + "," + Text(Crystal)));
    }

    // Sprite 1 of the choice popup shows the second picture, sprite 2 the first.
    public static string EventPictureTableText()
    {
        return Table("BasePrototype",
                     Record(ConfigAttributes.Id, EventChoicePopup.PictureRecord, ConfigAttributes.Name, "Last choice",
                            ConfigAttributes.Icon, EventChoicePictureA, ConfigAttributes.SecondIcon, EventChoicePictureB));
    }

    // The recruit event: three heroes to swipe, and its four pools.
    public static string RecruitEventTableText()
    {
        return Table("RecruitEventPrototype",
                     Record(ConfigAttributes.Id, RecruitEventRecord, ConfigAttributes.Name, "Hero recruit",
                            ConfigAttributes.ContentIds, Text(KnightHero) + "," + Text(ArcherHero) + "," + Text(MageHero),
                            ConfigAttributes.IdsA, Text(Crystal), ConfigAttributes.IdsB, Text(Potion) + "," + Text(Herb),
                            ConfigAttributes.IdsC, Text(Sword), ConfigAttributes.IdsD, Text(Herb)));
    }

    // Three progress rewards, 100 apart, the last with six items to swipe.
    public static string ProgressRewardTableText()
    {
        string[] records = new string[EventProgressRewards.Length];
        for (int i = 0; i < records.Length; i++)
            records[i] = Record(ConfigAttributes.Id, EventProgressRewards[i], ConfigAttributes.Name,
                                "Progress " + EventProgressNeeds[i], ConfigAttributes.SettingS, EventProgressNeeds[i],
                                ConfigAttributes.Rewards, GoodsText(EventProgressPays[i]));
        return Table("ProgressRewardPrototype", records);
    }

    public static string PackRewardTableText()
    {
        return Table("PackRewardPrototype",
                     Record(ConfigAttributes.Id, MonthlyPackWindow.PackRecordId, ConfigAttributes.Name, "Daily pack reward",
                            ConfigAttributes.Rewards, GoodsText(PackRewards)));
    }

    public static string PreviewRewardTableText()
    {
        return Table("PreviewRewardPrototype",
                     Record(ConfigAttributes.Id, 10821, ConfigAttributes.Name, "Lottery rewards",
                            ConfigAttributes.FirstRewards, Crystal + "=1", ConfigAttributes.SecondRewards,
                            Potion + "=3," + Herb + "=2", ConfigAttributes.ThirdRewards, PlayerAttributeStore.Coins + "=800"));
    }

    // Table 1106 holds the official events' pages and the card-draw themes'
    // rewards together, in the one record class that reads both.
    public static string TimedStageTableText()
    {
        return Table("FarmPrototype",
                     Record(ConfigAttributes.Id, TimedStageRecord, ConfigAttributes.ParamH, TimedStageAct,
                            ConfigAttributes.OptionC, 480, ConfigAttributes.SettingL, 720,
                            ConfigAttributes.MapE, GoodsText(TimedStageRewards), ConfigAttributes.MapF,
                            GoodsText(TimedStageSecondCost)));
    }

    public static string DrawOfferTableText()
    {
        return Table("ModelSetPrototype", ShopOfferRecords().ToArray());
    }

    public static string ThemeRewardTableText()
    {
        List<string> records = new List<string> {
            Record(ConfigAttributes.Id, RewardPreviewWindow.ThemeBRecord, ConfigAttributes.Name, "Feast rewards",
                   ConfigAttributes.FirstRewards, Crystal + "=1", ConfigAttributes.SecondRewards, Herb + "=4",
                   ConfigAttributes.ThirdRewards, Potion + "=6"),
            Record(ConfigAttributes.Id, RewardPreviewWindow.ThemeARecord, ConfigAttributes.Name, "Harvest rewards",
                   ConfigAttributes.FirstRewards, Herb + "=2", ConfigAttributes.SecondRewards, Potion + "=5")
        };
        records.AddRange(EventPageRecords());
        return Table("OfficialEventPageRecord", records.ToArray());
    }

    // Three tiers 600 apart, each a tier picture and rewards that grow.
    public static string TierRewardTableText()
    {
        int[][] rewards = EventTierRewards;
        List<string> records = new List<string>();
        for (int tier = 1; tier <= 3; tier++)
            records.Add(Record(ConfigAttributes.Id, TierRewardTable * 10 + tier, ConfigAttributes.Name, "Tier " + tier,
                               ConfigAttributes.Icon, "tier" + tier, ConfigAttributes.SettingS, TierAmountStep * tier,
                               ConfigAttributes.RewardIds,
                               string.Join(",", System.Array.ConvertAll(rewards[tier - 1], id => Text(id)))));
        return Table("TierRewardPrototype", records.ToArray());
    }

    public static string LegionDonateTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < DonationGold.Length; i++)
            records.Add(Record(ConfigAttributes.Id, FirstDonationTier + i, ConfigAttributes.Name, "Gift " + (i + 1),
                               LegionDonatePrototype.CostAttribute, PlayerAttributeStore.Coins + "=" + Text(DonationGold[i]),
                               ConfigAttributes.Rewards,
                               LegionDonatePrototype.FundsItem + "=" + Text(DonationFunds[i]) + "," +
                               LegionDonatePrototype.SecondRewardItem + "=" + Text(DonationFunds[i] / 2)));
        return Table("LegionDonatePrototype", records.ToArray());
    }

    // The guide steps and battle scripts (table 1075): the first stage's
    // battle opens in slow motion, the time scale rising from half to full
    // over its first second, and the step then holds a moment longer before
    // it is done; and its first wave is fought without chance (no dodge,
    // block or critical), a battle script weighed as the wave is computed.
    // At the second stage's start the lead hero briefs the player in the
    // guide window, then a plain line tells what the battle asks; the window
    // closes after it.
    public const int TriggerTable = 1075;
    public const int OpeningGuideStep = 10750101;
    public const int BriefingGuideStep = 10750103;
    public const int NoChanceScript = 10750201;
    public static string FirstStageScript
    {
        get { return Text(OpeningGuideStep) + "," + Text(NoChanceScript); }
    }
    public static string SecondStageScript
    {
        get { return Text(BriefingGuideStep); }
    }
    public static readonly string[] BriefingLines =
    {
        "Commander " + DialogueAction.PlayerNameToken + ", the enemy is at the gate.",
        "Our heroes fight on their own: watch them.",
    };
    public const string BattleGoalLine = "Defeat every enemy to clear the stage.";
    public const float OpeningTimeScale = 0.5f;
    public const int OpeningRampMs = 1000;
    public const int OpeningPauseMs = 500;

    public static string TriggerTableText()
    {
        StringBuilder text = new StringBuilder(Declaration);
        text.Append("<Table ").Append(ConfigAttributes.Type).Append("=\"TriggerPrototype\">\n");
        text.Append("  <R ").Append(Record(ConfigAttributes.Id, OpeningGuideStep, ConfigAttributes.Name, "First stage opening"))
            .Append(">\n");
        text.Append("    <Do ").Append(Record(ScriptXml.Kind, typeof(TimeScaleAction).Name, TimeScaleAction.RampAttribute, 1,
                                            TimeScaleAction.StartScaleAttribute, OpeningTimeScale,
                                            TimeScaleAction.EndScaleAttribute, 1, ScriptXml.Delay, OpeningRampMs,
                                            ScriptXml.Wait, 1))
            .Append("/>\n");
        text.Append("    <Do ").Append(Record(ScriptXml.Kind, typeof(DelayAction).Name, ScriptXml.Delay, OpeningPauseMs,
                                            ScriptXml.Wait, 1))
            .Append("/>\n");
        text.Append("  </R>\n");
        text.Append("  <R ").Append(Record(ConfigAttributes.Id, BriefingGuideStep, ConfigAttributes.Name, "First stage briefing"))
            .Append(">\n");
        text.Append("    <Do ").Append(Dialogue(DialogueAction.OpenMode)).Append("/>\n");
        text.Append("    <Do ").Append(Dialogue(DialogueAction.SpeakerMode, DialogueAction.LinesAttribute,
                                              string.Join(DialogueAction.LineSeparator.ToString(), BriefingLines),
                                              DialogueAction.TipAttribute, 0, DialogueAction.SideAttribute, 0,
                                              DialogueAction.SpeakerAttribute, GuidePointer.LeadSpeaker))
            .Append("/>\n");
        text.Append("    <Do ").Append(Dialogue(DialogueAction.FreeTextMode, DialogueAction.LinesAttribute, BattleGoalLine))
            .Append("/>\n");
        text.Append("    <Do ").Append(Dialogue(DialogueAction.CloseMode)).Append("/>\n");
        text.Append("  </R>\n");
        text.Append("  <R ").Append(Record(ConfigAttributes.Id, NoChanceScript, ConfigAttributes.Name, "First stage without chance",
                                          ConfigAttributes.ClassType, typeof(BattleScript).Name))
            .Append(">\n");
        text.Append("    <").Append(ScriptXml.ConditionTag).Append(" ")
            .Append(Record(ScriptXml.Kind, KindName(typeof(BattleScriptIndexCondition)), BattleScriptIndexCondition.FirstAttribute, 1))
            .Append("/>\n");
        text.Append("    <Do ").Append(Record(ScriptXml.Kind, KindName(typeof(BattleScriptSettingsAction)))).Append("/>\n");
        text.Append("  </R>\n</Table>\n");
        return text.ToString();
    }

    // The pictures the two offers' markers show on their act's row.
    public const int LimitPackagePicture = 1;
    public const int LimitVipPackagePicture = 2;

    // Keyed by the act they are offered on; prices in premium currency.
    public static string LimitPackageTableText()
    {
        string premium = Text(PlayerAttributeStore.Premium) + "=";
        return Table("LimitDungeonPackagePrototype",
                     Record(ConfigAttributes.Id, LimitPackageTable * 10000 + 1, ConfigAttributes.PackageParamA, FirstAct,
                            ConfigAttributes.PackageParamB, LimitPackagePicture, ConfigAttributes.PackageParamC, 0,
                            ConfigAttributes.Rewards, LimitPackageGoods[0, 0] + "=" + LimitPackageGoods[0, 1] + "," +
                                                      LimitPackageGoods[1, 0] + "=" + LimitPackageGoods[1, 1],
                            ConfigAttributes.MapB, premium + Text(LimitPackagePrice),
                            ConfigAttributes.PackageMapC, premium + Text(LimitPackagePrice * 2)));
    }

    public static string LimitVipPackageTableText()
    {
        string premium = Text(PlayerAttributeStore.Premium) + "=";
        return Table("LimitDungeonVipPackagePrototype",
                     Record(ConfigAttributes.Id, LimitVipPackageTable * 10000 + 1, ConfigAttributes.PackageParamA, FirstAct,
                            ConfigAttributes.PackageParamB, LimitVipPackagePicture,
                            ConfigAttributes.Rewards, LimitVipTiers[0] + "|" + Potion + "=2;" + LimitVipTiers[1] + "|" +
                                                      Herb + "=3," + Crystal + "=1," + Potion + "=4," + Sword + "=1",
                            ConfigAttributes.MapB, LimitVipTiers[0] + "|" + premium + "10;" + LimitVipTiers[1] + "|" +
                                                   premium + "40",
                            ConfigAttributes.PackageMapC, LimitVipTiers[0] + "|" + premium + "20;" + LimitVipTiers[1] +
                                                          "|" + premium + "80",
                            ConfigAttributes.Factor, "1|20"));
    }

    // A dialogue action of the mode, waited for, with further attributes.
    private static string Dialogue(int mode, params object[] attributes)
    {
        List<object> all = new List<object> { ScriptXml.Kind, typeof(DialogueAction).Name,
                                               DialogueAction.ModeAttribute, mode, ScriptXml.Wait, 1 };
        all.AddRange(attributes);
        return Record(all.ToArray());
    }

    // A battle script's kind as its elements name it: the class name past
    // the kinds' prefix.
    private static string KindName(System.Type kind)
    {
        return kind.Name.Substring(BattleScript.KindPrefix.Length);
    }

    private static string Text(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    // Every file by its name: the version lists and every table.
    public static Dictionary<string, string> Files()
    {
        Dictionary<string, string> files = new Dictionary<string, string>();
        files[ConfigVersionManager.VersionListName] = VersionListText();
        files[ConfigVersionManager.ResourceVersionListName] = ResourceVersionListText();
        foreach (TableFile table in Tables())
            files[FileName(table.name)] = table.text;
        return files;
    }
}
