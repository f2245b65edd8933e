using System;
using System.Globalization;
using System.Reflection;
using NexilEngine;
using NexilEngine.SocialPlatforms;
using NexilEngine.SocialPlatforms.GameCenter;

namespace BindingsFixtures
{
    // Scripts' Game Center over the real bridge. The platform's state is static
    // and lives as long as the runtime, so each scenario sets up what it reads.
    public static class GameCenterScenarios
    {
        static readonly GameCenterPlatform s_Platform = new GameCenterPlatform();
        static string s_Answer = "";

        static void Answer(string text)
        {
            lock (s_Platform)
                s_Answer += (s_Answer.Length == 0 ? "" : " ; ") + text;
        }

        // What the callbacks answered since the last call.
        public static string TakeAnswers()
        {
            lock (s_Platform)
            {
                string text = s_Answer;
                s_Answer = "";
                return text;
            }
        }

        // Calls an entry point as the bridge does; what it throws comes out unwrapped.
        static object EntryPoint(string name, params object[] arguments)
        {
            MethodInfo method = typeof(GameCenterPlatform).GetMethod(name, BindingFlags.NonPublic | BindingFlags.Static);
            try
            {
                return method.Invoke(null, arguments);
            }
            catch (TargetInvocationException exception)
            {
                throw exception.InnerException;
            }
        }

        static object StaticField(string name)
        {
            return typeof(GameCenterPlatform).GetField(name, BindingFlags.NonPublic | BindingFlags.Static).GetValue(null);
        }

        static string Date(DateTime date)
        {
            return date.ToString("yyyy-MM-dd HH:mm:ss", CultureInfo.InvariantCulture);
        }

        static string Scores(IScore[] scores)
        {
            string text = scores.Length.ToString(CultureInfo.InvariantCulture);
            foreach (IScore s in scores)
            {
                Score score = (Score)s;
                text += " " + score.userID + "=" + score.value.ToString(CultureInfo.InvariantCulture) + "@" +
                        score.rank + "/" + score.formattedValue + "/" + Date(score.date);
            }
            return text;
        }

        // Authentication answers before the call returns where there is no Game Center.
        public static string AuthenticateWithoutGameCenter()
        {
            ILocalUser user = s_Platform.localUser;
            s_Platform.Authenticate(user, ok => Answer("authenticated " + ok));
            return Probe.Join(TakeAnswers(), user.authenticated, user.userName == "", user == s_Platform.localUser);
        }

        // Requests that need a signed-in player answer at once with nothing.
        public static string RequestsBeforeAuthentication()
        {
            // Signs the local user out, whatever an earlier scenario left.
            s_Platform.Authenticate(s_Platform.localUser, ok => {});
            s_Platform.LoadAchievements(a => Answer("achievements " + a.Length + " " + a.GetType().Name));
            s_Platform.LoadAchievementDescriptions(d => Answer("descriptions " + d.Length));
            s_Platform.LoadUsers(new[] { "G:1" }, u => Answer("users " + u.Length));
            s_Platform.ReportProgress("a", 50, ok => Answer("progress " + ok));
            s_Platform.ReportScore(5, "board", ok => Answer("score " + ok));
            s_Platform.LoadScores("board", s => Answer("scores " + s.Length));
            Leaderboard board = new Leaderboard();
            s_Platform.LoadScores(board, ok => Answer("board " + ok));
            return Probe.Join(TakeAnswers(), s_Platform.GetLoading(board));
        }

        public static string Authenticate()
        {
            s_Platform.Authenticate(s_Platform.localUser, ok => Answer("authenticated " + ok));
            return "";
        }

        public static string LocalUser()
        {
            ILocalUser user = s_Platform.localUser;
            return Probe.Join(user.authenticated, user.userName, user.id, ((LocalUser)user).underage);
        }

        public static string LoadScores(string category)
        {
            s_Platform.LoadScores(category, s => Answer("scores " + Scores(s)));
            return "";
        }

        // Three requests whose answers the bridge queues for the frames.
        public static string ThreeQueuedRequests()
        {
            s_Platform.ReportScore(42, "top", ok => Answer("score " + ok));
            GameCenterPlatform.ResetAllAchievements(ok => Answer("reset " + ok));
            s_Platform.LoadScores(new Leaderboard(), ok => Answer("board " + ok));
            return TakeAnswers();
        }

        static Leaderboard s_Board;
        static Leaderboard s_FilteredBoard;

        public static string LoadLeaderboards()
        {
            s_Board = (Leaderboard)s_Platform.CreateLeaderboard();
            s_Board.id = "top";
            s_Platform.LoadScores(s_Board, ok => Answer("board " + ok));
            s_FilteredBoard = new Leaderboard();
            s_FilteredBoard.id = "friends";
            s_FilteredBoard.range = new NexilEngine.SocialPlatforms.Range(5, 3);
            s_FilteredBoard.userScope = UserScope.FriendsOnly;
            s_FilteredBoard.SetUserFilter(new[] { "G:2", "G:3" });
            s_Platform.LoadScores(s_FilteredBoard, ok => Answer("filtered " + ok));
            return Probe.Join(s_Platform.GetLoading(new Leaderboard()), s_Platform.GetLoading(s_Board));
        }

