using System;
using System.Collections.Generic;

// What the skill actions reach of subsystems that come later; each is null
// until its subsystem installs it.
public static class SkillActionHooks
{
    // Starts guide step id with (battle scene or null, completion callback,
    // arguments, 0); null: no guide step, and the action waits for nothing.
    public static Func<int, BattleScene, Action, object[], int, IGuideStep> StartGuide;
    // The battle record's table of time-scale values (three or more); null:
    // no table, and no sound is held back for speed.
    public static Func<List<float>> TimeScales;

    public static void Reset()
    {
        StartGuide = null;
        TimeScales = null;
    }
}
