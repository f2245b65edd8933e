using System.Collections.Generic;

// The log-in road's rows and the enter-game steps, played as the game
// plays them: the guest's log-in, the server list, entering the server,
// the role of a new account, then each step of entering the game.
internal static partial class RequestTable
{
    private const string NoChannel =
        "no store channel stands behind the sample server to vouch for a channel's user, so its log-ins are refused " +
        "rather than taken on trust";

    private static List<RequestRow> LoginRows()
    {
        return new List<RequestRow>
        {
            R(LoginKeys.GuestLoginRequest).Handler("GameWorld.GuestLogin").Receiver("ServerManager.OnGuestLoginResponse")
                .SentBy(c => c.Manager<ServerManager>().SendGuestLogin()),
            // Entering starts the enter-game sequence, whose steps the table
            // plays one by one below: the sequence itself is held back.
            R(LoginKeys.EnterServerRequest).Handler("GameWorld.EnterServer").Receiver("ServerManager.OnEnterServerResponse")
                .Before(c => c.Manager<ServerManager>().canSelect = false)
                .Sends(c => new object[0]),
            R(RewardCenterManager.TextListsRequest).Handler("GameWorld.NameLists").Receiver("RewardCenterManager.OnTextLists")
                .SentBy(c => c.Manager<RewardCenterManager>().RequestTextLists()),
            R(RoleCreateWindow.CreateRequest).Handler("GameWorld.RoleCreate")
                .InWindow(RoleCreateWindow.WindowType, "RoleCreateWindow.OnCreated")
                .Sends(c => new object[]
                {
                    NetProtocol.LoginReplyKey, c.NewGuestReply("role-device"), RoleCreateWindow.RoleIndexParam, 1,
                    RoleCreateWindow.NameParam, "Tamsin",
                }),
            R(LoginKeys.AccountLoginRequest).Handler("GameWorld.AccountLogin").Receiver("ServerManager.OnAccountLoginResponse")
                .Before(c => c.Registered("table-account", "table-words"))
                .SentBy(c => c.Manager<ServerManager>().SendAccountRequest("table-account", "table-words")),
            R(LoginKeys.RegisterRequest).Handler("GameWorld.Register").Receiver("ServerManager.OnRegisterResponse")
                .SentBy(c => c.Manager<ServerManager>().Register("table-new-account", "table-words", string.Empty)),
            R(LoginKeys.DeviceRegisterRequest).Handler("GameWorld.DeviceRegister").Receiver("ServerManager.OnAccountLoginResponse")
                .SentBy(c => c.Manager<ServerManager>().RegisterWithDevice("table-bound-account", "table-words", string.Empty)),
            R(LoginKeys.ServerListRequest).Handler("GameWorld.ServerList").Receiver("ServerManager.OnServerListResponse")
                .SentBy(c => c.Manager<ServerManager>().RequestServerList(ServerListPurpose.ChooseDefault)),
            R(LoginKeys.DeviceServerListRequest).Handler("GameWorld.ServerList").Receiver("ServerManager.OnServerListResponse")
                .SentBy(c => c.Manager<ServerManager>().RequestServerListByDevice(ServerListPurpose.ChooseDefault)),
            R(LoginKeys.AccountUpdateRequest).Handler("GameWorld.AccountUpdate")
                .SentBy(c => c.Manager<ServerManager>().SendAccountUpdate("table-account", "a", "b"))
                .Refused(GameWorld.NotOfferedResult,
                         "the Parts give the update's two values no meaning the server could check, and nothing reads its " +
                         "answer: the server refuses it rather than change an account on trust"),
            R(LoginKeys.AlternateLoginRequest).Handler("GameWorld.AlternateLogin")
                .SentBy(c => c.Manager<ServerManager>().SendAlternateLogin("a", "b"))
                .Refused(GameWorld.NotOfferedResult,
                         "nothing in the game sends it and the Parts give its two values no meaning: a log-in the server " +
                         "cannot check is refused"),
            R(LoginKeys.ChannelLoginRequest).Handler("GameWorld.ChannelLogin")
                .SentBy(c => c.Manager<ServerManager>().SendChannelLogin("sample", "s-"))
                .Refused(GameWorld.NotOfferedResult, NoChannel),
            R(LoginKeys.ChannelSdkLoginRequest).Handler("GameWorld.ChannelSdkLogin")
                .SentBy(c => c.Manager<ServerManager>().SendLoginRequest("user", "session"))
                .Refused(GameWorld.NotOfferedResult, NoChannel),

            // Entering the game, step by step.
            R(HeroSkinManager.SkinDataRequest).Handler("GameWorld.SkinStateOf").Receiver("HeroSkinManager.OnSkinData")
                .SentBy(c => c.Manager<HeroSkinManager>().RequestSkins()),
            R(LoginKeys.PlayerDataRequest).Handler("GameWorld.PlayerData").Receiver("ServerManager.OnPlayerDataResponse")
                .SentBy(c => c.Manager<ServerManager>().RequestPlayerData())
                .Optional("answer." + OfferKeys.Section + "." + OfferKeys.List + "[]." + OfferKeys.Tiers,
                          "only the VIP package's offer has tiers; the plain package's has none")
                .Optional("answer." + OfferKeys.Section + "." + OfferKeys.List + "[]." + OfferKeys.EndTime,
                          "only the plain package's offer ends; the VIP package's runs on")
                .Optional("answer." + TimedRewardData.RecordKey + "." + TimedRewardData.GoodsKey,
                          "no timed task's goods wait for a claim")
                .Optional("answer." + TimedRewardData.RecordKey + "." + TimedRewardData.ExtraGoodsKey,
                          "the sample game's timed tasks pay no extra goods")
                .Optional("answer." + RankingTraffic.LuckSection + "." + RankingTraffic.LuckListB + "[]." + RankingKeys.Name,
                          "this period's lucky ranks have no winner yet: only the last period's rows name one"),
            R(FeatureManager536.StateRequest).Handler("GameWorld.VipStateOf").Receiver("FeatureManager536.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager536>().RequestState()),
            R(WelfareKeys.Request).Handler("GameWorld.WelfareOf").Receiver("FeatureManager464.OnWelfare")
                .SentBy(c => c.Manager<FeatureManager464>().RequestWelfare(EnumWelfareRefreshAction.RefreshOnly)),
            R(FeatureManager534.StateRequest).Handler("GameWorld.TowerStateOf").Receiver("FeatureManager534.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager534>().RequestState(true)),
            R(ChallengeEventManager.RequestInfoName).Handler("GameWorld.AddBattleSoulFeatures")
                .Receiver("ChallengeEventManager.OnInfoResponse")
                .SentBy(c => c.Manager<ChallengeEventManager>().RequestInfoQuietly()),
            R(LocalPushScheduler.DeviceReportName).Handler("GameWorld.DeviceReport")
                .SentBy(c => LocalPushScheduler.Instance.ReportDevice())
                .Why("the device's report: the server takes it, and no part of the game reads the answer"),
            R(RechargeKeys.StateRequest).Handler("GameWorld.RechargeStateOf").Receiver("FeatureManager491.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager491>().RequestState(new RechargeOpenFlags(false, false))),
            R(OfficialEventsManager.EventsRequest).Handler("GameWorld.OfficialEventsOf")
                .Receiver("OfficialEventsManager.OnEvents")
                .SentBy(c => c.Manager<OfficialEventsManager>().RefreshEvents()),
            R(LegionTraffic.LegionIdRequest).Handler("GameWorld.LegionIdOf").Receiver("LegionManager.OnLegionId")
                .SentBy(c => c.Manager<LegionManager>().RefreshLegion()),
            R(HeroDrawManager.PackRequest).Handler("GameWorld.PackState")
                .Receiver("HeroDrawManager.OnPackResponse")
                .SentBy(c => c.Manager<HeroDrawManager>().BuyPack(0))
                .Optional("answer." + GoodsLists.RewardListKey, "the enter-game step buys no pack, so no goods come"),
            R(LoginManager.StateRequest).Handler("GameWorld.LoginGoalsOf").Receiver("LoginManager.OnStateResponse")
                .SentBy(c => c.Manager<LoginManager>().SendRequest(LoginManager.OpenListKind)),

            // After entering: the polling, the reports and the values asked for on their own.
            R(PollingManager.PollRequest).Handler("GameWorld.Poll").Receiver("PollingManager.OnPollResponse")
                .Sends(c => new object[] { PollingManager.ChannelParam, 1 }),
            R(PollingManager.ReportRequest).Handler("GameWorld.PlayerReport").Receiver("PollingManager.OnReportResponse")
                .SentBy(c => c.Manager<PollingManager>().SendReport()),
            R(LocalPushScheduler.StatisticsName).Handler("GameWorld.Statistics")
                .Sends(c => new object[0])
                .Why("the usage reports: the server takes them, and no part of the game reads the answer"),
            R(FeatureManager420.ReportRequest).Handler("GameWorld.GameReport")
                .Sends(c => new object[0])
                .Why("the guide's progress report: the server takes it, and no part of the game reads the answer"),
            R(FeatureManager420.SaveRequest).Handler("GameWorld.GuideSave")
                .Sends(c => new object[0])
                .Why("the guide's save: the server takes it, and no part of the game reads the answer"),
            R(FeatureManager536.SecondRequest).Handler("GameWorld.VipSecond").Receiver("FeatureManager536.OnSecondResponse")
                .SentBy(c => c.Manager<FeatureManager536>().RequestSecond()),
            R(FeatureManager538.StateRequest).Handler("GameWorld.TimedOfferOf").Receiver("FeatureManager538.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager538>().SendRequest(1)),
        };
    }
}
