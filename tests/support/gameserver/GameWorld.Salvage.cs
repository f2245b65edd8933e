using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The salvage on the game server's world. The world keeps the player's
// heroes only, so only heroes are salvaged here: a decompose gives up the
// listed heroes (at most five) for herbs, each hero once; a rebirth pays a
// crystal and keeps the hero. The lead hero, a hero in the lineup, a hero
// the player does not own, an empty list and equipment or treasures (which
// the world does not keep) are refused, the state unchanged. The answer
// brings the goods, and its push commands remove the heroes given up and
// set the bag's new count.
internal sealed partial class GameWorld
{
    private LoopbackReply SalvageDecompose(Account account)
    {
        PlayerState player = account.player;
        List<long> ids = Ids(m_Current.Data(SalvageWindow.IdsParam));
        if (Int(m_Current, SalvageWindow.TabParam) != (int)EnumSalvageTab.Hero || ids == null || ids.Count == 0 ||
            ids.Count > SalvageItems.DecomposeLimit)
            return LoopbackReply.Result(SampleGameContent.NotSalvageableResult);
        HashSet<long> distinct = new HashSet<long>(ids);
        if (distinct.Count != ids.Count)
            return LoopbackReply.Result(SampleGameContent.NotSalvageableResult);
        foreach (long id in ids)
        {
            if (!Salvageable(player, id))
                return LoopbackReply.Result(SampleGameContent.NotSalvageableResult);
        }
        List<object> removed = new List<object>();
        foreach (long id in ids)
        {
            player.heroes.Remove(id);
            removed.Add(Number(id));
        }
        int count = SampleGameContent.SalvageYieldPerItem * ids.Count;
        Give(player, "decompose", SampleGameContent.SalvageYield, count);
        Notify();
        return Ok(SalvageAnswer(player, SampleGameContent.SalvageYield, count, removed));
    }

    private LoopbackReply SalvageRebirth(Account account)
    {
        PlayerState player = account.player;
        long id;
        object value = m_Current.Data(SalvageWindow.ItemParam);
        if (Int(m_Current, SalvageWindow.TabParam) != (int)EnumSalvageTab.Hero || !TryLong(value, out id) ||
            !Salvageable(player, id))
            return LoopbackReply.Result(SampleGameContent.NotSalvageableResult);
        Give(player, "rebirth " + Number(id), SampleGameContent.RebirthYield, 1);
        Notify();
        return Ok(SalvageAnswer(player, SampleGameContent.RebirthYield, 1, null));
    }

    private static bool Salvageable(PlayerState player, long id)
    {
        return player.heroes.ContainsKey(id) && !BaseItemData.IsLeadId(id) && !player.lineup.Contains(id);
    }

    private static Dictionary<string, object> SalvageAnswer(PlayerState player, int item, int count, List<object> removed)
    {
        Dictionary<string, object> commands = new Dictionary<string, object>();
        if (removed != null)
            commands["HeroRemoveCommand"] = removed;
        commands["PropsCountCommand"] = new List<object>
        {
            new Dictionary<string, object> { { BagKeys.ConfigId, Number(item) }, { BagKeys.Count, Number(player.items[item]) } },
        };
        return new Dictionary<string, object>
        {
            { SalvageWindow.GoodsKey, new List<object> { Goods(item, count) } },
            { NetProtocol.CommandsKey, commands },
        };
    }

    // The request's id list; null when it is no list of whole numbers.
    private static List<long> Ids(object value)
    {
        IList list = value as IList;
        if (list == null)
            return null;
        List<long> ids = new List<long>();
        foreach (object element in list)
        {
            long id;
            if (!TryLong(element, out id))
                return null;
            ids.Add(id);
        }
        return ids;
    }

    private static bool TryLong(object value, out long result)
    {
        result = 0;
        return value != null && long.TryParse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                                              CultureInfo.InvariantCulture, out result);
    }
}
