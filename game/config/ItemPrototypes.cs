using System;
using System.Collections.Generic;
using System.Globalization;

// A consumable or material item of the bag.
public class PropsPrototype : BasePrototype
{
    // The first use item when there is none.
    public const int NoUseItem = 10398;

    public string LabelB { get; set; }
    public bool Type { get; set; }
    public int PropsParam { get; set; }
    public bool FlagA { get; set; }
    public Dictionary<int, int> IntAttributes = new Dictionary<int, int>();
    // The value of use kind 1: the player attribute 100049 it needs.
    public int UseValue { get; set; }
    // Null when the attribute is absent.
    public Dictionary<int, int> UseItems;
    public bool PropsFlag { get; set; }
    public List<int> PropsIds = new List<int>();
    public int SettingK { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        LabelB = ReadText(attributes, ConfigAttributes.LabelB, LabelB);
        Type = ReadFlag(attributes, ConfigAttributes.Type, Type);
        PropsParam = ReadInt(attributes, ConfigAttributes.PropsParam, PropsParam);
        FlagA = ReadFlag(attributes, ConfigAttributes.FlagA, FlagA);
        ReadIntDictionary(attributes, ConfigAttributes.IntAttributes, IntAttributes);
        UseValue = ReadInt(attributes, ConfigAttributes.UseValue, UseValue);
        if (GetAttribute(attributes, ConfigAttributes.UseItems) != null)
        {
            UseItems = new Dictionary<int, int>();
            ReadIntDictionary(attributes, ConfigAttributes.UseItems, UseItems);
        }
        string flag = GetAttribute(attributes, ConfigAttributes.PropsFlag);
        if (flag != null)
            PropsFlag = ParseInt(flag) != 0;
        ReadIntList(attributes, ConfigAttributes.PropsIds, PropsIds);
        SettingK = ReadInt(attributes, ConfigAttributes.SettingK, SettingK);
    }

    private List<int> UseItemKeys()
    {
        return UseItems != null ? new List<int>(UseItems.Keys) : new List<int>();
    }

    public int GetFirstUseItemId()
    {
        List<int> keys = UseItemKeys();
        return keys.Count > 0 ? keys[0] : NoUseItem;
    }

    public int GetFirstUseItemCount()
    {
        List<int> keys = UseItemKeys();
        return keys.Count > 0 ? UseItems[keys[0]] : 0;
    }

    // Any other kind, or kind 2 with fewer than two use items, leaves value.
    public void GetUseValue(int kind, ref int value)
    {
        if (kind == 1)
            value = UseValue;
        else if (kind == 2 && UseItems != null && UseItems.Count > 1)
            value = UseItemKeys()[1];
    }

    // 1: an attribute requirement of UseValue; 2: an item of the bag (the
    // second use item) taken before use; 0: neither.
    public int GetUseKind(out int value)
    {
        int kind = 1;
        value = 0;
        GetUseValue(1, ref value);
        if (value == 0)
            kind = 0;
        if (GetFirstUseItemId() == 10391 && kind == 0)
        {
            kind = 2;
            GetUseValue(2, ref value);
        }
        return kind;
    }

    public void ShowUseTip(int count)
    {
        int amount = GetFirstUseItemCount() * count;
        int textId;
        switch (GetFirstUseItemId())
        {
        case 10392: textId = 1000306; break;
        case 10393: textId = 1000305; break;
        case 10394: textId = 1000303; break;
        case 10395: textId = 1000304; break;
        default: return;
        }
        string text = string.Format(CultureInfo.InvariantCulture, TextManager.Instance.GetText(textId), amount);
        if (text.Length > 0)
            UIManager.Instance.ShowTip(text);
    }
}

public class TalismanPrototype : BasePrototype
{
    public const string MaxRefineStarsName = "MaxRefineStars";

