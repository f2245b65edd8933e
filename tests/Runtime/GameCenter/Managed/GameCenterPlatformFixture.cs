// The scripts' side of the Game Center bridge as the tests see it: every
// callback writes one journal line, marked "@worker" when it ran on a thread
// other than the one that called MarkMainThread.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Text;
using System.Threading;

namespace NexilEngine.SocialPlatforms.GameCenter
{
    public class FakeTexture
    {
        public int width;
        public int height;
        public int format;
        public int loadedBytes;
    }

    public struct GcUserProfileData
    {
        public string userName;
        public string userID;
        public int isFriend;
        public FakeTexture image;
    }

    public struct GcAchievementDescriptionData
    {
        public string identifier;
        public string title;
        public FakeTexture image;
        public string achievedDescription;
        public string unachievedDescription;
        public int hidden;
        public int points;
    }

    public struct GcAchievementData
    {
        public string identifier;
        public double percentComplete;
        public int completed;
        public int hidden;
        public int lastReportedDate;
    }

    public struct GcScoreData
    {
        public string category;
        public long value;
        public int date;
        public string formattedValue;
        public string playerID;
        public int rank;
    }

    public class GcLeaderboard
    {
        // Set by the engine: the native half's address.
#pragma warning disable 649
        IntPtr m_Native;
#pragma warning restore 649
        readonly List<string> m_Calls = new List<string>();

        void Note(string line)
        {
            lock (m_Calls)
                m_Calls.Add(line);
        }

        public string TakeCalls()
        {
            lock (m_Calls)
            {
                string text = string.Join("\n", m_Calls.ToArray());
                m_Calls.Clear();
                return text;
            }
        }

        public bool HasNative() { return m_Native != IntPtr.Zero; }

        void SetScores(GcScoreData[] scores)
        {
            var line = new StringBuilder("SetScores " + scores.Length.ToString(CultureInfo.InvariantCulture));
            foreach (GcScoreData s in scores)
                line.Append(" " + s.playerID + "=" + s.value.ToString(CultureInfo.InvariantCulture));
            Note(line.ToString());
        }

