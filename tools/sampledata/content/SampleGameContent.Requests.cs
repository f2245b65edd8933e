using System.Collections.Generic;

// The request commands of the features beyond the log-in road, the
// campaign's first stages and the first features: each request name the
// game sends with its code, all answered by the selected game server.
public static partial class SampleGameContent
{
    // The log-in gate's other requests.
    public const int DeviceRegisterCode = 1134;
    public const int AccountUpdateCode = 1135;
    public const int AlternateLoginCode = 1136;
    // The polling and the reports.
    public const int PlayerReportCode = 1137;
    public const int GameReportCode = 1138;
    public const int GuideSaveCode = 1139;
    // The heroes, the lineup and the training (codes 2301-2399).
    public const int SelectedHeroesCode = 2301;
    public const int HeroAdvanceCode = 2302;
    public const int HeroCapacityCode = 2303;
    public const int ShardSummonCode = 2304;
    public const int LineupSetCode = 2305;
    public const int LineupUpdateCode = 2306;
    public const int FormationMoveCode = 2307;
    public const int TrainCode = 2308;
    public const int TrainOwnedCode = 2309;
    public const int ReviveCode = 2310;
    public const int HeroDrawCode = 2311;
    // The campaign's other requests (codes 2403-2411).
    public const int SweepCode = 2403;
    public const int EliteListCode = 2404;
    public const int EliteBattleCode = 2405;
    public const int EliteRefillCode = 2406;
    public const int DungeonListCode = 2407;
    public const int DungeonBattleCode = 2408;
    public const int DungeonRefillCode = 2409;
    public const int ResetAttemptsCode = 2410;
    public const int ClearCooldownCode = 2411;
    // The bag and the treasures (codes 2501-2509).
    public const int TreasureActionCode = 2501;
    public const int PropsBatchCode = 2502;
    public const int TreasureBatchCode = 2503;
    public const int TreasureFeedCode = 2504;
    public const int UsePropsCode = 2505;
    public const int TreasureEquipCode = 2506;
    public const int TreasureRemoveCode = 2507;
    public const int PropsCapacityCode = 2508;
    public const int TreasureCapacityCode = 2509;
    // The equipment (codes 2601-2612).
    public const int EquipBatchCode = 2601;
    public const int ShardBatchCode = 2602;
    public const int EquipPutOnCode = 2603;
    public const int EquipTakeOffCode = 2604;
    public const int EquipStrengthenCode = 2605;
    public const int EquipRefineCode = 2606;
    public const int EquipRefineConfirmCode = 2607;
    public const int EquipCapacityCode = 2608;
    public const int ShardCapacityCode = 2609;
    public const int ShardComposeCode = 2610;
    public const int AutoEquipCode = 2611;
    public const int UpgradeAllCode = 2612;
    // The challenge event's other requests (codes 2802-2805).
    public const int ChallengeActionCode = 2802;
    public const int ChallengeBattleCode = 2803;
    public const int ChallengeStateCode = 2804;
    public const int ChallengeEntriesCode = 2805;
    // The arena and the rankings (codes 3101-3114).
    public const int ArenaChallengeCode = 3101;
    public const int ArenaOpponentCode = 3102;
    public const int ArenaListCode = 3103;
    public const int ArenaRankingOfCode = 3104;
    public const int ArenaExchangeCode = 3105;
    public const int ArenaPlainCode = 3106;
    public const int FirstRankingCode = 3111;
    // The friends (codes 3201-3210).
    public const int FriendAskCode = 3201;
    public const int FriendListCode = 3202;
    public const int FriendAcceptGiftCode = 3203;
    public const int FriendDeleteCode = 3204;
    public const int FriendMessageCode = 3205;
    public const int FriendGiftCode = 3206;
    public const int FriendAcceptAllCode = 3207;
    public const int FriendActionCode = 3208;
    public const int FriendRecommendedCode = 3209;
    public const int FriendSearchCode = 3210;
    public const int LegionApplicantsCode = 3313;
    // The typed catalog (codes 3401, 3402).
    public const int CatalogInfoCode = 3401;
    public const int CatalogUseCode = 3402;
    public const int PetGradeCode = 3604;
    public const int PetUpdatedCode = 3605;
    // The progress list, the official events' other actions and the two
    // event actions without a window of their own.
    public const int ProgressEntryActionCode = 3701;
    public const int ProgressListCode = 3702;
    public const int FirstOfficialActionCode = 3704;
    public const int EventAction109513Code = 3724;
    public const int EventAction491Code = 3725;
    // The timed offers, the recharge orders and the VIP's second value.
    public const int TimedOfferCode = 3813;
    public const int FirstRechargeCode = 3821;
    public const int VipSecondCode = 3826;
    // The timed stage's plain requests, its entry and its result (codes
    // 4101-4107), and the timed tasks (4111-4114).
    public const int FirstTimedStageCode = 4101;
    public const int TimedStageEntryCode = 4106;
    public const int TimedStageResultCode = 4107;
    public const int FirstTimedTaskCode = 4111;
    // The talisman's other requests (codes 4209-4212).
    public const int ContestStateCode = 4209;
    public const int FragmentDetailCode = 4210;
    public const int OpponentDetailCode = 4211;
    public const int ContestReportCode = 4212;
    // The player's effects, the shops' purchases, the redeem codes, the
    // renaming, the text entry and the resources' state (codes 4221-4236).
    public const int PlayerEffectCode = 4221;
    public const int QuickPurchaseCode = 4231;
    public const int QuantityPurchaseCode = 4232;
    public const int RedeemCodeCode = 4233;
    public const int RenameCode = 4234;
    public const int TextEntryCode = 4235;
    public const int ResourceStateCode = 4236;

