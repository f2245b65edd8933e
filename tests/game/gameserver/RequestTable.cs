using System.Collections.Generic;

// The request table: every request the game's managers and windows send,
// each with its command code (the sample game's receivers give it), the
// game server's handler that answers it and the game's receiver that reads
// the answer. RequestTableTests holds it against the game's code, the
// sample game's receivers, the server and the receivers themselves.
internal static partial class RequestTable
{
    // The sends whose request name the scan of the game's code cannot
    // follow, with the names they send: the confirmation box hands the
    // name of the tab it was shown for back to its answer.
    public static readonly Dictionary<string, string[]> NamesOfUnfollowedSites = new Dictionary<string, string[]>
    {
        { "EquipBagWindowBase.OnExpandConfirmed",
          new[] { EquipWindowKeys.CapacityExpandRequest, EquipWindowKeys.ShardCapacityExpandRequest } },
        { "PackWindowBase.SendExpandRequest",
          new[] { TreasureWindowKeys.PropsCapacityRequest, TreasureWindowKeys.TreasureCapacityRequest } },
    };

    // Commands of the sample game's receivers that no code of the game
    // sends yet, and why.
    public static readonly Dictionary<string, string> NotSentYet = new Dictionary<string, string>
    {
        { "LoginRewards", "the login rewards' enter-game step: its manager is not built, so the step is skipped" },
    };

    // The members every answer may carry, which the response intake looks
    // for in each.
    public static readonly Dictionary<string, string> CommonMembers = new Dictionary<string, string>
    {
        { "answer." + NetProtocol.CommonGoodsKey, "the goods changed by any request, applied when an answer has them" },
        { "answer." + NetProtocol.CommandsKey, "the push commands, run when an answer has them" },
    };

    // Faults of the receivers' windows that are no fault of the answers,
    // tolerated in every row.
    public static readonly Dictionary<string, string> CommonTolerated = new Dictionary<string, string>
    {
        { "logged \"No text with id ", "the windows' own texts are open work of the sample game's text table, which the " +
                                       "features' issues fill as each window is played (issues 230 to 232)" },
        { "logged \"A carousel unit's model is not among the resources", "the table's host dresses no models: the " +
                                                                          "gallery and the roads show the windows' models" },
    };

    private static RequestRow R(string name)
    {
        return new RequestRow(name);
    }

    private static List<RequestRow> s_Rows;

    // Every row, in the order the table plays them: the log-in road first.
    public static List<RequestRow> Rows
    {
        get
        {
            if (s_Rows == null)
            {
                s_Rows = new List<RequestRow>();
                s_Rows.AddRange(LoginRows());
                s_Rows.AddRange(HeroRows());
                s_Rows.AddRange(SocialRows());
                s_Rows.AddRange(CampaignRows());
                s_Rows.AddRange(BagRows());
                s_Rows.AddRange(RestRows());
            }
            return s_Rows;
        }
    }

