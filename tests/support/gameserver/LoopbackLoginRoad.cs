using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The login road's commands on the loopback game server: the account, guest
// and store-channel logins, the server list, entering a server, the player
// data, the device report, the other enter-game steps and the poll. The
// server checks what a game server checks: the account's password, the
// qualified account id on entering a server, the server number of the
// player-data request and the session key echoed after it. Its answers carry
// numbers as text, as the game server's do.
internal static class LoopbackLoginRoad
{
    // Command codes; the tests' request commands use the same.
    public const int AccountLogin = SampleGameContent.AccountLoginCode;
    public const int Register = SampleGameContent.RegisterCode;
    public const int GuestLogin = SampleGameContent.GuestLoginCode;
    public const int ServerList = SampleGameContent.ServerListCode;
    public const int EnterServer = SampleGameContent.EnterServerCode;
    public const int PlayerData = SampleGameContent.PlayerDataCode;
    public const int DeviceReport = SampleGameContent.DeviceReportCode;
    public const int ChannelLogin = SampleGameContent.ChannelLoginCode;
    public const int ChannelSdkLogin = SampleGameContent.ChannelSdkLoginCode;
    // The other enter-game steps, answered {"result":0}: 1110 the first, sent
    // before the player data; the rest only with the session key.
    public const int FirstStepCode = SampleGameContent.FirstEnterStepCode;
    public const int Poll = SampleGameContent.PollCode;

    // The one account of this server, its id and the listed servers.
    public const string Account = "u";
    public const string Password = "hunter2-secret";
    public const string RawAccountId = "raw42";
    public const int OpenServer = 7;
    public const int ClosedServer = 3;
    public const string ClosedMessage = "Server 3 is being repaired";
    public const string Session = "S3ss10n-key";
    public const long ServerTime = 1700000000000L;
    public const int WrongPassword = 30001;
    public const int WrongIdentity = 30002;
    public const long GuestNumber = 900000000001L;

    // Request name -> (code, address mode) for every request of the road.
    public static readonly string[,] Commands =
    {
        { LoginKeys.AccountLoginRequest, Code(AccountLogin), "p" },
        { LoginKeys.RegisterRequest, Code(Register), "p" },
        { LoginKeys.GuestLoginRequest, Code(GuestLogin), "p" },
        { LoginKeys.ServerListRequest, Code(ServerList), "p" },
        { LoginKeys.EnterServerRequest, Code(EnterServer), "g" },
        { LoginKeys.PlayerDataRequest, Code(PlayerData), "g" },
        { NetProtocol.DeviceReportName, Code(DeviceReport), "g" },
        { LoginKeys.ChannelLoginRequest, Code(ChannelLogin), "p" },
        { LoginKeys.ChannelSdkLoginRequest, Code(ChannelSdkLogin), "p" },
    };

    private static string Code(int code)
    {
        return code.ToString(CultureInfo.InvariantCulture);
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(AccountLogin, AnswerAccountLogin);
        answers.Add(Register, request => Ok(""));
        answers.Add(GuestLogin, AnswerGuestLogin);
        answers.Add(ServerList, AnswerServerList);
        answers.Add(EnterServer, AnswerEnterServer);
        answers.Add(PlayerData, AnswerPlayerData);
        answers.Add(DeviceReport, AnswerAfterLogin);
        answers.Add(ChannelLogin, request => Ok(Member(LoginKeys.ChannelUserIdParam, "c-" + Text(request, LoginKeys.PrefixParam))));
        answers.Add(ChannelSdkLogin, request => Ok(""));
        // The first step is sent before the player data, with the default session.
        answers.Add(FirstStepCode, request => Ok(""));
        for (int code = FirstStepCode + 1; code < FirstStepCode + 10; code++)
            answers.Add(code, AnswerAfterLogin);
        answers.Add(Poll, AnswerPoll);
    }

    private static LoopbackReply AnswerAccountLogin(LoopbackRequest request)
    {
        if (Text(request, LoginKeys.AccountNameParam) != Account || Text(request, LoginKeys.PasswordParam) != Password)
            return LoopbackReply.Result(WrongPassword);
        return Ok("");
    }

    private static LoopbackReply AnswerGuestLogin(LoopbackRequest request)
    {
        bool bound = Text(request, LoginKeys.DeviceIdParam) == "bound-device";
        return Ok(Member(LoginKeys.GuestNumberKey, GuestNumber.ToString(CultureInfo.InvariantCulture)) + "," +
                  Member(LoginKeys.AccountKey, "guest" + GuestNumber.ToString(CultureInfo.InvariantCulture)) + "," +
                  Member(LoginKeys.BoundKey, bound ? "true" : "false") + "," +
                  Member(LoginKeys.BoundAccountNameKey, bound ? "owner" : ""));
    }

