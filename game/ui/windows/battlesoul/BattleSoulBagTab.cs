// The battle soul bag's tabs.
public enum BattleSoulBagTab
{
    Grid = 1,
    List = 2,
}
