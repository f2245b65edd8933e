// A unit's combo skill (its skill of slot 2) with a partner: a counter-strike
// on the unit that struck it. The targets are the places the battle record
// names on the partner's side; the action ends when the unit reports the end
// of that attack under the target-group key it started with. When the unit
// whose turn it is, the partner or the unit itself has fallen, or the unit
// has no combo skill with a step (the computation strikes nothing back then),
// nothing is read: the unit reports the end at once, so that whoever waits
// goes on.
public class ComboSkillAction : BaseAction
{
    public FightSprite partner;
    public int groupKey;
    private FightSprite m_Unit;
    private readonly SpriteNotifyHandler m_OnUnitNotify;

    public ComboSkillAction(FightSprite unit, FightSprite partner)
    {
        m_Unit = unit;
        this.partner = partner;
        groupKey = GroupKeyOf(unit);
        m_OnUnitNotify = OnUnitNotify;
        unit.SpriteNotify += m_OnUnitNotify;
        Blocking = true;
    }

    public FightSprite Unit
    {
        get { return m_Unit; }
        set { m_Unit = value; }
    }

    private static int GroupKeyOf(FightSprite unit)
    {
        PropertyItem key = unit.GetPropertyItem(BattleUnitKeys.TargetGroupKey);
        return key != null && key.Value is int ? (int)key.Value : 0;
    }

    private static bool Alive(FightSprite unit)
    {
        PropertyItem health = unit != null ? unit.GetPropertyItem(BattleUnitKeys.Health) : null;
        return health != null && health.Value is float && (float)health.Value > 0f;
    }

    // Without it the skill would start nothing, and nothing would ever report
    // the end that the strike waiting on this counter-strike waits for.
    private static bool HasComboStep(FightSprite unit)
    {
        SkillItem combo = unit.SkillAt(2);
        return combo != null && combo.prototype != null && SkillSteps.StepCount(combo.prototype) > 0;
    }

    protected override void OnStart()
    {
        BattleRecordManager record = BattleRecordManager.Find();
        IGameHost main = GameHost.Current;
        BattleScene battle = main != null ? main.SceneObject as BattleScene : null;
        FightSprite actor = battle != null ? battle.GetCurrentActor() : null;
        if ((actor != null && !Alive(actor)) || !Alive(partner) || !Alive(m_Unit) || !HasComboStep(m_Unit))
        {
            m_Unit.SpriteNotify -= m_OnUnitNotify;
            m_Unit.RaiseNotify(EnumSpriteNotifyType.StepActionEnded, null);
            Finish();
            return;
        }
        System.Collections.Generic.List<int> slots = record != null ? record.NextSlotListA() : null;
        int side = partner.Side;
        BattleSettings.Instance.ActionCount++;
        if (slots != null && battle != null)
            for (int i = 0; i < slots.Count; i++)
                m_Unit.AddToTargetGroup(battle.GetUnit(side, slots[i]));
        m_Unit.UseThirdSkill();
    }

    private void OnUnitNotify(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        if (type != EnumSpriteNotifyType.StepActionEnded || GroupKeyOf(m_Unit) != groupKey)
            return;
        m_Unit.ClearTargetGroup();
        sprite.SpriteNotify -= m_OnUnitNotify;
        Finish();
    }

    // A stopped combo no longer listens: a later end would finish it again.
    protected override void OnStop()
    {
        m_Unit.SpriteNotify -= m_OnUnitNotify;
    }
}
