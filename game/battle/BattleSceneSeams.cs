using System.Collections.Generic;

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

// What the battle scene reaches of subsystems that come later, and where
// tests listen or stand in; each is null until installed.
public static class BattleSceneHooks
{
    // Makes the scene's data source; null: a scene with no units.
    public static System.Func<BattleScene, IBattleDataSource> CreateDataSource;
    // Where the scene's windows, sounds, scene changes and fade go.
    public static BattleSceneOutput Output = new BattleSceneOutput();
    // Makes the battle trigger of a configuration record for a scene in
    // place of the record's battle script; null: the battle script.
    public static System.Func<BattleScene, int, IBattleTrigger> CreateTrigger;
    // Hears every scene event (type, argument) after the scene's triggers;
    // null: only the triggers hear them.
    public static System.Action<BattleScene, int, object> NotifyTriggers;

    public static void Reset()
    {
        CreateDataSource = null;
        NotifyTriggers = null;
        Output = new BattleSceneOutput();
        CreateTrigger = null;
    }
}
