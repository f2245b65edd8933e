// The arena's three tabs.
public enum EnumArenaTab
{
    Challenge = 1,
    Ranking = 2,
    Shop = 3,
}