    public int ParamC { get; set; }
    public int TalismanParam { get; set; }
    public int Growth { get; set; }
    public bool FlagA { get; set; }
    public bool FlagG { get; set; }
    public bool FlagE { get; set; }
    public bool FlagH { get; set; }
    public bool FlagI { get; set; }
    public Dictionary<int, int> TalismanMap = new Dictionary<int, int>();
    public Dictionary<int, int> IntAttributes = new Dictionary<int, int>();
    public Dictionary<int, float> FloatAttributes = new Dictionary<int, float>();
    public Dictionary<int, float> ValueB = new Dictionary<int, float>();
    public Dictionary<int, int> MapC = new Dictionary<int, int>();
    // Rate maps by level, under 20 and 40 only.
    public Dictionary<int, Dictionary<int, float>> LevelRateMaps = new Dictionary<int, Dictionary<int, float>>();
    public bool FlagB { get; set; }
    public Dictionary<int, int> MapD = new Dictionary<int, int>();
    public bool FlagC { get; set; }
    public Dictionary<int, int> IdListC = new Dictionary<int, int>();
    public List<int> TalismanIds = new List<int>();
    public bool FlagL { get; set; }
    public string LabelB { get; set; }
    // How many refine stars the treasure can reach; 0 when the record names none.
    public int MaxRefineStars { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamC = ReadInt(attributes, ConfigAttributes.ParamC, ParamC);
        TalismanParam = ReadInt(attributes, ConfigAttributes.TalismanParam, TalismanParam);
        Growth = ReadInt(attributes, ConfigAttributes.Growth, Growth);
        FlagA = ReadFlag(attributes, ConfigAttributes.FlagA, FlagA);
        FlagG = ReadFlag(attributes, ConfigAttributes.FlagG, FlagG);
        FlagE = ReadFlag(attributes, ConfigAttributes.FlagE, FlagE);
        FlagH = ReadFlag(attributes, ConfigAttributes.FlagH, FlagH);
        FlagI = ReadFlag(attributes, ConfigAttributes.FlagI, FlagI);
        ReadIntDictionary(attributes, ConfigAttributes.TalismanMap, TalismanMap);
        ReadIntDictionary(attributes, ConfigAttributes.IntAttributes, IntAttributes);
        ReadFloatDictionary(attributes, ConfigAttributes.FloatAttributes, FloatAttributes);
        ReadFloatDictionary(attributes, ConfigAttributes.ValueB, ValueB);
        ReadIntDictionary(attributes, ConfigAttributes.MapC, MapC);
        ReadLevelRates(attributes, ConfigAttributes.Rates20, 20);
        ReadLevelRates(attributes, ConfigAttributes.Rates40, 40);
        FlagB = ReadFlag(attributes, ConfigAttributes.FlagB, FlagB);
        ReadIntDictionary(attributes, ConfigAttributes.MapD, MapD);
        FlagC = ReadFlag(attributes, ConfigAttributes.FlagC, FlagC);
        ReadIntDictionary(attributes, ConfigAttributes.IdListC, IdListC);
        ReadIntList(attributes, ConfigAttributes.TalismanIds, TalismanIds);
        FlagL = ReadFlag(attributes, ConfigAttributes.FlagL, FlagL);
        LabelB = ReadText(attributes, ConfigAttributes.LabelB, LabelB);
        MaxRefineStars = ReadInt(attributes, MaxRefineStarsName, MaxRefineStars);
    }

    private void ReadLevelRates(RecordAttributes attributes, string attributeName, int level)
    {
        Dictionary<int, float> rates = new Dictionary<int, float>();
        ReadFloatDictionary(attributes, attributeName, rates);
        if (rates.Count > 0)
            LevelRateMaps.Add(level, rates);
    }

    public bool TryGetFirstMapC(out int key, out float value)
    {
        key = 0;
        value = 0f;
        if (MapC.Count == 0)
            return false;
        key = new List<int>(MapC.Keys)[0];
        value = MapC[key];
        return true;
    }

