using System;
using System.Collections.Generic;

// The reward centre and the quality choices on the game server's world. A
// new player finds one welcome entry in the reward centre; a claim takes
// one entry by its id (mode 1) or every entry (mode 0) into the bag, and
// the answer brings the goods, the id claimed and the bag's new counts. An
// id the centre does not hold, an empty centre and an unknown mode are
// refused, the state unchanged. The quality choices the batch selection
// asks for are kept per selection mode: options numbered from 1, each once.
internal sealed partial class GameWorld
{
    public const long WelcomeEntry = 1;
    public const int WelcomeItem = SampleGameContent.Potion;
    public const int WelcomeCount = 3;
    public const int NothingToClaimResult = SampleGameContent.NothingToClaimResult;
    public const int ChoiceRefusedResult = SampleGameContent.ChoiceRefusedResult;

    public sealed class CentreEntry
    {
        public long id;
        public long time;
        public int item;
        public int count;
    }

    public sealed partial class PlayerState
    {
        public readonly SortedDictionary<long, CentreEntry> centre = new SortedDictionary<long, CentreEntry>();
        public readonly SortedDictionary<EnumSelectionMode, List<int>> choices = new SortedDictionary<EnumSelectionMode, List<int>>();
    }

    private static void FillRewardCentre(PlayerState player)
    {
        player.centre[WelcomeEntry] = new CentreEntry { id = WelcomeEntry, time = ServerTime, item = WelcomeItem, count = WelcomeCount };
    }

    private static Dictionary<string, object> RewardCentreOf(PlayerState player)
    {
        List<object> list = new List<object>();
        foreach (CentreEntry entry in player.centre.Values)
            list.Add(new Dictionary<string, object>
            {
                { RewardCenterItemData.IdKey, Number(entry.id) },
                { RewardCenterItemData.SecondValueKey, Number(entry.time) },
                { RewardCenterItemData.GoodsKey, new List<object> { Goods(entry.item, entry.count) } },
                { RewardCenterItemData.ConfigIdKey, Number(entry.item) },
            });
        return new Dictionary<string, object>
        {
            { RewardCenterManager.RewardBlock, new Dictionary<string, object> { { RewardCenterManager.RewardList, list } } },
        };
    }

    private LoopbackReply RewardCentreClaim(Account account)
    {
        PlayerState player = account.player;
        int mode = Int(m_Current, ClaimListWindow.ModeKey);
        List<CentreEntry> claimed = new List<CentreEntry>();
        long id = 0;
        if (mode == ClaimListWindow.ClaimAllMode)
            claimed.AddRange(player.centre.Values);
        else if (mode == ClaimListWindow.ClaimOneMode)
        {
            CentreEntry entry;
            if (TryLong(m_Current.Data(ClaimListWindow.EntryIdKey), out id) && player.centre.TryGetValue(id, out entry))
                claimed.Add(entry);
        }
        if (claimed.Count == 0)
            return LoopbackReply.Result(NothingToClaimResult);
        List<object> goods = new List<object>();
        SortedSet<int> changed = new SortedSet<int>();
        foreach (CentreEntry entry in claimed)
        {
            player.centre.Remove(entry.id);
            Give(player, "reward centre " + Number(entry.id), entry.item, entry.count);
            goods.Add(Goods(entry.item, entry.count));
            changed.Add(entry.item);
        }
        List<object> counts = new List<object>();
        foreach (int item in changed)
            counts.Add(new Dictionary<string, object> { { BagKeys.ConfigId, Number(item) }, { BagKeys.Count, Number(player.items[item]) } });
        Notify();
        Dictionary<string, object> answer = new Dictionary<string, object>
        {
            { ClaimListWindow.GoodsListKey, goods },
            { NetProtocol.CommandsKey, new Dictionary<string, object> { { "PropsCountCommand", counts } } },
        };
        if (mode == ClaimListWindow.ClaimOneMode)
            answer[ClaimListWindow.EntryIdKey] = Number(id);
        return Ok(answer);
    }

    // The mode comes as the enumeration's name (how the request writes a
    // boxed enumeration value) or its number.
    private LoopbackReply QualityChoice(Account account)
    {
        EnumSelectionMode mode;
        string text = Text(m_Current, MultiSelectWindow.ModeKey);
        List<long> ticked = Ids(m_Current.Data(MultiSelectWindow.ChoicesKey));
        if (text == null || !Enum.TryParse(text, false, out mode) || !Enum.IsDefined(typeof(EnumSelectionMode), mode) ||
            mode == EnumSelectionMode.None || ticked == null || ticked.Count == 0 ||
            new HashSet<long>(ticked).Count != ticked.Count)
            return LoopbackReply.Result(ChoiceRefusedResult);
        List<int> options = new List<int>();
        foreach (long option in ticked)
        {
            if (option < 1 || option > int.MaxValue)
                return LoopbackReply.Result(ChoiceRefusedResult);
            options.Add((int)option);
        }
        account.player.choices[mode] = options;
        Notify();
        return Ok(new Dictionary<string, object>());
    }
}
