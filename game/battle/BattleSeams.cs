using System;
using System.Collections.Generic;
using NexilEngine;

// A status effect on a unit's battle data: Id is its kind (one of a kind a
// unit), RecordId the configuration record it was made from.
public interface IBattleStatusEffect
{
    int Id { get; }
    int RecordId { get; }
    int Remaining { get; }
    // Stores the unit as owner and runs the effect's attach hook.
    void Attach(SpriteBattleData unit);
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
    public static IBattleSkillManager SkillManager;
    // The unit's model in place of the hero record's model at the info's
    // place (tests build theirs in code); null: the record's.
    public static Func<BaseUnitInfo, GameObject> LoadModel;

    public static void Reset()
    {
        SkillManager = null;
        LoadModel = null;
    }
}
