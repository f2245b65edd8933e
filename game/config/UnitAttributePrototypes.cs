using System;
using System.Collections.Generic;

// A second table of the hero attribute set: the hero record's attributes,
// read the same way, without its display and battle extras.
public class HeroAttributesPrototype : BasePrototype
{
    public int AltKey { get; set; }
    public int ParamP { get; set; }
    public int ParamQ { get; set; }
    public int NumberA { get; set; }
    public int ParamR { get; set; }
    public int ParamS { get; set; }
    public int ParamT { get; set; }
    public int Growth { get; set; }
    public int StatE { get; set; }
    public int StatF { get; set; }
    public int StatG { get; set; }
    public float BaseHp { get; set; }
    public float BaseAttack { get; set; }
    public float BaseDefence0 { get; set; }
    public float BaseDefence1 { get; set; }
    // Exactly three, by slot; 0 is no skill.
    public List<int> SkillIds = new List<int>();
    // The whole text: this table does not cut it into models.
    public string ModelNames { get; set; }
    public List<int> IdListC = new List<int>();
    public Dictionary<int, int> MapJ = new Dictionary<int, int>();
    public bool FlagF { get; set; }
    public Dictionary<int, int> MapK = new Dictionary<int, int>();
    public bool FlagB { get; set; }
    public Dictionary<int, int> MapD = new Dictionary<int, int>();
    public bool FlagG { get; set; }
    // Values by unit attribute id.
    public Dictionary<int, int> AttributeValues = new Dictionary<int, int>();
    public Dictionary<int, int> MapA = new Dictionary<int, int>();
    public bool FlagC { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        AltKey = ReadInt(attributes, ConfigAttributes.AltKey, AltKey);
        ParamP = ReadInt(attributes, ConfigAttributes.ParamP, ParamP);
        ParamQ = ReadInt(attributes, ConfigAttributes.ParamQ, ParamQ);
        NumberA = ReadInt(attributes, ConfigAttributes.NumberA, NumberA);
        ParamR = ReadInt(attributes, ConfigAttributes.ParamR, ParamR);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
        ParamT = ReadInt(attributes, ConfigAttributes.ParamT, ParamT);
        Growth = ReadInt(attributes, ConfigAttributes.Growth, Growth);
        StatE = ReadInt(attributes, ConfigAttributes.StatE, StatE);
        StatF = ReadInt(attributes, ConfigAttributes.StatF, StatF);
        StatG = ReadInt(attributes, ConfigAttributes.StatG, StatG);
        BaseHp = ReadFloat(attributes, ConfigAttributes.BaseHp, BaseHp);
        BaseAttack = ReadFloat(attributes, ConfigAttributes.BaseAttack, BaseAttack);
        BaseDefence0 = ReadFloat(attributes, ConfigAttributes.BaseDefence0, BaseDefence0);
        BaseDefence1 = ReadFloat(attributes, ConfigAttributes.BaseDefence1, BaseDefence1);
        SkillIds.Clear();
        SkillIds.Add(ReadInt(attributes, ConfigAttributes.SkillId1, 0));
        SkillIds.Add(ReadInt(attributes, ConfigAttributes.SkillId2, 0));
        SkillIds.Add(ReadInt(attributes, ConfigAttributes.SkillId3, 0));
        ModelNames = ReadText(attributes, ConfigAttributes.ModelNames, ModelNames);
        ReadIntList(attributes, ConfigAttributes.IdListC, IdListC);
        ReadIntDictionary(attributes, ConfigAttributes.MapJ, MapJ);
        FlagF = ReadFlag(attributes, ConfigAttributes.FlagF, FlagF);
        ReadIntDictionary(attributes, ConfigAttributes.MapK, MapK);
        FlagB = ReadFlag(attributes, ConfigAttributes.FlagB, FlagB);
        ReadIntDictionary(attributes, ConfigAttributes.MapD, MapD);
        FlagG = ReadFlag(attributes, ConfigAttributes.FlagG, FlagG);
        ReadIntDictionary(attributes, ConfigAttributes.AttributeValues, AttributeValues);
        ReadIntDictionary(attributes, ConfigAttributes.MapA, MapA);
        FlagC = ReadFlag(attributes, ConfigAttributes.FlagC, FlagC);
    }
}

