using NexilEngine;

// The base of the skill actions that move the caster: every frame the caster
// steps towards its destination at a fixed speed and, closer than 0.005,
// lands on it, arrives and finishes; the action's delay plays no part. A
// stop puts the caster straight back on its home place and facing.
public abstract class CasterMoveAction : BaseSkillAction
{
    public const float ArrivalDistance = 0.005f;
    public const float MoveClipTime = 0.2f;

    protected abstract float Speed { get; }
    protected abstract Vector3 Destination { get; }
    protected abstract void OnArrived();

    public override void OnUpdate(float deltaTime)
    {
        Transform view = caster != null ? caster.Transform : null;
        if (view == null)
            return;
        Vector3 destination = Destination;
        Vector3 next = Vector3.MoveTowards(view.position, destination, deltaTime * Speed);
        view.position = next;
        if (Vector3.Distance(next, destination) >= ArrivalDistance)
            return;
        view.position = destination;
        OnArrived();
        FinishNow();
    }

    protected override void OnStop()
    {
        Transform view = caster != null ? caster.Transform : null;
        if (view != null)
        {
            view.position = HomePosition(caster);
            view.rotation = HomeRotation(caster);
        }
        base.OnStop();
    }

    protected void PlayMoveClip()
    {
        caster.PlayAnimation(FightSprite.RunClip, MoveClipTime, SpriteAnimator.WrapLoop, false);
    }

    public static Vector3 HomePosition(FightSprite unit)
    {
        PropertyItem home = unit.GetPropertyItem(BattleUnitKeys.HomePosition);
        return home != null && home.Value is Vector3 ? (Vector3)home.Value : Vector3.zero;
    }

    public static Quaternion HomeRotation(FightSprite unit)
    {
        PropertyItem facing = unit.GetPropertyItem(BattleUnitKeys.HomeFacing);
        return Quaternion.Euler(facing != null && facing.Value is Vector3 ? (Vector3)facing.Value : Vector3.zero);
    }
}
