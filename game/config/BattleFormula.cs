using System;
using System.Runtime.CompilerServices;

// A battle unit's attributes by id, as the damage formula reads them: the
// boxed value of the unit's attribute (an int or a float). The battle units
// implement it when they arrive.
public interface IAttributeHolder
{
    object GetAttribute(int id);
}

// A unit whose attributes the damage formula reads without a call or a
// returned box per read, beside the boxed read: the formula reads twenty-odd
// attributes of two units a hit, and the interface call and the box of each
// read were most of its time. What the slots hold is what GetAttribute
// answers; an id they do not hold is read through GetAttribute.
public interface IAttributeSlotsHolder : IAttributeHolder
{
    AttributeSlots AttributeSlots { get; }
}

// A holder of attribute slots that the formula finds by its class: the
// battle's own units derive from it. The interface cast and the interface
// call that find the slots of any other holder were a large part of each
// hit's cost beside its reads. The slots are fixed with the holder.
public abstract class AttributeSlotsOwner
{
    private readonly AttributeSlots m_AttributeSlots = new AttributeSlots();
    // The slots' array, beside the slots: the owner's own reads index it,
    // and reaching it through the slots tested them for null and loaded it
    // again on every read.
    internal readonly ArraySlot<PropertyItem>[] slotItems;
    // The slots' kept numbers, beside them for the same reason: the damage
    // formula reads these.
    internal readonly float[] keptFloats;
    internal readonly int[] keptInts;

    protected AttributeSlotsOwner()
    {
        slotItems = m_AttributeSlots.Items;
        keptFloats = m_AttributeSlots.KeptFloats;
        keptInts = m_AttributeSlots.KeptInts;
    }

    public AttributeSlots AttributeSlots
    {
        get { return m_AttributeSlots; }
    }
}

// The property item of each attribute id in the ranges the damage formula
// reads (10000 to 10015 and 100000 to 100127), by position, so that a read is
// an array index. The unit that owns the slots keeps them in step with its
// table, item by item; the items' values change in place. The slots are
// structs, so that putting an item stores without a type check.
//
// Beside the items, the numbers the formula reads, by the same position
// (KeptNumbers): each slot's float, and the three ints the formula reads
// with a mask of those not held as ints. A hit reads plain numbers without
// a test of each item's kind; whatever the numbers cannot answer (NaN, a
// bit of the mask) the formula reads from the items.
public sealed class AttributeSlots
{
    private const int kLowFirst = 10000;
    private const int kLowCount = 16;
    private const int kHighFirst = 100000;
    private const int kHighCount = 128;
    // The slot after the two ranges is never put: an id outside them reads it
    // and finds nothing.
    private const uint kNoSlot = kHighCount + kLowCount;

    // The ints the formula reads, by their place in KeptInts, and the place
    // of the mask: bit n set while the int of place n is not held as an int.
    internal const int InvulnerableInt = 0;
    internal const int CounterKindInt = 1;
    internal const int BonusKindInt = 2;
    internal const int UnkeptInts = 3;

    // What a slot without an item holds: an item whose number is never kept,
    // so that a read of kept numbers alone is one test of the kind, with no
    // test for null and no branch. Only these slots ever hold it.
    private static readonly PropertyItem s_Absent = new PropertyItem(0, null);
    // Every slot holding it, copied whole: a loop over the slots was a
    // noticeable part of building a unit.
    private static readonly ArraySlot<PropertyItem>[] s_AllAbsent = AllAbsent();
    // What each slot keeps: its place in KeptInts for the ints the formula
    // reads, a float for the others it reads, nothing for the rest.
    private static readonly sbyte[] s_IntPlaces = IntPlaces();

    private readonly ArraySlot<PropertyItem>[] m_Items = (ArraySlot<PropertyItem>[])s_AllAbsent.Clone();
    private readonly KeptNumbers m_Kept = new KeptNumbers(s_IntPlaces, UnkeptInts);

