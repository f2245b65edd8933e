using System.Collections.Generic;

// A sound command of a skill script: play, stop or pause a sound record, or
// fade the music; the action then lasts its delay.
public class SoundAction : BaseSkillAction
{
    public const string CommandParam = "command";
    public const string SoundIdParam = "sound";
    public const string FadeFromParam = "fadeFrom";
    public const string FadeToParam = "fadeTo";
    public const int Play = 0;
    public const int StopSound = 1;
    public const int Pause = 2;
    public const int FadeMusic = 3;
    // Sounds of this kind are left out at the third speed and faster.
    public const int SpeedSensitiveKind = 2;
    public const int SpeedIndex = 2;

    public int command;
    public int soundId;
    public float fadeFrom;
    public float fadeTo;

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        command = GetIntParam(CommandParam, record);
        soundId = GetIntParam(SoundIdParam, record);
        fadeFrom = GetFloatParam(FadeFromParam, record);
        fadeTo = GetFloatParam(FadeToParam, record);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        command = ResolveInt(CommandParam, skill, command);
        soundId = ResolveInt(SoundIdParam, skill, soundId);
        fadeFrom = ResolveFloat(FadeFromParam, skill, fadeFrom);
        fadeTo = ResolveFloat(FadeToParam, skill, fadeTo);
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        SoundManager sounds = SoundManager.Instance;
        switch (command)
        {
        case Play:
            SoundPrototypeView sound = SoundHooks.FindSound(soundId);
            // A sound id without a record plays nothing.
            if (sound != null && !HeldBackForSpeed(sound))
                sounds.PlayPrototype(sound);
            break;
        case StopSound:
            sounds.StopSound(soundId);
            break;
        case Pause:
            sounds.PauseSound(soundId);
            break;
        case FadeMusic:
            sounds.FadeMusic(fadeFrom, fadeTo);
            break;
        }
        base.OnStart();
    }

    // At the battle window's fastest speed (the battle record keeps the
    // speeds) the speed-sensitive sounds are left out.
    private static bool HeldBackForSpeed(SoundPrototypeView sound)
    {
        if (sound.Kind != SpeedSensitiveKind)
            return false;
        float[] scales = BattleRecordManager.speedScales;
        return scales != null && scales.Length > SpeedIndex && NexilEngine.Time.timeScale >= scales[SpeedIndex];
    }
}
