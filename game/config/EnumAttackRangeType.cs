// A skill's attack range. Every member's name is the class name of the target
// selector that implements it; the skill table uses these numbers.
// RangeCaster, which behaves as RangeSelf, has no member.
public enum EnumAttackRangeType
{
    RangeSingleFront = 0,
    RangeSingleBack = 1,
    RangeAllAllies = 2,
    RangeAllEnemies = 3,
    RangeFrontRow = 4,
    RangeBackRow = 5,
    RangeColumn = 6,
    RangeRandomAlly = 7,
    RangeRandomEnemy = 8,
    RangeThreeRandomAllies = 9,
    RangeThreeRandomEnemies = 10,
    RangeSelf = 11,
    RangeAttacker = 12,
    RangeHighestHpEnemy = 13,
    RangeWeakestAlly = 14,
    RangeLivingTargets = 15
}
