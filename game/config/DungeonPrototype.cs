using System;
using System.Collections.Generic;
using System.Xml;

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

    public override void Parse(XmlNode node)
    {
        CaptionA = ReadText(node, ConfigAttributes.CaptionA, CaptionA);
        CaptionB = ReadText(node, ConfigAttributes.CaptionB, CaptionB);
        OptionF = ReadInt(node, ConfigAttributes.OptionF, OptionF);
        SceneParam = ReadInt(node, ConfigAttributes.SceneParam, SceneParam);
        OptionA = ReadInt(node, ConfigAttributes.OptionA, OptionA);
        OptionG = ReadInt(node, ConfigAttributes.OptionG, OptionG);
        OptionE = ReadInt(node, ConfigAttributes.OptionE, OptionE);
        OptionH = ReadInt(node, ConfigAttributes.OptionH, OptionH);
        OptionI = ReadInt(node, ConfigAttributes.OptionI, OptionI);
        OptionJ = ReadInt(node, ConfigAttributes.OptionJ, OptionJ);
        OptionC = ReadInt(node, ConfigAttributes.OptionC, OptionC);
        SettingL = ReadInt(node, ConfigAttributes.SettingL, SettingL);
        Waves = DungeonRules.ReadWaves(node, Waves);
        IdsC = new List<int>();
        ReadIntList(node, ConfigAttributes.IdsC, IdsC);
        OptionK = ReadInt(node, ConfigAttributes.OptionK, OptionK);
        CaptionK = ReadText(node, ConfigAttributes.CaptionK, CaptionK);
        CaptionL = ReadText(node, ConfigAttributes.CaptionL, CaptionL);
        IdsD = new List<int>();
        ReadIntList(node, ConfigAttributes.IdsD, IdsD);
        SoundId = ReadInt(node, ConfigAttributes.SoundId, SoundId);
        ParamU = ReadInt(node, ConfigAttributes.ParamU, ParamU);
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

    public override void Parse(XmlNode node)
    {
        CaptionA = ReadText(node, ConfigAttributes.CaptionA, CaptionA);
        CaptionB = ReadText(node, ConfigAttributes.CaptionB, CaptionB);
        OptionC = ReadInt(node, ConfigAttributes.OptionC, OptionC);
        SettingL = ReadInt(node, ConfigAttributes.SettingL, SettingL);
        PairsB = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.PairsB, PairsB);
        IdsC = new List<int>();
        ReadIntList(node, ConfigAttributes.IdsC, IdsC);
        OptionD = ReadInt(node, ConfigAttributes.OptionD, OptionD);
        SettingF = ReadInt(node, ConfigAttributes.SettingF, SettingF);
        Waves = DungeonRules.ReadWaves(node, Waves);
        OptionE = ReadInt(node, ConfigAttributes.OptionE, OptionE);
        SceneParam = ReadInt(node, ConfigAttributes.SceneParam, SceneParam);
        SoundId = ReadInt(node, ConfigAttributes.SoundId, SoundId);
        SettingA = ReadInt(node, ConfigAttributes.SettingA, SettingA);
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

    public override void Parse(XmlNode node)
    {
        CaptionA = ReadText(node, ConfigAttributes.CaptionA, CaptionA);
        CaptionB = ReadText(node, ConfigAttributes.CaptionB, CaptionB);
        SettingC = ReadInt(node, ConfigAttributes.SettingC, SettingC);
        SettingD = ReadInt(node, ConfigAttributes.SettingD, SettingD);
        SettingE = ReadInt(node, ConfigAttributes.SettingE, SettingE);
        PairsA = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.PairsA, PairsA);
        CaptionC = ReadText(node, ConfigAttributes.CaptionC, CaptionC);
        CaptionD = ReadText(node, ConfigAttributes.CaptionD, CaptionD);
        IdsA = new List<int>();
        ReadIntList(node, ConfigAttributes.IdsA, IdsA);
        PairsB = new Dictionary<int, int>();
        ReadIntDictionary(node, ConfigAttributes.PairsB, PairsB);
        Waves = DungeonRules.ReadWaves(node, Waves);
        SettingF = ReadInt(node, ConfigAttributes.SettingF, SettingF);
        SceneParam = ReadInt(node, ConfigAttributes.SceneParam, SceneParam);
        SoundId = ReadInt(node, ConfigAttributes.SoundId, SoundId);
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

    public override void Parse(XmlNode node)
    {
        CaptionI = ReadText(node, ConfigAttributes.CaptionI, CaptionI);
        CaptionA = ReadText(node, ConfigAttributes.CaptionA, CaptionA);
        CaptionJ = ReadText(node, ConfigAttributes.CaptionJ, CaptionJ);
        CaptionB = ReadText(node, ConfigAttributes.CaptionB, CaptionB);
        IdsB = new List<int>();
        ReadIntList(node, ConfigAttributes.IdsB, IdsB);
        OptionA = ReadInt(node, ConfigAttributes.OptionA, OptionA);
        CaptionK = ReadText(node, ConfigAttributes.CaptionK, CaptionK);
        OptionB = ReadInt(node, ConfigAttributes.OptionB, OptionB);
        ParamS = ReadInt(node, ConfigAttributes.ParamS, ParamS);
        SettingA = ReadInt(node, ConfigAttributes.SettingA, SettingA);
        SoundId = ReadInt(node, ConfigAttributes.SoundId, SoundId);
        GroupKeys = new Dictionary<int, int>();
        GroupRewards = new Dictionary<int, Dictionary<int, int>>();
        DungeonRules.ReadGroups(GetAttribute(node, ConfigAttributes.Rewards) ?? "", GroupKeys, GroupRewards);
    }
}

// A pair map with one number; the map stays null when absent.
public class DungeonAddonPrototype : BasePrototype
{
    public Dictionary<int, int> PairsB { get; set; }
    public int OptionN { get; set; }

    public override void Parse(XmlNode node)
    {
        if (GetAttribute(node, ConfigAttributes.PairsB) != null)
        {
            PairsB = new Dictionary<int, int>();
            ReadIntDictionary(node, ConfigAttributes.PairsB, PairsB);
        }
        OptionN = ReadInt(node, ConfigAttributes.OptionN, OptionN);
    }
}

// The reading rules the dungeon tables share.
internal static class DungeonRules
{
    // Cut at ';', empty pieces kept and nothing trimmed; only when present.
    public static List<string> ReadWaves(XmlNode node, List<string> current)
    {
        string value = BasePrototype.GetAttribute(node, ConfigAttributes.Waves);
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