        public static string Leaderboard()
        {
            return Probe.Join(s_Board.title, s_Board.maxRange, Scores(s_Board.scores),
                              Scores(new IScore[] { s_Board.localUserScore }), s_Platform.GetLoading(s_Board));
        }

        // The records' conversions.
        public static string Records()
        {
            var high = new GcScoreData { category = "c", valueLow = -1, valueHigh = 0, playerID = "p", rank = 3 };
            var low = new GcScoreData { valueLow = 0, valueHigh = -1, date = 60 };
            var achievement = new GcAchievementData { identifier = "a", percentCompleted = 12.5, completed = 1,
                                                       hidden = 0, lastReportedDate = 86400 };
            Achievement a = achievement.ToAchievement();
            var profile = new GcUserProfileData { userName = "n", userID = "u", isFriend = 1 };
            UserProfile p = profile.ToUserProfile();
            var other = new GcUserProfileData { isFriend = 2 };
            return Probe.Join(high.ToScore().value, low.ToScore().value, Date(low.ToScore().date), Date(a.lastReportedDate),
                              a.percentCompleted, a.completed, a.hidden, p.isFriend, p.state, other.ToUserProfile().isFriend);
        }

        // The friends arrays as the bridge rebuilds and fills them.
        public static string FriendArrays()
        {
            EntryPoint("ClearFriends", 3);
            object first = StaticField("s_Friends");
            EntryPoint("ClearFriends", 3);
            bool kept = ReferenceEquals(first, StaticField("s_Friends"));
            EntryPoint("SetFriends", new GcUserProfileData { userName = "one", userID = "G:1", isFriend = 1 }, 0);
            EntryPoint("SetFriends", new GcUserProfileData { userName = "far", userID = "G:9" }, 3);
            Texture2D image = new Texture2D(4, 4);
            EntryPoint("SetFriendImage", image, 0);
            EntryPoint("SetFriendImage", image, 5);
            var friends = (UserProfile[])StaticField("s_Friends");
            string filled = Probe.Join(kept, friends.Length, friends[0].userName, friends[0].image == image,
                                       friends[1] == null, friends[2] == null);
            EntryPoint("ClearFriends", 4);
            var cleared = (UserProfile[])StaticField("s_Friends");
            return Probe.Join(filled, ReferenceEquals(first, cleared), cleared.Length, cleared[0] == null);
        }

        public static string AchievementDescriptions()
        {
            // The pending load, as a request leaves it.
            typeof(GameCenterPlatform)
                .GetField("s_AchievementDescriptionLoaderCallback", BindingFlags.NonPublic | BindingFlags.Static)
                .SetValue(null, (Action<IAchievementDescription[]>)(d => Answer("descriptions " + d.Length)));
            EntryPoint("ClearAchievementDescriptions", 2);
            EntryPoint("SetAchievementDescription",
                       new GcAchievementDescriptionData { identifier = "d", title = "t", hidden = 1, points = 10 }, 1);
            string outside = Probe.Catch(() => EntryPoint("SetAchievementDescription",
                                                          new GcAchievementDescriptionData(), 2));
            EntryPoint("SetAchievementDescriptionImage", new Texture2D(2, 2), 7);
            EntryPoint("TriggerAchievementDescriptionCallback");
            var descriptions = (AchievementDescription[])StaticField("s_AchievementDescriptions");
            return Probe.Join(TakeAnswers(), descriptions[1].title, descriptions[1].hidden, descriptions[1].points,
                              outside.Contains("IndexOutOfRangeException"));
        }

        // What the platform-neutral classes start as.
        public static string Defaults()
        {
            Leaderboard board = new Leaderboard();
            Score local = (Score)board.localUserScore;
            DateTime before = DateTime.Now.AddSeconds(-5);
            UserProfile profile = new UserProfile();
            LocalUser user = new LocalUser();
            Score score = new Score("id", 5);
            Achievement achievement = new Achievement();
            return Probe.Join(board.range.from, board.range.count, board.timeScope, board.userScope, board.maxRange,
                              board.loading, board.scores.Length, board.GetUserFilter().Length,
                              local.leaderboardID == board.id, local.value, local.rank, local.date > before,
                              profile.image != null, profile.isFriend, (int)profile.state, user.friends.Length,
                              user.authenticated, user.underage, score.value, score.rank, score.formattedValue == "",
                              achievement.percentCompleted, achievement.completed, achievement.hidden,
                              achievement.lastReportedDate.Ticks, achievement.id == new Achievement().id);
        }

        public static string ImageInstanceID()
        {
            return new UserProfile().image.GetInstanceID().ToString(CultureInfo.InvariantCulture);
        }
    }
}
