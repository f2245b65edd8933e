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
    // The passive uses every round starts with, one box for all: the rounds
    // store it silently and a use stores a new box, so sharing it changes
    // no notification.
    public static readonly object OneUse = 1;
    public const int Side = 100103;
    public const int HomePosition = 100115;
    public const int HomeFacing = 100116;
    public const int Grade = 100107;
    public const int RankMark = 100117;

    // The energy from which a unit plays its energy skill.
    public const int SkillEnergy = 4;
    public const int PlainAttackEnergyBonus = 2;

    // The float attributes copied from the unit info under their own key, in
    // the order the battle data adds them (after the fixed integers).
    public static readonly int[] CopiedAttributesA = { 100015, 100016, 100024, 100025 };

    // The float attributes copied after the fixed integers, in the order
    // the battle data adds them: made once, since every unit built reads them.
    private static readonly int[] s_CopiedAttributesB = CopiedAttributesB();

    private static int[] CopiedAttributesB()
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

    // Takes a unit's fighting values by kind, so that a receiver keeping
    // each number beside its box needs no type test of the box.
    public interface IFightingValues
    {
        void AddFloat(int key, float value);
        void AddInt(int key, int value);
    }

    // Every value boxed and handed to one add.
    private sealed class BoxedValues : IFightingValues
    {
        private readonly System.Action<int, object> m_Add;

        public BoxedValues(System.Action<int, object> add)
        {
            m_Add = add;
        }

        public void AddFloat(int key, float value)
        {
            m_Add(key, value);
        }

        public void AddInt(int key, int value)
        {
            m_Add(key, value);
        }
    }

    // The fighting values handed over boxed, each as its kind (the unit on
    // the ground files them so).
    public static void AddFightingValues(System.Action<int, object> add, BaseUnitInfo info, HeroPrototype hero,
                                         bool unitKeys)
    {
        AddFightingValues(new BoxedValues(add), info, hero, unitKeys);
    }

    // The fighting values that units and battle data both carry, from attack
    // to the second category index, in the order the record reads them; the
    // unit on the ground also carries its target-group, clip and spare keys.
    public static void AddFightingValues(IFightingValues values, BaseUnitInfo info, HeroPrototype hero, bool unitKeys)
    {
        values.AddFloat(100012, info.GetAttribute100012());
        values.AddFloat(100013, info.GetAttribute100013());
        values.AddFloat(100014, info.GetAttribute100014());
        values.AddFloat(100011, info.GetAttribute100011());
        values.AddFloat(100096, info.GetAttribute100011());
        values.AddFloat(10005, info.GetAttribute10005());
        values.AddFloat(10004, info.GetAttribute10004());
        for (int i = 0; i < CopiedAttributesA.Length; i++)
            values.AddFloat(CopiedAttributesA[i], info.GetAttribute(CopiedAttributesA[i]));
        values.AddInt(Energy, StartingEnergy(info.GetAttribute(StartEnergy)));
        if (unitKeys)
        {
            values.AddInt(100109, 0);
            values.AddInt(100110, 0);
            values.AddInt(100111, 0);
        }
        values.AddInt(100066, 0);
        values.AddInt(100065, 0);
        values.AddInt(100067, 0);
        values.AddInt(100068, 0);
        values.AddInt(100076, 0);
        values.AddInt(100112, 1);
        values.AddInt(100113, 1);
        int[] copied = s_CopiedAttributesB;
        for (int i = 0; i < copied.Length; i++)
            values.AddFloat(copied[i], info.GetAttribute(copied[i]));
        for (int k = 100071; k <= 100074; k++)
            values.AddFloat(k, 0f);
        values.AddFloat(100094, 0f);
        values.AddFloat(100095, 0f);
        values.AddInt(100075, hero != null ? hero.ParamQ : 0);
        values.AddInt(100104, hero != null ? hero.NumberA : 0);
        values.AddInt(100097, info.index);
    }

    // max(2, the floor of the starting-energy attribute).
    public static int StartingEnergy(float attribute)
    {
        int value = NexilEngine.Mathf.FloorToInt(attribute);
        return value >= 2 ? value : 2;
    }
}
