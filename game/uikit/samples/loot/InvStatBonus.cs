// How a loot stat's amount counts: flat, or a percentage.
public enum InvStatBonus
{
    Added = 0,
    Percent = 1,
}
