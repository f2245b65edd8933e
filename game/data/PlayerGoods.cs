using System.Collections.Generic;

// What the player owns of the goods, asked of the holdings the hero manager
// installs (PlayerHoldings, or a test's own); with none installed the player
// holds nothing and no check answers true. GameUtil.GetOwnedCount counts
// one kind of goods through them.
public static class PlayerGoods
{
    public static IPlayerHoldings Holdings { get; set; }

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
