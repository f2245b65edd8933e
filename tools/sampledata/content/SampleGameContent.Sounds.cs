using System.Collections.Generic;
using System.Globalization;

// The sample game's sounds: a record for every sound id the game names (the
// music of the log-in, the city and the battles, the buttons and windows, the
// strikes, hits, falls and skills of a fight, the rewards), and how the
// sample data makes each one's clip: its file form and the voice and pitch
// the sample sounds' synthesiser plays (tools/sampledata/sounds). No two
// records share a clip, a voice at the same pitch or a clip name.
public static partial class SampleGameContent
{
    public const int SoundTable = SoundPrototype.TableNumber;

    // The battle's own sounds, which the skill scripts play with the strike:
    // the blow, the hit it lands, a unit's fall and each skill's cast.
    public const int StrikeSound = 1031301;
    public const int HitSound = 1031302;
    public const int FallSound = FightSprite.FallSound;
    public const int FirstSkillSound = 1031311;
    // Sounds the game names in lists rather than constants: the two roles'
    // voices of the role creation and the event scene's three bubbles.
    public const int WarriorVoiceSound = 103197;
    public const int SorceressVoiceSound = 103198;
    public const int FirstBubbleSound = 1031680;

    public sealed class SampleSound
    {
        public readonly int id;
        public readonly string clip;
        public readonly int kind;
        public readonly int delay;
        // "ogg", "mp3", "mod", "wav" or "aiff".
        public readonly string format;
        public readonly string voice;
        // The voice's base frequency in hertz.
        public readonly int pitch;

        public SampleSound(int id, string clip, int kind, string format, string voice, int pitch, int delay = 0)
        {
            this.id = id;
            this.clip = clip;
            this.kind = kind;
            this.format = format;
            this.voice = voice;
            this.pitch = pitch;
            this.delay = delay;
        }

        // Where the resource loader finds the clip, as the sound manager asks.
        public string ResourcePath
        {
            get { return (kind == SoundPrototypeView.MusicKind ? SoundManager.MusicFolder : SoundManager.SoundFolder) + clip; }
        }
    }

    private const int Music = SoundPrototypeView.MusicKind;
    private const int Effect = SoundPrototypeView.EffectKind;
    private const int Exclusive = SoundPrototypeView.ExclusiveKind;

