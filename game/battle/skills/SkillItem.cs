// One skill slot of a battle unit: the skill's configuration record and the
// level reached in it. The level index picks the entry of every per-level
// list of the record (script ids, parameter sets, level types, rage values);
// a unit on the ground plays a skill level by level, one level a step, so the
// index is also the step it plays (SkillSteps reads the lists).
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

    public SkillItem(int id)
    {
        skillId = id;
        prototype = PrototypeManager.Instance.GetPrototype<SkillPrototype>(id);
        levelCount = SkillSteps.LevelCount(prototype);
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
        levelCount = SkillSteps.LevelCount(prototype);
    }

    private SkillItem(SkillPrototype record, int id)
    {
        prototype = record;
        skillId = id;
        levelCount = SkillSteps.LevelCount(record);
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
        get { return SkillSteps.ScriptId(prototype, levelIndex); }
    }

    // The parameter set of the level in use, or null.
    public SkillParamMap ParamSet
    {
        get { return SkillSteps.ParamSet(prototype, levelIndex); }
    }

    // The item a unit's skill table holds for a skill id: null when the
    // store holds no skill of that id.
    public static SkillItem Create(int skillId)
    {
        SkillPrototype record = SkillSteps.Find(skillId);
        return record != null ? new SkillItem(record, skillId) : null;
    }
}
