using System.Globalization;
using System.Collections.Generic;

// The rows of the talisman's pieces and snatches, the pets, the legion,
// the timed stage, the level packages and the logged purchases.
internal static partial class RequestTable
{
    private const string NotTheLeader = "the player joined the open legion as a member: a leader's request is refused";
    private const string NoSnatchDetails = "the sample world keeps no details of a piece's holders or of a snatch " +
                                           "target beyond the target list";

    private static List<RequestRow> FeatureRows()
    {
        int piece = SampleGameContent.FirstTalismanPiece;
        return new List<RequestRow>
        {
            // The talisman's pieces.
            R(FeatureManager503.DebrisListRequest).Handler("GameWorld.TalismanPiecesOf")
                .InWindow(TalismanComposeWindow.WindowType, "TalismanComposeWindow.OnListResponse")
                .SentBy(c => c.Manager<FeatureManager503>().RequestDebrisList()),
            R(FeatureManager503.ContestStateRequest).Handler("GameWorld.ContestState")
                .Sends(c => new object[0])
                .Why("the contest's state: the manager's callers read the pieces from it through their own windows, " +
                     "which observe the list's answer"),
            R(FeatureManager503.OpponentsRequest).Handler("GameWorld.SnatchTargets")
                .InWindow(DebrisSnatchWindow.WindowType, "DebrisSnatchWindow.OnTargetList")
                .OpenedWith(c => new object[] { piece })
                .SentBy(c => c.Manager<FeatureManager503>().RequestTargets(piece)),
            R(FeatureManager503.GuidedOpponentsRequest).Handler("GameWorld.SnatchTargets")
                .InWindow(DebrisInfoWindow.WindowType, "DebrisInfoWindow.OnTargetList")
                .OpenedWith(c => new object[] { piece })
                .SentBy(c => c.Manager<FeatureManager503>().RequestTargets(FeatureManager503.GuidedOpponentsRequest, piece)),
            R(FeatureManager503.SelectionRequest).Handler("GameWorld.AddTalismanFeatures")
                .InWindow(DebrisSnatchWindow.WindowType, "DebrisSnatchWindow.OnSnatchListResponse")
                .OpenedWith(c => new object[] { piece })
                .Sends(c => new object[0]),
            R(FeatureManager503.ContestRequest).Handler("GameWorld.Contest")
                .InWindow(DebrisSnatchWindow.WindowType, "DebrisSnatchWindow.OnSnatchResponse")
                .OpenedWith(c => new object[] { piece })
                .SentBy(c =>
                {
                    // The snatch window picks its target before the fight: the dummy.
                    FeatureManager503 snatches = c.Manager<FeatureManager503>();
                    snatches.SetSelection(piece, FeatureManager503.PlainOpponentKey, string.Empty, 0);
                    snatches.StartContest(true, piece);
                }),
            R(FeatureManager503.ContestReportRequest).Handler("GameWorld.ContestReport")
                .Receiver("FeatureManager503.OnContestResult")
                .Before(c => c.Played(c.CodeOf(FeatureManager503.ContestRequest), FeatureManager503.FragmentIdKey, piece,
                                      FeatureManager503.OpponentKeyKey, FeatureManager503.PlainOpponentKey))
                .SentBy(c =>
                {
                    // The fight the contest let begin, as the battle reports it.
                    FeatureManager503 snatches = c.Manager<FeatureManager503>();
                    snatches.SetSelection(piece, FeatureManager503.PlainOpponentKey, string.Empty, 0);
                    snatches.ReportContest(true, "1$1;0;0;0;3;;1.0;;;;;$$$$Rowan;Training dummy$5|won");
                }),
            R(FeatureManager503.TutorialContestRequest).Handler("GameWorld.Contest")
                .InWindow(DebrisSnatchWindow.WindowType, "DebrisSnatchWindow.OnSnatchResponse")
                .OpenedWith(c => new object[] { piece })
                .Sends(c => new object[0]),
            R(FeatureManager503.QuickSnatchRequest).Handler("GameWorld.QuickSnatch")
                .InWindow(DebrisSnatchWindow.WindowType, "DebrisSnatchWindow.OnQuickResponse")
                .OpenedWith(c => new object[] { piece })
                .SentBy(c =>
                {
                    // Its fights cost energy, which the rows before spent: rested.
                    c.Player.counts[GameWorld.EnergySpentCount] = 0;
                    c.Manager<FeatureManager503>().RequestQuickSnatch(piece);
                }),
            R(FeatureManager503.ComposeRequest).Handler("GameWorld.ComposeTalisman")
                .InWindow(TalismanComposeWindow.WindowType, "TalismanComposeWindow.OnComposeResult")
                .SentBy(c => c.Manager<FeatureManager503>().RequestCompose(SampleGameContent.SampleTalisman)),
            R(FeatureManager503.FragmentDetailRequest).Handler("GameWorld.FragmentDetail")
                .SentBy(c => c.Manager<FeatureManager503>().RequestFragmentDetail(piece))
                .Refused(GameWorld.UnknownThingResult, NoSnatchDetails),
            R(FeatureManager503.OpponentDetailRequest).Handler("GameWorld.OpponentDetail")
                .Sends(c => new object[0])
                .Refused(GameWorld.UnknownThingResult, NoSnatchDetails),

            // The pets.
            R(FeatureManager479.PetGainedRequest).Handler("GameWorld.SummonPet").Receiver("FeatureManager479.OnPetGained")
                .Sends(c => new object[] { PetWindows.FragmentIdKey, SampleGameContent.FirstPetFragmentRecord }),
            R(FeatureManager479.PetPairRequest).Handler("GameWorld.PlacePet").Receiver("FeatureManager479.OnPetPair")
                .Optional("answer.otherPet", "present only when another pet held the place")
                .Sends(c => new object[] { PetWindows.PetUidKey, 2, PetWindows.PlaceNumberKey, 2 }),
            R(FeatureManager479.ActivePetRequest).Handler("GameWorld.TakePetAlong").Receiver("FeatureManager479.OnActivePet")
                .Optional("answer.deactivated", "present only when another pet was taken along before")
                .Sends(c => new object[] { PetWindows.PetUidKey, 1 }),
            R(FeatureManager479.PetGradeRequest).Handler("GameWorld.GradePetUp").Receiver("FeatureManager479.OnPetGrade")
                .Sends(c => new object[] { PetWindows.PetUidKey, 1 }),
            R(FeatureManager479.PetUpdatedRequest).Handler("GameWorld.FeedPet").Receiver("FeatureManager479.OnPetUpdated")
                .Sends(c => new object[] { PetWindows.PetUidKey, 1 }),

            // The legion.
            R(LegionTraffic.ListRequest).Handler("GameWorld.LegionList").Receiver("LegionManager.OnLegionList")
                .SentBy(c => c.Manager<LegionManager>().RequestLegionList(EnumLegionListMode.Join, "1", string.Empty, false)),
            R(LegionTraffic.JoinActionRequest).Handler("GameWorld.LegionJoinAction").Receiver("LegionManager.OnJoinAction")
                .SentBy(c => c.Manager<LegionManager>().RequestJoinAction(GameClient.OpenLegion, EnumLegionJoinActionType.Apply)),
            R(LegionTraffic.DetailsRequest).Handler("GameWorld.LegionDetails").Receiver("LegionManager.OnLegionDetails")
                .Before(c => c.JoinedLegion(false))
                .SentBy(c => c.Manager<LegionManager>().RequestLegionDetails(EnumUIType.Window8))
                .Optional("answer.*", "a legion's detail carries the parts the legion has (deputies, tables of " +
                                      "members, a notice); each reads as absent"),
            R(LegionTraffic.MembersRequest).Handler("GameWorld.LegionPeople").Receiver("LegionManager.OnMembers")
                .Before(c => c.JoinedLegion(false))
                .SentBy(c => c.Manager<LegionManager>().RequestMembers(EnumLegionMemberTab.Members))
                .Optional("answer.*", "a member's entry carries the parts the member has; each reads as absent"),
            R(LegionTraffic.ApplicantsRequest).Handler("GameWorld.LegionApplicantsOf").Receiver("LegionManager.OnApplicants")
                .Before(c => c.JoinedLegion(false))
                .SentBy(c => c.Manager<LegionManager>().RequestApplicants()),
            R(LegionTraffic.EventsRequest).Handler("GameWorld.LegionEvents").Receiver("LegionManager.OnEvents")
                .Before(c => c.JoinedLegion(false))
                .SentBy(c => c.Manager<LegionManager>().RequestEvents()),
            R(LegionTraffic.MemberActionRequest).Handler("GameWorld.LegionMemberAction")
                .Before(c => c.JoinedLegion(false))
                .SentBy(c => c.Manager<LegionManager>().RequestMemberAction(EnumLegionMemberActionType.Promote, Resident(3), string.Empty))
                .Refused(GameWorld.LegionNotLeader, NotTheLeader),
            R(LegionTraffic.EditRequest).Handler("GameWorld.LegionEdit")
                .Before(c => c.JoinedLegion(false))
                .SentBy(c => c.Manager<LegionManager>().RequestLegionEdit(EnumLegionEditType.EditNotice, "hello", null, null, null))
                .Refused(GameWorld.LegionNotLeader, NotTheLeader),
            R(LegionTraffic.CreateRequest).Handler("GameWorld.LegionCreate")
                .Sends(c => new object[] { LegionTraffic.LegionName, string.Empty, LegionTraffic.CreateCost, "0" })
                .Refused(GameWorld.LegionCannotFound, "a legion needs a name: an empty one is refused"),
            R(LegionDonateWindow.DonateRequest).Handler("GameWorld.LegionDonate")
                .Before(c => c.JoinedLegion(false))
                .Sends(c => new object[] { LegionKeys.LegionId, GameClient.OpenLegion, LegionDonateWindow.ActionKey,
                                           EnumLegionDonateAction.Donate.ToString(), LegionDonateWindow.TierKey,
                                           SampleGameContent.FirstDonationTier.ToString(CultureInfo.InvariantCulture) }),
            R(LegionShopWindow.ShopRequest).Handler("GameWorld.LegionShop")
                .Before(c => c.JoinedLegion(true))
                .Sends(c => new object[] { LegionKeys.LegionId, GameClient.OpenLegion, LegionShopWindow.ActionKey,
                                           EnumLegionShopAction.BuyRotating.ToString(), LegionShopWindow.GoodsKey,
                                           SampleGameContent.LegionRotatingGoods[0][0] }),
            R(LegionVisitWindow.VisitRequest).Handler("GameWorld.LegionVisit")
                .Before(c => c.JoinedLegion(false))
                .Sends(c => new object[] { LegionKeys.LegionId, GameClient.OpenLegion, LegionVisitWindow.ActionKey,
                                           EnumLegionVisitAction.FreeVisit.ToString() }),

            // The timed stage, the level packages and the logged purchases.
            R(FeatureManager381.StartRequest).Handler("GameWorld.TimedStageStart").Receiver("FeatureManager381.OnStartResponse")
                .Sends(c => new object[] { FeatureManager381.StageParam, SampleGameContent.FirstAct }),
            R(FeatureManager381.FinishNowRequest).Handler("GameWorld.TimedStageFinishNow")
                .Receiver("FeatureManager381.OnFinishNowResponse")
                .Before(c => c.Played(SampleGameContent.TimedStageStartCode, FeatureManager381.StageParam, SampleGameContent.FirstAct))
                .Sends(c => new object[] { FeatureManager381.StageParam, SampleGameContent.FirstAct, FeatureManager381.OptionParam, 0 }),
            R(FeatureManager381.ClaimRequest).Handler("GameWorld.TimedStageClaim").Receiver("FeatureManager381.OnClaimResponse")
                .Before(c =>
                {
                    c.Played(SampleGameContent.TimedStageStartCode, FeatureManager381.StageParam, SampleGameContent.FirstAct);
                    c.Played(SampleGameContent.TimedStageStartCode + 3, FeatureManager381.OptionParam, 0);
                })
                .Sends(c => new object[] { FeatureManager381.StageParam, SampleGameContent.FirstAct }),
            R(FeatureManager381.StopRequest).Handler("GameWorld.TimedStageStop").Receiver("FeatureManager381.OnStopResponse")
                .Before(c => c.Played(SampleGameContent.TimedStageStartCode, FeatureManager381.StageParam, SampleGameContent.FirstAct))
                .Sends(c => new object[] { FeatureManager381.StageParam, SampleGameContent.FirstAct }),
            R(OfferKeys.BuyRequest).Handler("GameWorld.BuyLimitPackage")
                .InWindow(LimitPackageWindow.WindowType, "LimitPackageWindow.OnBuyResponse")
                .Optional("answer." + OfferKeys.Section + "." + OfferKeys.List + "[]." + OfferKeys.EndTime,
                          "only the plain package's offer ends; the VIP package's runs on")
                .Sends(c => new object[] { OfferKeys.PackageParam, SampleGameContent.FirstAct, OfferKeys.PriceParam, SampleGameContent.LimitPackagePrice }),
            R(HeroDrawManager.LoggedRequest).Handler("GameWorld.ShopPurchase").Receiver("HeroDrawManager.OnLoggedResponse")
                .Sends(c => new object[]
                {
                    HeroDrawManager.LoggedKindKey, EnumDrawRequestKind.Purchase.ToString(), HeroDrawManager.LoggedFirstKey,
                    SampleGameContent.Herb.ToString(), HeroDrawManager.LoggedSecondKey, 1,
                })
                .Optional("answer." + GoodsLists.RewardListKey, "a logged purchase is counted; its goods came with the purchase"),
            R(LoginManager.ClaimRequest).Handler("GameWorld.LoginGoalClaim").Receiver("LoginManager.OnClaimResponse")
                .SentBy(c => c.Manager<LoginManager>().SendClaim(SampleGameContent.FirstLoginGoal)),
        };
    }
}
