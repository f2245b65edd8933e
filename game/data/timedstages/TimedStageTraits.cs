// Which field of a tower floor (table 1048) holds which value of the timed
// stage sequence and of the challenge windows. The tables name their fields
// by position, so this is the one place that says where the next floor, the
// clear condition, the numbered text, the model and the two shown numbers
// live. A floor's scene is registered under the floor's own id, and so is
// every other record the sequence enters (the timed entries' records).
public static class TimedStageTraits
{
    public const int FloorTable = 1048;

    public static int SceneId(BasePrototype stage)
    {
        return stage.Id;
    }

    public static int NextStageId(TowerPrototype stage)
    {
        return stage.OptionC;
    }

    public static int ConditionKind(TowerPrototype stage)
    {
        return stage.SuccessCondition.ConditionType;
    }

    public static int ConditionValue(TowerPrototype stage)
    {
        return stage.SuccessCondition.ConditionValue;
    }

    // A number between a first and a last character, as "[25]".
    public static string NumberText(TowerPrototype stage)
    {
        return stage.TowerLabel;
    }

    public static string ModelPath(TowerPrototype stage)
    {
        return stage.ExtraText;
    }

    public static int FirstValue(TowerPrototype stage)
    {
        return stage.SettingL;
    }

    public static int SecondValue(TowerPrototype stage)
    {
        return stage.ParamS;
    }
}
