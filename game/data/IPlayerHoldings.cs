using System.Collections.Generic;

// One hero the player owns, as the hero manager lists it.
public interface IOwnedHero
{
    HeroPrototype Prototype { get; }
    string DisplayText { get; }
}

// What the player holds, as the bag, equipment, hero and shard managers
// answer it; they implement it when they arrive. With none set, the player
// holds nothing and no check answers true.
public interface IPlayerHoldings
{
    int CountHeroGoods(int id);
    // The count of the bag's entry of that props id, 0 without one.
    int CountProps(int id);
    int CountTalismans(int id);
    int CountTreasureDebris(int id);
    int CountEquips(int id);
    bool BagFirstCheck();
    bool BagSecondCheck();
    bool EquipFirstCheck();
    bool EquipSecondCheck();
    bool HeroCheck();
    // The hero manager's heroes, in its order.
    List<IOwnedHero> Heroes { get; }
}
