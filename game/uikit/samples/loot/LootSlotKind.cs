// The equipment slot a loot template fits; None fits no slot.
public enum LootSlotKind
{
    None = 0,
    Weapon = 1,
    Shield = 2,
    Body = 3,
    Shoulders = 4,
    Bracers = 5,
    Boots = 6,
    Trinket = 7,
    Ring = 8,
}
