using System.Collections.Generic;
using NexilEngine;

// One hero the player can own, or a hero-like enemy unit. The level formulas
// of HeroStatsAtLevel and HeroStatsBase turn it into unit attributes.
public class HeroPrototype : BasePrototype
{
    // AltKey -> Id; the first record loaded with a key keeps it. It lives for
    // the process: reloading the table adds to it but never clears it.
    private static readonly Dictionary<int, int> s_AltKeys = new Dictionary<int, int>();

    public const string AdvanceIdName = "AdvanceId";

    private Vector3 m_DisplayScale = new Vector3(1f, 1f, 1f);
    private Vector3 m_BattleScale = new Vector3(1f, 1f, 1f);

    public string LabelB { get; set; }
    public int AltKey { get; set; }
    public int ParamP { get; set; }
    // The damage formula's category index (unit attribute 100075).
    public int ParamQ { get; set; }
    // The damage formula's second category index (unit attribute 100104).
    public int NumberA { get; set; }
    public int ParamR { get; set; }
    public int ParamS { get; set; }
    public int ParamT { get; set; }
    // The growth factor of the four level formulas.
    public int Growth { get; set; }
    public bool FlagE { get; set; }
    // Unit attribute 10003; scales the hit-point growth.
    public int StatE { get; set; }
    // Unit attributes 10004 and 10005: the ratio terms of damage types 0 and 1.
    public int StatF { get; set; }
    public int StatG { get; set; }
    public float BaseHp { get; set; }
    public float BaseAttack { get; set; }
    public float BaseDefence0 { get; set; }
    public float BaseDefence1 { get; set; }
    // Exactly three, by slot; 0 is no skill.
    public List<int> SkillIds = new List<int>();
    public List<string> ModelNames = new List<string>();
    public string ModelName { get; set; }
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
    public int ParamU { get; set; }
    public List<int> IdListD = new List<int>();
    // The id of the record of the hero's next advance (HeroAdvanceRecord);
    // 0 at the last advance.
    public int AdvanceId { get; set; }

    public Vector3 DisplayScale
    {
        get { return m_DisplayScale; }
    }

    public Vector3 BattleScale
    {
        get { return m_BattleScale; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        LabelB = ReadText(attributes, ConfigAttributes.LabelB, LabelB);
        AltKey = ReadInt(attributes, ConfigAttributes.AltKey, AltKey);
        if (!s_AltKeys.ContainsKey(AltKey))
            s_AltKeys.Add(AltKey, Id);
        ParamP = ReadInt(attributes, ConfigAttributes.ParamP, ParamP);
        ParamQ = ReadInt(attributes, ConfigAttributes.ParamQ, ParamQ);
        NumberA = ReadInt(attributes, ConfigAttributes.NumberA, NumberA);
        ParamR = ReadInt(attributes, ConfigAttributes.ParamR, ParamR);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
        ParamT = ReadInt(attributes, ConfigAttributes.ParamT, ParamT);
        Growth = ReadInt(attributes, ConfigAttributes.Growth, Growth);
        FlagE = ReadFlag(attributes, ConfigAttributes.FlagE, FlagE);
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
        ModelNames = ReadStringList(attributes, ConfigAttributes.ModelNames);
        // A hero without a model cannot be shown or fought: the record fails.
        if (ModelNames.Count == 0)
            throw new System.IndexOutOfRangeException("The hero record " + Id + " names no model.");
        ModelName = ModelNames[0];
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
        ReadVector(attributes, ConfigAttributes.DisplayScale, ref m_DisplayScale);
        ReadVector(attributes, ConfigAttributes.BattleScale, ref m_BattleScale);
        ParamU = 0;
        ParamU = ReadInt(attributes, ConfigAttributes.ParamU, ParamU);
        ReadIntList(attributes, ConfigAttributes.IdListD, IdListD);
        AdvanceId = ReadInt(attributes, AdvanceIdName, AdvanceId);
    }

    // Three or more pieces set the vector from the first three; fewer keep it.
    private void ReadVector(RecordAttributes attributes, string attributeName, ref Vector3 vector)
    {
        if (GetAttribute(attributes, attributeName) == null)
            return;
        List<string> pieces = ReadStringList(attributes, attributeName);
        if (pieces.Count > 2)
            vector = new Vector3(ParseFloat(pieces[0]), ParseFloat(pieces[1]), ParseFloat(pieces[2]));
    }

    public static HeroPrototype FindByAltKey(int key)
    {
        int id;
        if (!s_AltKeys.TryGetValue(key, out id))
            return null;
        return PrototypeManager.Instance.GetPrototype<HeroPrototype>(id);
    }

    public int FirstMapKValue()
    {
        List<int> values = new List<int>(MapK.Values);
        return values.Count > 0 ? values[0] : 0;
    }

    public int GetAttributeValue100062()
    {
        int value;
        return AttributeValues.TryGetValue(100062, out value) ? value : 0;
    }
}

// A hero's position record (table 1008).
public class HeroPostionPrototype : BasePrototype
{
    public int Position { get; set; }
    public int Level { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Position = ReadInt(attributes, ConfigAttributes.Position, Position);
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
    }
}
