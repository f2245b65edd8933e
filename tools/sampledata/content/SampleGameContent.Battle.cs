using System.Collections.Generic;
using System.Text;

// The battle's records of the sample game: the heroes' skills and the
// scripts that play them, and the effects its windows play.
public static partial class SampleGameContent
{
    // ---- Skills (table 2001): each hero's first skill, and the skill its
    // full energy spends (second slot). A skill's one step targets by its
    // range, hits by its kind (0 physical, 1 magical, 2 heals) at its
    // coefficients, and is played by its script.
    public const int SecondSkill = 20010005;

    public sealed class BattleSkill
    {
        public readonly int id;
        public readonly string name;
        public readonly string description;
        public readonly EnumAttackRangeType range;
        public readonly int kind;
        public readonly string values;
        public readonly int script;

        public BattleSkill(int id, string name, string description, EnumAttackRangeType range, int kind, string values,
                           int script)
        {
            this.id = id;
            this.name = name;
            this.description = description;
            this.range = range;
            this.kind = kind;
            this.values = values;
            this.script = script;
        }
    }

    // The scripts (table 2002): a melee blow, its sweeping skill, an arrow,
    // a rain of arrows, a fire bolt, a firestorm, a heal, a holy light; the
    // follow-up a struck unit plays while it takes the blow; and the strike
    // alone, which the scripted battles' steps play.
    public const int StrikeScript = 12040001;
    public const int MeleeScript = 12040002;
    public const int CleaveScript = 12040003;
    public const int ArrowScript = 12040004;
    public const int ArrowRainScript = 12040005;
    public const int FireBoltScript = 12040006;
    public const int FirestormScript = 12040007;
    public const int HealScript = 12040008;
    public const int HolyLightScript = 12040009;

    // Every script of the table, the struck units' follow-ups last.
    public static readonly int[] BattleScriptIds =
    {
        StrikeScript, MeleeScript, CleaveScript, ArrowScript, ArrowRainScript, FireBoltScript, FirestormScript,
        HealScript, HolyLightScript, StrikeAction.FollowUpScript, StrikeAction.ReactionFollowUpScript,
    };

    public const int Physical = 0;
    public const int Magical = 1;
    public const int Healing = 2;

    public static readonly BattleSkill[] BattleSkills =
    {
        new BattleSkill(FirstSkill, "Shield Bash", "Runs at the foe in front and bashes it.",
                        EnumAttackRangeType.RangeSingleFront, Physical, "1.0-1.2", MeleeScript),
        new BattleSkill(FirstSkill + 1, "Volley", "Looses an arrow at a foe in the back row.",
                        EnumAttackRangeType.RangeSingleBack, Physical, "1.0-1.2", ArrowScript),
        new BattleSkill(FirstSkill + 2, "Fire Bolt", "Hurls a bolt of fire at the foe in front.",
                        EnumAttackRangeType.RangeSingleFront, Magical, "1.1-1.3", FireBoltScript),
        new BattleSkill(FirstSkill + 3, "Mending", "Heals the weakest ally.", EnumAttackRangeType.RangeWeakestAlly,
                        Healing, "1.2-1.4", HealScript),
        new BattleSkill(SecondSkill, "Cleave", "Sweeps the blade through the foes' front row.",
                        EnumAttackRangeType.RangeFrontRow, Physical, "1.2-1.4", CleaveScript),
        new BattleSkill(SecondSkill + 1, "Arrow Rain", "Rains arrows on three foes at random.",
                        EnumAttackRangeType.RangeThreeRandomEnemies, Physical, "0.9-1.1", ArrowRainScript),
        new BattleSkill(SecondSkill + 2, "Firestorm", "Sets every foe ablaze.", EnumAttackRangeType.RangeAllEnemies,
                        Magical, "0.8-1.0", FirestormScript),
        new BattleSkill(SecondSkill + 3, "Holy Light", "Strikes every foe with light.",
                        EnumAttackRangeType.RangeAllEnemies, Magical, "0.7-0.9", HolyLightScript),
    };

