using System;

// Where the skill actions start guide steps; tests stand in for it.
public static class SkillActionHooks
{
    // Starts guide step id with (battle scene or null, completion callback,
    // arguments, 0): the guide step of the trigger table's record; null: no
    // guide step, and the action waits for nothing.
    public static Func<int, BattleScene, Action, object[], int, IGuideStep> StartGuide = GuideSteps.Start;

    public static void Reset()
    {
        StartGuide = GuideSteps.Start;
    }
}
