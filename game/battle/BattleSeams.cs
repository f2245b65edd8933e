using System;
using System.Collections.Generic;
using NexilEngine;

// A status effect on a unit's battle data.
public interface IBattleStatusEffect
{
    int Id { get; }
    int Remaining { get; }
    void Tick();
    void Release();
}

// The side bonus of the player's lead heroes: an extra attack, a number of
// turns it may still take, and whether it is active now.
public interface ISideBonus : IAttackBonus
{
    int RemainingUses { get; set; }
    bool Active { get; set; }
    // The bonus skill ids; null when the object has none.
    List<int> SkillIds { get; }
    void Link(object unit);
    void Initialise();
    void Recheck();
}

// What the battle writes and reads back: the simulation writes every roll,
// target list, value and result in a fixed order, the replay reads them in
// the same order. The battle record manager implements it.
public interface IBattleRecord
{
    void OpenTurn();
    // A step's targets: their places and sides; the no-target entry is place -1, side 3.
    void RecordTargets(List<int> slots, List<int> sides);
    void RecordResults(List<int> results);
    void RecordLog(List<string> lines);
    void RecordBaseValue(float value);
    void RecordChanceFlag(bool flag);
    void RecordSideBonusIndex(int index);
    void RecordPassiveTargets(List<int> indexes, List<int> sides);
    void RecordCounterTargets(List<int> indexes);
    void RegisterUnit(SpriteBattleData unit);
    void SetSideName(int side, string name);
    List<int> GetSideBonusSkills(int side);
    void SetSideBonusSkills(int side, List<int> ids);

    List<int> NextTargetSlots();
    List<int> NextSideIndexes();
    int NextSideBonusIndex();
    float NextBaseValue();
    bool NextChanceFlag();
}

// The skill manager as the battle units reach it: target selectors by id and
// the skill actions that play a skill on the ground.
public interface IBattleSkillManager
{
    TargetSelector GetSelector(int selectorId);
    // The started action, or null when none was created.
    object StartSkillAction(SkillItem skill, FightSprite caster, List<FightSprite> targets);
    void StopAction(object action);
}

// What the battle code reaches of subsystems that come later. Every hook is
// null until that subsystem installs it; null means the feature is absent.
public static class BattleHooks
{
    public static IBattleRecord Record;
    public static IBattleSkillManager SkillManager;
    // The unit's model: the record's model name at the info's place.
    public static Func<BaseUnitInfo, GameObject> LoadModel;

    public static void Reset()
    {
        Record = null;
        SkillManager = null;
        LoadModel = null;
    }
}
