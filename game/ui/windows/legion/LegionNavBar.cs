using NexilEngine;

// The button bar every legion window adds under one of its anchors: close
// the legion screens, the member list, the contact window in its legion
// mode, the legion log and the management menu, and the dot that tells an
// officer that applications wait. The part holds four layouts (0 and 1 for
// the legion hall, 2 and 3 for the other legion windows; the odd ones for
// officers); the window picks one and the others stay as the part has them.
public class LegionNavBar : MonoBehaviour
{
    public const int Layouts = 4;

    public GameObject layout0;
    public GameObject layout1;
    public GameObject layout2;
    public GameObject layout3;
    public GameObject[] closeButtons = new GameObject[0];
    public GameObject[] memberButtons = new GameObject[0];
    public GameObject[] contactButtons = new GameObject[0];
    public GameObject[] logButtons = new GameObject[0];
    public GameObject[] manageButtons = new GameObject[0];
    public GameObject noticeDot0;
    public GameObject noticeDot1;
    public GameObject noticeDot2;
    public GameObject noticeDot3;
    public LegionManager legionManager;

    private readonly WindowObservers m_Observers = new WindowObservers();

    void Start()
    {
        legionManager = LegionWindows.Manager();
        Wire(closeButtons, OnCloseClicked);
        Wire(memberButtons, OnMembersClicked);
        Wire(contactButtons, OnContactClicked);
        Wire(logButtons, OnLogClicked);
        Wire(manageButtons, OnManageClicked);
        m_Observers.Add(LegionTraffic.MembersChanged, OnMembersRefreshed);
    }

    void OnDestroy()
    {
        m_Observers.RemoveAll();
    }

    private static void Wire(GameObject[] buttons, ButtonHandler handler)
    {
        foreach (GameObject button in buttons)
            ButtonEvent.OnClick(button, handler);
    }

    // Only an officer sees a dot, and only while an application waits.
    public void SetLayout(int layout)
    {
        if (layout < 0 || layout >= Layouts)
            return;
        LegionManager manager = legionManager ?? LegionWindows.Manager();
        bool pending = LegionWindows.Applications(manager).Count > 0;
        GameUtil.SetActive(Dot(layout), LegionWindows.IsOfficer(manager) && pending);
        GameUtil.SetActive(Layout(layout), true);
    }

    public GameObject Layout(int layout)
    {
        switch (layout)
        {
            case 0: return layout0;
            case 1: return layout1;
            case 2: return layout2;
            case 3: return layout3;
            default: return null;
        }
    }

    public GameObject Dot(int layout)
    {
        switch (layout)
        {
            case 0: return noticeDot0;
            case 1: return noticeDot1;
            case 2: return noticeDot2;
            case 3: return noticeDot3;
            default: return null;
        }
    }

    public void OnMembersRefreshed(Notification refreshed)
    {
        SetLayout(LegionWindows.Post(legionManager) == LegionInfoItemData.MemberPost ? 0 : 1);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(LegionWindows.MainWindow);
    }

    // The answer opens the member list on its member tab.
    public void OnMembersClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (legionManager != null)
            legionManager.RequestMembers(EnumLegionMemberTab.Members);
    }

    // The contact window in its legion mode, which comes back to the hall.
    public void OnContactClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.ContactWindow, new object[] { LegionWindows.ContactLegionMode });
        IReturnWindow contact = UIManager.Instance.GetWindow<BaseWindow>(LegionWindows.ContactWindow) as IReturnWindow;
        if (contact != null)
            contact.ReturnWindow = (int)LegionWindows.MainWindow;
    }

    // The answer opens the legion log.
    public void OnLogClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (legionManager != null)
            legionManager.RequestEvents();
    }

    public void OnManageClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, LegionWindows.ManageWindow, null);
    }
}

// A window that goes back to the window its opener names when it closes.
public interface IReturnWindow
{
    int ReturnWindow { get; set; }
}
