// The steps of the player that the tutorial follows, as windows report them.
public enum EnumGuideEvent
{
    HeroAdvanced = 1,
    MaterialsAutoPicked = 3,
    LevelUpRequested = 4,
    ChestClaimed = 5,
    StageChosen = 7,
    StageTabChosen = 11,
    NextActChosen = 22,
}

// The one notification through which windows report a guided step: the
// window is the sender, the boxed step the data. Whoever follows the
// tutorial observes it.
public static class GuideNotice
{
    public const string Name = "GuideEvent";

    public static void Post(object sender, EnumGuideEvent step)
    {
        new Notification(Name, sender, step).Post();
    }
}
