using NexilEngine;

// A strike with everything: counter-attacks on blocks, follow-ups on the
// other hits, the end reactions of the struck units once every report is in,
// and an optional window that shows the strike's total damage.
public class StrikeComboAction : StrikeAction
{
    public const string TotalParam = "showTotal";
    public const int TotalWindow = 183;

    public bool showTotal;
    private int m_TotalParam;

    public StrikeComboAction()
    {
        endReactions = true;
        followUpScript = ReactionFollowUpScript;
        copyReactionKind = true;
    }

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        m_TotalParam = GetIntParam(TotalParam, record);
        showTotal = m_TotalParam == 1;
    }

    public override void SetTargets(FightSprite unit, System.Collections.Generic.List<FightSprite> list, SkillItem skill)
    {
        showTotal = ResolveInt(TotalParam, skill, m_TotalParam) == 1;
        base.SetTargets(unit, list, skill);
    }

    protected override void AfterTargets()
    {
        int total = Mathf.CeilToInt((float)totalDamage);
        if (!showTotal || total <= 0)
            return;
        var open = StrikeHooks.OpenWindow;
        if (open != null)
            open(TotalWindow, total);
        else
            UIManager.Instance.OpenWindow(false, (EnumUIType)TotalWindow, new object[] { total });
    }
}
