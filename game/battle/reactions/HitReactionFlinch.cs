// The unit plays its hit clip and returns to idle when it ends. Stopping does
// not cut it short: the clip's end still finishes it. A unit without a model
// plays no clip, so its flinch is over at once rather than holding the skill.
public class HitReactionFlinch : HitReaction
{
    public override void Start()
    {
        if (target.Animation == null)
        {
            done = true;
            return;
        }
        target.PlayAnimation(HitClip, 0f, PlayOnce, false);
        target.SpriteNotify += OnUnitEvent;
    }

    private void OnUnitEvent(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        if (type != EnumSpriteNotifyType.ClipFinished)
            return;
        target.SpriteNotify -= OnUnitEvent;
        done = true;
        target.PlayAnimation(FightSprite.IdleClip, 0f, PlayLoop, false);
    }
}
