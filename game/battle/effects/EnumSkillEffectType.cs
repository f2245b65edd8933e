// The kinds of skill effect; each member's name is the class that implements it.
public enum EnumSkillEffectType
{
    ChanceBuffEffect = 0
}
