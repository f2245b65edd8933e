// The steps of the player that the tutorial follows, as windows report them.
public enum EnumGuideEvent
{
    HeroAdvanced = 1,
    LevelRewardClaimed = 2,
    MaterialsAutoPicked = 3,
    LevelUpRequested = 4,
    ChestClaimed = 5,
    PositionTabChosen = 6,
    StageChosen = 7,
    AutoEquipSent = 9,
    EquipmentStrengthened = 10,
    StageTabChosen = 11,
    ProgressRewardClaimed = 13,
    TrainingAdvanced = 14,
    SlotWindowOpened = 16,
    ItemUsed = 18,
    UpgradeAllTapped = 20,
    ChallengeRunOpened = 21,
    NextActChosen = 22,
}

// What a window shows that the tutorial points at, as windows report it.
public enum EnumGuideView
{
    EquipmentShown = 1,
    TreasureShown = 2,
}

// The notifications through which windows report a guided step: the
// window is the sender, the boxed step the data. Whoever follows the
// tutorial observes it.
public static class GuideNotice
{
    public const string Name = "GuideEvent";

    // The second notification: a window showing what a step points at.
    public const string ViewName = "GuideView";

    public static void Post(object sender, EnumGuideEvent step)
    {
        new Notification(Name, sender, step).Post();
    }

    public static void Post(object sender, EnumGuideView view)
    {
        new Notification(ViewName, sender, view).Post();
    }
}
