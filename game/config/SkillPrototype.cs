using System;
using System.Collections.Generic;
using System.Globalization;

// The damage kinds the damage formula tells apart; any other value deals 1.
public enum EnumDamageType
{
    Physical = 0,
    Magical = 1,
    Additive = 2
}

// Keys the battle's unit lists by skill type; the tables hold the integers.
public enum EnumSkillType
{
    None = 0
}

// The coefficient range of one hit: "1.2-1.5", or "2" for both bounds. A minus
// sign separates, so bounds cannot be negative.
public class SkillValueRange
{
    public float Max;
    public float Min;

    public void Parse(string text)
    {
        if (text.Contains("-"))
        {
            List<string> parts = GameUtil.Split(text, '-');
            if (parts.Count < 2)
                throw new IndexOutOfRangeException("A value range needs two bounds: " + text);
            Min = BasePrototype.ParseFloat(parts[0]);
            Max = BasePrototype.ParseFloat(parts[1]);
        }
        else
        {
            Min = Max = BasePrototype.ParseFloat(text);
        }
    }

    // Drawn in tenths, between Min and Max when Min is not above Max.
    public float GetRandom()
    {
        float low = (float)(Min * 10.0);
        float high = (float)(Max * 10.0);
        return (float)(NexilEngine.Random.Range(low, high) * 0.1);
    }
}

// Named parameters of one skill entry: "a:1;b:2", or "a:1" alone.
public class SkillParamMap
{
    public Dictionary<string, string> Params = new Dictionary<string, string>();

    public void Parse(string text)
    {
        if (text.Contains(";"))
        {
            foreach (string part in GameUtil.Split(text, ';'))
                AddPair(part);
        }
        else
        {
            AddPair(text);
        }
    }

    // A part without ':' is an index error; a key twice the dictionary's own.
    private void AddPair(string part)
    {
        List<string> pieces = GameUtil.Split(part, ':');
        if (pieces.Count < 2)
            throw new IndexOutOfRangeException("A skill parameter needs a key and a value: " + part);
        Params.Add(pieces[0], pieces[1]);
    }

    public string Get(string key)
    {
        string value;
        return Params.TryGetValue(key, out value) ? value : null;
    }

    // The last text read as a number and its number: the battle reads a
    // step's effect id from its set on every step it plays, and the same
    // text (a string never changes) parses to the same number. Main thread
    // only, as the battle.
    private string m_ParsedText;
    private int m_ParsedNumber;

    // The text as an invariant integer, 0 when it names none.
    public int IntOf(string text)
    {
        if (!ReferenceEquals(text, m_ParsedText))
        {
            int number;
            bool parsed = int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out number);
            m_ParsedNumber = parsed ? number : 0;
            m_ParsedText = text;
        }
        return m_ParsedNumber;
    }
}

// One active skill: parallel lists, one entry per hit or effect.
public class SkillPrototype : BasePrototype
{
    public string NameCopy { get; set; }
    public string DescriptionCopy { get; set; }
    public List<int> Times = new List<int>();
    public List<EnumAttackRangeType> AttackRanges = new List<EnumAttackRangeType>();
    public List<EnumDamageType> DamageTypes = new List<EnumDamageType>();
    public List<SkillValueRange> ValueRanges = new List<SkillValueRange>();
    public List<int> ValueList = new List<int>();
    // Written as integers: "1.5" fails.
    public List<float> FloatValues = new List<float>();
    public List<SkillParamMap> ParamMaps = new List<SkillParamMap>();
    public int NumberA { get; set; }
    public int NumberB { get; set; }
    public string TextC { get; set; }

    private static readonly BattleFormula s_Formula = new BattleFormula();

    // The battle's damage of one hit; the formula holds the arithmetic.
    public static float CalculateDamage(IAttributeHolder attacker, IAttributeHolder target, float baseValue, int kind)
    {
        return s_Formula.CalcDamage(attacker, target, baseValue, kind);
    }

    public static float CalculateSideBonusDamage(IAttributeHolder attacker, IAttributeHolder target, float baseValue,
                                                 int kind, IAttackBonus bonus)
    {
        return s_Formula.CalcDamageWithBonus(attacker, target, baseValue, kind, bonus);
    }

    public static float ComputeHitValue(IAttributeHolder attacker, IAttributeHolder target, float baseValue, int kind,
                                        float attack)
    {
        return s_Formula.CalcDamageCore(attacker, target, baseValue, kind, attack);
    }

    public static void AddDealtTotal(IAttributeHolder unit, float amount)
    {
        BattleFormula.ReportDealt(unit, amount);
    }

    public static void AddTakenTotal(IAttributeHolder unit, float amount)
    {
        BattleFormula.ReportTaken(unit, amount);
    }

    public override void Parse(RecordAttributes attributes)
    {
        NameCopy = ReadText(attributes, ConfigAttributes.Name, NameCopy);
        DescriptionCopy = ReadText(attributes, ConfigAttributes.Description, DescriptionCopy);
        ReadSkillList(attributes, ConfigAttributes.Times, Times, ParseInt);
        ReadSkillList(attributes, ConfigAttributes.AttackRanges, AttackRanges, t => (EnumAttackRangeType)ParseInt(t));
        ReadSkillList(attributes, ConfigAttributes.DamageTypes, DamageTypes, t => (EnumDamageType)ParseInt(t));
        ReadSkillList(attributes, ConfigAttributes.ValueRanges, ValueRanges, t =>
        {
            SkillValueRange range = new SkillValueRange();
            range.Parse(t);
            return range;
        });
        ReadSkillList(attributes, ConfigAttributes.ValueList, ValueList, ParseInt);
        ReadSkillList(attributes, ConfigAttributes.FloatValues, FloatValues, t => (float)ParseInt(t));
        ReadSkillList(attributes, ConfigAttributes.ParamMaps, ParamMaps, t =>
        {
            SkillParamMap map = new SkillParamMap();
            map.Parse(t);
            return map;
        });
        NumberA = ReadInt(attributes, ConfigAttributes.NumberA, NumberA);
        NumberB = ReadInt(attributes, ConfigAttributes.NumberB, NumberB);
        TextC = ReadText(attributes, ConfigAttributes.TextC, TextC);
    }

    // Every ',' piece by the element rule, empty pieces included (so "7,"
    // fails); a value without ',' is the one element; "" is none.
    private static void ReadSkillList<T>(RecordAttributes attributes, string attributeName, List<T> list, Func<string, T> convert)
    {
        list.Clear();
        string value = GetAttribute(attributes, attributeName);
        if (value == null)
            return;
        if (value.Contains(","))
        {
            foreach (string piece in GameUtil.Split(value, ','))
                list.Add(convert(piece));
        }
        else if (value.Length > 0)
        {
            list.Add(convert(value));
        }
    }
}
