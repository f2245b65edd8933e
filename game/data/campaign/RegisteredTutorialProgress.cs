// The game's own tutorial progress for the campaign: the registered tutorial
// progress manager, looked up at each use (it may be filed after the
// campaign). Without one nothing is stored and the flags read as false.
public sealed class RegisteredTutorialProgress : ICampaignTutorialProgress
{
    public static readonly RegisteredTutorialProgress Shared = new RegisteredTutorialProgress();

    private static ICampaignTutorialProgress Manager
    {
        get { return ManagerRegistry.Instance.GetManager<FeatureManager420>(); }
    }

    public bool FirstFlag
    {
        get
        {
            ICampaignTutorialProgress manager = Manager;
            return manager != null && manager.FirstFlag;
        }
    }

    public void SetServerValue(int value)
    {
        ICampaignTutorialProgress manager = Manager;
        if (manager != null)
            manager.SetServerValue(value);
    }

    public void SetThirdFlag(bool value)
    {
        ICampaignTutorialProgress manager = Manager;
        if (manager != null)
            manager.SetThirdFlag(value);
    }
}
