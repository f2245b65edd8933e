using NexilEngine;

// One achievement: its name, description and icon, the progress against
// its target, the reward, and the claim once the target is reached.
public class AchievementCell : MonoBehaviour
{
    public GameObject claimButton;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget rewardCountLabel;
    public UITextWidget progressLabel;
    public UITextWidget targetLabel;
    public GameObject notReachedObject;
    public UISpriteWidget iconSprite;
    public UISpriteWidget rewardIconSprite;
    public CatalogItemData entry;

    void Start()
    {
        ButtonEvent.OnClick(claimButton, OnClaim);
    }

    // The first entry is kept; later ones are copied into it.
    public void SetData(CatalogItemData shown)
    {
        if (shown == null)
            return;
        if (entry == null)
            entry = shown;
        else if (!ReferenceEquals(entry, shown))
            entry.CopyFrom(shown);
        Refresh();
    }

    public int GetId()
    {
        return entry != null ? entry.id : 0;
    }

    public void Refresh()
    {
        if (entry == null)
            return;
        AchievementPrototype record = entry.GetRecord() as AchievementPrototype;
        int target = record != null ? record.GetFirstConditionValue() : 0;
        if (record != null)
        {
            WindowText.SetText(nameLabel, record.Name);
            WindowText.SetText(descriptionLabel, record.Description);
        }
        bool reached = record != null && entry.count >= target;
        GameUtil.SetActive(claimButton, reached);
        GameUtil.SetActive(notReachedObject, !reached);
        WindowText.SetText(progressLabel, WindowText.Number(entry.count));
        WindowText.SetText(targetLabel, WindowText.Number(target));
        WindowText.SetText(rewardCountLabel, WindowText.Number(record != null ? record.GetFirstRewardValue() : 0));
        BasePrototype reward = record != null ? PrototypeManager.Instance.GetPrototype<BasePrototype>(record.GetFirstRewardKey()) : null;
        GameUtil.SetActive(rewardIconSprite != null ? rewardIconSprite.gameObject : null, reward != null);
        if (reward != null)
            AtlasHelper.SetSprite(rewardIconSprite, reward.Icon);
        if (record != null)
            AtlasHelper.SetSprite(iconSprite, record.Icon);
    }

    public void OnClaim(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager277 manager = ManagerRegistry.Instance.GetManager<FeatureManager277>();
        if (manager != null && entry != null)
            manager.RequestUse(entry.id);
    }
}