    // Each skill's own sound is the skill sound of its place in the list.
    public static string SkillTableText()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < BattleSkills.Length; i++)
        {
            BattleSkill skill = BattleSkills[i];
            records.Add(Record(ConfigAttributes.Id, skill.id, ConfigAttributes.Name, skill.name,
                               ConfigAttributes.Description, skill.description, ConfigAttributes.Times, skill.script,
                               ConfigAttributes.DamageTypes, skill.kind, ConfigAttributes.AttackRanges, (int)skill.range,
                               ConfigAttributes.ValueRanges, skill.values, ConfigAttributes.ParamMaps,
                               SkillSoundParam(i)));
        }
        return Table("SkillPrototype", records.ToArray());
    }

    // ---- The effects the scripts show (pooled world effects, by resource
    // path): a blow's sparks, an arrow, a fire bolt and its burst, a heal's
    // rising light and a holy light's flare.
    public const string HitEffect = "Effects/Battle/HitSparks";
    public const string ArrowEffect = "Effects/Battle/Arrow";
    public const string FireBoltEffect = "Effects/Battle/FireBolt";
    public const string FireBurstEffect = "Effects/Battle/FireBurst";
    public const string HealEffect = "Effects/Battle/Heal";
    public const string HolyEffect = "Effects/Battle/HolyFlare";

    // The clips the scripts play on the caster (the battle's own clips are
    // its rest, run, hit and fall).
    public const string StrikeClip = "attack";
    public const string SkillClip = "skill";

    // What a script is made of: its actions in order, each a class, its
    // delay (ms), whether the script waits for it, its target mode (0 the
    // caster, 1 the targets) and its own parameters.
    private sealed class ScriptText
    {
        private readonly StringBuilder m_Text = new StringBuilder();

        public ScriptText(int id, int end)
        {
            m_Text.Append("  <R ").Append(Record(ConfigAttributes.Id, id, ConfigAttributes.Type, end)).Append(">\n");
        }

        public ScriptText Action(string className, float delay, bool waited, int mode, params object[] parameters)
        {
            object[] all = new object[8 + parameters.Length];
            all[0] = ConfigAttributes.ClassType;
            all[1] = className;
            all[2] = ConfigAttributes.PlacementFactor;
            all[3] = delay;
            all[4] = ConfigAttributes.ActionFlag;
            all[5] = waited ? 1 : 0;
            all[6] = ConfigAttributes.ActionParamA;
            all[7] = mode;
            System.Array.Copy(parameters, 0, all, 8, parameters.Length);
            m_Text.Append("    <A ").Append(Record(all)).Append("/>\n");
            return this;
        }

        // The caster plays the clip for its length; the script goes on at
        // the moment given (the blow's).
        public ScriptText Clip(string clip, float length, float moment)
        {
            return Action("PlayAnimationAction", moment, true, BaseSkillAction.TargetCaster,
                          PlayAnimationAction.AnimationParam, clip, PlayAnimationAction.TimeParam, length);
        }

        public ScriptText Effect(string effect, float life)
        {
            return Action("EffectAction", life, false, BaseSkillAction.TargetList, EffectSpawnAction.EffectParam, effect);
        }

        public ScriptText Reaction(EnumUnderAttackType reaction)
        {
            return Action("HitReactionAction", 0f, false, BaseSkillAction.TargetList,
                          HitReactionAction.ReactionTypeParam, (int)reaction);
        }

        // The blow's sound, as the strike begins, then the strike.
        public ScriptText Strike()
        {
            return Sound(Text(StrikeSound)).Blow();
        }

        public ScriptText Blow()
        {
            return Action("StrikeAction", 0f, true, BaseSkillAction.TargetList);
        }

        // A sound played as its step starts, not waited for.
        public ScriptText Sound(string sound)
        {
            m_Text.Append(SoundStep(sound));
            return this;
        }

        // The skill's own sound, a value of the skill's record.
        public ScriptText SkillSound()
        {
            return Sound(BaseSkillAction.DeferredMark + SoundAction.SoundIdParam);
        }

        public ScriptText Wait(float delay)
        {
            return Action("WaitAction", delay, true, BaseSkillAction.TargetList);
        }

        public string End()
        {
            return m_Text.Append("  </R>\n").ToString();
        }
    }

    // How long a struck unit takes its blow before the strike is over: its
    // hit clip's length, a little more.
    public const float TakeTheBlow = 450f;

    // A skill's script: the skill's own sound as it starts, how it goes to
    // its targets, what it shows, the strike at the blow's moment with the
    // blow's sound, and its way back; after each the caster's turn moves
    // on. The strike alone sounds the blow and the skill together. Each action is an element of its record, so
    // the table is written here rather than by Table.
    public static string ActionListTableText()
    {
        int next = SkillRunner.EndAdvanceCaster;
        StringBuilder text = new StringBuilder(Declaration);
        text.Append("<Table ").Append(ConfigAttributes.Type).Append("=\"ActionListPrototype\">\n");
        text.Append(new ScriptText(StrikeScript, next).Sound(Text(StrikeSound)).SkillSound().Blow().End());
        // Run up, strike, and run back.
        text.Append(new ScriptText(MeleeScript, next)
                        .SkillSound()
                        .Action("MoveToTargetAction", 0f, true, BaseSkillAction.TargetList)
                        .Clip(StrikeClip, 600f, 280f)
                        .Reaction(EnumUnderAttackType.Flinch)
                        .Effect(HitEffect, 400f)
                        .Strike()
                        .Wait(150f)
                        .Action("ReturnHomeAction", 0f, true, BaseSkillAction.TargetCaster)
                        .End());
        text.Append(new ScriptText(CleaveScript, next)
                        .SkillSound()
                        .Action("MoveToTargetAction", 0f, true, BaseSkillAction.TargetList)
                        .Clip(SkillClip, 900f, 500f)
                        .Reaction(EnumUnderAttackType.Knockback)
                        .Effect(HitEffect, 400f)
                        .Strike()
                        .Wait(200f)
                        .Action("ReturnHomeAction", 0f, true, BaseSkillAction.TargetCaster)
                        .End());
        // Draw and loose: the arrow flies, then strikes.
        text.Append(new ScriptText(ArrowScript, next)
                        .SkillSound()
                        .Clip(StrikeClip, 600f, 250f)
                        .Action("ProjectileAction", 320f, true, BaseSkillAction.TargetList, EffectSpawnAction.EffectParam,
                                ArrowEffect)
                        .Reaction(EnumUnderAttackType.Flinch)
                        .Effect(HitEffect, 400f)
                        .Strike()
                        .Wait(150f)
                        .End());
        text.Append(new ScriptText(ArrowRainScript, next)
                        .SkillSound()
                        .Clip(SkillClip, 900f, 450f)
                        .Action("ScatterEffectAction", 600f, true, BaseSkillAction.TargetList,
                                EffectSpawnAction.EffectParam, ArrowEffect)
                        .Reaction(EnumUnderAttackType.Flinch)
                        .Effect(HitEffect, 400f)
                        .Strike()
                        .Wait(150f)
                        .End());
        // A bolt of fire that bursts on the foe and throws it back.
        text.Append(new ScriptText(FireBoltScript, next)
                        .SkillSound()
                        .Clip(StrikeClip, 600f, 250f)
                        .Action("ProjectileAction", 380f, true, BaseSkillAction.TargetList, EffectSpawnAction.EffectParam,
                                FireBoltEffect)
                        .Reaction(EnumUnderAttackType.Knockback)
                        .Effect(FireBurstEffect, 600f)
                        .Strike()
                        .Wait(150f)
                        .End());
        text.Append(new ScriptText(FirestormScript, next)
                        .SkillSound()
                        .Clip(SkillClip, 900f, 550f)
                        .Reaction(EnumUnderAttackType.Knockback)
                        .Effect(FireBurstEffect, 700f)
                        .Strike()
                        .Wait(200f)
                        .End());
        // Light rising on the ally healed; no blow to take.
        text.Append(new ScriptText(HealScript, next)
                        .SkillSound()
                        .Clip(SkillClip, 900f, 450f)
                        .Effect(HealEffect, 900f)
                        .Strike()
                        .Wait(550f)
                        .End());
        text.Append(new ScriptText(HolyLightScript, next)
                        .SkillSound()
                        .Clip(SkillClip, 900f, 500f)
                        .Reaction(EnumUnderAttackType.Flinch)
                        .Effect(HolyEffect, 600f)
                        .Strike()
                        .Wait(150f)
                        .End());
        // A struck unit's follow-ups: it takes the blow (its hit clip plays
        // out), then goes back to its rest.
        text.Append(new ScriptText(StrikeAction.FollowUpScript, SkillRunner.EndOnTarget)
                        .Sound(Text(HitSound))
                        .Wait(TakeTheBlow)
                        .End());
        text.Append(new ScriptText(StrikeAction.ReactionFollowUpScript, SkillRunner.EndOnTarget)
                        .Sound(Text(HitSound))
                        .Wait(TakeTheBlow)
                        .End());
        return text.Append("</Table>\n").ToString();
    }

    // ---- The effects the battle's windows play by record (table 1094): the
    // victory window's opening flourish and the defeat's sting.
    public const int EffectTable = 1094;
    public const int VictoryEffect = BattleVictoryWindow.ShowEffect;
    public const int DefeatEffect = CampaignBattle.DefeatEffect;
    public const string VictoryEffectPrefab = "Effects/VictoryBurst";
    public const string DefeatEffectPrefab = "Effects/DefeatDrift";
    // How long each plays (ms), its particles' place among the windows, and
    // its place: over the result window's middle, nearer the UI camera than
    // the result windows and farther than the tips.
    public const float ResultEffectMs = 2000f;
    public const int ResultEffectQueue = 10;
    public const string ResultEffectPlace = "0,120,-250";

    private static IEnumerable<TableFile> BattleTables()
    {
        yield return new TableFile(EffectTable, "Effects", ConfigVersionData.KindTable, EffectTableText());
    }

    public static string EffectTableText()
    {
        List<string> records = new List<string>
        {
            Record(ConfigAttributes.Id, VictoryEffect, ConfigAttributes.ObjectName, VictoryEffectPrefab,
                   ConfigAttributes.PlacementFactor, ResultEffectMs, ConfigAttributes.PlacementParam,
                   ResultEffectQueue, ConfigAttributes.PositionA, ResultEffectPlace),
            Record(ConfigAttributes.Id, DefeatEffect, ConfigAttributes.ObjectName, DefeatEffectPrefab,
                   ConfigAttributes.PlacementFactor, ResultEffectMs, ConfigAttributes.PlacementParam,
                   ResultEffectQueue, ConfigAttributes.PositionA, ResultEffectPlace),
            ArenaChallengeEffectRecord(), EventEffectRecord(CardDrawWindow.PickEffect),
            // The meal's claim and the legion hall's visit name one burst.
            EventEffectRecord(MealStaminaWindow.ClaimEffect),
            // The glow on each hero the event's recruit shows.
            EventEffectRecord(RecruitEventWindow.ModelEffect),
            // The burst under the bar that ends a fight against a visited line-up.
            EventEffectRecord(VisitBarWindow.BarEffect),
        };
        records.AddRange(FlourishRecords());
        return Table("PlacementPrototype", records.ToArray());
    }
}
