using System;
using System.Collections.Generic;
using System.Globalization;

// The heroes' level-up and skins on the game server's world. The world keeps
// no hero levels or experience stock: a level-up by feeding gives up the
// material heroes (one to five bench heroes, each once, never the hero fed
// nor the lead or a lineup hero) and its push command removes them; a
// level-up from the stock only names a hero the player owns. The answer
// brings the kind back under the level-up key. The skins: every skinned
// character wears its own look (slot 0) at first and owns no other; mode 1
// puts on a skin the character owns, any other known mode only asks for the
// state. Every skin answer carries the whole state.
internal sealed partial class GameWorld
{
    public const int HeroLevelUpRefusedResult = SampleGameContent.HeroLevelUpRefusedResult;
    public const int SkinRefusedResult = SampleGameContent.SkinRefusedResult;
    public const int WearSkinMode = 1;
    public const int SkinStateMode = 0;

    public sealed partial class PlayerState
    {
        // Skinned character -> the slot it wears; -> the slots it owns besides 0.
        public readonly SortedDictionary<int, int> skinsWorn = new SortedDictionary<int, int>();
        public readonly SortedDictionary<int, SortedSet<int>> skinsOwned = new SortedDictionary<int, SortedSet<int>>();
    }

    private LoopbackReply HeroLevelUp(Account account)
    {
        PlayerState player = account.player;
        long hero;
        int kind = Int(m_Current, HeroWindowKeys.LevelUpModeKey);
        if (!TryLong(m_Current.Data(HeroWindowKeys.HeroIdKey), out hero) || !player.heroes.ContainsKey(hero) ||
            kind != Int(m_Current, HeroWindowKeys.LevelUpKindKey))
            return LoopbackReply.Result(HeroLevelUpRefusedResult);
        Dictionary<string, object> answer = new Dictionary<string, object>
        {
            { HeroWindowKeys.LevelUpKindKey, Number(kind) },
            { HeroWindowKeys.LevelUpModeKey, Number(kind) },
        };
        if (kind == HeroLevelUpWindow.StockKind || kind == HeroLevelUpWindow.SecondStockKind)
            return Ok(answer);
        if (kind != HeroLevelUpWindow.FeedKind)
            return LoopbackReply.Result(HeroLevelUpRefusedResult);
        List<long> materials = Ids(m_Current.Data(HeroWindowKeys.FeedListKey));
        if (materials == null || materials.Count == 0 || materials.Count > HeroLevelUpWindow.MaterialSlots ||
            new HashSet<long>(materials).Count != materials.Count || materials.Contains(hero))
            return LoopbackReply.Result(HeroLevelUpRefusedResult);
        foreach (long id in materials)
        {
            if (!Salvageable(player, id))
                return LoopbackReply.Result(HeroLevelUpRefusedResult);
        }
        List<object> removed = new List<object>();
        foreach (long id in materials)
        {
            player.heroes.Remove(id);
            removed.Add(Number(id));
        }
        player.rewards.Add("level-up " + Number(hero) + " fed " + Number(materials.Count));
        Notify();
        answer[NetProtocol.CommandsKey] = new Dictionary<string, object> { { "HeroRemoveCommand", removed } };
        return Ok(answer);
    }

    private LoopbackReply SkinChange(Account account)
    {
        PlayerState player = account.player;
        int mode = Int(m_Current, HeroSkinManager.ModeParam);
        int character = Int(m_Current, HeroSkinManager.KeyParam);
        int slot = Int(m_Current, HeroSkinManager.ExtraParam);
        if (Array.IndexOf(HeroSkinManager.Characters, character) < 0 ||
            mode != WearSkinMode && mode != SkinStateMode)
            return LoopbackReply.Result(SkinRefusedResult);
        if (mode == WearSkinMode)
        {
            SortedSet<int> owned;
            if (slot != 0 && !(player.skinsOwned.TryGetValue(character, out owned) && owned.Contains(slot)))
                return LoopbackReply.Result(SkinRefusedResult);
            player.skinsWorn[character] = slot;
            Notify();
        }
        return Ok(SkinStateOf(player));
    }

    private static Dictionary<string, object> SkinStateOf(PlayerState player)
    {
        Dictionary<string, object> worn = new Dictionary<string, object>();
        Dictionary<string, object> owned = new Dictionary<string, object>();
        foreach (int character in HeroSkinManager.Characters)
        {
            int slot;
            worn[Number(character)] = Number(player.skinsWorn.TryGetValue(character, out slot) ? slot : 0);
            List<object> slots = new List<object> { "0" };
            SortedSet<int> more;
            if (player.skinsOwned.TryGetValue(character, out more))
            {
                foreach (int extra in more)
                    slots.Add(Number(extra));
            }
            owned[Number(character)] = slots;
        }
        return new Dictionary<string, object>
        {
            {
                HeroSkinManager.SkinDataKey, new Dictionary<string, object>
                {
                    { HeroSkinManager.CurrentKey, worn }, { HeroSkinManager.OwnedKey, owned },
                }
            },
        };
    }
}
