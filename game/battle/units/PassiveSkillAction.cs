// Makes a unit trigger its passive skill of a trigger type and ends when the
// unit reports the passive's end; the targets filed for the skill slot it
// used are cleared then.
public class PassiveSkillAction : BaseAction
{
    // Handed over by the creating action; kept, not used.
    public object source;
    public int triggerType;
    public int result;
    private FightSprite m_Unit;
    private readonly SpriteNotifyHandler m_OnUnitNotify;

    public PassiveSkillAction(FightSprite unit, object source, int triggerType)
    {
        m_Unit = unit;
        this.source = source;
        this.triggerType = triggerType;
        m_OnUnitNotify = OnUnitNotify;
        unit.SpriteNotify += m_OnUnitNotify;
        Blocking = true;
    }

    public FightSprite Unit
    {
        get { return m_Unit; }
        set { m_Unit = value; }
    }

    protected override void OnStart()
    {
        result = m_Unit.TriggerPassive(triggerType);
    }

    private void OnUnitNotify(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        FightSprite unit = sprite as FightSprite;
        if (type != EnumSpriteNotifyType.PassiveEnded || unit == null || unit.configId != m_Unit.configId)
            return;
        m_Unit.ClearTargetsForSkill(result);
        sprite.SpriteNotify -= m_OnUnitNotify;
        Finish();
    }

    // A stopped passive no longer listens: a later end would finish it again.
    protected override void OnStop()
    {
        m_Unit.SpriteNotify -= m_OnUnitNotify;
    }
}
