// Where the player battles report their outcome, until the managers that
// receive them grow the operations; each null reports nothing.
public static class BattleModeHooks
{
    // The viewed lineup's player value and the outcome.
    public static System.Action<int, bool> LineupResult;
    // A special stage's reward request of the stage's kind, for its outcome;
    // true when one was sent.
    public static System.Func<DungeonPrototype, bool, bool> SpecialStageReward;
    // The scripted battle's start.
    public const string ScriptedBattleStarted = "ScriptedBattleStarted";

    public static void Reset()
    {
        LineupResult = null;
        SpecialStageReward = null;
    }
}

// One threshold of the boss battle's shown bonus (table 1052): from this much
// damage on, the bonus is added to the shown score.
public class BossDamageBonusPrototype : BasePrototype
{
    public const int Table = 1052;
    public const string ThresholdAttribute = "Threshold";
    public const string BonusAttribute = "Bonus";

    public int Threshold { get; set; }
    public int Bonus { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Threshold = ReadInt(attributes, ThresholdAttribute, Threshold);
        Bonus = ReadInt(attributes, BonusAttribute, Bonus);
    }
}

// A display of two text labels the battle window gives the boss battle.
public interface IDamageDisplay
{
    void SetTexts(string damage, string score);
}
