using System.Collections.Generic;

namespace GameTests.Framework.Platform
{
    // The player data behind the bridges, writing every call into a journal.
    internal sealed class JournalPlatformGame : IPlatformGame
    {
        public readonly List<string> journal;
        public bool hasServerManager = true;
        public long rewardSeconds;
        public long rechargeSeconds;
        public bool activityOffered;
        public bool activityActive;
        public bool activityHasEntry;

        public JournalPlatformGame(List<string> journal)
        {
            this.journal = journal;
        }

        public void SetChannelReady(bool ready)
        {
            journal.Add("ready " + ready);
        }

        public void SetFirstLoginFlag(bool value)
        {
            journal.Add("first " + value);
        }

        public void SetSecondLoginFlag(bool value)
        {
            journal.Add("second " + value);
        }

        public void SetAccountName(string name)
        {
            journal.Add("account " + name);
        }

        public bool HasServerManager
        {
            get { return hasServerManager; }
        }

        public void SendTokenCheck(string token, string channelTag)
        {
            journal.Add("token " + token + " " + channelTag);
        }

        public void SendLoginRequest(string userId, string sessionId)
        {
            journal.Add("login " + userId + " " + sessionId);
        }

        public void SelectServer(bool again)
        {
            journal.Add("select " + again);
        }

        public void SendOrderCheck(string orderId)
        {
            journal.Add("check " + orderId);
        }

        public long RewardCentreSeconds
        {
            get { return rewardSeconds; }
        }

        public long RechargeCountdownSeconds
        {
            get { return rechargeSeconds; }
        }

        public bool DailyActivityOffered
        {
            get { return activityOffered; }
        }

        public bool DailyActivityActive
        {
            get { return activityActive; }
        }

        public bool DailyActivityHasEntry
        {
            get { return activityHasEntry; }
        }
    }

    // A channel bridge that writes its calls into the same journal.
    internal sealed class JournalChannel : ChannelSdk
    {
        private readonly List<string> m_Journal;

        public JournalChannel(List<string> journal)
        {
            m_Journal = journal;
        }

        public override void Login()
        {
            m_Journal.Add("channel login");
        }

        public override void ShowToolBar(int position)
        {
            m_Journal.Add("toolbar " + position);
        }

        public override void SetReceiver(string objectName)
        {
            m_Journal.Add("receiver " + objectName);
        }

        public override string LoginUin()
        {
            return "uin";
        }

        public override string SessionId()
        {
            return "session";
        }
    }
}