// The numeric maps of a pet skill.
public class PetSkillPrototype : BasePrototype
{
    public Dictionary<int, int> FloatAttributes = new Dictionary<int, int>();
    public Dictionary<int, float> ValueB = new Dictionary<int, float>();

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntDictionary(attributes, ConfigAttributes.FloatAttributes, FloatAttributes);
        ReadFloatDictionary(attributes, ConfigAttributes.ValueB, ValueB);
    }
}

// One bonus a unit gains at a level.
public class LevelBonusEntry
{
    public int AttributeId;
    public int Value;
}

// A unit of the player data as the level bonuses see it; the owned-hero
// unit records implement it when they arrive.
public interface ILevelBonusUnit
{
    HeroPrototype Hero { get; }
    int Level { get; }
}

// The attribute a unit gains level by level: the step of level L is entry
// (L - 1) mod 10 of the list. The hero record's ParamP names the unit's
// bonus record and its Grade scales the bonus.
public class LevelBonusPrototype : BasePrototype
{
    public const int HitPoints = 100011;

    public int Level { get; set; }
    // Null when the attribute is absent; such a record gives no bonus.
    public List<int> FloatAttributes { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        if (GetAttribute(attributes, ConfigAttributes.FloatAttributes) != null)
        {
            List<int> ids = new List<int>();
            ReadIntList(attributes, ConfigAttributes.FloatAttributes, ids);
            FloatAttributes = ids;
        }
    }

    // ceil(level / 5) x grade, ten times that for hit points.
    private static int BonusValue(int level, int attributeId, HeroPrototype hero)
    {
        return BonusValue(level, attributeId, hero.Grade);
    }

    public static int BonusValue(int level, int attributeId, int grade)
    {
        int value = (int)Math.Ceiling(level / 5.0) * grade;
        return attributeId == HitPoints ? value * 10 : value;
    }

    private static LevelBonusPrototype RecordOf(ILevelBonusUnit unit)
    {
        HeroPrototype hero = unit != null ? unit.Hero : null;
        return hero != null ? PrototypeManager.Instance.GetPrototype<LevelBonusPrototype>(hero.ParamP) : null;
    }

    // The bonus of the unit's own level; levels 1, 11, 21 and so on give none.
    public static bool GetLevelBonus(ILevelBonusUnit unit, out int attributeId, out int value)
    {
        attributeId = 0;
        value = 0;
        LevelBonusPrototype record = RecordOf(unit);
        if (record == null || record.FloatAttributes == null)
            return false;
        int level = unit.Level;
        if (level <= 0)
            return false;
        int index = (level - 1) % 10;
        if (index <= 0 || index >= record.FloatAttributes.Count)
            return false;
        attributeId = record.FloatAttributes[index];
        value = BonusValue(level, attributeId, unit.Hero);
        return true;
    }

    // Every bonus from level 1 up to the unit's level; here levels 1, 11, 21
    // and so on give the bonus of the list's first entry.
    public static bool GetLevelBonuses(ILevelBonusUnit unit, out List<LevelBonusEntry> bonuses)
    {
        bonuses = new List<LevelBonusEntry>();
        LevelBonusPrototype record = RecordOf(unit);
        if (record == null || record.FloatAttributes == null)
            return false;
        int level = unit.Level;
        if (level <= 0)
            return false;
        for (int l = 1; l <= level; l++)
        {
            int index = (l - 1) % 10;
            if (index < record.FloatAttributes.Count)
            {
                int attributeId = record.FloatAttributes[index];
                bonuses.Add(new LevelBonusEntry { AttributeId = attributeId, Value = BonusValue(l, attributeId, unit.Hero) });
            }
        }
        return true;
    }
}
