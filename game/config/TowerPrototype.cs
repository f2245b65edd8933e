using System;
using System.Collections.Generic;
using NexilEngine;

// What wins a tower floor: a condition kind and its value.
public struct TowerSuccessCondition
{
    public int ConditionType;
    public int ConditionValue;
}

// One floor of the tower challenge.
public class TowerPrototype : BasePrototype
{
    private Vector3 m_DisplayScale = new Vector3(1f, 1f, 1f);

    public string SceneParam { get; set; }
    public string TowerLabel { get; set; }
    // The floor's ids, where a stage keeps its waves. Empty pieces are not
    // skipped, so "5,,6" fails the record.
    public List<int> Waves = new List<int>();
    public TowerSuccessCondition SuccessCondition;
    public int OptionC { get; set; }
    public int SettingL { get; set; }
    // An id without a record still gives an entry, with a null record.
    public List<GoodsBean> RewardGoods = new List<GoodsBean>();
    public int ParamS { get; set; }
    public int SoundId { get; set; }

    // A copy: the record's own vector never changes after loading.
    public Vector3 DisplayScale
    {
        get { return m_DisplayScale; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        SceneParam = ReadText(attributes, ConfigAttributes.SceneParam, SceneParam);
        TowerLabel = ReadText(attributes, ConfigAttributes.TowerLabel, TowerLabel);
        string waves = GetAttribute(attributes, ConfigAttributes.Waves);
        if (waves != null)
        {
            foreach (string piece in GameUtil.Split(waves, ','))
                Waves.Add(ParseInt(piece));
        }
        string condition = GetAttribute(attributes, ConfigAttributes.SuccessCondition);
        if (condition != null)
        {
            string[] parts = condition.Split('=');
            if (parts.Length < 2)
                throw new FormatException("The tower condition \"" + condition + "\" has no value.");
            SuccessCondition.ConditionType = ParseInt(parts[0]);
            SuccessCondition.ConditionValue = ParseInt(parts[1]);
        }
        OptionC = ReadInt(attributes, ConfigAttributes.OptionC, OptionC);
        SettingL = ReadInt(attributes, ConfigAttributes.SettingL, SettingL);
        foreach (KeyValuePair<string, string> entry in ReadStringDictionary(attributes, ConfigAttributes.RewardGoods))
            RewardGoods.Add(new GoodsBean(ParseInt(entry.Key), ParseInt(entry.Value)));
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
        SoundId = ReadInt(attributes, ConfigAttributes.SoundId, SoundId);
        if (GetAttribute(attributes, ConfigAttributes.DisplayScale) != null)
        {
            List<string> pieces = ReadStringList(attributes, ConfigAttributes.DisplayScale);
            if (pieces.Count > 2)
                m_DisplayScale = new Vector3(ParseFloat(pieces[0]), ParseFloat(pieces[1]), ParseFloat(pieces[2]));
        }
    }
}
