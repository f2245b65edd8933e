using System.Collections.Generic;

// The rows of the events, the official events, the challenge event, the
// talisman's snatches, the pets, the legion, the timed stage, the level
// packages, the paid draws and the recharge. Most are answered by the
// stateless answers the game's tests play against (the same for every
// player of a run); what the sample events hold no progress for is refused.
internal static partial class RequestTable
{
    private const string OtherChannel = "the second and third order forms belong to store channels the sample " +
                                        "server has none of";
    private const string NoStore = "no store channel stands behind the sample server: a recharge order is refused " +
                                   "rather than credited on trust (issue 231 builds the store's stand-in)";
    private const string NoEventProgress = "the sample event holds no progress for the every-feature player yet: " +
                                           "nothing is there to claim, and the server refuses the claim";
    private const string EventsRun = "each event's section is there only while the event runs";

    private static List<RequestRow> EventRows()
    {
        return new List<RequestRow>
        {
            R(FeatureManager446.EventsRequest).Handler("GameWorld.EventStateOf").Receiver("FeatureManager446.OnEvents")
                .SentBy(c => c.Manager<FeatureManager446>().RequestEvents(EnumOfficialEventsType.None))
                .Optional("answer." + FeatureManager446.EventsContainerKey + ".*", EventsRun),
            R(FeatureManager446.Action109511Request).Handler("GameWorld.LotteryDraw").Receiver("FeatureManager446.OnAction109511")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109511(LotteryEventWindow.FreeDrawCode))
                .Optional("answer.*", EventActionDates),
            R(FeatureManager446.Action109512Request).Handler("GameWorld.ProgressClaim").Receiver("FeatureManager446.OnAction109512")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109512(SampleGameContent.EventProgressRewards[0])),
            R(FeatureManager446.Action109513Request).Handler("GameWorld.EventClaimC")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109513(1))
                .Refused(GameWorld.NothingToClaimResult, NoEventProgress),
            R(FeatureManager446.Action109515Request).Handler("GameWorld.RecruitFieldsOf").Receiver("FeatureManager446.OnAction109515")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109515())
                .Optional("answer.*", "the recruit event's state carries only the sections it has; each reads as absent"),
            R(FeatureManager446.DrawRequest).Handler("GameWorld.RecruitDraw").Receiver("FeatureManager446.OnDraw")
                .SentBy(c => c.Manager<FeatureManager446>().SendDraw(0, 0))
                .Optional("answer.*", "the recruit event's state carries only the sections it has; each reads as absent"),
            R(FeatureManager446.Action109516Request).Handler("GameWorld.EventExchange").Receiver("FeatureManager446.OnAction109516")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109516(1, 0))
                .Optional("answer.*", EventActionDates),
            R(FeatureManager446.Action109520Request).Handler("GameWorld.PackClaim").Receiver("FeatureManager446.OnAction109520")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109520()),
            R(FeatureManager446.Action109521Request).Handler("GameWorld.TierClaim").Receiver("FeatureManager446.OnAction109521")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109521(null, GameWorld.Number(SampleGameContent.EventTiers[0])))
                .Optional("answer.*", EventActionDates),
            R(FeatureManager446.Action109522Request).Handler("GameWorld.CardDraw").Receiver("FeatureManager446.OnAction109522")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction109522())
                .Optional("answer.*", "the card draw answers its balance only; the event's dates come with its state"),
            R(FeatureManager446.Action491Request).Handler("GameWorld.EventRecharge")
                .SentBy(c => c.Manager<FeatureManager446>().SendAction491()).Refused(GameWorld.NotOfferedResult, NoStore),
            R(EventShopWindow.ShopRequest).Handler("GameWorld.EventShop")
                .InWindow(EventShopWindow.WindowType, "EventShopWindow.OnShopData")
                .Sends(c => new object[] { ActivityWindows.ActionKey, EventShopAction.Refresh.ToString() }),
            R(GrowthFundWindow.FundRequest).Handler("GameWorld.GrowthFund")
                .InWindow(GrowthFundWindow.WindowType, "GrowthFundWindow.OnFundData")
                .Sends(c => new object[] { ActivityWindows.ActionKey, GrowthFundAction.Buy.ToString() }),
            R(VipDailyRewardWindow.ClaimRequest).Handler("GameWorld.VipDailyClaim")
                .InWindow(VipDailyRewardWindow.WindowType, "VipDailyRewardWindow.OnClaimResult")
                .Sends(c => new object[0]),
            R(MealStaminaWindow.ClaimRequest).Handler("GameWorld.MealClaim")
                .InWindow(MealStaminaWindow.WindowType, "MealStaminaWindow.OnClaimResult")
                .Sends(c => new object[0]),
            R(TokenEventWindow.ActionRequest).Handler("GameWorld.TokenAction")
                .InWindow(TokenEventWindow.WindowType, "TokenEventWindow.OnActionResult")
                .Sends(c => new object[] { TokenEventWindow.ActionKey, EnumTokenAction.FreeChance.ToString() }),
            R(ProgressListManager.ListRequest).Handler("LoopbackEventFeatures.ProgressList").Receiver("ProgressListManager.OnListResponse")
                .SentBy(c => c.Manager<ProgressListManager>().RequestListQuiet())
                .Tolerates("logged \"No record of CatalogEntryPrototype has the id ",
                           "open: the progress list's answer names catalog entries the sample game has no records of " +
                           "yet (issue 231, the events played)"),
            R(ProgressListManager.EntryActionRequest).Handler("LoopbackEventFeatures.EntryAction")
                .Receiver("ProgressListManager.OnEntryActionResponse")
                .SentBy(c => c.Manager<ProgressListManager>().RequestEntryAction(LoopbackEventFeatures.EntryId)),

            // The official events.
            R(OfficialEventsManager.KindActionARequest).Handler("GameWorld.OfficialKindAction").Receiver("OfficialEventsManager.OnKindActionA")
                .SentBy(c => c.Manager<OfficialEventsManager>().RequestKindActionA(EnumEventClaimKind.First))
                .Optional("answer." + GoodsLists.RewardListKey, "the sample official event's kind action pays nothing"),
            R(OfficialEventsManager.KindActionBRequest).Handler("GameWorld.OfficialKindAction").Receiver("OfficialEventsManager.OnKindActionB")
                .SentBy(c => c.Manager<OfficialEventsManager>().RequestKindActionB(EnumEventClaimKind.First))
                .Optional("answer." + GoodsLists.RewardListKey, "the sample official event's kind action pays nothing"),
            R(OfficialEventsManager.ListClaimARequest).Handler("GameWorld.OfficialClaim")
                .SentBy(c => c.Manager<OfficialEventsManager>().RequestListClaimA(1)).Refused(GameWorld.NothingToClaimResult, NoEventProgress),
            R(OfficialEventsManager.ListClaimBRequest).Handler("GameWorld.OfficialClaim")
                .SentBy(c => c.Manager<OfficialEventsManager>().RequestListClaimB(1)).Refused(GameWorld.NothingToClaimResult, NoEventProgress),
            R(OfficialEventsManager.TripleARequest).Handler("GameWorld.AddOfficialEventFeatures")
                .SentBy(c => c.Manager<OfficialEventsManager>().RequestTripleA())
                .Refused(GameWorld.EventNotRunningResult, "the running official event pays its steps, not the first triple"),
            R(OfficialEventsManager.TripleBRequest).Handler("GameWorld.ClaimSteps")
                .SentBy(c => c.Manager<OfficialEventsManager>().RequestTripleB()),

            // The battle soul event.
            R(ChallengeEventManager.RequestActionName).Handler("GameWorld.SoulBoost")
                .Receiver("ChallengeEventManager.OnActionResponse")
                .SentBy(c => c.Manager<ChallengeEventManager>().RequestAction(1))
                .Optional("answer." + ChallengeEventManager.ResultValueKey, NoChallengeResult),
            R(ChallengeEventManager.RequestEntriesName).Handler("GameWorld.SoulEntries")
                .Receiver("ChallengeEventManager.OnEntriesResponse")
                .SentBy(c => c.Manager<ChallengeEventManager>().RequestEntries())
                .Optional("answer." + ChallengeEventManager.ResultValueKey, NoChallengeResult),
            R(ChallengeEventManager.RequestStateUpdateName).Handler("GameWorld.AddBattleSoulFeatures")
                .Receiver("ChallengeEventManager.OnStateUpdateResponse")
                .Optional("answer." + ChallengeEventManager.ResultValueKey, NoChallengeResult)
                .SentBy(c => c.Manager<ChallengeEventManager>().RequestStateUpdate()),
            R(ChallengeEventManager.RequestChallengeName).Handler("GameWorld.SoulFight")
                .Receiver("ChallengeEventManager.OnChallengeResponse")
                .Optional("answer." + ChallengeEventManager.ResultValueKey, NoChallengeResult)
                .SentBy(c => c.Manager<ChallengeEventManager>().RequestChallenge(1)),

            // The recharge: an order of a listed package, paid through the store stand-in.
            R(RechargeKeys.CreateOrderRequest).Handler("GameWorld.CreateOrder")
                .SentBy(c => c.Manager<FeatureManager491>().CreateOrder(1, 1, 1))
                .Refused(GameWorld.UnknownThingResult, "an order names a listed package; the recharge road buys one"),
            R(RechargeKeys.CreateOrderBRequest).Handler("GameWorld.AddRechargeFeatures")
                .SentBy(c => c.Manager<FeatureManager491>().CreateOrderB(1, 1, 1)).Refused(GameWorld.NotOfferedResult, OtherChannel),
            R(RechargeKeys.CreateOrderCRequest).Handler("GameWorld.AddRechargeFeatures")
                .Sends(c => new object[] { RechargeKeys.FirstValue, 1 }).Refused(GameWorld.NotOfferedResult, OtherChannel),
            R(RechargeKeys.CheckOrderRequest).Handler("GameWorld.AddRechargeFeatures")
                .Receiver("FeatureManager491.OnCheckResponse")
                .SentBy(c => c.Manager<FeatureManager491>().CheckOrder("order-1")),
            R(RechargeKeys.QueryOrderRequest).Handler("GameWorld.OrderResult")
                .SentBy(c => c.Manager<FeatureManager491>().QueryOrderResult("order-1"))
                .Refused(GameWorld.UnknownThingResult, "an order's result is asked for an order the player made"),
        };
    }

    private const string EventActionDates = "an event action answers its own section's counts; the event's dates " +
                                            "come with the event's state";
    private const string NoChallengeResult = "read only when the answer says the challenge has a result";
}
