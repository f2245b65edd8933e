using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The salvage on the game server's world. A decompose gives up what the
// tab lists (at most five, each once) for materials: heroes (never the
// lead nor a lineup hero) for herbs, pieces of equipment in the bag (not
// worn) for refining stones by their grade, treasures in the bag for
// treasure essence; a rebirth returns a bench hero to level 1, its
// experience back to the stock, and pays a crystal. Anything the player
// does not hold, or may not give up, an empty list and an unknown tab are
// refused, the state unchanged. The answer brings the goods, and its push
// commands remove what was given up and set the bag's new count.
internal sealed partial class GameWorld
{
    private LoopbackReply SalvageDecompose(Account account)
    {
        PlayerState player = account.player;
        List<long> ids = Ids(m_Current.Data(SalvageWindow.IdsParam));
        int tab = Int(m_Current, SalvageWindow.TabParam);
        if (ids == null || ids.Count == 0 || ids.Count > SalvageItems.DecomposeLimit ||
            new HashSet<long>(ids).Count != ids.Count)
            return LoopbackReply.Result(SampleGameContent.NotSalvageableResult);
        foreach (long id in ids)
        {
            if (!Decomposable(player, tab, id))
                return LoopbackReply.Result(SampleGameContent.NotSalvageableResult);
        }
        int item;
        int count = 0;
        string removeCommand;
        if (tab == (int)EnumSalvageTab.Hero)
        {
            item = SampleGameContent.SalvageYield;
            count = SampleGameContent.SalvageYieldPerItem * ids.Count;
            removeCommand = "HeroRemoveCommand";
            foreach (long id in ids)
                ForgetHero(player, id);
        }
        else if (tab == (int)EnumSalvageTab.Equipment)
        {
            item = SampleGameContent.RefiningStone;
            removeCommand = "EquipRemoveCommand";
            foreach (long id in ids)
            {
                count += SampleGameContent.SalvageStones(SampleGameContent.PieceGrade(player.pieces[id].record));
                player.pieces.Remove(id);
            }
        }
        else
        {
            item = SampleGameContent.TreasureEssence;
            removeCommand = "TreasureRemoveCommand";
            count = SampleGameContent.EssencePerTreasure * ids.Count;
            foreach (long id in ids)
                player.talismans.Remove(id);
        }
        List<object> removed = new List<object>();
        foreach (long id in ids)
            removed.Add(Number(id));
        Give(player, "decompose tab " + Number(tab), item, count);
        Notify();
        Dictionary<string, object> answer = SalvageAnswer(player, item, count, null);
        Commands(answer)[removeCommand] = removed;
        return Ok(answer);
    }

    private static bool Decomposable(PlayerState player, int tab, long id)
    {
        PieceState piece;
        TalismanState talisman;
        switch (tab)
        {
            case (int)EnumSalvageTab.Hero:
                return Salvageable(player, id);
            case (int)EnumSalvageTab.Equipment:
                return player.pieces.TryGetValue(id, out piece) && piece.owner == 0;
            case (int)EnumSalvageTab.Treasure:
                return player.talismans.TryGetValue(id, out talisman) && talisman.owner == 0;
            default:
                return false;
        }
    }

    private LoopbackReply SalvageRebirth(Account account)
    {
        PlayerState player = account.player;
        long id;
        object value = m_Current.Data(SalvageWindow.ItemParam);
        if (Int(m_Current, SalvageWindow.TabParam) != (int)EnumSalvageTab.Hero || !TryLong(value, out id) ||
            !Salvageable(player, id))
            return LoopbackReply.Result(SampleGameContent.NotSalvageableResult);
        long earned = HeroExperienceOf(player, id) - LevelStart(player, id, NewHeroLevel);
        player.experienceStock += Math.Max(0, earned);
        SetHeroLevel(player, id, NewHeroLevel);
        Give(player, "rebirth " + Number(id) + " stock x" + Number(Math.Max(0, earned)), SampleGameContent.RebirthYield, 1);
        Notify();
        Dictionary<string, object> answer = SalvageAnswer(player, SampleGameContent.RebirthYield, 1, null);
        PushHeroes(answer, player, id);
        return Ok(PushValues(answer, player));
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
