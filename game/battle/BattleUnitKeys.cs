// The property keys that the battle rules read and write on units and their
// battle data.
public static class BattleUnitKeys
{
    public const int Health = 100011;
    public const int Attack = 100012;
    public const int MaxHealth = 100096;
    public const int Energy = 100108;
    public const int StartEnergy = 100030;
    public const int Evasion = 100020;
    public const int Accuracy = 100021;
    public const int Block = 100022;
    public const int CriticalChance = 100017;
    public const int CriticalResistance = 100019;
    public const int OneDamage = 100065;
    public const int LosesTurn = 100066;
    public const int NoSlot0 = 100067;
    public const int NoSlot1 = 100068;
    public const int KeepsOneHealth = 100076;
    public const int TargetGroupKey = 100109;
    public const int ClipKey = 100110;
    public const int Slot3Uses = 100112;
    public const int Slot4Uses = 100113;
    public const int Side = 100103;

    // The energy from which a unit plays its energy skill.
    public const int SkillEnergy = 4;
    public const int PlainAttackEnergyBonus = 2;

    // The float attributes copied from the unit info under their own key, in
    // the order the battle data adds them (after the fixed integers).
    public static readonly int[] CopiedAttributesA = { 100015, 100016, 100024, 100025 };

    public static int[] CopiedAttributesB()
    {
        int[] keys = new int[4 + 19 + 2 + 5];
        int n = 0;
        for (int k = 100090; k <= 100093; k++)
            keys[n++] = k;
        for (int k = 100030; k <= 100048; k++)
            keys[n++] = k;
        keys[n++] = 100069;
        keys[n++] = 100070;
        keys[n++] = 100020;
        keys[n++] = 100021;
        keys[n++] = 100022;
        keys[n++] = 100017;
        keys[n++] = 100019;
        return keys;
    }

    // max(2, the floor of the starting-energy attribute).
    public static int StartingEnergy(float attribute)
    {
        int value = NexilEngine.Mathf.FloorToInt(attribute);
        return value >= 2 ? value : 2;
    }
}
