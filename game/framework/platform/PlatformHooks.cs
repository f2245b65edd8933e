// The player data and feature managers behind the platform bridges; the
// default answers as a game without them and changes nothing.
public static class PlatformHooks
{
    private static IPlatformGame s_Game = new NullGame();

    // Null puts the default back.
    public static IPlatformGame Game
    {
        get { return s_Game; }
        set { s_Game = value ?? new NullGame(); }
    }

    private sealed class NullGame : IPlatformGame
    {
        public void SetChannelReady(bool ready)
        {
        }

        public void SetFirstLoginFlag(bool value)
        {
        }

        public void SetSecondLoginFlag(bool value)
        {
        }

        public void SetAccountName(string name)
        {
        }

        public bool HasServerManager
        {
            get { return false; }
        }

        public void SendTokenCheck(string token, string channelTag)
        {
        }

        public void SendLoginRequest(string userId, string sessionId)
        {
        }

        public void SelectServer(bool again)
        {
        }

        public void SendOrderCheck(string orderId)
        {
        }

        public long RewardCentreSeconds
        {
            get { return 0; }
        }

        public long RechargeCountdownSeconds
        {
            get { return 0; }
        }

        public bool DailyActivityOffered
        {
            get { return false; }
        }

        public bool DailyActivityActive
        {
            get { return false; }
        }

        public bool DailyActivityHasEntry
        {
            get { return false; }
        }
    }
}
