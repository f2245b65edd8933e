using System.Collections.Generic;

// What the player owns of the goods, asked of the holdings the hero manager
// installs (PlayerHoldings, or a test's own); with none installed the player
// holds nothing and no check answers true.
public static class PlayerGoods
{
    public static IPlayerHoldings Holdings { get; set; }

    // By the class of the id's record; any other class, or none, holds 0.
    public static int GetOwnedCount(int id)
    {
        IPlayerHoldings holdings = Holdings;
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
        if (holdings == null || record == null)
            return 0;
        if (record is HeroGoodsPrototype)
            return holdings.CountHeroGoods(id);
        if (record is PropsPrototype)
            return holdings.CountProps(id);
        if (record is TalismanPrototype)
            return holdings.CountTalismans(id);
        if (record is TreasureDebrisPrototype)
            return holdings.CountTreasureDebris(id);
        if (record is EquipPrototype)
            return holdings.CountEquips(id);
        return 0;
    }

    // Kind is left at the entry whose check answered, or at the last entry
    // when none did (0 for no entries).
    public static bool FindFirstAvailable(out int kind, int[] kinds)
    {
        kind = 0;
        if (kinds == null)
            return false;
        IPlayerHoldings holdings = Holdings;
        foreach (int entry in kinds)
        {
            kind = entry;
            if (holdings != null && IsAvailable(holdings, entry))
                return true;
        }
        return false;
    }

    private static bool IsAvailable(IPlayerHoldings holdings, int kind)
    {
        switch (kind)
        {
        case 1: return holdings.BagFirstCheck();
        case 2: return holdings.BagSecondCheck();
        case 3: return holdings.EquipFirstCheck();
        case 4: return holdings.EquipSecondCheck();
        case 5: return holdings.HeroCheck();
        default: return false;
        }
    }

    public static bool FindHeroTextByAltKey(int key, out string text)
    {
        text = string.Empty;
        IPlayerHoldings holdings = Holdings;
        List<IOwnedHero> heroes = holdings != null ? holdings.Heroes : null;
        if (heroes == null)
            return false;
        foreach (IOwnedHero hero in heroes)
        {
            if (hero != null && hero.Prototype != null && hero.Prototype.AltKey == key)
            {
                text = hero.DisplayText;
                return true;
            }
        }
        return false;
    }
}
