// One entry a unit unlocks at an advancement count: its configuration
// record, and whether the unit's advancement reached it. A unit record holds
// its entries in a list that the unlock feature builds.
public class UnlockEntry
{
    public BasePrototype config;
    // Created from the record's effect texts when the entry unlocks.
    public readonly System.Collections.Generic.List<UnitEffect> effects =
        new System.Collections.Generic.List<UnitEffect>();
    public int entryId;
    // -1 until set.
    public int requiredAdvance = -1;
    public bool unlocked;
}
