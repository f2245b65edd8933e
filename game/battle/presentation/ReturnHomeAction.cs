using NexilEngine;

// Runs the caster back to its home place after a strike and turns it to its
// home facing, idle. A fallen caster, or one without a model, stays where it
// is and the action finishes at once.
public class ReturnHomeAction : CasterMoveAction
{
    public const float MoveSpeed = 50f;

    public Vector3 home;

    protected override float Speed
    {
        get { return MoveSpeed; }
    }

    protected override Vector3 Destination
    {
        get { return home; }
    }

    protected override void OnStart()
    {
        if (caster == null || caster.GameObject == null || caster.IsDefeated())
        {
            Finish();
            return;
        }
        home = HomePosition(caster);
        caster.Transform.LookAt(home);
        PlayMoveClip();
        base.OnStart();
    }

    protected override void OnArrived()
    {
        caster.Transform.rotation = HomeRotation(caster);
        caster.PlayAnimation(FightSprite.IdleClip, -1f, SpriteAnimator.WrapLoop, false);
    }
}
