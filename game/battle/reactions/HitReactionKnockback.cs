using NexilEngine;

// The unit is pushed half a unit straight back while its hit clip plays and
// returns to its home position after a quarter of the clip; a newer knockback
// on the same unit stops this one, which snaps the unit home first.
public class HitReactionKnockback : HitReaction
{
    public const float PushDistance = 0.5f;
    public const int HomePositionKey = 100115;

    public float elapsed;
    public bool pushed;

    public override void Start()
    {
        SpriteAnimator animator = target.Animation as SpriteAnimator;
        if (animator == null || !animator.HasClip(HitClip))
            return;
        if (target.hitReaction != null)
            target.hitReaction.Stop();
        target.hitReaction = this;
        timer = animator.GetClipLength(HitClip) * 0.5f;
        target.PlayAnimation(HitClip, 0f, PlayOnce, false);
        target.SpriteNotify += OnUnitEvent;
    }

    public override void Update(float deltaTime)
    {
        if (done)
            return;
        Transform transform = target.Transform;
        if (!pushed)
        {
            if (transform != null)
                transform.position = transform.position + transform.forward * -1f * PushDistance;
            pushed = true;
            return;
        }
        if (elapsed <= timer * 0.5f)
            elapsed += deltaTime;
        else
            GoHome();
    }

    public override void Stop()
    {
        target.SpriteNotify -= OnUnitEvent;
        done = true;
        GoHome();
    }

    private void OnUnitEvent(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        if (type != EnumSpriteNotifyType.ClipFinished)
            return;
        target.SpriteNotify -= OnUnitEvent;
        done = true;
        GoHome();
        target.PlayAnimation(FightSprite.IdleClip, -1f, PlayLoop, false);
    }

    private void GoHome()
    {
        Transform transform = target.Transform;
        PropertyItem home = target.GetPropertyItem(HomePositionKey);
        if (transform != null && home != null && home.Value is Vector3)
            transform.position = (Vector3)home.Value;
    }
}
