using System;
using System.Collections.Generic;
using System.Globalization;

// The heroes' skins on the game server's world (their levels and training
// are GameWorld.HeroLevels'). Every skinned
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
