// How a struck unit reacts; the battle skill manager keeps the class of each.
public enum EnumUnderAttackType
{
    None = 0,
    Knockback = 1,
    Flinch = 2
}
