using System.Collections.Generic;

// The hidden tower (table 1085): the scene set-up hands every record's
// SceneParam to its scene registry with the hidden tower's battle scene.
public class HideTowerPrototype : BasePrototype
{
    // The stage records' scene parameter, kept here as text.
    public string SceneParam { get; set; }
    // The stage records' waves, read here as one list of ids; empty when
    // the attribute is absent.
    public List<int> Waves = new List<int>();
    public string OptionK { get; set; }
    public int SettingF { get; set; }
    public int SoundId { get; set; }
    public string LabelJ { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        SceneParam = ReadText(attributes, ConfigAttributes.SceneParam, SceneParam);
        // Every piece between the commas: an empty one fails the record, an
        // empty value gives no piece.
        string waves = GetAttribute(attributes, ConfigAttributes.Waves);
        if (waves != null)
        {
            foreach (string piece in GameUtil.Split(waves, ','))
                Waves.Add(ParseInt(piece));
        }
        OptionK = ReadText(attributes, ConfigAttributes.OptionK, OptionK);
        SettingF = ReadInt(attributes, ConfigAttributes.SettingF, SettingF);
        SoundId = ReadInt(attributes, ConfigAttributes.SoundId, SoundId);
        LabelJ = ReadText(attributes, ConfigAttributes.LabelJ, LabelJ);
    }
}

// An entry of a group (its Grade) under a key (ValueB), found through the
// group index that its table fills as it loads.
public class GroupedEntryPrototype : BasePrototype
{
    // Group -> key -> record id. The first record loaded for a group and key
    // keeps it; for the process, never cleared.
    public static readonly Dictionary<int, Dictionary<int, int>> GroupIndex =
        new Dictionary<int, Dictionary<int, int>>();

    public int ValueB { get; set; }
    // Null when the attribute is absent.
    public Dictionary<int, int> PairsC { get; set; }
    public int ParamY { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ValueB = ReadInt(attributes, ConfigAttributes.ValueB, ValueB);
        PairsC = RecordMapRules.ReadIntMapWhenPresent(this, attributes, ConfigAttributes.PairsC, PairsC);
        ParamY = ReadInt(attributes, ConfigAttributes.ParamY, ParamY);
        Dictionary<int, int> group;
        if (!GroupIndex.TryGetValue(Grade, out group))
            GroupIndex.Add(Grade, group = new Dictionary<int, int>());
        if (!group.ContainsKey(ValueB))
            group.Add(ValueB, Id);
    }

    // The entry of the group for the key; null when none registered.
    public static GroupedEntryPrototype FindInGroup(int group, int key)
    {
        Dictionary<int, int> keys;
        int id;
        if (!GroupIndex.TryGetValue(group, out keys) || !keys.TryGetValue(key, out id))
            return null;
        return PrototypeManager.Instance.GetPrototype<GroupedEntryPrototype>(id);
    }
}

public class RatioEntryPrototype : BasePrototype
{
    public int ValueA { get; set; }
    public float RatioA { get; set; }
    public int ParamX { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ValueA = ReadInt(attributes, ConfigAttributes.ValueA, ValueA);
        RatioA = ReadFloat(attributes, ConfigAttributes.RatioA, RatioA);
        ParamX = ReadInt(attributes, ConfigAttributes.ParamX, ParamX);
    }
}

public class TripleValuePrototype : BasePrototype
{
    public int ParamE { get; set; }
    public int SettingS { get; set; }
    public int ParamG { get; set; }
    public string LabelC { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamE = ReadInt(attributes, ConfigAttributes.ParamE, ParamE);
        SettingS = ReadInt(attributes, ConfigAttributes.SettingS, SettingS);
        ParamG = ReadInt(attributes, ConfigAttributes.ParamG, ParamG);
        LabelC = ReadText(attributes, ConfigAttributes.LabelC, LabelC);
    }
}

public class LabelPairPrototype : BasePrototype
{
    public string LabelF { get; set; }
    public string LabelG { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        LabelF = ReadText(attributes, ConfigAttributes.LabelF, LabelF);
        LabelG = ReadText(attributes, ConfigAttributes.LabelG, LabelG);
    }
}

public class RatioTablePrototype : BasePrototype
{
    public int ParamO { get; set; }
    public List<int> IdListB;
    // The equipment records' rate map: id -> rate.
    public Dictionary<int, float> FloatAttributes;
    public bool FlagD { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamO = ReadInt(attributes, ConfigAttributes.ParamO, ParamO);
        IdListB = new List<int>();
        ReadIntList(attributes, ConfigAttributes.IdListB, IdListB);
        FloatAttributes = new Dictionary<int, float>();
        ReadFloatDictionary(attributes, ConfigAttributes.FloatAttributes, FloatAttributes);
        FlagD = ReadFlag(attributes, ConfigAttributes.FlagD, FlagD);
    }
}