    public List<Dictionary<int, float>> GetRateMapsUpTo(int level)
    {
        List<Dictionary<int, float>> maps = new List<Dictionary<int, float>>();
        foreach (KeyValuePair<int, Dictionary<int, float>> entry in LevelRateMaps)
        {
            if (entry.Key <= level)
                maps.Add(entry.Value);
        }
        return maps;
    }
}

// A shard of a treasure.
public class TreasureDebrisPrototype : BasePrototype
{
    // Treasure id -> the ids of its indexed shards; for the process, never
    // cleared, so a table loaded twice lists its shards twice.
    public static readonly Dictionary<int, List<int>> DebrisByTreasure = new Dictionary<int, List<int>>();

    public int Type { get; set; }
    public int TreasureId { get; set; }
    public int DebrisParamA { get; set; }
    public int Position { get; set; }
    public int DebrisParamB { get; set; }
    public int DebrisParamC { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Type = ReadInt(attributes, ConfigAttributes.Type, Type);
        TreasureId = ReadInt(attributes, ConfigAttributes.TreasureId, TreasureId);
        DebrisParamA = ReadInt(attributes, ConfigAttributes.DebrisParamA, DebrisParamA);
        Position = ReadInt(attributes, ConfigAttributes.Position, Position);
        DebrisParamB = ReadInt(attributes, ConfigAttributes.DebrisParamB, DebrisParamB);
        DebrisParamC = ReadInt(attributes, ConfigAttributes.DebrisParamC, DebrisParamC);
        if (ReadInt(attributes, ConfigAttributes.Indexed, 0) == 1)
        {
            List<int> ids;
            if (!DebrisByTreasure.TryGetValue(TreasureId, out ids))
                DebrisByTreasure[TreasureId] = ids = new List<int>();
            ids.Add(Id);
        }
    }
}

// One entry of a bundle: the record it names (null when no record has the
// id) and how many.
public class ItemCount
{
    public BasePrototype Prototype { get; set; }
    public int Count { get; set; }
}

public class ItemBundlePrototype : BasePrototype
{
    public int SettingA { get; set; }
    public int ParamS { get; set; }
    public int OptionA { get; set; }
    // Null when the attribute is absent. The records named must be loaded
    // before the bundle table.
    public List<ItemCount> Rewards;
    public int ParamB { get; set; }
    public int BundleParamA { get; set; }
    public int BundleParamB { get; set; }
    public string BundleLabel { get; set; }
    public string[] PairsG;

    public override void Parse(RecordAttributes attributes)
    {
        SettingA = ReadInt(attributes, ConfigAttributes.SettingA, SettingA);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
        OptionA = ReadInt(attributes, ConfigAttributes.OptionA, OptionA);
        string rewards = GetAttribute(attributes, ConfigAttributes.Rewards);
        if (rewards != null)
        {
            Rewards = new List<ItemCount>();
            foreach (string part in rewards.Split(','))
            {
                string[] pieces = part.Split('=');
                if (pieces.Length < 2)
                    throw new IndexOutOfRangeException("A bundle entry needs an id and a count: " + part);
                ItemCount entry = new ItemCount();
                entry.Prototype = PrototypeManager.Instance.GetPrototype<BasePrototype>(ParseInt(pieces[0]));
                entry.Count = ParseInt(pieces[1]);
                Rewards.Add(entry);
            }
        }
        ParamB = ReadInt(attributes, ConfigAttributes.ParamB, ParamB);
        BundleParamA = ReadInt(attributes, ConfigAttributes.BundleParamA, BundleParamA);
        BundleParamB = ReadInt(attributes, ConfigAttributes.BundleParamB, BundleParamB);
        BundleLabel = ReadText(attributes, ConfigAttributes.BundleLabel, BundleLabel);
        string pairs = GetAttribute(attributes, ConfigAttributes.PairsG);
        if (pairs != null)
            PairsG = pairs.Split('=');
    }
}

public class RewardEntryPrototype : BasePrototype
{
    public int Key { get; set; }
    public Dictionary<int, int> Rewards = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        Key = ReadInt(attributes, ConfigAttributes.Key, Key);
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
    }
}
