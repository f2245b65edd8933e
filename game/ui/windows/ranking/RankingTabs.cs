using System.Collections.Generic;
using NexilEngine;

// The rankings' tab row (on the shortcut menu's rankings window, type 58):
// one tab per ranking page with a list, each asking the ranking manager for
// its list; the answer rebuilds the manager's list, which opens the ranking
// window (type 130) on that page over this one. The row also closes its
// window. The answers are observed while the row lives: nothing else takes
// the first, second and fourth lists from the server.
public class RankingTabs : MonoBehaviour
{
    public const EnumUIType OwnWindow = EnumUIType.Window58;

    // The tab of each page, pages 1 to 5 at 0 to 4; page 3 has no list and
    // so no tab.
    public GameObject[] tabs = new GameObject[5];
    public GameObject closeButton;
    public FeatureManager489 rankingManager;

    private readonly WindowObservers m_Observers = new WindowObservers();

    void Start()
    {
        rankingManager = ManagerRegistry.Instance.GetManager<FeatureManager489>();
        for (int i = 0; i < tabs.Length; i++)
        {
            if (tabs[i] != null)
                UIManager.Instance.AddButtonEvent(tabs[i], ButtonEvent.Click, OnTab, (RankingPage)(i + 1), null);
        }
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        m_Observers.Add(FeatureManager489.Ranking1Request, OnRanking1);
        m_Observers.Add(FeatureManager489.Ranking2Request, OnRanking2);
        m_Observers.Add(FeatureManager489.Ranking4Request, OnRanking4);
        m_Observers.Add(FeatureManager489.Ranking5Request, OnRanking5);
    }

    void OnDestroy()
    {
        m_Observers.RemoveAll();
    }

    public void OnTab(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (rankingManager == null || !(arg1 is RankingPage))
            return;
        switch ((RankingPage)arg1)
        {
            case RankingPage.Page1:
                rankingManager.RequestRanking1();
                break;
            case RankingPage.Page2:
                rankingManager.RequestRanking2();
                break;
            case RankingPage.Page4:
                rankingManager.RequestRanking4();
                break;
            case RankingPage.Page5:
                rankingManager.RequestRanking5();
                break;
        }
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { OwnWindow, RankingWindow.WindowType });
    }

    private static Dictionary<string, object> Data(Notification answer)
    {
        return answer != null ? answer.Data as Dictionary<string, object> : null;
    }

    public void OnRanking1(Notification answer)
    {
        if (rankingManager != null)
            rankingManager.ApplyRanking1(Data(answer));
    }

    public void OnRanking2(Notification answer)
    {
        if (rankingManager != null)
            rankingManager.ApplyRanking2(Data(answer));
    }

    public void OnRanking4(Notification answer)
    {
        if (rankingManager != null)
            rankingManager.ApplyRanking4(Data(answer));
    }

    public void OnRanking5(Notification answer)
    {
        if (rankingManager != null)
            rankingManager.ApplyRanking5(Data(answer));
    }
}
