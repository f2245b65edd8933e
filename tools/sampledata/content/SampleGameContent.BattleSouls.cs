using System.Collections.Generic;

// The battle soul event's sample content: the two bosses its fights are
// against (one while the first official event runs, one otherwise), the
// event's target and what felling it pays, and the fights a day.
public static partial class SampleGameContent
{
    public const int EventBoss = BossBattleSetup.FirstBoss;
    public const int SoulBoss = BossBattleSetup.SecondBoss;
    public static readonly int[] SoulBosses = { EventBoss, SoulBoss };
    public static readonly string[] SoulBossNames = { "Ember Colossus", "Soul Colossus" };
    public static readonly string[] SoulBossModels = { "knight", "mage" };
    // Far more health than a fight takes from it, and strikes that end a
    // fight in a few rounds: a fight measures the damage a squad deals.
    public const int SoulBossHp = 5000000;
    public const int SoulBossAttack = 2600;

    // The event's common target has taken this much from the world's other
    // fighters before the sample world starts: a player's first fight fells
    // it.
    public const long SoulTargetDamageBefore = 998000L;
    public const int SoulFightsPerDay = 5;
    // A fight's damage the server takes is at most this many times the
    // squad's fight value: the game reports it, the server bounds it.
    public const int SoulDamagePerFightValue = 4;
    // Felling the target pays coins and one soul of the kind the event
    // level names.
    public const int SoulFellCoins = 5000;
    // The boosts: each adds 5 % to the squad's damage, up to the maximum.
    public const int SoulBoostsMax = 10;
    // The event runs for this long from the world's start.
    public const long SoulEventLength = 2L * 60 * 60 * 1000;

    private static void AddEventBosses(List<string> records)
    {
        for (int i = 0; i < SoulBosses.Length; i++)
            records.Add(Record(ConfigAttributes.Id, SoulBosses[i], ConfigAttributes.Name, SoulBossNames[i],
                               ConfigAttributes.Grade, 5, ConfigAttributes.AltKey, 590 + i,
                               ConfigAttributes.Growth, 0, ConfigAttributes.BaseHp, SoulBossHp,
                               ConfigAttributes.BaseAttack, SoulBossAttack, ConfigAttributes.StatE, 50,
                               ConfigAttributes.StatF, HeroDamageRatio, ConfigAttributes.StatG, HeroDamageRatio,
                               ConfigAttributes.SkillId1, FirstSkill + 2, ConfigAttributes.SkillId2, SecondSkill + 2,
                               ConfigAttributes.ModelNames, SoulBossModels[i]));
    }
}
