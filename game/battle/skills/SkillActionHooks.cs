using System;

// What the skill actions reach of subsystems that come later; each is null
// until its subsystem installs it.
public static class SkillActionHooks
{
    // Starts guide step id with (battle scene or null, completion callback,
    // arguments, 0); null: no guide step, and the action waits for nothing.
    public static Func<int, BattleScene, Action, object[], int, IGuideStep> StartGuide;

    public static void Reset()
    {
        StartGuide = null;
    }
}
