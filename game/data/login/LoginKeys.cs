// The texts of the login road that the client and the game server share:
// request names (also the answer names), parameter and answer keys. The
// loopback test server reads the same constants.
public static class LoginKeys
{
    // Requests (and their answers).
    public const string RegisterRequest = "AccountRegister";
    public const string DeviceRegisterRequest = "AccountRegisterWithDevice";
    public const string AccountLoginRequest = "AccountLogin";
    public const string AlternateLoginRequest = "AlternateLogin";
    public const string ChannelSdkLoginRequest = "ChannelSdkLogin";
    public const string GuestLoginRequest = "GuestLogin";
    public const string ServerListRequest = "ServerList";
    public const string DeviceServerListRequest = "ServerListByDevice";
    public const string EnterServerRequest = "EnterServer";
    public const string AccountUpdateRequest = "AccountUpdate";
    public const string ChannelLoginRequest = "ChannelLogin";
    public const string PlayerDataRequest = "PlayerData";
    // The framework's own name for the device report.
    public static string DeviceReportRequest
    {
        get { return NetProtocol.DeviceReportName; }
    }

    // Notifications the server manager posts for the windows.
    public const string RegisteredNotification = "AccountRegistered";
    public const string AccountLoggedInNotification = "AccountLoggedIn";
    public const string GuestLoggedInNotification = "GuestLoggedIn";
    public const string ServerListNotification = "ServerListArrived";

    // Request parameters.
    public const string AccountNameParam = "accountName";
    public const string PasswordParam = "password";
    public const string ExtraParam = "extra";
    public const string DeviceIdParam = "deviceId";
    public const string AlternateFirstParam = "first";
    public const string AlternateSecondParam = "second";
    public const string ChannelUserIdParam = "channelUserId";
    public const string ChannelSessionParam = "sessionId";
    public const string ChannelParam = "channel";
    public const string AccountParam = "account";
    public const string UpdateSecondParam = "currentPassword";
    public const string UpdateThirdParam = "newPassword";
    public const string ChannelNameParam = "channelName";
    public const string PrefixParam = "prefix";

    // Answer keys.
    public const string ServerListKey = "servers";
    public const string ServerIdKey = "serverId";
    public const string ServerNameKey = "serverName";
    public const string AddressKey = "address";
    public const string StateKey = "state";
    public const string ServerMessageKey = "message";
    public const string AccountKey = "account";
    public const string NoticeKey = "notice";
    public const string GuestNumberKey = "guestNumber";
    public const string BoundKey = "bound";
    public const string BoundAccountNameKey = "boundName";
    public const string RoleKey = "role";
    public const string ServerTimeKey = "serverTime";
    public const string PlayerKey = "player";
    public const string PlayerNameKey = "name";
    public const string PlayerLevelKey = "level";
    public const string PlayerIconKey = "icon";
    public const string PlayerLegionKey = "legionId";
    public const string PlayerVipKey = "vip";

    // The session key: the same text under which the request builder sends
    // it back with every request.
    public static string SessionKey
    {
        get { return NetProtocol.ConnectionModeKey; }
    }

    // Device report parameters.
    public const string ReportAccountParam = "account";
    public const string ReportKindParam = "kind";
    public const string ReportDeviceParam = "deviceId";
    public const string ReportOsParam = "osVersion";
    public const string ReportModelParam = "model";
    public const string ReportExtraAParam = "extraA";
    public const string ReportExtraBParam = "extraB";
    public const string ReportChannelParam = "channel";
    public const string ReportServerParam = "server";
    public const string ReportPlatformParam = "platform";
    public const string ReportTagParam = "tag";
    public const string ReportTagValue = "login";
}
