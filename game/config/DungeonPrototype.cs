using System;
using System.Collections.Generic;

// An ordinary stage (table 1010). The battle scene plays SoundId, builds
// its waves from Waves and gets SceneParam as its scene parameter.
public class DungeonPrototype : BasePrototype
{
    public string CaptionA { get; set; }
    public string CaptionB { get; set; }
    public int OptionF { get; set; }
    public int SceneParam { get; set; }
    public int OptionA { get; set; }
    public int OptionG { get; set; }
    public int OptionE { get; set; }
    public int OptionH { get; set; }
    public int OptionI { get; set; }
    public int OptionJ { get; set; }
    public int OptionC { get; set; }
    public int SettingL { get; set; }
    // One entry per wave: the ',' list of enemy ids by position. Null when
    // the attribute is absent.
    public List<string> Waves { get; set; }
    public List<int> IdsC { get; set; }
    public int OptionK { get; set; }
    public string CaptionK { get; set; }
    public string CaptionL { get; set; }
    public List<int> IdsD;
    public int SoundId { get; set; }
    public int ParamU { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        CaptionA = ReadText(attributes, ConfigAttributes.CaptionA, CaptionA);
        CaptionB = ReadText(attributes, ConfigAttributes.CaptionB, CaptionB);
        OptionF = ReadInt(attributes, ConfigAttributes.OptionF, OptionF);
        SceneParam = ReadInt(attributes, ConfigAttributes.SceneParam, SceneParam);
        OptionA = ReadInt(attributes, ConfigAttributes.OptionA, OptionA);
        OptionG = ReadInt(attributes, ConfigAttributes.OptionG, OptionG);
        OptionE = ReadInt(attributes, ConfigAttributes.OptionE, OptionE);
        OptionH = ReadInt(attributes, ConfigAttributes.OptionH, OptionH);
        OptionI = ReadInt(attributes, ConfigAttributes.OptionI, OptionI);
        OptionJ = ReadInt(attributes, ConfigAttributes.OptionJ, OptionJ);
        OptionC = ReadInt(attributes, ConfigAttributes.OptionC, OptionC);
        SettingL = ReadInt(attributes, ConfigAttributes.SettingL, SettingL);
        Waves = DungeonRules.ReadWaves(attributes, Waves);
        IdsC = new List<int>();
        ReadIntList(attributes, ConfigAttributes.IdsC, IdsC);
        OptionK = ReadInt(attributes, ConfigAttributes.OptionK, OptionK);
        CaptionK = ReadText(attributes, ConfigAttributes.CaptionK, CaptionK);
        CaptionL = ReadText(attributes, ConfigAttributes.CaptionL, CaptionL);
        IdsD = new List<int>();
        ReadIntList(attributes, ConfigAttributes.IdsD, IdsD);
        SoundId = ReadInt(attributes, ConfigAttributes.SoundId, SoundId);
        ParamU = ReadInt(attributes, ConfigAttributes.ParamU, ParamU);
    }
}

// An elite stage (table 1032).
public class DungeonElitePrototype : BasePrototype
{
    public string CaptionA { get; set; }
    public string CaptionB { get; set; }
    public int OptionC { get; set; }
    public int SettingL { get; set; }
    public Dictionary<int, int> PairsB;
    public List<int> IdsC;
    public int OptionD { get; set; }
    public int SettingF { get; set; }
    // One entry per wave: the ',' list of enemy ids by position. Null when
    // the attribute is absent.
    public List<string> Waves { get; set; }
    public int OptionE { get; set; }
    public int SceneParam { get; set; }
    public int SoundId { get; set; }
    public int SettingA { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        CaptionA = ReadText(attributes, ConfigAttributes.CaptionA, CaptionA);
        CaptionB = ReadText(attributes, ConfigAttributes.CaptionB, CaptionB);
        OptionC = ReadInt(attributes, ConfigAttributes.OptionC, OptionC);
        SettingL = ReadInt(attributes, ConfigAttributes.SettingL, SettingL);
        PairsB = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PairsB, PairsB);
        IdsC = new List<int>();
        ReadIntList(attributes, ConfigAttributes.IdsC, IdsC);
        OptionD = ReadInt(attributes, ConfigAttributes.OptionD, OptionD);
        SettingF = ReadInt(attributes, ConfigAttributes.SettingF, SettingF);
        Waves = DungeonRules.ReadWaves(attributes, Waves);
        OptionE = ReadInt(attributes, ConfigAttributes.OptionE, OptionE);
        SceneParam = ReadInt(attributes, ConfigAttributes.SceneParam, SceneParam);
        SoundId = ReadInt(attributes, ConfigAttributes.SoundId, SoundId);
        SettingA = ReadInt(attributes, ConfigAttributes.SettingA, SettingA);
    }
}