    // The formula's reads of a unit that owns these slots: the value of the
    // slot, or the unit's boxed read where the slot holds nothing. Each is
    // written out in one piece, with a return per branch: the JIT copies
    // every value passed into an inlined call once more, and keeps a value
    // that two branches join into in memory. An id of either range chooses
    // its slot here, without a call.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public float Float(IAttributeHolder unit, int id)
    {
        uint slot = (uint)(id - kHighFirst);
        if (slot >= kHighCount)
        {
            slot = (uint)(id - kLowFirst);
            slot = slot < kLowCount ? kHighCount + slot : kNoSlot;
        }
        PropertyItem item = m_Items[slot].Item;
        if (item == s_Absent)
            return (float)unit.GetAttribute(id);
        if (item.numberKind == PropertyItem.NumberKind.Float)
            return item.storedFloat;
        return item.UnboxFloat();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public int Int(IAttributeHolder unit, int id)
    {
        uint slot = (uint)(id - kHighFirst);
        if (slot >= kHighCount)
        {
            slot = (uint)(id - kLowFirst);
            slot = slot < kLowCount ? kHighCount + slot : kNoSlot;
        }
        PropertyItem item = m_Items[slot].Item;
        if (item == s_Absent)
            return (int)unit.GetAttribute(id);
        if (item.numberKind == PropertyItem.NumberKind.Int)
            return item.storedInt;
        return item.UnboxInt();
    }

    // The same for an id that lies in 100000 to 100127 (the formula's fixed
    // ids), read without choosing the range.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public float HighFloat(IAttributeHolder unit, int id)
    {
        PropertyItem item = m_Items[id - kHighFirst].Item;
        if (item == s_Absent)
            return (float)unit.GetAttribute(id);
        if (item.numberKind == PropertyItem.NumberKind.Float)
            return item.storedFloat;
        return item.UnboxFloat();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public int HighInt(IAttributeHolder unit, int id)
    {
        PropertyItem item = m_Items[id - kHighFirst].Item;
        if (item == s_Absent)
            return (int)unit.GetAttribute(id);
        if (item.numberKind == PropertyItem.NumberKind.Int)
            return item.storedInt;
        return item.UnboxInt();
    }

    // The same for an id that lies in 10000 to 10015.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public float LowFloat(IAttributeHolder unit, int id)
    {
        PropertyItem item = m_Items[kHighCount + id - kLowFirst].Item;
        if (item == s_Absent)
            return (float)unit.GetAttribute(id);
        if (item.numberKind == PropertyItem.NumberKind.Float)
            return item.storedFloat;
        return item.UnboxFloat();
    }

    internal ArraySlot<PropertyItem>[] Items
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_Items; }
    }

    // The kept floats by slot, and the kept ints by their places.
    internal float[] KeptFloats
    {
        get { return m_Kept.Floats; }
    }

    internal int[] KeptInts
    {
        get { return m_Kept.Ints; }
    }

    // The slot of an id of 100000 to 100127 in KeptFloats.
    internal static int HighSlot(int id)
    {
        return id - kHighFirst;
    }

    // The same for an id of 10000 to 10015.
    internal static int LowSlot(int id)
    {
        return kHighCount + id - kLowFirst;
    }

    // The slot of the id first + offset, where the offset is another
    // attribute, or the never-put slot (NaN) when the id lies outside 100000
    // to 100127, so that the formula reads the id itself wherever it lies.
    // The one choice compiles to a conditional move. The first id is a
    // constant, and its slot is folded before the offset is added.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static int HighSlotOrNone(int first, int offset)
    {
        int slot = offset + (first - kHighFirst);
        return (uint)slot < kHighCount ? slot : (int)kNoSlot;
    }

    // The item of an id in the slots: an empty slot gives an item that keeps
    // no number. Any id gives an item.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static PropertyItem ItemOf(ArraySlot<PropertyItem>[] items, int id)
    {
        uint slot = (uint)(id - kHighFirst);
        if (slot >= kHighCount)
        {
            slot = (uint)(id - kLowFirst);
            slot = slot < kLowCount ? kHighCount + slot : kNoSlot;
        }
        return items[slot].Item;
    }

    // Whether an item of ItemOf is one the unit holds (not an empty slot's).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static bool Holds(PropertyItem item)
    {
        return item != s_Absent;
    }

    // The item now held for its key (a key outside the slots is ignored).
    // Inlined: every property a unit is built with passes through here.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Put(PropertyItem item)
    {
        int slot = SlotOf(item.Key);
        if (slot < 0)
            return;
        m_Kept.Release(m_Items[slot].Item);
        m_Items[slot].Item = item;
        m_Kept.Take(slot, item);
    }

    public void Remove(int id)
    {
        int slot = SlotOf(id);
        if (slot < 0)
            return;
        m_Kept.Release(m_Items[slot].Item);
        m_Items[slot].Item = s_Absent;
        m_Kept.Forget(slot);
    }

