using System.Collections.Generic;

// What the player holds, as PlayerGoods asks it: the hero manager answers the
// hero and hero-shard parts, the bag the props and treasures, the fragment
// manager the treasure fragments and the equipment manager the equipment,
// and each of them whether its storage is full. Every manager is fetched
// from the registry at every question, so a restart's new managers answer;
// one that is not running holds nothing.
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
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        return bag != null ? bag.GetPropsCount(id) : 0;
    }

    // Every treasure of that record, worn or not.
    public int CountTalismans(int id)
    {
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        return bag != null ? bag.CountTreasuresOfConfig(id) : 0;
    }

    public int CountTreasureDebris(int id)
    {
        FeatureManager503 fragments = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        return fragments != null ? fragments.GetFragmentCount(id) : 0;
    }

    public int CountEquips(int id)
    {
        EquipManager equipment = ManagerRegistry.Instance.GetManager<EquipManager>();
        return equipment != null ? equipment.CountEquipsOfConfig(id) : 0;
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
