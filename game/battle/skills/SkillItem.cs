using System.Collections.Generic;

// One skill slot of a battle unit: the skill's configuration record and the
// level reached in it. The level index picks the entry of every per-level
// list of the record (script ids, parameter sets, level types, rage values).
// The battle's own view of the skill (its steps, as the computation plays
// them) rides along in record, step and stepCount.
public class SkillItem
{
    // Prefixes the text of the text-built form, so that the text reads as
    // the one named value of its single parameter set.
    public const string TextParamPrefix = "value:";

    public SkillPrototype prototype;
    public int skillId;
    public int levelIndex;
    public int levelCount;
    // The skill-table slot that holds the item; strikes read it as the
    // reaction kind.
    public int slot;

    public BattleSkill record;
    public int step;
    public int stepCount;

    private SkillItem()
    {
    }

    public SkillItem(int id)
    {
        skillId = id;
        prototype = PrototypeManager.Instance.GetPrototype<SkillPrototype>(id);
        levelCount = prototype != null ? prototype.Times.Count : 0;
        levelIndex = 0;
    }

    // A skill that exists only as one parameter set: the follow-up strikes
    // carry their values this way.
    public SkillItem(string text)
    {
        prototype = new SkillPrototype();
        SkillParamMap values = new SkillParamMap();
        values.Parse(TextParamPrefix + text);
        prototype.ParamMaps.Add(values);
        levelCount = prototype.Times.Count;
    }

    public int SkillId
    {
        get { return skillId; }
        set { skillId = value; }
    }

    public SkillPrototype Prototype
    {
        get { return prototype; }
    }

    // True at the last level entry of the record.
    public bool IsMaxLevel
    {
        get { return levelIndex + 1 == levelCount; }
    }

    // The script id of the level in use, or -1 when the record has none.
    public int ScriptId
    {
        get
        {
            List<int> ids = prototype != null ? prototype.Times : null;
            return ids != null && levelIndex >= 0 && levelIndex < ids.Count ? ids[levelIndex] : -1;
        }
    }

    // The parameter set of the level in use, or null.
    public SkillParamMap ParamSet
    {
        get
        {
            List<SkillParamMap> sets = prototype != null ? prototype.ParamMaps : null;
            return sets != null && levelIndex >= 0 && levelIndex < sets.Count ? sets[levelIndex] : null;
        }
    }

    // The item a unit's skill table holds for a skill id: null when the
    // battle knows no skill of that id. The configuration record joins it
    // when one is loaded; a battle made in code may have none.
    public static SkillItem Create(int skillId)
    {
        BattleSkill record = BattleHooks.GetSkill(skillId);
        if (record == null)
            return null;
        SkillItem item = new SkillItem();
        item.record = record;
        item.skillId = skillId;
        item.stepCount = record.StepCount;
        BasePrototype found;
        if (PrototypeManager.Instance.RecordsById.TryGetValue(skillId, out found))
            item.prototype = found as SkillPrototype;
        item.levelCount = item.prototype != null ? item.prototype.Times.Count : 0;
        return item;
    }
}