    public static readonly string[] OfficialActionRequests =
    {
        OfficialEventsManager.KindActionARequest, OfficialEventsManager.KindActionBRequest,
        OfficialEventsManager.ListClaimARequest, OfficialEventsManager.ListClaimBRequest,
        OfficialEventsManager.TripleARequest, OfficialEventsManager.TripleBRequest,
    };

    public static readonly string[] RechargeRequests =
    {
        RechargeKeys.CreateOrderRequest, RechargeKeys.CreateOrderBRequest, RechargeKeys.CreateOrderCRequest,
        RechargeKeys.CheckOrderRequest, RechargeKeys.QueryOrderRequest,
    };

    public static readonly string[] RankingRequests =
    {
        FeatureManager489.Ranking1Request, FeatureManager489.Ranking2Request, FeatureManager489.Ranking4Request,
        FeatureManager489.Ranking5Request,
    };

    public static readonly string[] TimedTaskRequests =
    {
        TimedRewardManager.StartRequest, TimedRewardManager.StopRequest, TimedRewardManager.CheckRequest,
        TimedRewardManager.ClaimRequest,
    };

    private static void AddFeatureCommands(List<Command> commands)
    {
        object[] game =
        {
            LoginKeys.DeviceRegisterRequest, DeviceRegisterCode, "p",
            LoginKeys.AccountUpdateRequest, AccountUpdateCode, "p",
            LoginKeys.AlternateLoginRequest, AlternateLoginCode, "p",
            PollingManager.PollRequest, PollCode, "g",
            PollingManager.ReportRequest, PlayerReportCode, "g",
            FeatureManager420.ReportRequest, GameReportCode, "g",
            FeatureManager420.SaveRequest, GuideSaveCode, "g",
            PlayerDataKeys.SelectedHeroesRequest, SelectedHeroesCode, "g",
            HeroWindowKeys.AdvanceRequest, HeroAdvanceCode, "g",
            HeroWindowKeys.CapacityExpandRequest, HeroCapacityCode, "g",
            HeroWindowKeys.ShardSummonRequest, ShardSummonCode, "g",
            HeroWindowKeys.LineupSetRequest, LineupSetCode, "g",
            HeroWindowKeys.LineupUpdateRequest, LineupUpdateCode, "g",
            SquadWindowKeys.FormationMoveRequest, FormationMoveCode, "g",
            TrainingKeys.TrainRequest, TrainCode, "g",
            TrainingKeys.OwnedAmountRequest, TrainOwnedCode, "g",
            FormationBattleWindow.ReviveRequest, ReviveCode, "g",
            HeroDrawManager.DrawRequest, HeroDrawCode, "g",
            CampaignKeys.SweepRequest, SweepCode, "g",
            CampaignKeys.EliteListRequest, EliteListCode, "g",
            CampaignKeys.EliteBattleRequest, EliteBattleCode, "g",
            CampaignKeys.EliteRefillRequest, EliteRefillCode, "g",
            CampaignKeys.DungeonListRequest, DungeonListCode, "g",
            CampaignKeys.DungeonBattleRequest, DungeonBattleCode, "g",
            CampaignKeys.DungeonRefillRequest, DungeonRefillCode, "g",
            StageDetailWindow.ResetRequest, ResetAttemptsCode, "g",
            StageDetailWindow.ClearCooldownRequest, ClearCooldownCode, "g",
            BagKeys.TreasureActionRequest, TreasureActionCode, "g",
            BagKeys.PropsBatchRequest, PropsBatchCode, "g",
            BagKeys.TreasureBatchRequest, TreasureBatchCode, "g",
            BagKeys.FeedRequest, TreasureFeedCode, "g",
            BagKeys.UsePropsRequest, UsePropsCode, "g",
            TreasureWindowKeys.EquipRequest, TreasureEquipCode, "g",
            TreasureWindowKeys.RemoveRequest, TreasureRemoveCode, "g",
            TreasureWindowKeys.PropsCapacityRequest, PropsCapacityCode, "g",
            TreasureWindowKeys.TreasureCapacityRequest, TreasureCapacityCode, "g",
            EquipAnswerKeys.EquipBatchRequest, EquipBatchCode, "g",
            EquipAnswerKeys.ShardBatchRequest, ShardBatchCode, "g",
            EquipWindowKeys.EquipRequest, EquipPutOnCode, "g",
            EquipWindowKeys.TakeOffRequest, EquipTakeOffCode, "g",
            EquipWindowKeys.StrengthenRequest, EquipStrengthenCode, "g",
            EquipWindowKeys.RefineRequest, EquipRefineCode, "g",
            EquipWindowKeys.RefineConfirmRequest, EquipRefineConfirmCode, "g",
            EquipWindowKeys.CapacityExpandRequest, EquipCapacityCode, "g",
            EquipWindowKeys.ShardCapacityExpandRequest, ShardCapacityCode, "g",
            EquipWindowKeys.ComposeRequest, ShardComposeCode, "g",
            SquadWindowKeys.AutoEquipRequest, AutoEquipCode, "g",
            SquadWindowKeys.UpgradeAllRequest, UpgradeAllCode, "g",
            ChallengeEventManager.RequestActionName, ChallengeActionCode, "g",
            ChallengeEventManager.RequestChallengeName, ChallengeBattleCode, "g",
            ChallengeEventManager.RequestStateUpdateName, ChallengeStateCode, "g",
            ChallengeEventManager.RequestEntriesName, ChallengeEntriesCode, "g",
            RankingTraffic.ChallengeRequest, ArenaChallengeCode, "g",
            RankingTraffic.OpponentRequest, ArenaOpponentCode, "g",
            RankingTraffic.RankingRequest, ArenaListCode, "g",
            RankingTraffic.RankingOfRequest, ArenaRankingOfCode, "g",
            RankingTraffic.ExchangeRequest, ArenaExchangeCode, "g",
            RankingTraffic.PlainRequest, ArenaPlainCode, "g",
            FriendKeys.FriendRequest, FriendAskCode, "g",
            FriendKeys.FriendListRequest, FriendListCode, "g",
            FriendKeys.AcceptGiftRequest, FriendAcceptGiftCode, "g",
            FriendKeys.DeleteRequest, FriendDeleteCode, "g",
            FriendKeys.MessageRequest, FriendMessageCode, "g",
            FriendKeys.GiftRequest, FriendGiftCode, "g",
            FriendKeys.AcceptAllRequest, FriendAcceptAllCode, "g",
            FriendKeys.ActionRequest, FriendActionCode, "g",
            FriendKeys.RecommendedRequest, FriendRecommendedCode, "g",
            FriendKeys.SearchRequest, FriendSearchCode, "g",
            LegionTraffic.ApplicantsRequest, LegionApplicantsCode, "g",
            CatalogKeys.InfoRequest, CatalogInfoCode, "g",
            CatalogKeys.UseRequest, CatalogUseCode, "g",
            FeatureManager479.PetGradeRequest, PetGradeCode, "g",
            FeatureManager479.PetUpdatedRequest, PetUpdatedCode, "g",
            ProgressListManager.EntryActionRequest, ProgressEntryActionCode, "g",
            ProgressListManager.ListRequest, ProgressListCode, "g",
            FeatureManager446.Action109513Request, EventAction109513Code, "g",
            FeatureManager446.Action491Request, EventAction491Code, "g",
            FeatureManager538.StateRequest, TimedOfferCode, "g",
            FeatureManager536.SecondRequest, VipSecondCode, "g",
            FeatureManager534.EntryRequest, TimedStageEntryCode, "g",
            FeatureManager534.StageResultRequest, TimedStageResultCode, "g",
            FeatureManager503.ContestStateRequest, ContestStateCode, "g",
            FeatureManager503.FragmentDetailRequest, FragmentDetailCode, "g",
            FeatureManager503.OpponentDetailRequest, OpponentDetailCode, "g",
            FeatureManager503.ContestReportRequest, ContestReportCode, "g",
            PlayerEffectManager.EffectRequest, PlayerEffectCode, "g",
            QuickPurchaseWindow.PurchaseRequest, QuickPurchaseCode, "g",
            QuantityPurchaseWindow.PurchaseRequest, QuantityPurchaseCode, "g",
            RedeemCodeWindow.RedeemRequest, RedeemCodeCode, "g",
            RenameWindow.RenameRequest, RenameCode, "g",
            TextEntryWindow.Request, TextEntryCode, "g",
            RewardCenterManager.ResourceStateRequest, ResourceStateCode, "g",
        };
        for (int i = 0; i + 2 < game.Length; i += 3)
            commands.Add(new Command((string)game[i], (int)game[i + 1], (string)game[i + 2]));
        for (int i = 0; i < OfficialActionRequests.Length; i++)
            commands.Add(new Command(OfficialActionRequests[i], FirstOfficialActionCode + i, "g"));
        for (int i = 0; i < RechargeRequests.Length; i++)
            commands.Add(new Command(RechargeRequests[i], FirstRechargeCode + i, "g"));
        for (int i = 0; i < RankingRequests.Length; i++)
            commands.Add(new Command(RankingRequests[i], FirstRankingCode + i, "g"));
        for (int i = 0; i < FeatureManager534.PlainRequests.Length; i++)
            commands.Add(new Command(FeatureManager534.PlainRequests[i], FirstTimedStageCode + i, "g"));
        for (int i = 0; i < TimedTaskRequests.Length; i++)
            commands.Add(new Command(TimedTaskRequests[i], FirstTimedTaskCode + i, "g"));
    }
}