    private static List<RequestRow> RestRows()
    {
        return new List<RequestRow>
        {
            R(ChallengeEventManager.RequestActionName).Receiver("ChallengeEventManager.OnActionResponse"),
            R(ChallengeEventManager.RequestChallengeName).Receiver("ChallengeEventManager.OnChallengeResponse"),
            R(ChallengeEventManager.RequestEntriesName).Receiver("ChallengeEventManager.OnEntriesResponse"),
            R(ChallengeEventManager.RequestStateUpdateName).Receiver("ChallengeEventManager.OnStateUpdateResponse"),
            R(FeatureManager446.Action109511Request),
            R(FeatureManager446.Action109512Request),
            R(FeatureManager446.Action109513Request),
            R(FeatureManager446.Action109515Request),
            R(FeatureManager446.Action109516Request),
            R(FeatureManager446.Action109520Request),
            R(FeatureManager446.Action109521Request),
            R(FeatureManager446.Action109522Request),
            R(FeatureManager446.Action491Request),
            R(FeatureManager446.DrawRequest),
            R(EventShopWindow.ShopRequest),
            R(FeatureManager446.EventsRequest),
            R(TokenEventWindow.ActionRequest),
            R(FeatureManager503.ComposeRequest),
            R(FeatureManager503.ContestRequest).Receiver("FeatureManager503.OnContestResult"),
            R(FeatureManager503.ContestStateRequest),
            R(FeatureManager503.TutorialContestRequest).Receiver("FeatureManager503.OnContestResult"),
            R(FeatureManager503.FragmentDetailRequest),
            R(FeatureManager503.DebrisListRequest),
            R(FeatureManager503.OpponentDetailRequest),
            R(FeatureManager503.OpponentsRequest),
            R(FeatureManager503.GuidedOpponentsRequest),
            R(FeatureManager503.QuickSnatchRequest).Receiver("FeatureManager503.OnQuickSnatchResult"),
            R(FeatureManager503.SelectionRequest),
            R(GrowthFundWindow.FundRequest),
            R(HeroDrawManager.LoggedRequest).Receiver("HeroDrawManager.OnLoggedResponse"),
            R(LegionTraffic.ApplicantsRequest).Receiver("LegionManager.OnApplicants"),
            R(LegionTraffic.CreateRequest),
            R(LegionTraffic.DetailsRequest).Receiver("LegionManager.OnLegionDetails"),
            R(LegionDonateWindow.DonateRequest),
            R(LegionTraffic.EditRequest),
            R(LegionTraffic.EventsRequest).Receiver("LegionManager.OnEvents"),
            R(LegionTraffic.JoinActionRequest).Receiver("LegionManager.OnJoinAction"),
            R(LegionTraffic.ListRequest).Receiver("LegionManager.OnLegionList"),
            R(LegionTraffic.MemberActionRequest).Receiver("LegionManager.OnMemberAction"),
            R(LegionTraffic.MembersRequest).Receiver("LegionManager.OnMembers"),
            R(LegionShopWindow.ShopRequest),
            R(LegionVisitWindow.VisitRequest),
            R(OfferKeys.BuyRequest),
            R(MealStaminaWindow.ClaimRequest),
            R(OfficialEventsManager.KindActionARequest).Receiver("OfficialEventsManager.OnKindActionA"),
            R(OfficialEventsManager.KindActionBRequest).Receiver("OfficialEventsManager.OnKindActionB"),
            R(OfficialEventsManager.ListClaimARequest).Receiver("OfficialEventsManager.OnListClaimA"),
            R(OfficialEventsManager.ListClaimBRequest).Receiver("OfficialEventsManager.OnListClaimB"),
            R(OfficialEventsManager.TripleARequest),
            R(OfficialEventsManager.TripleBRequest),
            R(FeatureManager479.ActivePetRequest).Receiver("FeatureManager479.OnActivePet"),
            R(FeatureManager479.PetGainedRequest).Receiver("FeatureManager479.OnPetGained"),
            R(FeatureManager479.PetGradeRequest).Receiver("FeatureManager479.OnPetGrade"),
            R(FeatureManager479.PetPairRequest).Receiver("FeatureManager479.OnPetPair"),
            R(FeatureManager479.PetUpdatedRequest).Receiver("FeatureManager479.OnPetUpdated"),
            R(ProgressListManager.EntryActionRequest).Receiver("ProgressListManager.OnEntryActionResponse"),
            R(ProgressListManager.ListRequest).Receiver("ProgressListManager.OnListResponse"),
            R(RechargeKeys.CheckOrderRequest).Receiver("FeatureManager491.OnCheckResponse"),
            R(RechargeKeys.CreateOrderRequest).Receiver("FeatureManager491.OnOrderCreated"),
            R(RechargeKeys.CreateOrderBRequest).Receiver("FeatureManager491.OnOrderCreatedB"),
            R(RechargeKeys.CreateOrderCRequest).Receiver("FeatureManager491.OnOrderCreatedC"),
            R(RechargeKeys.QueryOrderRequest).Receiver("FeatureManager491.OnOrderResult"),
            R(FeatureManager381.ClaimRequest).Receiver("FeatureManager381.OnClaimResponse"),
            R(FeatureManager381.FinishNowRequest).Receiver("FeatureManager381.OnFinishNowResponse"),
            R(FeatureManager381.StartRequest).Receiver("FeatureManager381.OnStartResponse"),
            R(FeatureManager381.StopRequest).Receiver("FeatureManager381.OnStopResponse"),
            R(VipDailyRewardWindow.ClaimRequest),
    };
    }
}
