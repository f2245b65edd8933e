using System.Collections.Generic;

// Holds the skill on a tutorial guide step: it lasts exactly until the step
// reports completion, whatever its delay, and a stopped action stays stopped
// when the step completes later.
public class GuideAction : BaseSkillAction
{
    public const string GuideIdParam = "guide";

    public IGuideStep guide;
    public int guideId;

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        guideId = GetIntParam(GuideIdParam, record);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        guideId = ResolveInt(GuideIdParam, skill, guideId);
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        IGameHost main = GameHost.Current;
        BattleScene battle = main != null ? main.SceneObject as BattleScene : null;
        object[] arguments = { caster, targetList };
        if (SkillActionHooks.StartGuide != null)
            guide = SkillActionHooks.StartGuide(guideId, battle, OnGuideCompleted, arguments, 0);
        base.OnStart();
    }

    // No countdown: only the guide step ends the action.
    public override void OnUpdate(float deltaTime)
    {
    }

    private void OnGuideCompleted()
    {
        LeaveUpdateList();
        if (!stopped)
            Finish();
    }

    // The step is stopped once, however often the action is.
    protected override void OnStop()
    {
        base.OnStop();
        IGuideStep running = guide;
        guide = null;
        if (running != null)
            running.Stop();
    }
}