// An activity stage (table 1051).
public class ActiveDungeonPrototype : BasePrototype
{
    public string CaptionA { get; set; }
    public string CaptionB { get; set; }
    public int SettingC { get; set; }
    public int SettingD { get; set; }
    public int SettingE { get; set; }
    public Dictionary<int, int> PairsA;
    public string CaptionC { get; set; }
    public string CaptionD { get; set; }
    public List<int> IdsA;
    public Dictionary<int, int> PairsB;
    // One entry per wave: the ',' list of enemy ids by position. Null when
    // the attribute is absent.
    public List<string> Waves { get; set; }
    public int SettingF { get; set; }
    public int SceneParam { get; set; }
    public int SoundId { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        CaptionA = ReadText(attributes, ConfigAttributes.CaptionA, CaptionA);
        CaptionB = ReadText(attributes, ConfigAttributes.CaptionB, CaptionB);
        SettingC = ReadInt(attributes, ConfigAttributes.SettingC, SettingC);
        SettingD = ReadInt(attributes, ConfigAttributes.SettingD, SettingD);
        SettingE = ReadInt(attributes, ConfigAttributes.SettingE, SettingE);
        PairsA = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PairsA, PairsA);
        CaptionC = ReadText(attributes, ConfigAttributes.CaptionC, CaptionC);
        CaptionD = ReadText(attributes, ConfigAttributes.CaptionD, CaptionD);
        IdsA = new List<int>();
        ReadIntList(attributes, ConfigAttributes.IdsA, IdsA);
        PairsB = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PairsB, PairsB);
        Waves = DungeonRules.ReadWaves(attributes, Waves);
        SettingF = ReadInt(attributes, ConfigAttributes.SettingF, SettingF);
        SceneParam = ReadInt(attributes, ConfigAttributes.SceneParam, SceneParam);
        SoundId = ReadInt(attributes, ConfigAttributes.SoundId, SoundId);
    }
}

// A stage group with its rewards per group.
public class DungeonAreaPrototype : BasePrototype
{
    public string CaptionI { get; set; }
    public string CaptionA { get; set; }
    public string CaptionJ { get; set; }
    public string CaptionB { get; set; }
    public List<int> IdsB;
    public int OptionA { get; set; }
    public string CaptionK { get; set; }
    public int OptionB { get; set; }
    public int ParamS { get; set; }
    public int SettingA { get; set; }
    public int SoundId { get; set; }
    // Group position -> group key, and group key -> reward map.
    public Dictionary<int, int> GroupKeys;
    public Dictionary<int, Dictionary<int, int>> GroupRewards;

    public override void Parse(RecordAttributes attributes)
    {
        CaptionI = ReadText(attributes, ConfigAttributes.CaptionI, CaptionI);
        CaptionA = ReadText(attributes, ConfigAttributes.CaptionA, CaptionA);
        CaptionJ = ReadText(attributes, ConfigAttributes.CaptionJ, CaptionJ);
        CaptionB = ReadText(attributes, ConfigAttributes.CaptionB, CaptionB);
        IdsB = new List<int>();
        ReadIntList(attributes, ConfigAttributes.IdsB, IdsB);
        OptionA = ReadInt(attributes, ConfigAttributes.OptionA, OptionA);
        CaptionK = ReadText(attributes, ConfigAttributes.CaptionK, CaptionK);
        OptionB = ReadInt(attributes, ConfigAttributes.OptionB, OptionB);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
        SettingA = ReadInt(attributes, ConfigAttributes.SettingA, SettingA);
        SoundId = ReadInt(attributes, ConfigAttributes.SoundId, SoundId);
        GroupKeys = new Dictionary<int, int>();
        GroupRewards = new Dictionary<int, Dictionary<int, int>>();
        DungeonRules.ReadGroups(GetAttribute(attributes, ConfigAttributes.Rewards) ?? "", GroupKeys, GroupRewards);
    }
}

// A pair map with one number; the map stays null when absent.
public class DungeonAddonPrototype : BasePrototype
{
    public Dictionary<int, int> PairsB { get; set; }
    public int OptionN { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        if (GetAttribute(attributes, ConfigAttributes.PairsB) != null)
        {
            PairsB = new Dictionary<int, int>();
            ReadIntDictionary(attributes, ConfigAttributes.PairsB, PairsB);
        }
        OptionN = ReadInt(attributes, ConfigAttributes.OptionN, OptionN);
    }
}

// The reading rules the dungeon tables share.
internal static class DungeonRules
{
    // Cut at ';', empty pieces kept and nothing trimmed; only when present.
    public static List<string> ReadWaves(RecordAttributes attributes, List<string> current)
    {
        string value = BasePrototype.GetAttribute(attributes, ConfigAttributes.Waves);
        return value != null ? GameUtil.Split(value, ';') : current;
    }

    // "key|k=v,k=v;key|k=v": groups by position, a key of -1 skipping its
    // group (which still counts as a position). Unlike the pair reader, an
    // empty group, a group without '|' and an empty or '='-less pair fail.
    public static void ReadGroups(string text, Dictionary<int, int> keys, Dictionary<int, Dictionary<int, int>> rewards)
    {
        List<string> groups = GameUtil.Split(text, ';');
        for (int i = 0; i < groups.Count; i++)
        {
            List<string> pieces = GameUtil.Split(groups[i], '|');
            if (pieces.Count < 1)
                throw new IndexOutOfRangeException("A reward group is empty.");
            int key = BasePrototype.ParseInt(pieces[0]);
            if (key == -1)
                continue;
            keys.Add(i, key);
            if (pieces.Count < 2)
                throw new IndexOutOfRangeException("A reward group has no rewards after '|': " + groups[i]);
            Dictionary<int, int> map = new Dictionary<int, int>();
            string pairs = pieces[1];
            if (pairs.Contains(","))
            {
                foreach (string pair in GameUtil.Split(pairs, ','))
                    AddPair(pair, map);
            }
            else if (pairs.Length > 0)
            {
                AddPair(pairs, map);
            }
            rewards.Add(key, map);
        }
    }

    private static void AddPair(string pair, Dictionary<int, int> map)
    {
        List<string> parts = GameUtil.Split(pair, '=');
        if (parts.Count < 2)
            throw new IndexOutOfRangeException("A reward needs an id and a count: " + pair);
        map.Add(BasePrototype.ParseInt(parts[0]), BasePrototype.ParseInt(parts[1]));
    }
}
