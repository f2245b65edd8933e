// Where a unit attribute contribution comes from. Every feature that raises
// a unit's attributes writes only its own group, so that it can clear and
// rebuild its share without touching the others; the unit record's derived
// values combine the groups.
public enum PropertiesRelationSystem
{
    // The hero record's values at the unit's level, written at construction.
    Base = 0,
    // Bond bonuses; only its percentage entries (100081 to 100084) count.
    Bonds = 1,
    // The unit's unlocked entries.
    Unlocks = 2,
    Equipment = 3,
    // Treasures; its 100081 and 100082 entries also count as percentages.
    Treasures = 4,
    Likeability = 5,
    // The lead unit's bonuses.
    LeadBonus = 6,
}
