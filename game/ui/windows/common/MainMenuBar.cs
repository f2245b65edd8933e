using NexilEngine;

// A row of six menu buttons on a window's prefab that jump to the main
// feature windows, with the red dots of those features: the new items' count,
// the stages' dot and the recharge group's dot.
public class MainMenuBar : MonoBehaviour
{
    public const int BuyHeroKind = 1;

    public Component unusedWidget;
    public Component button1;
    public Component button2;
    public Component button3;
    public Component button4;
    public Component button5;
    public Component button6;
    // The first two are the new items' dot and its count.
    public UIWidget marker1;
    public UITextWidget marker2;
    public UIWidget marker3;
    public UIWidget marker4;

    private readonly NotificationHandler m_OnNoticeChanged;

    public MainMenuBar()
    {
        m_OnNoticeChanged = OnNoticeChanged;
    }

    void Awake()
    {
        Wire(button1, OnButton1);
        Wire(button2, OnButton2);
        Wire(button3, OnButton3);
        Wire(button4, OnButton4);
        Wire(button5, OnButton5);
        Wire(button6, OnButton6);
        RefreshPair();
        RefreshThird();
        RefreshFourth();
        NotificationCenter.Instance.AddObserver(NoticeManager.NoticeChanged, m_OnNoticeChanged);
    }

    void OnDestroy()
    {
        NotificationCenter.Instance.RemoveObserver(NoticeManager.NoticeChanged, m_OnNoticeChanged);
    }

    private static void Wire(Component button, ButtonHandler handler)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button.gameObject, ButtonEvent.Click, handler, null, null);
    }

    public void RefreshPair()
    {
        NoticeManager.Instance.ShowCountBadge(marker1, marker2);
    }

    public void RefreshThird()
    {
        NoticeManager.Instance.ShowLevelGatedBadge(marker3);
    }

    public void RefreshFourth()
    {
        NoticeManager.Instance.ShowBadge(EnumNoticeUI.RechargeGroup, marker4);
    }

    // The notice manager posts the changed kind.
    public void OnNoticeChanged(Notification notification)
    {
        object data = notification != null ? notification.Data : null;
        if (!(data is EnumNoticeUI))
            return;
        switch ((EnumNoticeUI)data)
        {
            case EnumNoticeUI.Appended:
            case EnumNoticeUI.NewItems:
                RefreshPair();
                RefreshFourth();
                RefreshThird();
                break;
            case EnumNoticeUI.RechargeGroup:
                RefreshFourth();
                RefreshThird();
                break;
            case EnumNoticeUI.EliteStages:
            case EnumNoticeUI.Dungeons:
                RefreshThird();
                break;
        }
    }

    public void OnButton1(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseAllWindows();
    }

    public void OnButton2(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, EnumUIType.Window9, new object[] { false });
    }

    public void OnButton3(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, EnumUIType.Window16, new object[0]);
    }

    public void OnButton4(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, EnumUIType.Window44, new object[0]);
    }

    public void OnButton5(ButtonScript sender, object value, object arg1, object arg2)
    {
        HeroDrawManager draws = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        if (draws != null)
            draws.BuyPack(BuyHeroKind);
    }

    public void OnButton6(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, EnumUIType.Window38, new object[0]);
    }
}
