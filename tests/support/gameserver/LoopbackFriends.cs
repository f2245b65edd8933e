using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The friends commands on the loopback game server (codes 3201-3299). The
// server keeps the friend list and the gifts itself: the list answer sends
// both with the two accept counts, accepting a gift removes it server-side
// and answers its goods, deleting a friend removes the friend, and a friend
// request or message for a player it does not know is refused (30080).
internal static class LoopbackFriends
{
    public const int Ask = 3201;
    public const int List = 3202;
    public const int AcceptGift = 3203;
    public const int Delete = 3204;
    public const int Message = 3205;
    public const int UnknownPlayer = 30080;
    public const int GiftGoodsCount = 5;

    public static readonly List<string> friends = new List<string>();
    // gift id -> sender
    public static readonly SortedDictionary<int, string> gifts = new SortedDictionary<int, string>();
    public static readonly List<string> known = new List<string>();

    public static void Reset()
    {
        friends.Clear();
        friends.AddRange(new[] { "f-1", "f-2", "f-3" });
        gifts.Clear();
        gifts.Add(11, "f-1");
        gifts.Add(12, "f-3");
        gifts.Add(13, "gone");
        known.Clear();
        known.AddRange(friends);
        known.Add("p-9");
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Ask, request => Known(request) ? Ok("") : LoopbackReply.Result(UnknownPlayer));
        answers.Add(Message, request => Known(request) ? Ok("") : LoopbackReply.Result(UnknownPlayer));
        answers.Add(List, request => Ok(ListMembers()));
        answers.Add(AcceptGift, AnswerAcceptGift);
        answers.Add(Delete, request =>
        {
            friends.Remove(PlayerOf(request));
            return Ok("");
        });
    }

    private static LoopbackReply AnswerAcceptGift(LoopbackRequest request)
    {
        int giftId = Convert.ToInt32(request.Data(FriendKeys.GiftId), CultureInfo.InvariantCulture);
        if (!gifts.Remove(giftId))
            return LoopbackReply.Result(UnknownPlayer);
        return Ok(",\"" + FriendKeys.SecondAcceptCount + "\":\"" + (30 - (3 - gifts.Count)) + "\",\"" +
                  GoodsLists.RewardListKey + "\":[{\"" + GoodsBean.ConfigIdKey + "\":\"" + FriendManager.GiftGoodsId +
                  "\",\"" + GoodsBean.CountKey + "\":\"" + GiftGoodsCount + "\"}]");
    }

    private static string ListMembers()
    {
        StringBuilder json = new StringBuilder();
        json.Append(",\"").Append(FriendKeys.FirstAcceptCount).Append("\":\"30\",\"").Append(FriendKeys.FriendList).Append("\":[");
        for (int i = 0; i < friends.Count; i++)
        {
            if (i > 0)
                json.Append(',');
            json.Append("{\"").Append(FriendKeys.PlayerId).Append("\":\"").Append(friends[i]).Append("\",\"")
                .Append(FriendKeys.Name).Append("\":\"Name ").Append(friends[i]).Append("\",\"").Append(FriendKeys.Level)
                .Append("\":\"").Append(10 + i).Append("\",\"").Append(FriendKeys.Info1).Append("\":\"1\"}");
        }
        json.Append("],\"").Append(FriendKeys.GiftList).Append("\":[");
        bool first = true;
        foreach (KeyValuePair<int, string> gift in gifts)
        {
            if (!first)
                json.Append(',');
            first = false;
            json.Append("{\"").Append(FriendKeys.PlayerId).Append("\":\"").Append(gift.Value).Append("\",\"")
                .Append(FriendKeys.GiftId).Append("\":\"").Append(gift.Key).Append("\",\"").Append(FriendKeys.GiftTime)
                .Append("\":\"").Append(1700000000000L + gift.Key).Append("\"}");
        }
        json.Append("],\"").Append(FriendKeys.SecondAcceptCount).Append("\":\"").Append(30 - (3 - gifts.Count)).Append('"');
        return json.ToString();
    }

    private static bool Known(LoopbackRequest request)
    {
        return known.Contains(PlayerOf(request));
    }

    private static string PlayerOf(LoopbackRequest request)
    {
        return Convert.ToString(request.Data(FriendKeys.PlayerId), CultureInfo.InvariantCulture);
    }

    private static LoopbackReply Ok(string members)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0" + members + "}");
    }
}
