// As the view restore, and every living unit hidden by a close-up comes back
// with its model and its bar.
public class ViewRestoreAllAction : BaseSkillAction
{
    protected override void OnStart()
    {
        CloseUpView.Restore(caster, targetList);
        BattleScene battle = CloseUpView.CurrentBattle;
        if (battle != null)
            battle.ShowGroup();
        CloseUpView.SetCloseUpFlag(false);
        if (battle != null)
            battle.ShowBars(true, true);
        base.OnStart();
    }
}