    public static readonly SampleSound[] Sounds =
    {
        // Music, each a loop of its own.
        new SampleSound(StartScene.MusicId, "login_theme", Music, "ogg", "calm", 220),
        new SampleSound(SoundManager.MainMusicId, "city_theme", Music, "mod", "bright", 262),
        new SampleSound(BattleScene.MusicId, "battle_theme", Music, "mp3", "battle", 196),
        new SampleSound(RankingBattleScene.Music, "duel_theme", Music, "ogg", "battle", 233),
        new SampleSound(ListBattleScene.DefaultMusic, "event_battle_theme", Music, "mp3", "march", 175),
        new SampleSound(ArenaWindow.ShowSound, "arena_theme", Music, "ogg", "march", 208),
        new SampleSound(ChallengeWindow.ShowSound, "challenge_theme", Music, "mod", "battle", 165),
        new SampleSound(BattleVictoryWindow.ShownSound, "victory_theme", Music, "ogg", "anthem", 262),
        new SampleSound(BattleDefeatWindow.ShownSound, "defeat_theme", Music, "mp3", "lament", 147),
        // The buttons and windows.
        new SampleSound(ButtonScript.ClickSoundId, "button_click", Effect, "wav", "click", 1800),
        new SampleSound(BaseWindow.CloseSoundId, "window_close", Effect, "wav", "sweep-down", 900),
        new SampleSound(ButtonScript.CheckedSoundId, "toggle_checked", Effect, "aiff", "click", 2600),
        new SampleSound(ChallengeAutoStart.StartSound, "challenge_start", Effect, "wav", "whoosh", 700),
        new SampleSound(PackWindowBase.KeyUseSound, "key_use", Effect, "wav", "tick", 1200),
        new SampleSound(HeroDrawStage.OpenSound, "draw_open", Effect, "ogg", "sweep-up", 400),
        new SampleSound(GradeStarRow.StarSound, "draw_star", Effect, "wav", "shimmer", 1568),
        new SampleSound(EventDrawWindow.SmallDrawSound, "event_draw_small", Effect, "wav", "coin", 1320),
        new SampleSound(EventDrawWindow.LargeDrawSound, "event_draw_large", Effect, "aiff", "arpeggio", 523),
        new SampleSound(FirstBubbleSound, "bubble_low", Effect, "wav", "bubble", 300),
        new SampleSound(FirstBubbleSound + 1, "bubble_mid", Effect, "wav", "bubble", 450),
        new SampleSound(FirstBubbleSound + 2, "bubble_high", Effect, "wav", "bubble", 650),
        new SampleSound(EventSceneWindow.RunningBubbleSound, "bubble_running", Effect, "wav", "bubble", 900),
        new SampleSound(EventSceneWindow.EndedBubbleSound, "bubble_ended", Effect, "aiff", "sweep-down", 600),
        new SampleSound(WarriorVoiceSound, "role_voice_warrior", Exclusive, "ogg", "voice", 130),
        new SampleSound(SorceressVoiceSound, "role_voice_sorceress", Exclusive, "ogg", "voice", 260),
        // Growing heroes and items.
        new SampleSound(LevelUpWindow.ShowingSound, "level_up_rise", Effect, "wav", "sweep-up", 330),
        new SampleSound(LevelUpWindow.ShownSound, "level_up", Effect, "ogg", "fanfare", 523),
        new SampleSound(HeroAdvanceWindow.AdvanceSound, "hero_advance", Effect, "wav", "magic", 440),
        new SampleSound(AdvanceRingWindow.AdvanceSound, "ring_advance", Effect, "aiff", "magic", 660),
        new SampleSound(TalismanDebrisRing.ComposedSound, "talisman_composed", Effect, "wav", "chime", 880),
        new SampleSound(SalvageWindow.DecomposeSound, "salvage", Effect, "wav", "hit", 110),
        new SampleSound(GreatSoldierDetailWindow.FeedSound, "soldier_feed", Effect, "wav", "coin", 990),
        new SampleSound(TreasureRefineWindow.RefineSound, "refine", Effect, "wav", "chime", 1175),
        new SampleSound(TreasureStrengthenWindow.LevelUpSound, "strengthen", Effect, "mp3", "arpeggio", 392),
        // Rewards.
        new SampleSound(RewardSequence.IntroSound, "reward_intro", Effect, "ogg", "arpeggio", 659),
        new SampleSound(RewardSequence.ItemSound, "reward_item", Effect, "wav", "coin", 1760),
        new SampleSound(BattleVictoryWindow.VictorySound, "victory_sting", Exclusive, "ogg", "fanfare", 392),
        new SampleSound(BattleDefeatWindow.DefeatSound, "defeat_sting", Exclusive, "wav", "gloom", 110),
        // The battle.
        new SampleSound(BattleGround.WalkSound, "march_steps", Exclusive, "wav", "steps", 90),
        new SampleSound(FeatureEventScene.ReadySound, "battle_ready", Effect, "wav", "drum-roll", 150),
        new SampleSound(StrikeSound, "strike", Effect, "wav", "strike", 220),
        new SampleSound(HitSound, "hit", Effect, "wav", "hit", 160),
        new SampleSound(FallSound, "fall", Effect, "aiff", "fall", 200),
        new SampleSound(FirstSkillSound, "skill_shield_bash", Effect, "wav", "strike", 120),
        new SampleSound(FirstSkillSound + 1, "skill_volley", Effect, "wav", "whoosh", 1400),
        new SampleSound(FirstSkillSound + 2, "skill_fire_bolt", Effect, "ogg", "magic", 220),
        new SampleSound(FirstSkillSound + 3, "skill_mending", Effect, "wav", "heal", 587),
        new SampleSound(FirstSkillSound + 4, "skill_cleave", Effect, "wav", "strike", 98),
        new SampleSound(FirstSkillSound + 5, "skill_arrow_rain", Effect, "wav", "whoosh", 1000),
        new SampleSound(FirstSkillSound + 6, "skill_firestorm", Effect, "ogg", "magic", 165),
        new SampleSound(FirstSkillSound + 7, "skill_holy_light", Effect, "wav", "heal", 784),
    };

    // The skill scripts' sound steps, each played as its step starts, not
    // waited for: the strike's blow and the skill's own sound (a value of the
    // skill's record, "sound" of its parameters) as the strike begins, and
    // the hit on each target the strike lands on.
    public static string StrikeSoundSteps()
    {
        return SoundStep(Text(StrikeSound)) + SoundStep(BaseSkillAction.DeferredMark + SoundAction.SoundIdParam);
    }

    public static string SoundStep(string sound)
    {
        return "    <A " + Record(ConfigAttributes.ClassType, "SoundAction", ConfigAttributes.ActionFlag, 0,
                              SoundAction.CommandParam, SoundAction.Play, SoundAction.SoundIdParam, sound) + "/>\n";
    }

    // The parameters of the skill's first use: its own sound.
    public static string SkillSoundParam(int skill)
    {
        return SoundAction.SoundIdParam + ":" + Text(FirstSkillSound + skill);
    }

    public static string SoundTableText()
    {
        List<string> records = new List<string>();
        foreach (SampleSound sound in Sounds)
            records.Add(Record(ConfigAttributes.Id, sound.id, ConfigAttributes.Clip, sound.clip, ConfigAttributes.Kind,
                               sound.kind, ConfigAttributes.Delay, sound.delay));
        return Table("SoundPrototype", records.ToArray());
    }

    // The clips for the resource writer, one entry each in the sounds' order:
    // resource paths, file forms, voices and pitches (texts of whole hertz).
    public static object[] SoundClips()
    {
        string[] paths = new string[Sounds.Length];
        string[] formats = new string[Sounds.Length];
        string[] voices = new string[Sounds.Length];
        string[] pitches = new string[Sounds.Length];
        for (int i = 0; i < Sounds.Length; i++)
        {
            paths[i] = Sounds[i].ResourcePath;
            formats[i] = Sounds[i].format;
            voices[i] = Sounds[i].voice;
            pitches[i] = Sounds[i].pitch.ToString(CultureInfo.InvariantCulture);
        }
        return new object[] { paths, formats, voices, pitches };
    }
}
