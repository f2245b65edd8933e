using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The great soldiers on the game server's world. A new player meets the
// sample game's great soldier at likeability level 1 and holds a few roses.
// Feeding gifts uses up the player's own: one of the gift named (mode 0) or
// every unit of the gifts named (mode 1), each worth its likeability; the
// soldier's experience, summed from level 1, raises its level as the
// likeability table does, up to the top level. An unknown soldier, one at
// the top level, a gift the player does not hold, an item that is no gift
// and an unknown mode are refused, the state unchanged. The answer's push
// commands bring the soldier's new values and the bag's new counts.
internal sealed partial class GameWorld
{
    public sealed class SoldierState
    {
        public int order;
        public int level;
        public int progress;
    }

    public sealed partial class PlayerState
    {
        // The great soldiers by their hero record.
        public readonly SortedDictionary<int, SoldierState> soldiers = new SortedDictionary<int, SoldierState>();
    }

    private static void MeetGreatSoldiers(PlayerState player)
    {
        player.soldiers[SampleGameContent.GreatSoldierHero] = new SoldierState { order = 1, level = 1, progress = 0 };
        player.items[SampleGameContent.Rose] = SampleGameContent.StartingRoses;
    }

    private static Dictionary<string, object> GreatSoldiersOf(PlayerState player)
    {
        List<object> list = new List<object>();
        foreach (KeyValuePair<int, SoldierState> soldier in player.soldiers)
        {
            Dictionary<string, object> entry = SoldierEntry(soldier.Key, soldier.Value);
            entry[GreatSoldierKeys.Order] = Number(soldier.Value.order);
            list.Add(entry);
        }
        return new Dictionary<string, object> { { GreatSoldierKeys.List, list } };
    }

    private static Dictionary<string, object> SoldierEntry(int id, SoldierState soldier)
    {
        return new Dictionary<string, object>
        {
            { GreatSoldierKeys.Id, Number(id) },
            { GreatSoldierKeys.Level, Number(soldier.level) },
            { GreatSoldierKeys.Progress, Number(soldier.progress) },
            { GreatSoldierKeys.Rate, SampleGameContent.LikeabilityRate(soldier.level).ToString(CultureInfo.InvariantCulture) },
        };
    }

    private LoopbackReply GreatSoldierFeed(Account account)
    {
        PlayerState player = account.player;
        SoldierState soldier;
        int mode = Int(m_Current, GreatSoldierDetailWindow.FeedModeParam);
        List<long> gifts = Ids(m_Current.Data(GreatSoldierDetailWindow.FeedItemsParam));
        if (!player.soldiers.TryGetValue(Int(m_Current, GreatSoldierDetailWindow.FeedIdParam), out soldier) ||
            soldier.level >= GreatSoldierDetailWindow.maxLevel || gifts == null || gifts.Count == 0 ||
            (mode != GreatSoldierDetailWindow.FeedOne && mode != GreatSoldierDetailWindow.FeedAll) ||
            mode == GreatSoldierDetailWindow.FeedOne && gifts.Count != 1)
            return LoopbackReply.Result(SampleGameContent.NotFedResult);
        SortedDictionary<int, int> used = new SortedDictionary<int, int>();
        foreach (long gift in gifts)
        {
            int held;
            int item = (int)gift;
            if (gift != item || Likeability(item) == 0 || !player.items.TryGetValue(item, out held) || held <= 0 ||
                used.ContainsKey(item))
                return LoopbackReply.Result(SampleGameContent.NotFedResult);
            used[item] = mode == GreatSoldierDetailWindow.FeedOne ? 1 : held;
        }
        long gained = 0;
        List<object> counts = new List<object>();
        foreach (KeyValuePair<int, int> gift in used)
        {
            gained += (long)Likeability(gift.Key) * gift.Value;
            int left = player.items[gift.Key] - gift.Value;
            if (left > 0)
                player.items[gift.Key] = left;
            else
                player.items.Remove(gift.Key);
            counts.Add(new Dictionary<string, object> { { BagKeys.ConfigId, Number(gift.Key) }, { BagKeys.Count, Number(left) } });
        }
        int before = soldier.level;
        int top = SampleGameContent.LikeabilityExp(GreatSoldierDetailWindow.maxLevel);
        soldier.progress = (int)Math.Min(soldier.progress + gained, top);
        while (soldier.level < GreatSoldierDetailWindow.maxLevel &&
               soldier.progress >= SampleGameContent.LikeabilityExp(soldier.level))
            soldier.level++;
        player.rewards.Add("likeability " + Number(Int(m_Current, GreatSoldierDetailWindow.FeedIdParam)) + "+" + Number(gained));
        Dictionary<string, object> update = SoldierEntry(Int(m_Current, GreatSoldierDetailWindow.FeedIdParam), soldier);
        update[GreatSoldierKeys.Success] = soldier.level > before ? "True" : "False";
        Notify();
        return Ok(new Dictionary<string, object>
        {
            { NetProtocol.CommandsKey, new Dictionary<string, object>
                {
                    { "GreatSoldierUpdateCommand", update },
                    { "PropsCountCommand", counts },
                } },
        });
    }

    // The likeability a gift of the sample game is worth; 0: no gift.
    private static int Likeability(int item)
    {
        return item == SampleGameContent.Rose ? SampleGameContent.RoseLikeability : 0;
    }
}

internal sealed partial class GameWorld
{
    // The guest of the device through the log-in road in one call (guest
    // login, server list, entering the one server, the player data): its
    // login reply and its session key; null when a step is refused.
    public string[] LogInGuest(string device)
    {
        Dictionary<string, object> guest = Play(SampleGameContent.GuestLoginCode, LoginKeys.DeviceIdParam, device);
        object account;
        if (guest == null || !guest.TryGetValue(LoginKeys.AccountKey, out account))
            return null;
        Dictionary<string, object> servers = Play(SampleGameContent.ServerListCode, LoginKeys.AccountParam, account);
        if (servers == null || !servers.TryGetValue(LoginKeys.AccountKey, out account))
            return null;
        string reply = Number(ServerId) + "_" + account;
        if (Play(SampleGameContent.EnterServerCode, NetProtocol.LoginReplyKey, reply) == null)
            return null;
        Dictionary<string, object> data = Play(SampleGameContent.PlayerDataCode, NetProtocol.LoginReplyKey, reply,
                                               LoginKeys.ServerIdKey, Number(ServerId));
        object session;
        return data != null && data.TryGetValue(LoginKeys.SessionKey, out session) ? new[] { reply, (string)session } : null;
    }

    // The answer's document when its result is 0; null otherwise.
    private Dictionary<string, object> Play(int code, params object[] keysAndValues)
    {
        LoopbackRequest request = new LoopbackRequest();
        request.code = code;
        request.data = new Dictionary<string, object>();
        for (int i = 0; i + 1 < keysAndValues.Length; i += 2)
            request.data[(string)keysAndValues[i]] = keysAndValues[i + 1];
        request.headers["host"] = "127.0.0.1";
        LoopbackReply reply = Answer(request);
        Dictionary<string, object> answer = reply != null ? JsonCodec.Deserialize(reply.body) as Dictionary<string, object> : null;
        object result;
        return answer != null && answer.TryGetValue(NetProtocol.ResultKey, out result) &&
               System.Convert.ToInt64(result, CultureInfo.InvariantCulture) == 0 ? answer : null;
    }
}
