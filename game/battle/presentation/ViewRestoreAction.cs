// A step that brings the normal battle view back after a close-up: the
// dimming lifts, camera 2 goes, the caster and the targets return to the
// unit layer and the living units show their bars again; on the split
// screen its second camera goes too. It then lasts its delay.
public class ViewRestoreAction : BaseSkillAction
{
    protected override void OnStart()
    {
        CloseUpView.Restore(caster, targetList);
        BattleScene battle = CloseUpView.CurrentBattle;
        if (battle != null)
            battle.ShowBars(true, true);
        CloseUpView.SetCloseUpFlag(false);
        if (CloseUpView.IsSplitScreen)
            CloseUpView.DestroySplitCamera();
        base.OnStart();
    }
}
