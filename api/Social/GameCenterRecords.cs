using System;
using NexilEngine.SocialPlatforms;

namespace NexilEngine.SocialPlatforms.GameCenter
{
    // The records the Game Center bridge fills field by field, in this order.

    public struct GcUserProfileData
    {
        public string userName;
        public string userID;
        public int isFriend;
        public Texture2D image;

        public UserProfile ToUserProfile()
        {
            return new UserProfile(userName, userID, isFriend == 1, UserState.Offline, image);
        }

        public void AddToArray(ref UserProfile[] array, int number)
        {
            if (array.Length > number && number >= 0)
                array[number] = ToUserProfile();
            else
                Debug.Log("Index number out of bounds when setting user data");
        }
    }

    public struct GcAchievementDescriptionData
    {
        public string identifier;
        public string title;
        public Texture2D image;
        public string achievedDescription;
        public string unachievedDescription;
        public int hidden;
        public int points;

        public AchievementDescription ToAchievementDescription()
        {
            return new AchievementDescription(identifier, title, image, achievedDescription, unachievedDescription,
                                              hidden != 0, points);
        }
    }

    public struct GcAchievementData
    {
        public string identifier;
        public double percentCompleted;
        public int completed;
        public int hidden;
        // Seconds since 1970-01-01 00:00.
        public int lastReportedDate;

        public Achievement ToAchievement()
        {
            return new Achievement(identifier, percentCompleted, completed != 0, hidden != 0,
                                   GameCenterEpoch.Plus(lastReportedDate));
        }
    }

    public struct GcScoreData
    {
        public string category;
        // The 64-bit score in two halves: the low one unsigned, the high one signed.
        public int valueLow;
        public int valueHigh;
        // Seconds since 1970-01-01 00:00.
        public int date;
        public string formattedValue;
        public string playerID;
        public int rank;

        public Score ToScore()
        {
            long value = ((long)valueHigh << 32) | (uint)valueLow;
            return new Score(category, value, playerID, GameCenterEpoch.Plus(date), formattedValue, rank);
        }
    }

    internal static class GameCenterEpoch
    {
        public static DateTime Plus(int seconds)
        {
            return new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds((double)seconds);
        }
    }
}
