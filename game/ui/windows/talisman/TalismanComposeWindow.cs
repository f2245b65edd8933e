using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// Talisman debris composed into talismans (type 66). Two tabs pick a
// category; its talismans are a draggable row of icons over a strip of
// pages 300 apart, one debris ring each. The first four are built at once,
// the rest one per frame. Compose sends the request once every piece is
// held; its answer plays the page's animation and then opens the
// talisman's window. The player's attributes, a prop's count and the
// running player effect's time show along.
public class TalismanComposeWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window66;
    public const EnumUIType DebrisWindow = EnumUIType.Window71;
    public const EnumUIType EffectWindow = EnumUIType.Window168;
    public const EnumUIType ChargeWindow = EnumUIType.Window186;
    public const string PagePrefabPath = "UI/Talisman/DebrisRingPage";
    public const int FirstCategory = 1000105;
    public const int SecondCategory = 1000106;
    public const float PageSpacing = 300f;
    public const float IconSpacing = 50f;
    public const int IconsAtOnce = 4;
    public const float RestDelay = 0.1f;
    public const float SlideDuration = 0.5f;
    public const float ScrollMargin = 25f;
    public const float ScrollDuration = 0.1f;
    public const int ShownProp = 101728;
    public const int GuideValue = 12;
    public const string GuideNotification = "UINotification";
    public const string MissingPieceTip = "Collect every piece first";
    public const string NoPageText = "The compose window has no talisman on page ";
    public const string NoTalismanText = "A talisman of the compose list has no record: ";
    public const string SlotPushPrefix = "talisman:";
    public const string CountdownMethod = "UpdateCountdown";
    // The composed talisman goes to the bag's treasures.
    public static readonly int[] ComposeStorages = { 2 };
    public static readonly int[] AttributeIds =
    {
        PlayerAttributeStore.Coins, PlayerAttributeStore.Premium, PlayerAttributeStore.SecondStamina,
        PlayerAttributeStore.FightValue, PlayerAttributeStore.SecondStamina, PlayerAttributeStore.SecondStaminaCap,
    };

    // What each of the six numbers is, by the text table, in their order.
    public static readonly int[] AttributeCaptionTexts =
    {
        30470, 30471, 30472, 30473, 30472, 30474,
    };
    public const int PropCaptionText = 30475;

    // Kept between openings: the window reopens on the last tab and page.
    public static int currentPage;
    public static int builtIconCount;
    public static int savedTab = (int)EnumTalismanTab.First;
    public static Vector2 iconRowStart = new Vector2(-96f, 0f);

    public GameObject iconRow;
    public GameObject pageContainer;
    public UITextWidget[] attributeLabels = new UITextWidget[6];
    public UITextWidget propCountLabel;
    public GameObject effectTimerTitle;
    public UITextWidget effectTimerLabel;
    public GameObject backButton;
    public GameObject composeButton;
    public GameObject effectButton;
    public UIToggleBox firstTab;
    public UIToggleBox secondTab;
    public BoxCollider rootCollider;
    public GameObject cellPrefab;
    public GameObject pagePrefab;
    public List<GameObject> icons = new List<GameObject>();
    public List<GameObject> pages = new List<GameObject>();
    public Dictionary<int, int> idToIndex = new Dictionary<int, int>();
    public Dictionary<int, int> indexToId = new Dictionary<int, int>();
    public bool busy;
    public int returnType = -1;
    public int currentTab;
    public Vector3 iconRowHome;

    private UIDragScrollPanel m_IconPanel;
    private FeatureManager503 m_Snatch;
    private PlayerEffectManager m_Effects;
    private readonly WindowObservers m_Observers = new WindowObservers();

    // The tutorial's snatch step opens the window on its first page and tab.
    public static void InstallHooks()
    {
        TutorialProgressHooks.SetGuideWindowValues = (page, tab) =>
        {
            currentPage = page;
            savedTab = tab;
        };
    }

    public static void ResetKept()
    {
        currentPage = 0;
        builtIconCount = 0;
        savedTab = (int)EnumTalismanTab.First;
    }

    // The talisman's pieces in the debris table's order.
    public static List<int> PiecesOf(int talismanId)
    {
        List<int> pieces;
        return TreasureDebrisPrototype.DebrisByTreasure.TryGetValue(talismanId, out pieces) ? pieces : new List<int>();
    }

    public static int CategoryOf(int tab)
    {
        return tab == (int)EnumTalismanTab.Second ? SecondCategory : FirstCategory;
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        icons = new List<GameObject>();
        pages = new List<GameObject>();
        idToIndex = new Dictionary<int, int>();
        indexToId = new Dictionary<int, int>();
        m_Snatch = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        m_Effects = ManagerRegistry.Instance.GetManager<PlayerEffectManager>();
        m_IconPanel = iconRow != null ? iconRow.GetComponent<UIDragScrollPanel>() : null;
        if (m_IconPanel != null)
            iconRowHome = m_IconPanel.transform.localPosition;
        if (rootWidget != null && rootCollider == null)
            rootCollider = rootWidget.GetComponent<BoxCollider>();
        cellPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        pagePrefab = ResourceLoader.Instance.Load(PagePrefabPath) as GameObject;
        UIManager ui = UIManager.Instance;
        ButtonEvent.OnClick(backButton, OnBackClick);
        ButtonEvent.OnClick(composeButton, OnComposeClick);
        ButtonEvent.OnClick(effectButton, OnEffectClick);
        if (firstTab != null)
            ui.AddButtonEvent(firstTab.gameObject, ButtonEvent.Click, OnTabClick, EnumTalismanTab.First, null);
        if (secondTab != null)
            ui.AddButtonEvent(secondTab.gameObject, ButtonEvent.Click, OnTabClick, EnumTalismanTab.Second, null);
        m_Observers.Add(ItemSlotView.ItemClicked, OnSlotClicked);
        m_Observers.Add(TalismanDebrisRing.DragReleased, OnPagesReleased);
        m_Observers.Add(FeatureManager503.ComposeRequest, OnComposeResult);
        m_Observers.Add(PlayerEffectManager.EffectRequest, RefreshPropCount);
        m_Observers.Add(FeatureManager503.DebrisListRequest, OnListResponse);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, RefreshAttributes);
        GameUtil.SetActive(effectTimerTitle, false);
        if (effectTimerLabel != null)
            effectTimerLabel.gameObject.SetActive(false);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        CancelInvoke(CountdownMethod);
        base.Hide();
    }

    // A boxed window type first: the window back returns to.
    public override void SetShown(object data)
    {
        EnumUIType back;
        if (OpenData.Count(data) > 0 && OpenData.TryEnum(data, 0, out back))
            returnType = (int)back;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (rootCollider != null)
            rootCollider.enabled = false;
        if (m_Snatch != null)
            m_Snatch.RequestDebrisList();
        InvokeRepeating(CountdownMethod, 0f, 1f);
    }

    public void OnListResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data == null || m_Snatch == null)
            return;
        m_Snatch.ReadFragments(data);
        SelectTab(savedTab);
    }

    public void SelectTab(int tab)
    {
        if (tab == currentTab)
            return;
        if (m_IconPanel != null)
            m_IconPanel.MoveRelative(iconRowHome);
        PlaceContainer(0f);
        currentTab = tab;
        savedTab = tab;
        RebuildList(tab);
        if (firstTab != null)
            firstTab.isChecked = tab == (int)EnumTalismanTab.First;
        if (secondTab != null)
            secondTab.isChecked = tab != (int)EnumTalismanTab.First;
    }

    // The category's talismans grouped by their tier in the order the tiers
    // are first met; within a tier in the manager's order.
    public List<TalismanPrototype> BuildTalismanList(int tab)
    {
        int category = CategoryOf(tab);
        List<int> keys = new List<int>();
        Dictionary<int, List<TalismanPrototype>> groups = new Dictionary<int, List<TalismanPrototype>>();
        if (m_Snatch != null)
            foreach (TreasureDebrisInfo entry in m_Snatch.treasures)
            {
                TalismanPrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(entry.treasureId) as TalismanPrototype;
                if (record == null || ItemRecordTraits.Kind(record) != category)
                    continue;
                int key = ItemRecordTraits.Tier(record);
                List<TalismanPrototype> group;
                if (!groups.TryGetValue(key, out group))
                {
                    groups[key] = group = new List<TalismanPrototype>();
                    keys.Add(key);
                }
                group.Add(record);
            }
        List<TalismanPrototype> list = new List<TalismanPrototype>();
        foreach (int key in keys)
            list.AddRange(groups[key]);
        return list;
    }

    public void ClearList()
    {
        foreach (GameObject made in icons)
            if (made != null)
                Object.DestroyImmediate(made);
        foreach (GameObject made in pages)
            if (made != null)
                Object.DestroyImmediate(made);
        icons.Clear();
        pages.Clear();
        idToIndex.Clear();
        indexToId.Clear();
    }

    public void RebuildList(int tab)
    {
        ClearList();
        RefreshAttributes(null);
        List<TalismanPrototype> list = BuildTalismanList(tab);
        for (int i = 0; i < IconsAtOnce && i < list.Count; i++)
            BuildEntry(list[i], i);
        SetPropCount();
        StartCoroutine(BuildRemainingIcons(list));
    }

    // The pages and icons this window adds (the shared item slot is made
    // for the windows' layer) draw at the layer of the window itself, so
    // that every window it opens (a piece's detail, the effect) draws over
    // all of it.
    private void SettleDepths(GameObject added)
    {
        LayerDepths.Settle(added, rootWidget);
    }

    // Icon i of the row and, when the manager has its pieces, page i.
    public void BuildEntry(TalismanPrototype talisman, int i)
    {
        GameObject made = UITools.AddChild(iconRow, cellPrefab);
        if (made == null)
            return;
        Vector3 at = made.transform.localPosition;
        made.transform.localPosition = new Vector3(iconRowStart.x + IconSpacing * i, at.y, at.z);
        ItemSlotView slot = made.GetComponent<ItemSlotView>();
        if (slot != null)
            slot.SetItem(talisman.Id, talisman.SecondIcon, talisman.Icon, string.Empty, string.Empty, ItemSlotView.ThirdCount,
                         i == 0, true, -1, false);
        SettleDepths(made);
        icons.Add(made);
        idToIndex[talisman.Id] = i;
        indexToId[i] = talisman.Id;
        Dictionary<int, TreasureDebrisItemData> table = m_Snatch != null ? m_Snatch.GetFragments(talisman.Id) : null;
        if (table == null)
            return;
        GameObject page = UITools.AddChild(pageContainer, pagePrefab);
        if (page == null)
            return;
        page.transform.localPosition = new Vector3(PageSpacing * i, 0f, 0f);
        TalismanDebrisRing ring = page.GetComponent<TalismanDebrisRing>();
        if (ring != null)
            ring.SetData(cellPrefab, talisman.Id, table);
        SettleDepths(page);
        pages.Add(page);
    }

    public IEnumerator BuildRemainingIcons(List<TalismanPrototype> list)
    {
        yield return new WaitForSeconds(RestDelay);
        for (int i = 0; i < list.Count; i++)
        {
            if (i < IconsAtOnce)
                continue;
            yield return null;
            if (!indexToId.ContainsKey(i))
                BuildEntry(list[i], i);
        }
        RestorePage();
        builtIconCount = icons.Count;
    }

    public void RestorePage()
    {
        SelectTab(savedTab);
        if (m_Snatch != null)
            m_Snatch.selectedPage = currentPage;
        PlaceContainer(-currentPage * PageSpacing);
        ScrollIconIntoView();
    }

    private void PlaceContainer(float x)
    {
        if (pageContainer == null)
            return;
        Vector3 at = pageContainer.transform.localPosition;
        pageContainer.transform.localPosition = new Vector3(x, at.y, 0f);
    }

    public void ScrollIconIntoView()
    {
        if (currentPage >= icons.Count || currentPage < 0)
            return;
        GameObject shown = icons[currentPage];
        if (m_IconPanel != null && m_IconPanel.panel != null)
        {
            Vector3 panelAt = m_IconPanel.transform.localPosition;
            float x = panelAt.x + shown.transform.localPosition.x;
            float w = m_IconPanel.panel.clipRange.z;
            float left = -0.5f * w, right = 0.5f * w;
            if (x < left)
                m_IconPanel.BeginMoveTo(ScrollDuration, new Vector3(panelAt.x + (left - x) + ScrollMargin, panelAt.y, panelAt.z));
            else if (x > right)
                m_IconPanel.BeginMoveTo(ScrollDuration, new Vector3(panelAt.x - (x - right) - ScrollMargin, panelAt.y, panelAt.z));
        }
        ItemSlotView slot = shown.GetComponent<ItemSlotView>();
        if (slot != null)
            NotificationCenter.Instance.PostNotification(ItemSlotView.ItemSelected, this, slot.itemId, false);
    }

    public void OnPagesReleased(Notification notification)
    {
        if (m_Snatch != null)
            m_Snatch.selectedPage = currentPage;
        if (pageContainer == null)
            return;
        Vector3 at = pageContainer.transform.localPosition;
        Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, new Vector3(-currentPage * PageSpacing, at.y, 0f),
                                          Tweener.Key.Local, true, Tweener.Key.Delay, 0f, Tweener.Key.Duration, SlideDuration);
        args[Tweener.Key.Complete] = (Tweener.DoneCallback)ScrollIconIntoView;
        Tweener.MoveTo(pageContainer, args);
    }

    public void UpdateCountdown()
    {
        bool running = m_Effects != null && m_Effects.timerId != -1;
        GameUtil.SetActive(effectTimerTitle, running);
        if (effectTimerLabel != null)
            effectTimerLabel.gameObject.SetActive(running);
        if (running)
            WindowText.SetText(effectTimerLabel, CountDownManager.Instance.GetRemainingText(m_Effects.timerId));
    }

    public void RefreshAttributes(Notification notification)
    {
        for (int i = 0; i < attributeLabels.Length && i < AttributeIds.Length; i++)
            WindowText.SetText(attributeLabels[i], SnatchFights.AttributeText(AttributeIds[i]));
    }

    public void RefreshPropCount(Notification notification)
    {
        SetPropCount();
        if (attributeLabels.Length > 1)
            WindowText.SetText(attributeLabels[1], SnatchFights.AttributeText(PlayerAttributeStore.Premium));
    }

    private void SetPropCount()
    {
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        WindowText.SetText(propCountLabel, WindowText.Number(bag != null ? bag.GetPropsCount(ShownProp) : 0));
    }

    public void OnTabClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int tab;
        if (!OpenData.TryIntOrEnum<EnumTalismanTab>(new[] { arg1 }, 0, out tab))
            return;
        currentPage = 0;
        SelectTab(tab);
    }

    // A talisman's icon turns to its page (once built); a piece of the
    // current page opens the debris window.
    public void OnSlotClicked(Notification notification)
    {
        int id;
        if (notification == null || !WindowText.TryInt(notification.Data, out id))
            return;
        int index;
        if (idToIndex.TryGetValue(id, out index))
        {
            if (index < builtIconCount)
                currentPage = index;
            if (m_Snatch != null)
                m_Snatch.selectedPage = currentPage;
            PlaceContainer(-currentPage * PageSpacing);
            LocalPushScheduler.Instance.Register(SlotPushPrefix + id);
            return;
        }
        int talismanId;
        if (!indexToId.TryGetValue(currentPage, out talismanId))
        {
            LogUtil.LogError(NoPageText + currentPage);
            return;
        }
        Dictionary<int, TreasureDebrisItemData> table = m_Snatch != null ? m_Snatch.GetFragments(talismanId) : null;
        TreasureDebrisItemData record = null;
        if (table != null)
            table.TryGetValue(id, out record);
        UIManager.Instance.OpenWindow(false, DebrisWindow, new object[] { id, record });
    }

    // Back to the window that opened this one; the charge window only while
    // it is buying a product that comes back to it.
    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnType == -1 || (returnType == (int)ChargeWindow && !ArenaWindow.ReturnsToCharge()))
        {
            UIManager.Instance.CloseWindows(new[] { WindowType });
            return;
        }
        UIManager.Instance.OpenWindow(true, (EnumUIType)returnType, new object[0]);
    }

    public void OnEffectClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, EffectWindow, new object[0]);
    }

    public void OnComposeClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (busy || m_Snatch == null || GoodsHelper.CheckStorageFull(this, ComposeStorages))
            return;
        int id;
        if (!indexToId.TryGetValue(currentPage, out id))
        {
            LogUtil.LogError(NoPageText + currentPage);
            return;
        }
        Dictionary<int, TreasureDebrisItemData> table = m_Snatch.GetFragments(id);
        if (!(PrototypeManager.Instance.GetPrototype<BasePrototype>(id) is TalismanPrototype))
        {
            LogUtil.LogError(NoTalismanText + id);
            return;
        }
        foreach (int piece in PiecesOf(id))
        {
            TreasureDebrisItemData held;
            if (table == null || !table.TryGetValue(piece, out held) || held == null || held.count == 0)
            {
                UIManager.Instance.ShowTip(MissingPieceTip);
                return;
            }
        }
        m_Snatch.RequestCompose(id);
    }

    public void OnComposeResult(Notification answer)
    {
        busy = true;
        new Notification(GuideNotification, this, GuideValue).Send(false);
        int id;
        indexToId.TryGetValue(currentPage, out id);
        Dictionary<int, TreasureDebrisItemData> table = m_Snatch != null ? m_Snatch.GetFragments(id) : null;
        if (m_Snatch != null && m_Snatch.ParseComposeResult(answer != null ? answer.Data as Dictionary<string, object> : null))
        {
            PlayComposeAnimation(table, id);
            return;
        }
        busy = false;
        RefreshCurrentPage();
    }

    // On a page of its own in front of the current one: the root collider
    // takes the touches meanwhile.
    public void PlayComposeAnimation(Dictionary<int, TreasureDebrisItemData> table, int id)
    {
        if (rootCollider != null)
            rootCollider.enabled = true;
        GameObject page = table != null ? UITools.AddChild(pageContainer, pagePrefab) : null;
        TalismanDebrisRing ring = page != null ? page.GetComponent<TalismanDebrisRing>() : null;
        if (ring == null)
        {
            busy = false;
            if (rootCollider != null)
                rootCollider.enabled = false;
            return;
        }
        page.transform.localPosition = new Vector3(PageSpacing * currentPage, 0f, -1f);
        ring.PlayCompose(cellPrefab, id, table, OnComposeAnimationDone);
    }

    public void OnComposeAnimationDone()
    {
        busy = false;
        if (rootCollider != null)
            rootCollider.enabled = false;
        int id;
        indexToId.TryGetValue(currentPage, out id);
        TalismanPrototype talisman = PrototypeManager.Instance.GetPrototype<BasePrototype>(id) as TalismanPrototype;
        RefreshCurrentPage();
        // The talisman's detail stands alone, whole over the city, and its
        // way back opens this window again on the page it was left at.
        UIManager.Instance.OpenWindow(true, TreasureViews.DetailTypeOf(talisman), new object[] { WindowType, talisman });
    }

    // A talisman gone from the manager's list rebuilds the list from page 0.
    public void RefreshCurrentPage()
    {
        int id;
        indexToId.TryGetValue(currentPage, out id);
        Dictionary<int, TreasureDebrisItemData> table = m_Snatch != null ? m_Snatch.GetFragments(id) : null;
        if (table != null)
        {
            if (currentPage < pages.Count)
            {
                TalismanDebrisRing ring = pages[currentPage].GetComponent<TalismanDebrisRing>();
                if (ring != null)
                    ring.SetData(cellPrefab, id, table);
                SettleDepths(pages[currentPage]);
            }
            return;
        }
        if (m_IconPanel != null)
            m_IconPanel.SetDragAmount(0f, 0f, false);
        if (pageContainer != null)
        {
            Vector3 at = pageContainer.transform.localPosition;
            pageContainer.transform.localPosition = new Vector3(0f, at.y, at.z);
        }
        currentPage = 0;
        RebuildList(currentTab);
    }
}
