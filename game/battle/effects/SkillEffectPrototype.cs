using System;
using System.Xml;

// One skill effect: the name of its effect type ("EffectType") and its own
// element, whose attributes are the effect's parameters.
public class SkillEffectPrototype : BasePrototype
{
    public const string EffectTypeAttribute = "EffectType";

    public string EffectType;
    public XmlNode Node;

    public override bool KeepsElement
    {
        get { return true; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        EffectType = GetAttribute(attributes, EffectTypeAttribute);
        Node = attributes.Element;
    }

    // A new effect of the class the battle skill manager files under the
    // type name, set up with this record; null for a name it does not know.
    public SkillEffect CreateEffect()
    {
        BattleSkillManager manager = BattleSkillManager.Find();
        Type type = manager != null ? manager.GetEffectClass(EffectType) : null;
        if (type == null || !typeof(SkillEffect).IsAssignableFrom(type))
            return null;
        SkillEffect effect = (SkillEffect)Activator.CreateInstance(type);
        effect.Init(this);
        return effect;
    }
}