        void SetLocalScore(GcScoreData score) { Note("SetLocalScore " + score.playerID + " " + score.formattedValue); }
        void SetMaxRange(uint range) { Note("SetMaxRange " + range.ToString(CultureInfo.InvariantCulture)); }
        void SetTitle(string title) { Note("SetTitle " + title); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Internal_LoadScores(string category, int from, int count, int playerScope, int timeScope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Internal_LoadScoresWithUsers(string category, int timeScope, string[] userIDs);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern bool Loading();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void Dispose();

        public void LoadTop() { Internal_LoadScores("board", 1, 10, 0, 2); }
        public void LoadFriends() { Internal_LoadScoresWithUsers("board", 1, new string[] { "G:2" }); }
    }

    public static class GameCenterPlatform
    {
        static readonly object s_Lock = new object();
        static readonly List<string> s_Journal = new List<string>();
        static int s_MainThread = -1;

        public static void MarkMainThread()
        {
            s_MainThread = Thread.CurrentThread.ManagedThreadId;
        }

        public static string Take()
        {
            lock (s_Lock)
            {
                string text = string.Join("\n", s_Journal.ToArray());
                s_Journal.Clear();
                return text;
            }
        }

        static void Write(string line)
        {
            if (Thread.CurrentThread.ManagedThreadId != s_MainThread)
                line += " @worker";
            lock (s_Lock)
                s_Journal.Add(line);
        }

        static string Describe(FakeTexture texture)
        {
            if (texture == null)
                return "null";
            return string.Format(CultureInfo.InvariantCulture, "{0}x{1}/{2}/{3}", texture.width, texture.height,
                                 texture.format, texture.loadedBytes);
        }

        static string Describe(GcUserProfileData p)
        {
            return p.userName + " " + p.userID + " " + p.isFriend.ToString(CultureInfo.InvariantCulture) + " " +
                   Describe(p.image);
        }

        static string Int(int value)
        {
            return value.ToString(CultureInfo.InvariantCulture);
        }

        static void AuthenticateCallbackWrapper(int result) { Write("AuthenticateCallbackWrapper " + Int(result)); }
        static void FriendsCallbackWrapper(int result) { Write("FriendsCallbackWrapper " + Int(result)); }
        static void ClearFriends(int count) { Write("ClearFriends " + Int(count)); }
        static void SetFriends(GcUserProfileData data, int index) { Write("SetFriends " + Int(index) + " " + Describe(data)); }
        static void SetFriendImage(FakeTexture image, int index) { Write("SetFriendImage " + Int(index) + " " + Describe(image)); }
        static void TriggerFriendsCallbackWrapper(int result) { Write("TriggerFriendsCallbackWrapper " + Int(result)); }
        static void ClearUsers(int count) { Write("ClearUsers " + Int(count)); }
        static void SetUser(GcUserProfileData data, int index) { Write("SetUser " + Int(index) + " " + Describe(data)); }
        static void SetUserImage(FakeTexture image, int index) { Write("SetUserImage " + Int(index) + " " + Describe(image)); }
        static void TriggerUsersCallbackWrapper() { Write("TriggerUsersCallbackWrapper"); }
        static void ClearAchievementDescriptions(int count) { Write("ClearAchievementDescriptions " + Int(count)); }

        static void SetAchievementDescription(GcAchievementDescriptionData d, int index)
        {
            Write("SetAchievementDescription " + Int(index) + " " + d.identifier + " " + d.title + " " +
                  Describe(d.image) + " " + d.achievedDescription + " " + d.unachievedDescription + " " +
                  Int(d.hidden) + " " + Int(d.points));
        }

        static void SetAchievementDescriptionImage(FakeTexture image, int index)
        {
            Write("SetAchievementDescriptionImage " + Int(index) + " " + Describe(image));
        }

        static void TriggerAchievementDescriptionCallback() { Write("TriggerAchievementDescriptionCallback"); }

        static void AchievementCallbackWrapper(GcAchievementData[] achievements)
        {
            var line = new StringBuilder("AchievementCallbackWrapper " + Int(achievements.Length));
            foreach (GcAchievementData a in achievements)
                line.Append(string.Format(CultureInfo.InvariantCulture, " [{0} {1} {2} {3} {4}]", a.identifier,
                                          a.percentComplete, a.completed, a.hidden, a.lastReportedDate));
            Write(line.ToString());
        }

        static void ProgressCallbackWrapper(int result) { Write("ProgressCallbackWrapper " + Int(result)); }
        static void TriggerResetAchievementCallback(int result) { Write("TriggerResetAchievementCallback " + Int(result)); }
        static void LeaderboardCallbackWrapper(int result) { Write("LeaderboardCallbackWrapper " + Int(result)); }
        static void ScoreCallbackWrapper(int result) { Write("ScoreCallbackWrapper " + Int(result)); }

        static void ScoreLoaderCallbackWrapper(GcScoreData[] scores)
        {
            var line = new StringBuilder("ScoreLoaderCallbackWrapper " + Int(scores.Length));
            foreach (GcScoreData s in scores)
                line.Append(string.Format(CultureInfo.InvariantCulture, " [{0} {1} {2} {3} {4} {5}]", s.category,
                                          s.value, s.date, s.formattedValue, s.playerID, s.rank));
            Write(line.ToString());
        }

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_Authenticate();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool Internal_Authenticated();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string Internal_UserName();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string Internal_UserID();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool Internal_Underage();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern FakeTexture Internal_UserImage();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_LoadUsers(string[] userIDs);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_ReportProgress(string id, double progress);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_ReportScore(long score, string category);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_ShowDefaultAchievementBanner(bool value);

        // What the tests run through the internal calls, as scripts would.
        public static string RunInternalCalls()
        {
            Internal_ShowDefaultAchievementBanner(true);
            Internal_LoadUsers(new string[] { "G:1", "G:2" });
            Internal_ReportScore(1234567890123L, "board");
            Internal_ReportProgress("ach.first", 25.5);
            FakeTexture image = Internal_UserImage();
            return Internal_Authenticated() + " " + Internal_UserName() + " " + Internal_UserID() + " " +
                   Internal_Underage() + " " + Describe(image);
        }
    }
}
