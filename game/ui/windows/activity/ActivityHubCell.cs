using NexilEngine;

// One entry of the activity hub: its icon and name, and a badge with a
// count where the activity has something waiting.
public class ActivityHubCell : MonoBehaviour
{
    public const string PrefabPath = "UI/Cells/ActivityHubCell";
    public const int TowerEntry = 2;
    public const int EventEntry = 3;

    public UISpriteWidget icon;
    public GameObject badge;
    public UITextWidget countLabel;
    // The entry's name beside its icon, so that a player reads where it leads.
    public UITextWidget nameLabel;
    public int index;
    public string text;

    // The tower entry counts its waiting floors from level 28 on; the
    // event entry shows its badge once the event's opening time has come
    // while its lobby timer runs.
    public void Setup(int entry, string entryText, string iconName)
    {
        index = entry;
        text = entryText;
        AtlasHelper.SetSprite(icon, iconName);
        WindowText.SetText(nameLabel, entryText);
        if (entry == TowerEntry)
        {
            FeatureManager534 tower = ManagerRegistry.Instance.GetManager<FeatureManager534>();
            int count = tower != null && tower.state != null ? tower.state.noticeCount : 0;
            if (LevelGate.IsLevelAtLeast(28) && count > 0)
            {
                WindowText.SetText(countLabel, WindowText.Number(count));
                return;
            }
            ShowBadge(false);
            return;
        }
        ShowBadge(false);
        if (entry == EventEntry && EventOpen())
            GameUtil.SetActive(badge, true);
    }

    private void ShowBadge(bool shown)
    {
        GameUtil.SetActive(badge, shown);
        if (countLabel != null)
            countLabel.gameObject.SetActive(shown);
    }

    private static bool EventOpen()
    {
        ChallengeEventManager challenge = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        return challenge != null && challenge.timerId != -1 && challenge.schedule != null &&
               challenge.schedule.time <= TimeHelper.Instance.ServerTimeMs;
    }
}
