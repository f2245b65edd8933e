using System.Collections.Generic;
using NexilEngine;

// The short close-up of a skill: the screen dims, the overlay names the
// caster and the skill, and camera 2 shows only the caster and its targets
// over the scene for 1.2 seconds; then the bars and the overlay come back
// and the action finishes. Stopping it undoes the whole close-up.
public class CloseUpAction : BaseSkillAction
{
    public const float Duration = 1.2f;
    public const float DimAmount = 0.4f;
    public const float DimTime = 0.1f;
    public const float DimDelay = 0.5f;

    public SkillItem skillItem;
    // Seconds left.
    public float remaining;

    public CloseUpAction()
    {
        remaining = Duration;
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        skillItem = skill;
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        BattleScene battle = CloseUpView.CurrentBattle;
        Tweener.CreateScreenFade();
        Tweener.ScreenFadeTo(Tweener.MakeArgs(Tweener.Key.Amount, DimAmount, Tweener.Key.Duration, DimTime,
                                              Tweener.Key.Delay, DimDelay));
        ShowOverlay(battle, caster, skillItem);
        Camera closeUp = CloseUpView.PrepareCamera();
        if (CloseUpView.IsSplitScreen)
            CloseUpView.SplitScreen(closeUp);
        if (battle != null)
            battle.HideBars(true, true);
        CloseUpView.SetUnitLayer(caster, CloseUpView.CloseUpLayerName);
        CloseUpView.SetUnitLayer(targetList, CloseUpView.CloseUpLayerName);
        CloseUpView.SetCloseUpFlag(true);
        base.OnStart();
    }

    // The caster's unit id and the skill's name.
    public static object[] OverlayValues(FightSprite caster, SkillItem skill)
    {
        SkillPrototype record = skill != null ? skill.prototype : null;
        return new object[] { caster != null ? caster.configId : 0, record != null ? record.NameCopy : null };
    }

    private static void ShowOverlay(BattleScene battle, FightSprite caster, SkillItem skill)
    {
        IBattleCutIn overlay = battle != null ? battle.Overlay : null;
        if (overlay != null)
            overlay.PlayCutIn(OverlayValues(caster, skill));
    }

    private static void HideOverlay(BattleScene battle)
    {
        IBattleCutIn overlay = battle != null ? battle.Overlay : null;
        if (overlay != null)
            overlay.StopCutIn();
    }

    public override void OnUpdate(float deltaTime)
    {
        remaining -= deltaTime;
        if (remaining > 0f)
            return;
        if (caster != null)
            caster.ShowHeadBar();
        if (targetList != null)
            for (int i = 0; i < targetList.Count; i++)
                targetList[i].ShowHeadBar();
        HideOverlay(CloseUpView.CurrentBattle);
        FinishNow();
    }

    protected override void OnStop()
    {
        BattleScene battle = CloseUpView.CurrentBattle;
        Tweener.DestroyScreenFade();
        CameraManager.Instance.RemoveCamera(CameraType.Extra);
        CloseUpView.SetUnitLayer(caster, CloseUpView.UnitLayerName);
        CloseUpView.SetUnitLayer(targetList, CloseUpView.UnitLayerName);
        if (battle != null)
            battle.ShowBars(true, true);
        CloseUpView.SetCloseUpFlag(false);
        HideOverlay(battle);
        base.OnStop();
    }
}