    // Two servers: 7 open, at this server's own address, and 3 closed.
    private static LoopbackReply AnswerServerList(LoopbackRequest request)
    {
        string host = Host(request);
        StringBuilder list = new StringBuilder("[");
        list.Append(ServerEntry(OpenServer, "Seven", host, 0, null)).Append(',');
        list.Append(ServerEntry(ClosedServer, "Three", host, 3, ClosedMessage)).Append(']');
        return Ok("\"" + LoginKeys.ServerListKey + "\":" + list + "," + Member(LoginKeys.AccountKey, RawAccountId) + "," +
                  Member(LoginKeys.StateKey, "0") + "," + Member(LoginKeys.NoticeKey, ""));
    }

    // Only the account qualified with the chosen server gets in.
    private static LoopbackReply AnswerEnterServer(LoopbackRequest request)
    {
        if (Text(request, NetProtocol.LoginReplyKey) != OpenServer.ToString(CultureInfo.InvariantCulture) + "_" + RawAccountId)
            return LoopbackReply.Result(WrongIdentity);
        return Ok(Member(LoginKeys.RoleKey, "0"));
    }

    private static LoopbackReply AnswerPlayerData(LoopbackRequest request)
    {
        if (Text(request, LoginKeys.ServerIdKey) != OpenServer.ToString(CultureInfo.InvariantCulture))
            return LoopbackReply.Result(WrongIdentity);
        return Ok(Member(LoginKeys.SessionKey, Session) + "," +
                  Member(LoginKeys.ServerTimeKey, ServerTime.ToString(CultureInfo.InvariantCulture)) + ",\"" +
                  LoginKeys.PlayerKey + "\":{" + Member(LoginKeys.PlayerNameKey, "Hero") + "," +
                  Member(LoginKeys.PlayerLevelKey, "9") + "," + Member(LoginKeys.PlayerIconKey, "3") + "," +
                  Member(LoginKeys.PlayerLegionKey, "0") + "," + Member(LoginKeys.PlayerVipKey, "2") + "}");
    }

    // Requests after the player data must echo its session key.
    private static LoopbackReply AnswerAfterLogin(LoopbackRequest request)
    {
        if (Text(request, NetProtocol.ConnectionModeKey) != Session)
            return LoopbackReply.Result(WrongIdentity);
        return Ok("");
    }

    // The value of a channel is its number times 11; the game's channels sit
    // at the place of their number; the server time moves on.
    private static LoopbackReply AnswerPoll(LoopbackRequest request)
    {
        string channel = Text(request, PollingManager.ChannelParam);
        int kind;
        int.TryParse(channel, NumberStyles.Integer, CultureInfo.InvariantCulture, out kind);
        return Ok(Member(PollingManager.ChannelParam, channel) + "," + Member(PollingManager.SecondKey, channel) + "," +
                  Member(PollingManager.ValueParam, (kind * 11).ToString(CultureInfo.InvariantCulture)) + ",\"" +
                  PollingManager.ItemsKey + "\":[\"news-" + channel + "\"]," +
                  Member(PollingManager.ServerTimeKey, (ServerTime + 60000).ToString(CultureInfo.InvariantCulture)));
    }

    private static string ServerEntry(int id, string name, string host, int state, string message)
    {
        string entry = "{" + Member(LoginKeys.ServerIdKey, id.ToString(CultureInfo.InvariantCulture)) + "," +
                       Member(LoginKeys.ServerNameKey, name) + "," + Member(LoginKeys.AddressKey, host) + "," +
                       Member(LoginKeys.StateKey, state.ToString(CultureInfo.InvariantCulture));
        if (message != null)
            entry += "," + Member(LoginKeys.ServerMessageKey, message);
        return entry + "}";
    }

    private static string Host(LoopbackRequest request)
    {
        foreach (KeyValuePair<string, string> header in request.headers)
        {
            if (string.Equals(header.Key, "Host", StringComparison.OrdinalIgnoreCase))
                return header.Value.Trim();
        }
        return "127.0.0.1";
    }

    private static LoopbackReply Ok(string members)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0" + (members.Length > 0 ? "," + members : "") + "}");
    }

    private static string Member(string key, string text)
    {
        return "\"" + key + "\":\"" + text + "\"";
    }

    private static string Text(LoopbackRequest request, string key)
    {
        object value = request.Data(key);
        return value != null ? Convert.ToString(value, CultureInfo.InvariantCulture) : null;
    }
}
