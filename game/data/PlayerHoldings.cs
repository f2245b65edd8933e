using System.Collections.Generic;

// What the player holds, as GameUtil asks it: the hero manager answers the
// hero and hero-shard parts, and the running bag, equipment and hero managers
// whether their storages are full; the bag and equipment counts hold nothing
// until their managers answer them here. The hero manager is fetched from the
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

    // The storage checks: whether the bag's items, the bag's treasures, the
    // equipment, the equipment shards and the heroes fill their capacities.
    // A storage whose manager is not running is never full.
    public bool BagFirstCheck()
    {
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        return bag != null && bag.IsPropsFull();
    }

    public bool BagSecondCheck()
    {
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        return bag != null && bag.IsTreasureFull();
    }

    public bool EquipFirstCheck()
    {
        EquipManager equipment = ManagerRegistry.Instance.GetManager<EquipManager>();
        return equipment != null && equipment.IsEquipFull();
    }

    public bool EquipSecondCheck()
    {
        EquipManager equipment = ManagerRegistry.Instance.GetManager<EquipManager>();
        return equipment != null && equipment.IsShardFull();
    }

    public bool HeroCheck()
    {
        HeroManager heroes = FindHeroManager();
        return heroes != null && heroes.IsHeroBagFull();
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
