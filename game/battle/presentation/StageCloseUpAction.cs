using System.Collections.Generic;
using NexilEngine;

// The long close-up of a skill: the skill window opens, the caster's side
// goes on the close-up camera while the other side disappears, and the
// screen dims; at half dimming the stage gives way to the close-up backdrop
// and the fog goes off, then the dimming lifts and the window closes, which
// finishes the action. Stopping it at any point puts the stage, the layers,
// the units, the fog and the window back.
public class StageCloseUpAction : BaseSkillAction
{
    public const int SkillWindow = 25;
    public const string BackdropPath = "Prefabs/Battle/CloseUpBackdrop";
    public const float FadeAmount = 0.5f;
    public const float FadeTime = 1.0f;

    public SkillItem skillItem;
    public BattleScene battleScene;
    public bool casterOnSecondSide;

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        skillItem = skill;
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        CameraManager.Instance.ScreenFade(FadeAmount, FadeTime, OnDimmed);
        CloseUpView.Output.OpenWindow(SkillWindow, false, CloseUpAction.OverlayValues(caster, skillItem));
        CloseUpView.PrepareCamera();
        battleScene = CloseUpView.CurrentBattle;
        casterOnSecondSide = caster != null && caster.Side == 1;
        if (battleScene != null)
        {
            battleScene.SetGroupLayer(CloseUpView.CloseUpLayerName, casterOnSecondSide, !casterOnSecondSide);
            CloseUpView.SetUnitLayer(caster, CloseUpView.CloseUpLayerName);
            battleScene.HideGroup(!casterOnSecondSide, casterOnSecondSide);
            battleScene.HideBars(true, true);
        }
        if (caster != null)
        {
            CloseUpView.SetActive(caster.GameObject, true);
            caster.HideHeadBar();
        }
        CloseUpView.SetCloseUpFlag(true);
        base.OnStart();
    }

    public override void OnUpdate(float deltaTime)
    {
    }

    // Half dimmed: the backdrop changes unseen. A fade that ends after the
    // action was stopped changes nothing.
    private void OnDimmed()
    {
        if (stopped)
            return;
        IBattleDressing dressing = battleScene != null ? battleScene.Dressing : null;
        if (dressing != null)
        {
            GameObject backdrop = ResourceLoader.Instance.LoadGameObject(BackdropPath);
            dressing.CloseUpBackdrop = backdrop;
            CloseUpView.SetActive(dressing.Backdrop, false);
            if (backdrop != null && dressing.BackdropAnchor != null)
                backdrop.transform.position = dressing.BackdropAnchor.transform.position;
            CloseUpView.SetDressingActive(dressing, false);
        }
        CameraManager.Instance.ScreenFade(0f, FadeTime, OnLifted);
        CloseUpView.Output.SetFog(false);
    }

    private void OnLifted()
    {
        if (stopped)
            return;
        CloseUpView.Output.CloseWindow(SkillWindow);
        FinishNow();
    }

    protected override void OnStop()
    {
        CloseUpView.UndoCloseUp(caster, targetList, battleScene ?? CloseUpView.CurrentBattle);
        CloseUpView.Output.CloseWindow(SkillWindow);
        base.OnStop();
    }
}
