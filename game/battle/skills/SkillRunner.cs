using System.Collections.Generic;

// One use of a skill by one unit: the script's actions, made from its records
// in script order, all given the same caster, target list and skill slot, and
// run by one action group. When the group completes, the script's end kind
// says how the caster or the target learns that the skill is over. Used once.
// Main thread only.
public class SkillRunner
{
    public const string MissingActionText = "A skill script names no battle action: ";

    // The ways a skill use ends (the script's end kind).
    public const int EndOnTarget = 0;
    public const int EndAdvanceCaster = 1;
    public const int EndNotify3 = 2;
    public const int EndNotify8 = 3;

    public ActionGroup group;
    public ActionListPrototype script;
    public FightSprite caster;
    // Set by the single-target form only.
    public FightSprite target;
    public bool done;

    public void Setup(ActionListPrototype skillScript, FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        script = skillScript;
        caster = unit;
        group = new ActionGroup();
        group.Completed += OnGroupCompleted;
        List<ActionEntry> records = skillScript != null ? skillScript.Entries : null;
        if (records == null)
            return;
        for (int i = 0; i < records.Count; i++)
        {
            BaseSkillAction action = records[i].CreateAction() as BaseSkillAction;
            // A record that makes no action ends the set-up: the actions
            // after it would run out of the script's order.
            if (action == null)
            {
                LogUtil.LogError(MissingActionText + (records[i].ClassType != null ? records[i].ClassType.Name
                                                                                    : records[i].ActionKey));
                return;
            }
            action.SetTargets(unit, list, skill);
            group.Add(action);
        }
    }

    // Every action of this use shares one new list holding the target.
    public void SetupSingle(ActionListPrototype skillScript, FightSprite unit, FightSprite single, SkillItem skill)
    {
        target = single;
        Setup(skillScript, unit, new List<FightSprite> { single }, skill);
    }

    public void Start()
    {
        group.Start();
    }

    // Ends the use without its ending; the clearing's own completion report
    // no longer reaches the runner.
    public void Stop()
    {
        done = true;
        group.Completed -= OnGroupCompleted;
        group.Clear();
        group.StopAll(true);
    }

    // Stops every action without completing the group: no ending, and the
    // runner is not done.
    public void Cancel()
    {
        group.StopAll(true);
    }

    // The use will end without telling caster or target.
    public void DetachEnd()
    {
        group.Completed -= OnGroupCompleted;
        group.Completed += OnGroupCompletedSilent;
    }

    // A use without a script lets the caster go on.
    public int GetEndKind()
    {
        return script != null ? script.Type : EndAdvanceCaster;
    }

    private void OnGroupCompleted(IProcess process, bool aborted)
    {
        group.Completed -= OnGroupCompleted;
        done = true;
        switch (GetEndKind())
        {
        case EndOnTarget:
            if (target != null)
                target.FinishAndNotify6();
            break;
        case EndAdvanceCaster:
            caster.OnStepFinished();
            break;
        case EndNotify3:
            caster.FinishAndNotify3();
            break;
        case EndNotify8:
            caster.FinishAndNotify8();
            break;
        }
    }

    private void OnGroupCompletedSilent(IProcess process, bool aborted)
    {
        group.Completed -= OnGroupCompletedSilent;
        done = true;
    }
}
