using System.Collections.Generic;
using NexilEngine;

// What the tab strips of both carousels share: one tab per position and one
// for the last page, 70 apart from x -90, and the strip scrolled to keep
// the selected tab in view after every swipe.
public abstract class CarouselPositionTabs : MonoBehaviour
{
    public const float FirstTabX = -90f;
    public const float TabStep = 70f;

    public Component tabRow;
    public GameObject tabPrefab;
    public List<GameObject> tabs;

    private NotificationHandler m_OnSwiped;

    protected abstract CarouselAccess State { get; }

    // Sets up the tab of a position below the count.
    protected abstract void SetUpPosition(PositionTabCell tab, int index, int kind);

    protected abstract bool IsSquad { get; }

    protected virtual void Start()
    {
        tabs = new List<GameObject>();
        tabPrefab = ResourceLoader.Instance.Load(PositionTabCell.PrefabPath) as GameObject;
        BuildTabs(null);
        m_OnSwiped = ScrollToSelected;
        NotificationCenter.Instance.AddObserver(CarouselNotices.Swiped, m_OnSwiped);
    }

    protected virtual void OnDestroy()
    {
        if (m_OnSwiped != null)
            NotificationCenter.Instance.RemoveObserver(CarouselNotices.Swiped, m_OnSwiped);
    }

    public void BuildTabs(Notification notification)
    {
        ClearTabs();
        if (tabRow == null || tabPrefab == null)
            return;
        float x = FirstTabX;
        int count = State.Count;
        for (int i = 0; i <= count; i++)
        {
            GameObject copy = UITools.AddChild(tabRow.gameObject, tabPrefab);
            if (copy == null)
                continue;
            int kind = i == 0 ? PositionTabCell.FirstKind : i == count ? PositionTabCell.LastPageKind : PositionTabCell.MiddleKind;
            PositionTabCell tab = copy.GetComponent<PositionTabCell>();
            if (tab != null)
            {
                if (i == count)
                    tab.Setup(i, kind, true, CarouselTexts.LastPageSprite, string.Empty, string.Empty, string.Empty, IsSquad);
                else
                    SetUpPosition(tab, i, kind);
            }
            copy.transform.localPosition = new Vector3(x, 0f, 0f);
            // Under the windows the carousel's window opens.
            LayerDepths.Settle(copy, LayerDepths.WindowRootOf(gameObject));
            x += TabStep;
            tabs.Add(copy);
        }
        ScrollToSelected(null);
    }

    public void ClearTabs()
    {
        if (tabRow != null)
        {
            foreach (PositionTabCell tab in tabRow.GetComponentsInChildren<PositionTabCell>(true))
                DestroyImmediate(tab.gameObject);
        }
        if (tabs != null)
            tabs.Clear();
    }

    public void ScrollToSelected(Notification notification)
    {
        CarouselTabScroll.ScrollToSelected(tabRow, tabs, State.SelectedIndex);
    }

    // A unit's tab: its icon, frame and the two badges of its record.
    protected static void SetUpUnit(PositionTabCell tab, int index, int kind, BaseItemData unit, bool squad)
    {
        HeroPrototype record = unit.prototype;
        tab.Setup(index, kind, true, record != null ? record.Icon : string.Empty,
                  record != null ? record.SecondIcon : string.Empty,
                  record != null ? HeroRecordTraits.KindSprite(record) : string.Empty,
                  record != null ? HeroRecordTraits.ThirdSprite(record) : string.Empty, squad);
    }
}
