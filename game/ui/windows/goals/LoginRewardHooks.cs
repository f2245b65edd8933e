// What the windows reach of the log-in rewards.
public static class LoginRewardHooks
{
    // Null: the registered LoginManager.
    public static ILoginRewards Rewards;

    // The log-in rewards the hub and the goal list use; null while no
    // manager is registered (the button sends nothing, the list is empty).
    public static ILoginRewards Current
    {
        get { return Rewards ?? ManagerRegistry.Instance.GetManager<LoginManager>(); }
    }
}
