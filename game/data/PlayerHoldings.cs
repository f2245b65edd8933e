using System.Collections.Generic;

// What the player holds, as GameUtil asks it: the hero manager answers the
// hero and hero-shard parts; the bag and equipment parts hold nothing until
// their managers answer them here. The hero manager is fetched from the
// registry at every question, so a restart's new manager answers.
public class PlayerHoldings : IPlayerHoldings
{
    // Hero goods are the hero shards.
    public int CountHeroGoods(int id)
    {
        HeroManager heroes = FindHeroManager();
        return heroes != null ? heroes.GetShardCount(id) : 0;
    }

    public int CountProps(int id)
    {
        return 0;
    }

    public int CountTalismans(int id)
    {
        return 0;
    }

    public int CountTreasureDebris(int id)
    {
        return 0;
    }

    public int CountEquips(int id)
    {
        return 0;
    }

    public bool BagFirstCheck()
    {
        return false;
    }

    public bool BagSecondCheck()
    {
        return false;
    }

    public bool EquipFirstCheck()
    {
        return false;
    }

    public bool EquipSecondCheck()
    {
        return false;
    }

    // No hero feature is offered through this check yet.
    public bool HeroCheck()
    {
        return false;
    }

    // The hero manager's heroes in its table's order; none without it.
    public List<IOwnedHero> Heroes
    {
        get
        {
            List<IOwnedHero> owned = new List<IOwnedHero>();
            HeroManager heroes = FindHeroManager();
            if (heroes != null && heroes.heroes != null)
            {
                foreach (HeroItemData hero in heroes.heroes.Values)
                {
                    if (hero != null)
                        owned.Add(hero);
                }
            }
            return owned;
        }
    }

    private static HeroManager FindHeroManager()
    {
        return ManagerRegistry.Instance.GetManager<HeroManager>();
    }
}