    public void Clear()
    {
        for (int i = 0; i < m_Items.Length; i++)
            m_Kept.Release(m_Items[i].Item);
        Array.Copy(s_AllAbsent, m_Items, m_Items.Length);
        m_Kept.ForgetAll();
    }

    // The slots the formula reads: its fixed ids, and the ranges its
    // computed ids fall in for the kinds a unit has (a computed id outside
    // them reads NaN, and the formula reads its item). The others are never
    // kept, so that a unit's building and the writes of its other numbers
    // (energy, uses) cost nothing more.
    private static sbyte[] IntPlaces()
    {
        sbyte[] places = new sbyte[kNoSlot + 1];
        for (int i = 0; i < places.Length; i++)
            places[i] = KeptNumbers.Unkept;
        KeepRange(places, 100011, 100016);
        KeepRange(places, 100024, 100025);
        KeepRange(places, 100031, 100048);
        KeepRange(places, 100069, 100075);
        KeepRange(places, 100094, 100095);
        places[LowSlot(10004)] = KeptNumbers.Float;
        places[LowSlot(10005)] = KeptNumbers.Float;
        places[BattleFormula.Invulnerable - kHighFirst] = InvulnerableInt;
        places[BattleFormula.CounterKind - kHighFirst] = CounterKindInt;
        places[BattleFormula.BonusKind - kHighFirst] = BonusKindInt;
        return places;
    }

    private static void KeepRange(sbyte[] places, int first, int last)
    {
        for (int id = first; id <= last; id++)
            places[id - kHighFirst] = KeptNumbers.Float;
    }

    private static ArraySlot<PropertyItem>[] AllAbsent()
    {
        ArraySlot<PropertyItem>[] slots = new ArraySlot<PropertyItem>[kNoSlot + 1];
        for (int i = 0; i < slots.Length; i++)
            slots[i].Item = s_Absent;
        return slots;
    }

    // Whether an id lies in the slots' ranges (its item, when held, is in its slot).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static bool HasSlot(int id)
    {
        return SlotOf(id) >= 0;
    }

    // Inlined: every property a unit is built with passes through here.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static int SlotOf(int id)
    {
        uint high = (uint)(id - kHighFirst);
        if (high < kHighCount)
            return (int)high;
        uint low = (uint)(id - kLowFirst);
        return low < kLowCount ? kHighCount + (int)low : -1;
    }
}

// The battle object that carries an extra attack for one hit.
public interface IAttackBonus
{
    float AttackBonus { get; }
}

// Where the formula's values are counted: the battle statistics manager
// implements it when it arrives. With none set, nothing is counted.
public interface IBattleStatsSink
{
    void AddDealt(IAttributeHolder unit, float value);
    void AddTaken(IAttributeHolder unit, float value);
}

// Turns a skill hit into hit points. Every product is taken in double, in the
// order written, and rounded to float once at the end, so that the same
// attributes give the same damage bit for bit under the JIT and ahead of time.
public class BattleFormula
{
    public const int HitPoints = 100011;
    public const int AttackPower = 100012;
    // A defender whose attribute 100065 is 1 takes 1 from every hit but the
    // additive kind.
    public const int Invulnerable = 100065;

    // The kind of a unit's counter-strike bonus (its 100034 + kind) and of
    // its side bonus (0 for none), both read as ints.
    public const int CounterKind = 100075;
    public const int BonusKind = 100104;

    public static IBattleStatsSink StatsSink { get; set; }

    // Two battle units take the hit from their kept numbers, with nothing
    // else inlined: the slot look-ups and reads of any other pair, inlined
    // beside this path, kept its values in memory.
    public float CalcDamage(IAttributeHolder attacker, IAttributeHolder defender, float rate, int damageType)
    {
        if ((uint)damageType > 2)
            return 1f;
        AttributeSlotsOwner a = attacker as AttributeSlotsOwner;
        AttributeSlotsOwner d = defender as AttributeSlotsOwner;
        if (a != null && d != null)
        {
            float[] aFloats = a.keptFloats;
            return KeptDamage(aFloats, a.keptInts, d.keptFloats, d.keptInts, rate, damageType,
                              aFloats[AttributeSlots.HighSlot(AttackPower)], true, attacker, defender);
        }
        return SlotsDamage(attacker, a, defender, d, rate, damageType);
    }

