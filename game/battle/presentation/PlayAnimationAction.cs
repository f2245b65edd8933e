using System.Collections.Generic;

// Plays a named clip on every unit of its targets for a time, each unit going
// back to idle when its clip ends; the action itself lasts its delay.
public class PlayAnimationAction : BaseSkillAction
{
    public const string AnimationParam = "animation";
    public const string TimeParam = "time";
    public const float MillisecondsToSeconds = 0.001f;

    public string animationName;
    // In seconds: the record gives milliseconds, converted once when read.
    public float animationTime;
    private readonly SpriteNotifyHandler m_OnUnitEvent;

    public PlayAnimationAction()
    {
        m_OnUnitEvent = OnUnitEvent;
    }

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        animationName = GetStringParam(AnimationParam, record);
        animationTime = GetFloatParam(TimeParam, record) * MillisecondsToSeconds;
    }

    // A deferred time is read from the skill's level and converted here; a
    // second call reads it again instead of scaling the seconds once more.
    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        if (IsDeferred(AnimationParam))
            animationName = LevelValue(AnimationParam, skill);
        if (IsDeferred(TimeParam))
            animationTime = ParseFloat(LevelValue(TimeParam, skill)) * MillisecondsToSeconds;
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        if (targets != null)
        {
            for (int i = 0; i < targets.Count; i++)
            {
                FightSprite unit = targets[i];
                if (unit == null)
                    continue;
                unit.PlayAnimation(animationName, animationTime, SpriteAnimator.WrapOnce, false);
                unit.SpriteNotify += m_OnUnitEvent;
            }
        }
        base.OnStart();
    }

    private void OnUnitEvent(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        if (type != EnumSpriteNotifyType.ClipFinished)
            return;
        sprite.SpriteNotify -= m_OnUnitEvent;
        sprite.PlayAnimation(FightSprite.IdleClip, -1f, SpriteAnimator.WrapLoop, false);
    }

    protected override void OnStop()
    {
        if (targets != null)
        {
            for (int i = 0; i < targets.Count; i++)
            {
                FightSprite unit = targets[i];
                if (unit == null)
                    continue;
                unit.SpriteNotify -= m_OnUnitEvent;
                unit.PlayAnimation(FightSprite.IdleClip, -1f, SpriteAnimator.WrapLoop, false);
            }
        }
        base.OnStop();
    }
}
