using System.Collections.Generic;

// One recorded action as the playback reads it: kind 1 is the end marker of a
// battle that ran into its round limit; any other kind is a unit's turn, with
// the target lists of its steps.
public class RecordedAction
{
    public const int EndMarker = 1;
    public int Kind;
    public int Side;
    public int Position;
    public BattleTurnCommand Command;
}

// The battle record as the battle scene drives it: one round per simulated
// round, one action per turn, the wave's statistics, its text form and the
// playback cursor. The battle record manager implements it when it lands.
public interface IBattleWaveRecord
{
    // A new wave: the cursors and the rounds of the previous wave go.
    void ResetForWave();
    // Drops the previous wave's data before the next wave is built.
    void DropWave();
    void StartRecord();
    void EndRecord();
    void StartAction(int side, int position);
    void EndAction();
    string GetText();
    // The round the playback is in (from 1) and the step within it (from 0).
    int RoundNumber { get; }
    int StepIndex { get; }
    // The next recorded action, or null when the record is read to its end.
    // A battle that reached the round limit ends with the end marker.
    RecordedAction NextAction(int maxRounds);
    void WriteStatistics(float damageTaken, int unitsLost, float hpAtStart);
    long LastFallenId { get; set; }
    List<int> Extras { get; set; }
}

// Where a battle's units come from: per wave the placements of side 0, and
// the placements of side 1 for the whole battle. A placement is a unit info
// with its side, position (index) and placement vector.
public interface IBattleDataSource
{
    List<WaveInfo> Waves { get; }
    List<BaseUnitInfo> SideOne { get; }
    void Load(BattleScene scene);
    void Start();
}

// A scripted reaction to the scene's events, made from a configuration
// record; once finished it leaves the scene's trigger list.
public interface IBattleTrigger
{
    void Receive(BattleScene scene, int type, object argument);
    bool Finished { get; }
}

// What the battle scene reaches of subsystems that come later; each is null
// until its subsystem installs it.
public static class BattleSceneHooks
{
    // The battle record; null: nothing is recorded and nothing is played back.
    public static IBattleWaveRecord Record;
    // Makes the scene's data source; null: a scene with no units.
    public static System.Func<BattleScene, IBattleDataSource> CreateDataSource;
    // Where the scene's windows, sounds, scene changes and fade go.
    public static BattleSceneOutput Output = new BattleSceneOutput();
    // The battle camera (the camera manager); null: no camera work.
    public static IBattleCamera Camera;
    // The floating number over a unit; null: none.
    public static System.Action<FightSprite, float> ShowNumber;
    // Makes the battle trigger of a configuration record for a scene; null: none.
    public static System.Func<BattleScene, int, IBattleTrigger> CreateTrigger;
    // The battle scripting's reactions to scene events (type, argument).
    public static System.Action<BattleScene, int, object> NotifyTriggers;

    public static void Reset()
    {
        Record = null;
        CreateDataSource = null;
        NotifyTriggers = null;
        Output = new BattleSceneOutput();
        Camera = null;
        ShowNumber = null;
        CreateTrigger = null;
    }
}
