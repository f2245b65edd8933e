using System.Collections.Generic;

// The rows of the campaign, the welfare rewards, the tasks, the reward
// centre, the achievements, the salvage, the great soldier and the skins,
// played on the every-feature player: the first act cleared at every tier,
// the second open, every level reward and count reward within reach.
internal static partial class RequestTable
{
    private const string NoElites = "the sample game's elite attempts are bought by no refill: the server refuses it";
    private const string FreeEntriesLeft = "a dungeon's entry is for sale only once its free entries are gone";

    private const string NoExtraStageGoods = "the sample game's stages pay no extra goods";
    private const string NoGuide = "present only while the guide runs; the every-feature player is past it";
    private const string NoPrompt = "present only when a win opens a feature the game then announces";
    private const string NoStageTask = "the sample game's stages carry no task of their own";

    private static List<RequestRow> CampaignRows()
    {
        return new List<RequestRow>
        {
            R(CampaignKeys.InfoRequest).Handler("GameWorld.CampaignInfo").Receiver("FeatureManager468.OnInfo")
                .SentBy(c => c.Manager<FeatureManager468>().RequestInfo()),
            R(CampaignKeys.StageBattleRequest).Handler("GameWorld.StageBattle").Receiver("FeatureManager468.OnStageBattle")
                .Sends(c => new object[]
                {
                    CampaignKeys.StageParam, SampleGameContent.SecondActStages[0], CampaignKeys.GradeParam, 1,
                    CampaignKeys.WonParam, true, CampaignKeys.WavesParam, 1,
                })
                .Context(c => true)
                .Optional("answer." + CampaignKeys.ExtraGoods, NoExtraStageGoods)
                .Optional("answer." + CampaignKeys.TutorialProgress, NoGuide)
                .Optional("answer." + CampaignKeys.SecondAct, "present only when the act's last win opens the next act")
                .Optional("answer." + OfferKeys.Section, "present only when the act's first finish unlocks its package")
                .Optional("answer." + CampaignKeys.Prompt, NoPrompt)
                .Optional("answer." + CampaignKeys.Task, NoStageTask),
            R(CampaignKeys.SweepRequest).Handler("GameWorld.Sweep").Receiver("FeatureManager468.OnSweep")
                .Sends(c => new object[] { CampaignKeys.StageParam, SampleGameContent.FirstActStages[0], CampaignKeys.GradeParam, 3 })
                .Context(c => 1)
                .Optional("answer." + CampaignKeys.ExtraGoods, NoExtraStageGoods)
                .Optional("answer." + CampaignKeys.Prompt, NoPrompt),
            R(CampaignKeys.ChestClaimRequest).Handler("GameWorld.ChestClaim")
                .InWindow(PveChestRewardWindow.WindowType, "PveChestRewardWindow.OnClaimResult")
                .Sends(c => new object[] { CampaignKeys.ActParam, SampleGameContent.FirstAct, CampaignKeys.StarsParam, SampleGameContent.ChestStars }),
            R(StageDetailWindow.ResetRequest).Handler("GameWorld.ResetAttempts")
                .Before(c => c.Manager<FeatureManager468>().selectedStage = SampleGameContent.FirstActStages[0])
                .InWindow(StageDetailWindow.WindowType, "StageDetailWindow.OnResetAttemptsResponse")
                .Sends(c => new object[] { CampaignKeys.StageParam, SampleGameContent.FirstActStages[0] }),
            R(StageDetailWindow.ClearCooldownRequest).Handler("GameWorld.BuyClear")
                .Before(c => c.Manager<FeatureManager468>().selectedStage = SampleGameContent.FirstActStages[0])
                .InWindow(StageDetailWindow.WindowType, "StageDetailWindow.OnClearCooldownResponse")
                .Sends(c => new object[0]),
            R(CampaignKeys.EliteListRequest).Handler("GameWorld.EliteList").Receiver("FeatureManager468.OnEliteList")
                .SentBy(c => c.Manager<FeatureManager468>().RequestEliteList()),
            R(CampaignKeys.DungeonListRequest).Handler("GameWorld.DungeonsOf").Receiver("FeatureManager468.OnDungeonList")
                .SentBy(c => c.Manager<FeatureManager468>().RequestDungeonList()),
            R(CampaignKeys.EliteBattleRequest).Handler("GameWorld.EliteBattle").Receiver("FeatureManager468.OnEliteBattle")
                .Before(c => c.Manager<FeatureManager468>().selectedElite = SampleGameContent.EliteStages[0])
                .SentBy(c => c.Manager<FeatureManager468>().RequestEliteBattle(true, 1)),
            R(CampaignKeys.DungeonBattleRequest).Handler("GameWorld.DungeonBattle").Receiver("FeatureManager468.OnDungeonBattle")
                .Before(c => c.Manager<FeatureManager468>().selectedDungeon = SampleGameContent.SpecialStages[0])
                .SentBy(c => c.Manager<FeatureManager468>().RequestDungeonBattle(true, 1, 1)),
            R(CampaignKeys.EliteRefillRequest).Handler("GameWorld.EliteRefill")
                .SentBy(c => c.Manager<FeatureManager468>().SendRefillRequest()).Refused(GameWorld.NotOfferedResult, NoElites),
            R(CampaignKeys.DungeonRefillRequest).Handler("GameWorld.DungeonRefill")
                .Before(c => c.Manager<FeatureManager468>().selectedDungeon = SampleGameContent.SpecialStages[1])
                .SentBy(c => c.Manager<FeatureManager468>().SendSpecialRefillRequest())
                .Refused(GameWorld.NotOfferedResult, FreeEntriesLeft),

            // The welfare rewards and the tasks.
            R(LevelRewardWindow.ClaimRequestName).Handler("GameWorld.LevelRewardClaim")
                .InWindow(LevelRewardWindow.WindowType, "WelfareRewardListWindow.OnClaimResponse")
                .Sends(c => new object[] { LevelRewardWindow.RewardKey, SampleGameContent.LevelRewards[2].claimValue }),
            R(CountRewardWindow.ClaimRequestName).Handler("GameWorld.CountRewardClaim")
                .InWindow(CountRewardWindow.WindowType, "WelfareRewardListWindow.OnClaimResponse")
                .Sends(c => new object[] { CountRewardWindow.RewardKey, SampleGameContent.CountRewards[0, 0] }),
            R(WelfareProgressRewardWindow.ClaimRequestName).Handler("GameWorld.ProgressRewardClaim")
                .InWindow(WelfareProgressRewardWindow.WindowType, "WelfareRewardListWindow.OnClaimResponse")
                .Sends(c => new object[] { WelfareProgressRewardWindow.RewardKey, SampleGameContent.ProgressTiers[0, 0] }),
            R(TimedGiftWindow.ClaimRequest).Handler("GameWorld.TimedGiftClaim")
                .InWindow(TimedGiftWindow.WindowType, "TimedGiftWindow.OnClaimResponse")
                .Sends(c => new object[] { TimedGiftWindow.GiftKey, SampleGameContent.TimedGifts[0, 0] }),
            R(FeatureManager516.StateRequest).Handler("GameWorld.TaskStateOf").Receiver("FeatureManager516.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager516>().RequestState()),
            R(FeatureManager516.ClaimRequest).Handler("GameWorld.TaskClaim").Receiver("FeatureManager516.OnClaimResponse")
                .SentBy(c => c.Manager<FeatureManager516>().RequestClaim(SampleGameContent.TaskTiers[0, 0])),

            // The reward centre, the resources and the achievements.
            R(RewardCenterManager.RewardListRequest).Handler("GameWorld.RewardCentreOf").Receiver("RewardCenterManager.OnRewardList")
                .SentBy(c => c.Manager<RewardCenterManager>().RequestRewardList()),
            R(ClaimListWindow.ClaimRequest).Handler("GameWorld.RewardCentreClaim")
                .InWindow(ClaimListWindow.WindowType, "ClaimListWindow.OnClaimed")
                .Sends(c => new object[] { ClaimListWindow.ModeKey, ClaimListWindow.ClaimOneMode, ClaimListWindow.EntryIdKey, GameWorld.WelcomeEntry }),
            R(RewardCenterManager.ResourceStateRequest).Handler("GameWorld.ResourceState").Receiver("RewardCenterManager.OnResourceState")
                .SentBy(c => c.Manager<RewardCenterManager>().RequestResourceState()),
            R(CatalogKeys.InfoRequest).Handler("GameWorld.CatalogOf").Receiver("FeatureManager277.OnInfoResult")
                .SentBy(c => c.Manager<FeatureManager277>().RequestInfo()),
            R(CatalogKeys.UseRequest).Handler("GameWorld.UseAchievement").Receiver("FeatureManager277.OnUseResult")
                .SentBy(c => c.Manager<FeatureManager277>().RequestUse(SampleGameContent.Achievements[0]))
                .Optional("answer." + CatalogKeys.Holding, "an achievement is held once: used, it is gone"),

            // The salvage, the great soldier, the skins and the choices.
            R(SalvageWindow.RebirthRequest).Handler("GameWorld.SalvageRebirth")
                .InWindow(SalvageWindow.WindowType, "SalvageWindow.OnRebirthAnswer")
                .Sends(c => new object[] { SalvageWindow.TabParam, (int)EnumSalvageTab.Hero, SalvageWindow.ItemParam, c.Bench(0) }),
            R(SalvageWindow.DecomposeRequest).Handler("GameWorld.SalvageDecompose")
                .InWindow(SalvageWindow.WindowType, "SalvageWindow.OnDecomposeAnswer")
                .Sends(c => new object[] { SalvageWindow.TabParam, (int)EnumSalvageTab.Hero, SalvageWindow.IdsParam, new List<object> { c.Bench(0) } }),
            R(GreatSoldierDetailWindow.FeedRequest).Handler("GameWorld.GreatSoldierFeed")
                .InWindow(GreatSoldierDetailWindow.WindowType, "GreatSoldierDetailWindow.OnFeedResponse")
                .Sends(c => new object[]
                {
                    GreatSoldierDetailWindow.FeedIdParam, SampleGameContent.GreatSoldierHero, GreatSoldierDetailWindow.FeedModeParam,
                    GreatSoldierDetailWindow.FeedOne, GreatSoldierDetailWindow.FeedItemsParam, new List<object> { SampleGameContent.Rose },
                }),
            R(HeroSkinManager.SkinRequest).Handler("GameWorld.SkinChange").Receiver("HeroSkinManager.OnSkinResult")
                .SentBy(c => c.Manager<HeroSkinManager>().SendSkinRequest(GameWorld.SkinStateMode, HeroSkinManager.Characters[0], 0)),
            R(MultiSelectWindow.SelectionRequest).Handler("GameWorld.QualityChoice")
                .Sends(c => new object[] { MultiSelectWindow.ModeKey, EnumSelectionMode.EquipmentQuality.ToString(), MultiSelectWindow.ChoicesKey, new List<object> { 1, 2 } })
                .Why("the batch selection's quality choice: the server keeps it, and the window goes on without reading the answer"),
        };
    }
}
