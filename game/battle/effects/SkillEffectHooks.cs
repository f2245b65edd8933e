using System;

// What the skill effects reach of subsystems that come later; null until
// each is installed.
public static class SkillEffectHooks
{
    // A new buff of the buff record of the id, its source set to the unit;
    // null: buffs are not built yet, and a successful roll adds nothing.
    public static Func<int, SpriteBattleData, IBattleStatusEffect> CreateBuff;

    public static void Reset()
    {
        CreateBuff = null;
    }
}