    // The hit of any other pair; a unit's class has been tested already.
    [MethodImpl(MethodImplOptions.NoInlining)]
    private static float SlotsDamage(IAttributeHolder attacker, AttributeSlotsOwner attackerOwner,
                                     IAttributeHolder defender, AttributeSlotsOwner defenderOwner, float rate,
                                     int damageType)
    {
        AttributeSlots a = SlotsOf(attacker, attackerOwner);
        AttributeSlots d = SlotsOf(defender, defenderOwner);
        if (a != s_NoSlots && d != s_NoSlots)
        {
            float[] aFloats = a.KeptFloats;
            return KeptDamage(aFloats, a.KeptInts, d.KeptFloats, d.KeptInts, rate, damageType,
                              aFloats[AttributeSlots.HighSlot(AttackPower)], true, attacker, defender);
        }
        return ReadDamage(attacker, a, defender, d, rate, damageType, a.HighFloat(attacker, AttackPower));
    }

    // The reads of a hit that the kept numbers could not answer (reading
    // changes nothing, so they answer the same again): the attack is read
    // first where the hit reads it, as any hit reads it.
    [MethodImpl(MethodImplOptions.NoInlining)]
    private static float MissedDamage(IAttributeHolder attacker, IAttributeHolder defender, float rate, int damageType,
                                      float attack, bool readAttack)
    {
        AttributeSlots a = SlotsOf(attacker);
        AttributeSlots d = SlotsOf(defender);
        if (readAttack)
            attack = a.HighFloat(attacker, AttackPower);
        return ReadDamage(attacker, a, defender, d, rate, damageType, attack);
    }

    public float CalcDamageWithBonus(IAttributeHolder attacker, IAttributeHolder defender, float rate, int damageType,
                                     IAttackBonus bonus)
    {
        if (damageType < 0 || damageType > 2)
            return 1f;
        AttributeSlots a = SlotsOf(attacker);
        float attack = (float)(a.HighFloat(attacker, AttackPower) + bonus.AttackBonus);
        return Damage(attacker, a, defender, SlotsOf(defender), rate, damageType, attack);
    }

    public float CalcDamageCore(IAttributeHolder a, IAttributeHolder d, float rate, int damageType, float attack)
    {
        if (damageType < 0 || damageType > 2)
            return 1f;
        return Damage(a, SlotsOf(a), d, SlotsOf(d), rate, damageType, attack);
    }

