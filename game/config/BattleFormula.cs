// A battle unit's attributes by id, as the damage formula reads them: the
// boxed value of the unit's attribute (an int or a float). The battle units
// implement it when they arrive.
public interface IAttributeHolder
{
    object GetAttribute(int id);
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

    public float CalcDamage(IAttributeHolder attacker, IAttributeHolder defender, float rate, int damageType)
    {
        if (damageType < 0 || damageType > 2)
            return 1f;
        return CalcDamageCore(attacker, defender, rate, damageType, Float(attacker, AttackPower));
    }

    public float CalcDamageWithBonus(IAttributeHolder attacker, IAttributeHolder defender, float rate, int damageType,
                                     IAttackBonus bonus)
    {
        if (damageType < 0 || damageType > 2)
            return 1f;
        float attack = (float)(Float(attacker, AttackPower) + bonus.AttackBonus);
        return CalcDamageCore(attacker, defender, rate, damageType, attack);
    }

    public float CalcDamageCore(IAttributeHolder a, IAttributeHolder d, float rate, int damageType, float attack)
    {
        double result;
        if (damageType < 0 || damageType > 2)
            return 1f;
        if (damageType == 2)
        {
            // The additive kind, in floats.
            float sum = (float)(attack + Float(a, 100024));
            sum = (float)(sum + Float(d, 100025));
            result = (float)(sum * rate);
        }
        else
        {
            if (Int(d, Invulnerable) == 1)
                return 1f;
            double flatA = Float(a, 100015);
            double flatD = Float(d, 100016);
            int x = Int(d, 100104);
            int y = Int(a, 100104);
            double b1 = 0, b2 = 0, b3 = 0;
            if (x != 0 && y != 0)
            {
                b1 = Float(a, 100038 + x);
                b2 = Float(d, 100042 + y);
                b3 = Float(a, 100070 + y);
            }
            int p = Int(d, 100075);
            int q = Int(a, 100075);
            double c1 = Float(a, 100034 + p);
            double c2 = Float(d, 100034 + q);
            bool physical = damageType == 0;
            double def = Float(d, physical ? 100013 : 100014);
            float pen = Float(a, physical ? 100031 : 100032);
            double red = Float(d, physical ? 100033 : 100034);
            double l1 = Float(a, physical ? 10004 : 10005);
            double l2 = Float(d, physical ? 10004 : 10005);
            double h1, h2;
            if (Float(d, HitPoints) < Float(a, HitPoints))
            {
                h1 = Float(a, 100069);
                h2 = Float(d, 100048);
            }
            else
            {
                h1 = Float(a, 100047);
                h2 = Float(d, 100070);
            }
            double f1 = Float(a, 100094);
            double f2 = Float(d, 100095);
            double atk = (float)(attack + pen);
            result = atk * atk / (atk + def) * rate * (1 + b1) * (1 - b2) * (1 + c1) * (1 - c2) * (1 + h1) *
                     (1 - h2) * (1 - red) * (l1 / l2) * (1 + b3) * (1 + f1) * (1 - f2) + flatA - flatD;
        }
        float rounded = (float)result;
        // NaN is not greater than 0 either.
        return rounded > 0 ? rounded : 1f;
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

    // An attribute of the other kind is an invalid cast, as it should be: the
    // calculation is abandoned rather than guessed.
    private static float Float(IAttributeHolder unit, int id)
    {
        return (float)unit.GetAttribute(id);
    }

    private static int Int(IAttributeHolder unit, int id)
    {
        return (int)unit.GetAttribute(id);
    }
}
