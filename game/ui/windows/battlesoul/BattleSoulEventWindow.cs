// What the battle soul event's four windows share: they open as their prefab
// lays them out, without the window pattern's pop, and remember the data
// they were shown with.
public abstract class BattleSoulEventWindow : BaseWindow
{
    public const long TargetStep = ChallengeEventManager.TargetStep;

    public object shownData;

    // The event level's target: (level + 1) million.
    public static long Target(int level)
    {
        return ChallengeEventManager.Target(level);
    }

    public override void AdaptScreen()
    {
    }

    public override void SetShown(object data)
    {
        shownData = data;
        base.SetShown(data);
    }
}