    // A hit between two holders with slots is taken from their kept
    // numbers; a holder without slots keeps nothing, and goes to the reads.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static float Damage(IAttributeHolder a, AttributeSlots aSlots, IAttributeHolder d, AttributeSlots dSlots,
                                float rate, int damageType, float attack)
    {
        if (aSlots != s_NoSlots && dSlots != s_NoSlots)
            return KeptDamage(aSlots.KeptFloats, aSlots.KeptInts, dSlots.KeptFloats, dSlots.KeptInts, rate,
                              damageType, attack, false, a, d);
        return ReadDamage(a, aSlots, d, dSlots, rate, damageType, attack);
    }

    // The damage from the numbers the units' slots keep, in the order and
    // precision of ReadDamage, so that the two give the same bits. Where a
    // number is not kept (its item holds no float, or it has none) its float
    // is NaN, which every product carries to the result; an int not kept is
    // in the units' masks. Either way the hit goes to the reads, from the
    // start, so that their errors are those of every other hit. So does a
    // NaN that a kept number gave, which the reads give again. Health is
    // only compared, so its two numbers join the result as their difference
    // with themselves: zero, or NaN where one is not kept (or infinite, which
    // the reads take). The terms that depend on a choice are chosen first,
    // and the product is one expression after them: the JIT keeps a value
    // that lives past a branch in memory, and the product's stores and loads
    // were a large part of each hit. Without the side bonus its pair of
    // terms multiplies by one, exactly.
    private static float KeptDamage(float[] a, int[] aInts, float[] d, int[] dInts, float rate, int damageType,
                                    float attack, bool readAttack, IAttributeHolder attacker,
                                    IAttributeHolder defender)
    {
        float rounded;
        if (damageType == 2)
        {
            rounded = (float)Additive(attack, a[AttributeSlots.HighSlot(100024)], d[AttributeSlots.HighSlot(100025)],
                                      rate);
            if (rounded > 0)
                return rounded;
        }
        else
        {
            if ((aInts[AttributeSlots.UnkeptInts] | dInts[AttributeSlots.UnkeptInts]) != 0)
                return MissedDamage(attacker, defender, rate, damageType, attack, readAttack);
            // An attack not kept is read before anything else, as the reads
            // do, even of a defender that takes 1.
            if (dInts[AttributeSlots.InvulnerableInt] == 1)
                return !float.IsNaN(attack) ? 1f : MissedDamage(attacker, defender, rate, damageType, attack, readAttack);
            int kind = damageType;
            int x = dInts[AttributeSlots.BonusKindInt];
            int y = aInts[AttributeSlots.BonusKindInt];
            float b1 = 0f, b2 = 0f, b3 = 0f;
            if (x != 0 && y != 0)
            {
                b1 = a[AttributeSlots.HighSlotOrNone(100038, x)];
                b2 = d[AttributeSlots.HighSlotOrNone(100042, y)];
                b3 = a[AttributeSlots.HighSlotOrNone(100070, y)];
            }
            float dHealth = d[AttributeSlots.HighSlot(HitPoints)];
            float aHealth = a[AttributeSlots.HighSlot(HitPoints)];
            float h1, h2;
            if (dHealth < aHealth)
            {
                h1 = a[AttributeSlots.HighSlot(100069)];
                h2 = d[AttributeSlots.HighSlot(100048)];
            }
            else
            {
                h1 = a[AttributeSlots.HighSlot(100047)];
                h2 = d[AttributeSlots.HighSlot(100070)];
            }
            int c1 = AttributeSlots.HighSlotOrNone(100034, dInts[AttributeSlots.CounterKindInt]);
            int c2 = AttributeSlots.HighSlotOrNone(100034, aInts[AttributeSlots.CounterKindInt]);
            int level = AttributeSlots.LowSlot(10004) + kind;
            double atk = (float)(attack + a[AttributeSlots.HighSlot(100031) + kind]);
            rounded = (float)(atk * atk / (atk + d[AttributeSlots.HighSlot(100013) + kind]) * rate * (1 + (double)b1) *
                     (1 - (double)b2) * (1 + (double)a[c1]) * (1 - (double)d[c2]) * (1 + (double)h1) *
                     (1 - (double)h2) * (1 - (double)d[AttributeSlots.HighSlot(100033) + kind]) *
                     ((double)a[level] / d[level]) * (1 + (double)b3) * (1 + (double)a[AttributeSlots.HighSlot(100094)]) *
                     (1 - (double)d[AttributeSlots.HighSlot(100095)]) + a[AttributeSlots.HighSlot(100015)] -
                     d[AttributeSlots.HighSlot(100016)] + ((dHealth - dHealth) + (aHealth - aHealth)));
            // Tested in each branch: a value that two branches join into
            // is kept in memory.
            if (rounded > 0)
                return rounded;
        }
        // NaN is not greater than 0 either: the reads answer it.
        if (float.IsNaN(rounded))
            return MissedDamage(attacker, defender, rate, damageType, attack, readAttack);
        return 1f;
    }

    // Each unit comes with its slots beside it, as plain arguments rather
    // than in a struct: the JIT keeps a struct argument in memory and reloads
    // it on every read. The fixed ids read their slot directly; only
    // the ids that depend on another attribute choose their range.
    private static float ReadDamage(IAttributeHolder a, AttributeSlots aSlots, IAttributeHolder d,
                                    AttributeSlots dSlots, float rate, int damageType, float attack)
    {
        double result;
        if (damageType == 2)
        {
            result = Additive(attack, aSlots.HighFloat(a, 100024), dSlots.HighFloat(d, 100025), rate);
        }
        else
        {
            if (dSlots.HighInt(d, Invulnerable) == 1)
                return 1f;
            double flatA = aSlots.HighFloat(a, 100015);
            double flatD = dSlots.HighFloat(d, 100016);
            int x = dSlots.HighInt(d, 100104);
            int y = aSlots.HighInt(a, 100104);
            double b1 = 0, b2 = 0, b3 = 0;
            if (x != 0 && y != 0)
            {
                b1 = aSlots.Float(a, 100038 + x);
                b2 = dSlots.Float(d, 100042 + y);
                b3 = aSlots.Float(a, 100070 + y);
            }
            int p = dSlots.HighInt(d, 100075);
            int q = aSlots.HighInt(a, 100075);
            double c1 = aSlots.Float(a, 100034 + p);
            double c2 = dSlots.Float(d, 100034 + q);
            // Type 0 (physical) reads the first id of each pair, type 1 the
            // second.
            int kind = damageType;
            double def = dSlots.HighFloat(d, 100013 + kind);
            float pen = aSlots.HighFloat(a, 100031 + kind);
            double red = dSlots.HighFloat(d, 100033 + kind);
            double l1 = aSlots.LowFloat(a, 10004 + kind);
            double l2 = dSlots.LowFloat(d, 10004 + kind);
            double h1, h2;
            if (dSlots.HighFloat(d, HitPoints) < aSlots.HighFloat(a, HitPoints))
            {
                h1 = aSlots.HighFloat(a, 100069);
                h2 = dSlots.HighFloat(d, 100048);
            }
            else
            {
                h1 = aSlots.HighFloat(a, 100047);
                h2 = dSlots.HighFloat(d, 100070);
            }
            double f1 = aSlots.HighFloat(a, 100094);
            double f2 = dSlots.HighFloat(d, 100095);
            result = Product(attack, pen, def, rate, b1, b2, b3, c1, c2, h1, h2, red, l1, l2, f1, f2) + flatA - flatD;
        }
        float rounded = (float)result;
        // NaN is not greater than 0 either.
        return rounded > 0 ? rounded : 1f;
    }

    // The additive kind, in floats.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static double Additive(float attack, float attackerPart, float defenderPart, float rate)
    {
        float sum = (float)(attack + attackerPart);
        sum = (float)(sum + defenderPart);
        return (float)(sum * rate);
    }

    // The product in its order, from left to right, in the stages the kept
    // reads take it in.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static double Product(float attack, float pen, double def, float rate, double b1, double b2, double b3,
                                  double c1, double c2, double h1, double h2, double red, double l1, double l2,
                                  double f1, double f2)
    {
        double product = Scaled(Scaled(Scaled(Share((float)(attack + pen), def, rate), b1, b2), c1, c2), h1, h2);
        return Scaled(Lessened(product, red, l1, l2, b3), f1, f2);
    }

    // The attack past the defence, at the hit's rate: the product's start.
    // The attack with its penetration is summed in float by the caller and
    // the rate widened there: the JIT copies a float argument of an inlined
    // call to memory, and a double one to a register.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static double Share(double atk, double def, double rate)
    {
        return atk * atk / (atk + def) * rate;
    }

    // The product so far times a pair of terms, one raising it, one lowering.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static double Scaled(double product, double raise, double lower)
    {
        return product * (1 + raise) * (1 - lower);
    }

    // The product so far times the reduction, the levels' ratio and the
    // third bonus.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static double Lessened(double product, double red, double l1, double l2, double b3)
    {
        return product * (1 - red) * (l1 / l2) * (1 + b3);
    }

    public float CalcPercentDamage(IAttributeHolder a, IAttributeHolder d, int attributeId, int percent)
    {
        if (Int(d, Invulnerable) == 1)
            return 1f;
        double value = (double)Float(a, AttackPower) * percent / 100 + Float(a, attributeId) - Float(d, attributeId + 1);
        float rounded = (float)value;
        if (!(rounded > 0))
            rounded = 1f;
        ReportDealt(a, rounded);
        ReportTaken(d, rounded);
        return rounded;
    }

    public static void ReportDealt(IAttributeHolder unit, float value)
    {
        IBattleStatsSink sink = StatsSink;
        if (sink != null)
            sink.AddDealt(unit, value);
    }

    public static void ReportTaken(IAttributeHolder unit, float value)
    {
        IBattleStatsSink sink = StatsSink;
        if (sink != null)
            sink.AddTaken(unit, value);
    }

    private static float Float(IAttributeHolder unit, int id)
    {
        return SlotsOf(unit).Float(unit, id);
    }

    private static int Int(IAttributeHolder unit, int id)
    {
        return SlotsOf(unit).Int(unit, id);
    }

    // A unit's reads as the formula makes them: through its slots where it
    // has them, else its boxed read. An attribute of the other kind is an
    // invalid cast either way, as it should be: the calculation is abandoned
    // rather than guessed. Inlined: every hit asks it of both units.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static AttributeSlots SlotsOf(IAttributeHolder unit)
    {
        return SlotsOf(unit, unit as AttributeSlotsOwner);
    }

    // The same, given the unit as the class that owns slots (or null).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static AttributeSlots SlotsOf(IAttributeHolder unit, AttributeSlotsOwner owner)
    {
        if (owner != null)
            return owner.AttributeSlots;
        IAttributeSlotsHolder holder = unit as IAttributeSlotsHolder;
        return (holder != null ? holder.AttributeSlots : null) ?? s_NoSlots;
    }

    // A holder without slots reads every id through GetAttribute.
    private static readonly AttributeSlots s_NoSlots = new AttributeSlots();
}
