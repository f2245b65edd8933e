// What the native callbacks and the background handling reach of the player
// data and the feature managers: the login data, the server manager, the
// recharge manager and the reminders' timers. The feature managers install
// it (PlatformHooks.Game) when they land; until then it answers as a game
// without those managers.
public interface IPlatformGame
{
    // The login data's flags and account name.
    void SetChannelReady(bool ready);
    void SetFirstLoginFlag(bool value);
    void SetSecondLoginFlag(bool value);
    void SetAccountName(string name);

    // Whether the manager registry holds the server manager.
    bool HasServerManager { get; }
    void SendTokenCheck(string token, string channelTag);
    void SendLoginRequest(string userId, string sessionId);
    // Logs in again.
    void SelectServer(bool again);

    // The recharge manager's order check.
    void SendOrderCheck(string orderId);

    // The reminders: the reward centre's remaining seconds, the recharge
    // countdown's remaining seconds (0 without one) and the daily activity's
    // state.
    long RewardCentreSeconds { get; }
    long RechargeCountdownSeconds { get; }
    bool DailyActivityOffered { get; }
    bool DailyActivityActive { get; }
    bool DailyActivityHasEntry { get; }
}
