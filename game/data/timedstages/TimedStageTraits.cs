// Which field of a stage record holds which value of the timed stage
// sequence. The tables name their fields by position, so this is the one
// place that says where the scene, the next stage, the clear condition and
// the numbered text live.
public static class TimedStageTraits
{
    public static int SceneId(DungeonPrototype stage)
    {
        return stage.OptionE;
    }

    public static int NextStageId(DungeonPrototype stage)
    {
        return stage.OptionG;
    }

    public static int ConditionKind(DungeonPrototype stage)
    {
        return stage.OptionH;
    }

    public static int ConditionValue(DungeonPrototype stage)
    {
        return stage.OptionI;
    }

    public static string NumberText(DungeonPrototype stage)
    {
        return stage.CaptionK;
    }
}
