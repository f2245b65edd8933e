// The close-up of a big skill: the camera moves, the other side's units go
// back on the unit layer and the runner's targets onto the close-up layer;
// when the camera move ends the stage's dressing and fog come back, the
// camera moves on and the action finishes. It never ends by its delay.
public class SkillCloseUpAction : BaseSkillAction
{
    public const float MoveSpeed = 0.5f;
    public const float MoveTurnRate = 0.5f;
    public const float BackSpeed = 0.3f;
    public const float BackTurnRate = 0.5f;

    public BattleScene battleScene;

    protected override void OnStart()
    {
        CameraManager.Instance.ReturnHome(MoveSpeed, MoveTurnRate, OnCameraMoved);
        int camp = caster != null ? caster.Side : 0;
        battleScene = CloseUpView.CurrentBattle;
        if (battleScene != null)
            battleScene.SetGroupLayer(CloseUpView.UnitLayerName, camp != 1, camp == 1);
        CloseUpView.SetUnitLayer(targetList, CloseUpView.CloseUpLayerName);
        base.OnStart();
    }

    public override void OnUpdate(float deltaTime)
    {
    }

    // A camera move that ends after the action was stopped changes nothing.
    private void OnCameraMoved()
    {
        if (stopped)
            return;
        if (battleScene != null)
            CloseUpView.RestoreDressing(battleScene.Dressing);
        CloseUpView.Output.SetFog(true);
        CameraManager.Instance.ReturnHome(BackSpeed, BackTurnRate, null);
        FinishNow();
    }

    protected override void OnStop()
    {
        CloseUpView.UndoCloseUp(caster, targetList, battleScene ?? CloseUpView.CurrentBattle);
        base.OnStop();
    }
}
