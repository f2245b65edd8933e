using NexilEngine;

// One tab of a carousel's tab strip: a position's unit (its icon, frame and
// badges), a free or locked position, or the last page. A tap moves the
// carousel to its position; the tab lights while its position is selected.
// The squad's tabs and the lineup view's differ in the carousel they move
// and in the owner whose value marks the first tab.
public class PositionTabCell : MonoBehaviour
{
    public const string PrefabPath = "UI/Cells/PositionTabCell";
    public const int FirstKind = 1;
    public const int LastPageKind = 2;
    public const int MiddleKind = 0;
    public const int LockedText = 30073;
    // The owner's VIP level from which the first tab carries its mark.
    public const int MarkedLevel = 5;

    public string iconName = string.Empty;
    public string frameName = string.Empty;
    public string badge1Name = string.Empty;
    public string badge2Name = string.Empty;
    public GameObject button;
    public UISpriteWidget icon;
    public UISpriteWidget frame;
    public Component highlight;
    public Component firstTabMark;
    public UISpriteWidget badge1;
    public UISpriteWidget badge2;
    public UITextWidget lockLabel;
    public FeatureManager517 formationManager;
    public int index;
    public int kind;
    public bool isEnabled;
    public bool isSquad = true;

    private NotificationHandler m_OnMoved;

    public void Setup(int position, int tabKind, bool open, string iconSprite, string frameSprite, string firstBadge,
                      string secondBadge, bool squad)
    {
        index = position;
        kind = tabKind;
        isEnabled = open;
        iconName = iconSprite;
        frameName = frameSprite;
        badge1Name = firstBadge;
        badge2Name = secondBadge;
        isSquad = squad;
        Refresh();
    }

    private void Start()
    {
        if (button != null)
        {
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnClicked, null, null);
            UIManager.Instance.SetButtonTag(WindowText.Number(index), button);
        }
        formationManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        m_OnMoved = OnCarouselMoved;
        NotificationCenter.Instance.AddObserver(CarouselNotices.Moved, m_OnMoved);
        TreasureViews.Show(highlight, index == 0);
    }

    private void OnDestroy()
    {
        if (m_OnMoved != null)
            NotificationCenter.Instance.RemoveObserver(CarouselNotices.Moved, m_OnMoved);
    }

    public void Refresh()
    {
        if (!string.IsNullOrEmpty(frameName))
            AtlasHelper.SetSprite(frame, frameName);
        AtlasHelper.SetSprite(icon, iconName);
        TreasureViews.Show(lockLabel, !isEnabled);
        if (!isEnabled)
            WindowText.SetText(lockLabel, CarouselTexts.UnlockPrefix + WindowText.Number(UnlockLevel()));
        bool second = !string.IsNullOrEmpty(badge2Name) && badge1Name != null;
        TreasureViews.Show(badge2, second);
        if (second)
            AtlasHelper.SetSprite(badge2, badge2Name);
        bool first = !string.IsNullOrEmpty(badge1Name);
        TreasureViews.Show(badge1, first);
        if (first)
            AtlasHelper.SetSprite(badge1, badge1Name);
        TreasureViews.Show(firstTabMark, false);
        if (index == 0 && kind == FirstKind)
            TreasureViews.Show(firstTabMark, OwnerValue() >= MarkedLevel);
    }

    private int UnlockLevel()
    {
        FeatureManager517 lineup = isSquad ? (FeatureManager517)ManagerRegistry.Instance.GetManager<FeatureManager518>()
                                           : ManagerRegistry.Instance.GetManager<FeatureManager519>();
        System.Collections.Generic.Dictionary<int, int> table = lineup != null ? lineup.GetSlotUnlockTable() : null;
        int level;
        return table != null && table.TryGetValue(index, out level) ? level : 0;
    }

    // The squad's own VIP level, or the viewed player's.
    private int OwnerValue()
    {
        if (isSquad)
        {
            FeatureManager536 vip = ManagerRegistry.Instance.GetManager<FeatureManager536>();
            return vip != null ? vip.GetValue1000127() : 0;
        }
        FeatureManager519 viewed = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        return viewed != null ? viewed.ValueD : 0;
    }

    public void OnClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        CarouselAccess state = isSquad ? CarouselAccess.Formation : CarouselAccess.Lineup;
        state.SelectedIndex = index;
        NotificationCenter.Instance.PostNotification(CarouselNotices.Swiped, this, null, false);
        NotificationCenter.Instance.PostNotification(CarouselNotices.Moved, this, state.SelectedIndex, false);
        if (!isSquad)
            return;
        GuideNotice.Post(this, EnumGuideEvent.PositionTabChosen);
        if (kind == MiddleKind && !CarouselPositions.IsOpen(index))
            UIManager.Instance.ShowTip(WindowText.FormatText(LockedText, CarouselPositions.UnlockLevel(index)));
    }

    public void OnCarouselMoved(Notification notification)
    {
        int selected;
        TreasureViews.Show(highlight, notification != null && WindowText.TryInt(notification.Data, out selected) &&
                                      selected == index);
    }
}
