using System.Collections.Generic;
using System.Xml;

// One instant step of an effect group, applied to the group's targets during
// the battle's computation. Parameters follow the skill actions' reading
// rules; effects never resolve deferred ones, so those keep their defaults.
public class SkillEffect
{
    public List<SpriteBattleData> targets;
    public SpriteBattleData caster;
    public readonly Dictionary<string, string> deferredParams;

    public SkillEffect()
    {
        deferredParams = new Dictionary<string, string>();
    }

    public List<SpriteBattleData> GetTargets()
    {
        return targets;
    }

    public void SetTargets(List<SpriteBattleData> list)
    {
        targets = list;
    }

    public SpriteBattleData GetCaster()
    {
        return caster;
    }

    public void SetCaster(SpriteBattleData unit)
    {
        caster = unit;
    }

    public virtual void Apply()
    {
    }

    public virtual void Set(SpriteBattleData unit, List<SpriteBattleData> list)
    {
        caster = unit;
        targets = list;
    }

    public virtual void Init(SkillEffectPrototype record)
    {
    }

    private static string Attribute(string name, SkillEffectPrototype record)
    {
        XmlElement element = record != null ? record.Node as XmlElement : null;
        return element != null && element.HasAttribute(name) ? element.GetAttribute(name) : null;
    }

    public float GetFloatParam(string name, SkillEffectPrototype record)
    {
        return BaseSkillAction.ReadFloat(deferredParams, name, Attribute(name, record));
    }

    public string GetStringParam(string name, SkillEffectPrototype record)
    {
        return BaseSkillAction.ReadString(deferredParams, name, Attribute(name, record));
    }

    public int GetIntParam(string name, SkillEffectPrototype record)
    {
        return BaseSkillAction.ReadInt(deferredParams, name, Attribute(name, record));
    }
}
