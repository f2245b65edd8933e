using System.Collections.Generic;
using NexilEngine;

// Shows a skill's effect on every target at its attachment point, or once at
// a point of the targets' formation about a third of the way from its front
// middle place towards its back middle place, shifted by an offset. The
// effect lives for the action's delay; a stop returns the last one spawned.
public class EffectAction : EffectSpawnAction
{
    public const string FormationParam = "atFormation";
    public const string OffsetParam = "offset";
    public const string MountPointParam = "mountPoint";
    public const int FrontPlace = 1;
    public const int BackPlace = 4;
    public const float FormationShare = 0.33333f;

    public GameObject effect;
    public bool atFormationPoint;
    public Vector3 offset;
    public int mountPoint;

    public EffectAction()
    {
        mountPoint = 1;
    }

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        atFormationPoint = GetIntParam(FormationParam, record) == 1;
        offset = GetVector3Param(OffsetParam, record);
        int point = GetIntParam(MountPointParam, record);
        if (point != -1)
            mountPoint = point;
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        if (IsDeferred(FormationParam))
            atFormationPoint = ResolveInt(FormationParam, skill, 0) == 1;
        offset = ResolveVector(OffsetParam, skill, offset);
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        if (atFormationPoint)
        {
            // The formation is the first target's; without one there is no point.
            if (targets != null && targets.Count > 0 && targets[0] != null)
                effect = Spawn(FormationPoint(targets[0].Side) + offset);
        }
        else if (targets != null)
        {
            for (int i = 0; i < targets.Count; i++)
                if (targets[i] != null)
                    effect = Spawn(MountPosition(targets[i]));
        }
        base.OnStart();
    }

    private Vector3 FormationPoint(int camp)
    {
        BattleScene battle = CloseUpView.CurrentBattle;
        Vector3 front = battle != null ? battle.GetFormationPoint(camp, FrontPlace) : Vector3.zero;
        Vector3 back = battle != null ? battle.GetFormationPoint(camp, BackPlace) : Vector3.zero;
        return front + (back - front).normalized * Vector3.Distance(front, back) * FormationShare;
    }

    private Vector3 MountPosition(FightSprite unit)
    {
        GameObject point = unit.GetMountObject(mountPoint) ?? unit.GameObject;
        return point != null ? point.transform.position : Vector3.zero;
    }

    protected override void OnStop()
    {
        if (effect != null)
            Despawn(effect);
        effect = null;
        base.OnStop();
    }
}
