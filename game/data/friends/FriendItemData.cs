using System;
using System.Collections.Generic;
using System.Globalization;

// The texts the friends feature speaks with the server and its windows.
public static class FriendKeys
{
    public const string PlayerId = "playerId";
    public const string Name = "name";
    public const string GiftId = "giftId";
    public const string Level = GreatSoldierKeys.Level;
    public const string Info1 = "info1";
    public const string Info2 = "info2";
    public const string GiftSent = "giftSent";
    public const string Time = "time";
    public const string Info3 = "info3";
    public const string Info4 = "info4";
    public const string Info5 = "info5";

    public const string Text = "text";
    public const string Option = "option";
    public const string FriendList = "friends";
    public const string GiftList = "gifts";
    public const string CandidateList = "players";
    public const string FirstAcceptCount = "acceptsLeft";
    public const string SecondAcceptCount = "acceptsRemaining";
    public const string GiftTime = "giftTime";
    public const string GiftState = "giftState";
    public const string FriendValue = "friendValue";
    // The gift-state text of a gift the server took.
    public const string GiftTaken = "1";

    public const string FriendRequest = "FriendAsk";
    public const string FriendListRequest = "FriendList";
    public const string GiftRequest = "FriendGift";
    public const string RecommendedRequest = "FriendRecommended";
    public const string SearchRequest = "FriendSearch";
    public const string MessageRequest = "FriendMessage";
    public const string AcceptGiftRequest = "FriendAcceptGift";
    public const string AcceptAllRequest = "FriendAcceptAllGifts";
    public const string ActionRequest = "FriendAction";
    public const string DeleteRequest = "FriendDelete";

    public const string FriendListChanged = "FriendListChanged";
    public const string GiftSentNotification = "FriendGiftSent";
    public const string CandidatesChanged = "FriendCandidatesChanged";
    public const string GiftsChanged = "FriendGiftsChanged";
}

// One player of the friend list (kind 0), of the recommended or searched
// players (kind 1) or of the received gifts (kind 2).
public class FriendItemData
{
    public const int FriendKind = 0;
    public const int CandidateKind = 1;
    public const int GiftKind = 2;

    public string id = string.Empty;
    public string name = string.Empty;
    public int giftId = -1;
    public int level;
    public int info1;
    public int info2;
    public int giftSent;
    public int kind;
    public long time;
    public int info3;
    public int info4;
    public int info5;

    public FriendItemData()
    {
    }

    public FriendItemData(Dictionary<string, object> entry) : this(entry, FriendKind)
    {
    }

    public FriendItemData(Dictionary<string, object> entry, int kind)
    {
        Parse(entry, kind);
    }

    public void Parse(Dictionary<string, object> entry, int kind)
    {
        id = Text(entry, FriendKeys.PlayerId);
        name = Text(entry, FriendKeys.Name);
        giftId = entry.ContainsKey(FriendKeys.GiftId) ? Int(entry, FriendKeys.GiftId) : -1;
        level = Int(entry, FriendKeys.Level);
        info1 = Int(entry, FriendKeys.Info1);
        info2 = OptionalInt(entry, FriendKeys.Info2);
        giftSent = OptionalInt(entry, FriendKeys.GiftSent);
        this.kind = kind;
        time = entry.ContainsKey(FriendKeys.Time) ? Long(entry, FriendKeys.Time) : 0L;
        info3 = OptionalInt(entry, FriendKeys.Info3);
        info4 = OptionalInt(entry, FriendKeys.Info4);
        info5 = OptionalInt(entry, FriendKeys.Info5);
    }

    // Every field but info5, which the copy starts at 0.
    public FriendItemData Clone()
    {
        FriendItemData copy = new FriendItemData();
        copy.id = id;
        copy.name = name;
        copy.giftId = giftId;
        copy.level = level;
        copy.info1 = info1;
        copy.info2 = info2;
        copy.giftSent = giftSent;
        copy.kind = kind;
        copy.time = time;
        copy.info3 = info3;
        copy.info4 = info4;
        return copy;
    }

    public string Id { get { return id; } set { id = value; } }
    public string Name { get { return name; } set { name = value; } }
    public int GiftId { get { return giftId; } set { giftId = value; } }
    public int Level { get { return level; } set { level = value; } }
    public int Info1 { get { return info1; } set { info1 = value; } }
    public int Info2 { get { return info2; } set { info2 = value; } }
    public int GiftSent { get { return giftSent; } set { giftSent = value; } }
    public int Kind { get { return kind; } set { kind = value; } }
    public long Time { get { return time; } set { time = value; } }
    public int Info3 { get { return info3; } set { info3 = value; } }
    public int Info4 { get { return info4; } set { info4 = value; } }
    public int Info5 { get { return info5; } set { info5 = value; } }

    // A required key that is absent raises, as a required value must.
    internal static string Text(Dictionary<string, object> entry, string key)
    {
        object value = entry[key];
        return value != null ? Convert.ToString(value, CultureInfo.InvariantCulture) : string.Empty;
    }

    internal static int Int(Dictionary<string, object> entry, string key)
    {
        return int.Parse(Text(entry, key), NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    internal static long Long(Dictionary<string, object> entry, string key)
    {
        return long.Parse(Text(entry, key), NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    internal static int OptionalInt(Dictionary<string, object> entry, string key)
    {
        return entry.ContainsKey(key) ? Int(entry, key) : 0;
    }
}
