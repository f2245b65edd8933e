using System.Collections.Generic;
using NexilEngine;

// Runs the caster to a point of the field given from its centre; the point
// is mirrored (x and z) for the side that faces the other way. On arrival
// the caster turns back to its home facing.
public class MoveToPointAction : CasterMoveAction
{
    public const float MoveSpeed = 20f;
    public const string OffsetParam = "offset";
    public const string MarkerName = "MovePoint";

    public GameObject marker;
    public Vector3 offset;

    protected override float Speed
    {
        get { return MoveSpeed; }
    }

    protected override Vector3 Destination
    {
        get { return marker != null ? marker.transform.position : caster.Transform.position; }
    }

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        offset = GetVector3Param(OffsetParam, record);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        offset = ResolveVector(OffsetParam, skill, offset);
        base.SetTargets(unit, list, skill);
    }

    // The field's centre, or the world's origin on a ground without one.
    public static Vector3 Centre()
    {
        BattleScene battle = CloseUpView.CurrentBattle;
        IBattleDressing dressing = battle != null ? battle.Dressing : null;
        GameObject centre = dressing != null ? dressing.Centre : null;
        return centre != null ? centre.transform.position : Vector3.zero;
    }

    protected override void OnStart()
    {
        Vector3 shift = caster.Side == 1 ? offset : new Vector3(-offset.x, offset.y, -offset.z);
        marker = new GameObject(MarkerName);
        marker.transform.position = Centre() + shift;
        caster.Transform.LookAt(marker.transform);
        PlayMoveClip();
        base.OnStart();
    }

    protected override void OnArrived()
    {
        caster.Transform.rotation = HomeRotation(caster);
        DropMarker();
    }

    protected override void OnStop()
    {
        DropMarker();
        base.OnStop();
    }

    private void DropMarker()
    {
        if (marker != null)
            Object.Destroy(marker);
        marker = null;
    }
}
