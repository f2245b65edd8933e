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
    // The slots' array, beside the slots: the formula's kept try and the
    // owner's own reads index it, and reaching it through the slots tested
    // them for null and loaded it again on every hit.
    internal readonly ArraySlot<PropertyItem>[] slotItems;

    protected AttributeSlotsOwner()
    {
        slotItems = m_AttributeSlots.Items;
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
public sealed class AttributeSlots
{
    private const int kLowFirst = 10000;
    private const int kLowCount = 16;
    private const int kHighFirst = 100000;
    private const int kHighCount = 128;
    // The slot after the two ranges is never put: an id outside them reads it
    // and finds nothing.
    private const uint kNoSlot = kHighCount + kLowCount;
    // What a slot without an item holds: an item whose number is never kept,
    // so that a read of kept numbers alone is one test of the kind, with no
    // test for null and no branch. Only these slots ever hold it.
    private static readonly PropertyItem s_Absent = new PropertyItem(0, null);
    // Every slot holding it, copied whole: a loop over the slots was a
    // noticeable part of building a unit.
    private static readonly ArraySlot<PropertyItem>[] s_AllAbsent = AllAbsent();

    private readonly ArraySlot<PropertyItem>[] m_Items = (ArraySlot<PropertyItem>[])s_AllAbsent.Clone();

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

    // The slots themselves, for the formula's first try at a hit from kept
    // numbers alone. The try takes both units' arrays as its arguments, so
    // that a read is the element's load alone: through the slots object,
    // each read also tested the object for null and loaded its array.
    internal ArraySlot<PropertyItem>[] Items
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_Items; }
    }

    // The item of an id in the slots: an empty slot gives an item that keeps
    // no number, so that the try tests only the kind. Any id gives an item.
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

    // The item of the id first + offset, where the offset is another
    // attribute, for the kept try: an id outside 100000 to 100127 gives an
    // empty slot's item, so that the try gives the hit to the reads, which
    // read the id wherever it lies. The one choice compiles to a conditional
    // move: the two ranges' branches of ItemOf kept the slot in memory at
    // their join, half of each read's cost. The first id is a constant, and
    // its slot is folded before the offset is added.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static PropertyItem HighItemOrAbsent(ArraySlot<PropertyItem>[] items, int first, int offset)
    {
        int slot = offset + (first - kHighFirst);
        slot = (uint)slot < kHighCount ? slot : (int)kNoSlot;
        return items[slot].Item;
    }

    // The same for an id that lies in 100000 to 100127.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static PropertyItem HighItem(ArraySlot<PropertyItem>[] items, int id)
    {
        return items[id - kHighFirst].Item;
    }

    // The same for an id that lies in 10000 to 10015.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal static PropertyItem LowItem(ArraySlot<PropertyItem>[] items, int id)
    {
        return items[kHighCount + id - kLowFirst].Item;
    }

    // The item now held for its key (a key outside the slots is ignored).
    // Inlined: every property a unit is built with passes through here.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void Put(PropertyItem item)
    {
        int slot = SlotOf(item.Key);
        if (slot >= 0)
            m_Items[slot].Item = item;
    }

    public void Remove(int id)
    {
        int slot = SlotOf(id);
        if (slot >= 0)
            m_Items[slot].Item = s_Absent;
    }

    public void Clear()
    {
        Array.Copy(s_AllAbsent, m_Items, m_Items.Length);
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

    public static IBattleStatsSink StatsSink { get; set; }

    // Two battle units take the hit from their kept numbers, with nothing
    // else inlined: the slot look-ups and reads of any other pair, inlined
    // beside this path, kept its values in memory. The attack's kind goes
    // into the try with its number, and the try itself gives a miss to the
    // reads, so that this path has no branch of its own after the classes'
    // and keeps nothing across the call.
    public float CalcDamage(IAttributeHolder attacker, IAttributeHolder defender, float rate, int damageType)
    {
        if ((uint)damageType > 2)
            return 1f;
        AttributeSlotsOwner a = attacker as AttributeSlotsOwner;
        AttributeSlotsOwner d = defender as AttributeSlotsOwner;
        if (a != null && d != null)
        {
            ArraySlot<PropertyItem>[] aItems = a.slotItems;
            PropertyItem attack = AttributeSlots.HighItem(aItems, AttackPower);
            return KeptDamage(aItems, d.slotItems, rate, damageType, attack.storedFloat, (int)attack.numberKind,
                              attacker, defender);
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
        return Damage(attacker, a, defender, SlotsOf(defender, defenderOwner), rate, damageType,
                      a.HighFloat(attacker, AttackPower));
    }

    // The reads of a hit whose try missed (it changed nothing, so a second
    // try would miss again): an attack whose number was not kept is read
    // first, as any hit reads it.
    [MethodImpl(MethodImplOptions.NoInlining)]
    private static float MissedDamage(IAttributeHolder attacker, IAttributeHolder defender, float rate, int damageType,
                                      float attack, int attackKind)
    {
        AttributeSlots a = SlotsOf(attacker);
        AttributeSlots d = SlotsOf(defender);
        if (attackKind != (int)PropertyItem.NumberKind.Float)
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

    // A hit whose every number is kept by its item is taken from the kept
    // numbers alone; the first read that finds none gives the hit to the
    // reads that unbox and ask the unit, from the start, so that their
    // errors and the numbers they keep are those of every other hit. The
    // kept reads change nothing, and the two give the same bits. A holder
    // without slots keeps nothing, and goes to the reads at once.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static float Damage(IAttributeHolder a, AttributeSlots aSlots, IAttributeHolder d, AttributeSlots dSlots,
                                float rate, int damageType, float attack)
    {
        if (aSlots != s_NoSlots && dSlots != s_NoSlots)
            return KeptDamage(aSlots.Items, dSlots.Items, rate, damageType, attack,
                              (int)PropertyItem.NumberKind.Float, a, d);
        return ReadDamage(a, aSlots, d, dSlots, rate, damageType, attack);
    }

    // The damage from kept numbers, or where one is missing the reads'
    // (MissedDamage, given the two units). The reads are those of ReadDamage; they change nothing, so
    // their order is free. The product is taken as they come, in its own
    // order, each stage written out with its numbers straight from the items:
    // the JIT keeps every float local in memory, and every float that lives
    // past one of the formula's branches, and copies each number passed into
    // an inlined call once more. Without the bonus (one unit's 100104 is 0)
    // the product skips the bonus pair, which would multiply it by one,
    // exactly. The kinds are tested after the numbers are read (a number not
    // kept is read and dropped, which changes nothing): tested first, the
    // kind took the item's register, and the JIT copied the item to another
    // for the number. The kinds are ANDed together, bit 0 set only while
    // every float read is a kept float (Float is 1, None 0, Int 2), the int
    // reads' kinds shifted down one bit to join them (Int is 2): one AND per
    // read where a test of each kind took three instructions.
    private static float KeptDamage(ArraySlot<PropertyItem>[] a, ArraySlot<PropertyItem>[] d, float rate,
                                    int damageType, float attack, int attackKind, IAttributeHolder attacker,
                                    IAttributeHolder defender)
    {
        PropertyItem i, j, k;
        int kinds;
        double result;
        if (damageType == 2)
        {
            i = AttributeSlots.HighItem(a, 100024);
            j = AttributeSlots.HighItem(d, 100025);
            result = Additive(attack, i.storedFloat, j.storedFloat, rate);
            kinds = attackKind & (int)i.numberKind & (int)j.numberKind;
        }
        else
        {
            // An attack not kept is read before anything else, as the reads
            // do, even of a defender that takes 1.
            i = AttributeSlots.HighItem(d, Invulnerable);
            kinds = attackKind & ((int)i.numberKind >> 1);
            if (kinds != 0 && i.storedInt == 1)
                return 1f;
            int kind = damageType;
            i = AttributeSlots.HighItem(a, 100031 + kind);
            j = AttributeSlots.HighItem(d, 100013 + kind);
            double atk = (float)(attack + i.storedFloat);
            double product = atk * atk / (atk + j.storedFloat) * rate;
            kinds &= (int)i.numberKind & (int)j.numberKind;
            i = AttributeSlots.HighItem(d, 100104);
            j = AttributeSlots.HighItem(a, 100104);
            kinds &= ((int)i.numberKind & (int)j.numberKind) >> 1;
            double b3 = 0;
            if (i.storedInt != 0 && j.storedInt != 0)
            {
                int x = i.storedInt;
                int y = j.storedInt;
                i = AttributeSlots.HighItemOrAbsent(a, 100038, x);
                j = AttributeSlots.HighItemOrAbsent(d, 100042, y);
                k = AttributeSlots.HighItemOrAbsent(a, 100070, y);
                product = product * (1 + (double)i.storedFloat) * (1 - (double)j.storedFloat);
                b3 = k.storedFloat;
                kinds &= (int)i.numberKind & (int)j.numberKind & (int)k.numberKind;
            }
            i = AttributeSlots.HighItem(d, 100075);
            j = AttributeSlots.HighItem(a, 100075);
            kinds &= ((int)i.numberKind & (int)j.numberKind) >> 1;
            i = AttributeSlots.HighItemOrAbsent(a, 100034, i.storedInt);
            j = AttributeSlots.HighItemOrAbsent(d, 100034, j.storedInt);
            product = product * (1 + (double)i.storedFloat) * (1 - (double)j.storedFloat);
            kinds &= (int)i.numberKind & (int)j.numberKind;
            i = AttributeSlots.HighItem(d, HitPoints);
            j = AttributeSlots.HighItem(a, HitPoints);
            kinds &= (int)i.numberKind & (int)j.numberKind;
            if (i.storedFloat < j.storedFloat)
            {
                i = AttributeSlots.HighItem(a, 100069);
                j = AttributeSlots.HighItem(d, 100048);
            }
            else
            {
                i = AttributeSlots.HighItem(a, 100047);
                j = AttributeSlots.HighItem(d, 100070);
            }
            product = product * (1 + (double)i.storedFloat) * (1 - (double)j.storedFloat);
            kinds &= (int)i.numberKind & (int)j.numberKind;
            i = AttributeSlots.HighItem(d, 100033 + kind);
            j = AttributeSlots.LowItem(a, 10004 + kind);
            k = AttributeSlots.LowItem(d, 10004 + kind);
            product = product * (1 - (double)i.storedFloat) * ((double)j.storedFloat / k.storedFloat) * (1 + b3);
            kinds &= (int)i.numberKind & (int)j.numberKind & (int)k.numberKind;
            i = AttributeSlots.HighItem(a, 100094);
            j = AttributeSlots.HighItem(d, 100095);
            product = product * (1 + (double)i.storedFloat) * (1 - (double)j.storedFloat);
            kinds &= (int)i.numberKind & (int)j.numberKind;
            i = AttributeSlots.HighItem(a, 100015);
            j = AttributeSlots.HighItem(d, 100016);
            result = product + i.storedFloat - j.storedFloat;
            kinds &= (int)i.numberKind & (int)j.numberKind;
        }
        if ((kinds & (int)PropertyItem.NumberKind.Float) == 0)
            return MissedDamage(attacker, defender, rate, damageType, attack, attackKind);
        float rounded = (float)result;
        // NaN is not greater than 0 either.
        return rounded > 0 ? rounded : 1f;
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
