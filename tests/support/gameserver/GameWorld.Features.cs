using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The world's table of the features' requests: each area of the world
// (a partial file of its own) adds the commands it answers, by code, when
// the world is made. A session command is answered for the player of the
// request's session only (else the session refusal); a gate command comes
// before any session. Also the small readers every area's answers share.
internal sealed partial class GameWorld
{
    // A request the server takes, but whose values no rule of the world can
    // check: refused rather than taken on trust.
    public const int NotOfferedResult = SampleGameContent.NotOfferedResult;
    // A value of the request that names nothing the player has.
    public const int UnknownThingResult = SampleGameContent.UnknownThingResult;
    // The currency or the items a request costs are more than the player has.
    public const int NotEnoughResult = SampleGameContent.NotEnoughResult;
    public const int NoRoomResult = SampleGameContent.NoRoomResult;

    private readonly Dictionary<int, Func<Account, LoopbackReply>> m_Features = new Dictionary<int, Func<Account, LoopbackReply>>();
    private readonly Dictionary<int, Func<LoopbackRequest, LoopbackReply>> m_GateFeatures =
        new Dictionary<int, Func<LoopbackRequest, LoopbackReply>>();

    public GameWorld()
    {
        AddLoginFeatures();
        AddEquipmentFeatures();
        AddHeroFeatures();
        AddTimedFeatures();
        AddSocialFeatures();
        AddCampaignFeatures();
        AddSpecialFeatures();
        AddCatalogFeatures();
        AddBagFeatures();
        AddEventFeatures();
        AddEventWindowFeatures();
        AddRewardFeatures();
        AddLimitPackageFeatures();
        AddLegionFeatures();
        AddTimedStageFeatures();
        AddTowerFeatures();
    }

    // ---- The request's values.

    private int IntParam(string key)
    {
        return Int(m_Current, key);
    }

    private long LongParam(string key)
    {
        long value;
        return TryLong(m_Current.Data(key), out value) ? value : 0;
    }

    private string TextParam(string key)
    {
        return Text(m_Current, key);
    }

    private List<long> IdsParam(string key)
    {
        return Ids(m_Current.Data(key));
    }

    private static Dictionary<string, object> Values(params object[] keysAndValues)
    {
        Dictionary<string, object> values = new Dictionary<string, object>();
        for (int i = 0; i + 1 < keysAndValues.Length; i += 2)
            values[(string)keysAndValues[i]] = keysAndValues[i + 1];
        return values;
    }

    // The player's count of the item; 0 for none.
    private static int Held(PlayerState player, int item)
    {
        int held;
        return player.items.TryGetValue(item, out held) ? held : 0;
    }

    // Takes the items when the player holds them all; false, and nothing
    // taken, when not.
    private static bool Take(PlayerState player, int item, int count)
    {
        if (count <= 0 || Held(player, item) < count)
            return false;
        int left = player.items[item] - count;
        if (left > 0)
            player.items[item] = left;
        else
            player.items.Remove(item);
        return true;
    }

    // The answer's push commands, made when it has none yet.
    private static Dictionary<string, object> Commands(Dictionary<string, object> answer)
    {
        object commands;
        if (!answer.TryGetValue(NetProtocol.CommandsKey, out commands))
            answer[NetProtocol.CommandsKey] = commands = new Dictionary<string, object>();
        return (Dictionary<string, object>)commands;
    }

    // The player's currencies and stamina pushed with the answer, after a
    // request changed them.
    private static Dictionary<string, object> PushValues(Dictionary<string, object> answer, PlayerState player)
    {
        Dictionary<string, object> blocks = new Dictionary<string, object>();
        AddValues(blocks, player);
        Dictionary<string, object> commands = Commands(answer);
        commands["PlayerCountersCommand"] = blocks[RewardCenterManager.ValuesBlock];
        commands["PlayerValuesCommand"] = blocks[RewardCenterManager.ResourceBlock];
        return answer;
    }

    // The bag's counts of the items pushed with the answer.
    private static Dictionary<string, object> PushCounts(Dictionary<string, object> answer, PlayerState player,
                                                         params int[] items)
    {
        Commands(answer)["PropsCountCommand"] = CountsCommand(player, items)["PropsCountCommand"];
        return answer;
    }

    // The heroes as they are now pushed with the answer.
    private static Dictionary<string, object> PushHeroes(Dictionary<string, object> answer, PlayerState player,
                                                         params long[] heroes)
    {
        List<object> entries = new List<object>();
        foreach (long hero in heroes)
            entries.Add(HeroEntry(player, hero));
        Commands(answer)["HeroUpdateCommand"] = entries;
        return answer;
    }

    // The push command that sets the bag's counts of the items.
    private static Dictionary<string, object> CountsCommand(PlayerState player, params int[] items)
    {
        List<object> counts = new List<object>();
        foreach (int item in items)
            counts.Add(new Dictionary<string, object> { { BagKeys.ConfigId, Number(item) }, { BagKeys.Count, Number(Held(player, item)) } });
        return new Dictionary<string, object> { { "PropsCountCommand", counts } };
    }
}
