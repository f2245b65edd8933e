using System;
using System.Collections.Generic;

// The texts of the game-server protocol that client and server share: the
// member keys of request and answer bodies, the HTTP method and extra header,
// and the names the response path treats apart. They are settings so that a
// deployment (or a test server) can match its server; the defaults are this
// game's own.
public static class NetProtocol
{
    // Members of the request body, in this order.
    public static string CodeKey = "cmd";
    public static string DataKey = "data";
    public static string CheckKey = "sign";

    // Members of the request data that the login data adds to every request.
    // The login-reply key is also the login answer's member delivering it.
    public static string LoginReplyKey = "session";
    public static string ConnectionModeKey = "mode";

    // Members of the answer.
    public static string ResultKey = "result";
    public static string CommonGoodsKey = "goods";
    // The push commands of an answer: command name -> its data.
    public static string CommandsKey = "commands";

    public static string Method = "POST";
    public static string HeaderName = "X-Nexil-Client";
    public static string HeaderValue = "nexil-game";

    // Requests of this code are never written to the debug log.
    public static int UnloggedCode = 1301;
    // Answers of this name are never written to the debug log, and show no
    // tip when they fail (a background request the player did not ask for).
    public static string UnloggedName = "Heartbeat";
    // The device report shows no tip when it fails either.
    public static string DeviceReportName = "DeviceReport";
    // Before the stored copy of this request is sent again, its feature drops
    // its pending state.
    public static string PendingResetName = "RechargeOrderCheck";

    // Posted (unrouted, no data, the response queue as sender) for every
    // request that did not end in a delivered answer.
    public static string RequestFailedName = "NetRequestFailed";

    // The worker's time-out for the connection and again for each read or
    // write, in milliseconds.
    public const int DefaultTimeoutMs = 30000;

    // Request or answer members whose values never reach a log line: the
    // session value every request echoes, and whatever tokens, keys and
    // passwords a feature sends. Compared without case.
    public static readonly HashSet<string> SecretKeys = new HashSet<string>(StringComparer.OrdinalIgnoreCase)
    {
        "session", "sessionId", "token", "key", "password", "pwd", "salt", "sign", "currentPassword", "newPassword"
    };

    // Whether a member's value is kept out of the logs: a listed key, or the
    // login-reply or connection-mode key of the moment (the latter carries
    // the game session's key once the player is logged in).
    public static bool IsSecret(string key)
    {
        return key != null && (SecretKeys.Contains(key) ||
                               string.Equals(key, LoginReplyKey, StringComparison.OrdinalIgnoreCase) ||
                               string.Equals(key, ConnectionModeKey, StringComparison.OrdinalIgnoreCase));
    }
}
