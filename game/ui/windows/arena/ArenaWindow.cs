using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The arena (type 73): three tabs, each a list placed by the window: the
// players the player may challenge, the ranking (each row shows that
// player's line-up) and the arena shop. Outside the daily settlement hour
// it counts down to it; during it challenges are refused.
//
// The ranking manager speaks for the arena: its ranking request is the
// challenge list (with the player's own rank), its plain request the rank
// list, its ranking-of request starts a challenge of one player (the answer
// is that player's line-up for the battle; the battle's report then names
// the same player), its opponent request shows a line-up and its exchange
// request buys from the shop.
public class ArenaWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window73;
    public const EnumUIType LuckyRankWindow = EnumUIType.Window74;
    public const EnumUIType StaminaWindow = EnumUIType.Window149;
    public const EnumUIType ChargeWindow = EnumUIType.Window186;
    public const int StaminaOffer = 10172;
    public const int SettlementText = 30066;
    // What the player's arena points, an entry's VIP level and what is left
    // of a shop offer are called beside them.
    public const int PointsCaptionText = 235001;
    public const int VipCaptionText = 235002;
    public const int RemainingCaptionText = 235003;
    public const int ShowSound = 1031201;
    public const int HideSound = 103185;
    public const int ChallengeSound = 1031377;
    public const int ChallengeEffect = 10948;
    public const int ChallengeStamina = PlayerAttributeStore.SecondStamina;
    public const int ArenaPoints = PlayerAttributeStore.FourthCurrency;
    public const int ArenaBattleKind = 6;
    public const int BattleScene = 7;
    public const float BattleDelay = 1f;
    public const float ChallengeRowStep = 105f;
    public const float RowStep = 98f;
    public const float OwnRowScroll = 0.2f;
    public const float VisibleRowHeight = 100f;
    public const int InstantCards = 4;
    public const string ChallengeCardPath = "UI/Cells/ArenaChallengeCell";
    public const string RankCardPath = "UI/Cells/ArenaRankCell";
    public const string ShopCardPath = "UI/Cells/ArenaShopCell";
    // The official events whose pages send the player here and take the
    // player back to their hub.
    public static readonly int[] ChargeReturnProducts = { 1105002, 1105004 };
    // The storages a won challenge fills.
    public static readonly int[] ChallengeStorages = { 1, 4, 3, 5 };

    public GameObject effectObject;
    public UITextWidget coinsLabel;
    public UITextWidget premiumLabel;
    public UITextWidget fightLabel;
    public UITextWidget staminaLabel;
    public GameObject challengeRoot;
    public UIWidgetPanel challengePanel;
    public UITextWidget rankLabel;
    public UITextWidget challengePointsLabel;
    public UITextWidget countdownLabel;
    public GameObject settlementOpenMarker;
    public GameObject countdownObject;
    public GameObject rankRoot;
    public UIWidgetPanel rankPanel;
    public GameObject luckyRankButton;
    public GameObject shopRoot;
    public UIWidgetPanel shopPanel;
    public UITextWidget shopPointsLabel;
    public GameObject backButton;
    public GameObject challengeTabButton;
    public GameObject rankTabButton;
    public GameObject shopTabButton;
    public GameObject challengeCardPrefab;
    public GameObject rankCardPrefab;
    public GameObject shopCardPrefab;
    public List<GameObject> createdCards = new List<GameObject>();
    public Dictionary<int, ArenaShopCell> shopCards = new Dictionary<int, ArenaShopCell>();
    public RankingManager rankingManager;
    public HeroManager heroManager;
    public List<LuckRankingItemData> luckyRanks = new List<LuckRankingItemData>();
    public int returnType = -1;
    // A challenge asked for and not answered yet.
    public bool challengeSent;
    public int currentTab;
    public long secondsToSettlement;
    public int settlementOpen;
    public int ownIndex = -1;
    // True while a fill is still placing cards.
    public bool filling;

    private UIDragScrollPanel[] m_Drags = new UIDragScrollPanel[3];
    private Vector3[] m_Saved = new Vector3[3];
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        UIWidgetPanel[] panels = { challengePanel, rankPanel, shopPanel };
        for (int i = 0; i < panels.Length; i++)
        {
            m_Drags[i] = panels[i] != null ? panels[i].GetComponent<UIDragScrollPanel>() : null;
            if (m_Drags[i] != null)
                m_Saved[i] = m_Drags[i].transform.localPosition;
        }
        settlementOpen = 0;
        secondsToSettlement = ArenaClock.SecondsToSettlement(ArenaClock.ServerNow());
        InvokeRepeating("SettlementTick", 0f, 1f);
        rankingManager = ManagerRegistry.Instance.GetManager<RankingManager>();
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (rankingManager != null)
            luckyRanks = rankingManager.luckListB;
        challengeCardPrefab = challengeCardPrefab ?? ResourceLoader.Instance.Load(ChallengeCardPath) as GameObject;
        rankCardPrefab = rankCardPrefab ?? ResourceLoader.Instance.Load(RankCardPath) as GameObject;
        shopCardPrefab = shopCardPrefab ?? ResourceLoader.Instance.Load(ShopCardPath) as GameObject;
        if (backButton != null)
            UIManager.Instance.AddButtonEvent(backButton, ButtonEvent.Click, OnBack, true, null);
        if (luckyRankButton != null)
            UIManager.Instance.AddButtonEvent(luckyRankButton, ButtonEvent.Click, OnLuckyRanks, true, null);
        GameObject[] tabs = { challengeTabButton, rankTabButton, shopTabButton };
        for (int i = 0; i < tabs.Length; i++)
        {
            if (tabs[i] != null)
                UIManager.Instance.AddButtonEvent(tabs[i], ButtonEvent.Click, OnTab, (EnumArenaTab)(i + 1), null);
        }
        m_Observers.Add(RankingTraffic.RankingRequest, OnChallengeList);
        m_Observers.Add(RankingTraffic.PlainRequest, OnRankList);
        m_Observers.Add(RankingTraffic.RankingOfRequest, OnChallengeAnswer);
        m_Observers.Add(RankingTraffic.ExchangeRequest, OnExchangeAnswer);
        m_Observers.Add(QuickPurchaseWindow.PurchaseRequest, OnQuantityChosen);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, OnAttributesChanged);
        base.Show();
    }

    public override void SetShown(object data)
    {
        EnumUIType opener;
        if (OpenData.Count(data) > 0 && OpenData.Get(data, 0) is EnumUIType && OpenData.TryEnum(data, 0, out opener))
            returnType = (int)opener;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        SelectTab((int)EnumArenaTab.Challenge);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        challengeSent = false;
        base.Hide();
    }

    public override void SetHidden()
    {
        CancelInvoke("SettlementTick");
        base.SetHidden();
    }

    protected override void OnAfterShow()
    {
        WindowSound.Play(ShowSound);
    }

    protected override void OnAfterHide()
    {
        WindowSound.Play(HideSound);
    }

    public void SelectTab(int tab)
    {
        if (tab != currentTab)
        {
            currentTab = tab;
            FillTab();
        }
        RefreshAmounts();
    }

    public void FillTab()
    {
        if (rankingManager == null)
            return;
        switch ((EnumArenaTab)currentTab)
        {
            case EnumArenaTab.Challenge:
                rankingManager.RequestRanking();
                break;
            case EnumArenaTab.Ranking:
                rankingManager.SendPlainRequest();
                break;
            case EnumArenaTab.Shop:
                StartCoroutine(Fill(EnumArenaTab.Shop));
                break;
        }
    }

    public void RefreshAmounts()
    {
        WindowText.SetText(coinsLabel, WindowText.Attribute(PlayerAttributeStore.Coins));
        WindowText.SetText(premiumLabel, WindowText.Attribute(PlayerAttributeStore.Premium));
        WindowText.SetText(fightLabel, WindowText.Attribute(PlayerAttributeStore.FightValue));
        WindowText.SetText(staminaLabel, WindowText.Attribute(ChallengeStamina));
    }

    private static int AttributeInt(int attribute)
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(attribute), 0);
    }

    public void ClearCards()
    {
        foreach (GameObject card in createdCards)
        {
            if (card != null)
                DestroyImmediate(card);
        }
        createdCards.Clear();
        shopCards.Clear();
    }

    public bool IsLuckyRank(int rank)
    {
        if (luckyRanks == null)
            return false;
        foreach (LuckRankingItemData entry in luckyRanks)
        {
            if (entry != null && entry.rank == rank)
                return true;
        }
        return false;
    }

    // The seconds the countdowns show; 0 during the settlement hour.
    public long SecondsLeft
    {
        get { return secondsToSettlement > 0 ? secondsToSettlement : 0; }
    }

    public void SettlementTick()
    {
        System.DateTime now = ArenaClock.ServerNow();
        if (ArenaClock.IsSettlementHour(now))
        {
            settlementOpen = 1;
            secondsToSettlement = 0;
            GameUtil.SetActive(countdownLabel != null ? countdownLabel.gameObject : null, false);
            GameUtil.SetActive(countdownObject, false);
            GameUtil.SetActive(settlementOpenMarker, true);
            return;
        }
        settlementOpen = 0;
        secondsToSettlement = ArenaClock.SecondsToSettlement(now);
        GameUtil.SetActive(settlementOpenMarker, false);
        GameUtil.SetActive(countdownLabel != null ? countdownLabel.gameObject : null, true);
        GameUtil.SetActive(countdownObject, true);
        WindowText.SetText(countdownLabel, TimeHelper.Instance.FormatCountdown(SecondsLeft));
    }

    private GameObject TabRoot(EnumArenaTab tab)
    {
        return tab == EnumArenaTab.Challenge ? challengeRoot : tab == EnumArenaTab.Ranking ? rankRoot : shopRoot;
    }

    private UIWidgetPanel TabPanel(EnumArenaTab tab)
    {
        return tab == EnumArenaTab.Challenge ? challengePanel : tab == EnumArenaTab.Ranking ? rankPanel : shopPanel;
    }

    private GameObject TabPrefab(EnumArenaTab tab)
    {
        return tab == EnumArenaTab.Challenge ? challengeCardPrefab
             : tab == EnumArenaTab.Ranking ? rankCardPrefab : shopCardPrefab;
    }

    // The tab's cards: four at once (the ranking's and the shop's sliding
    // in), then one a frame.
    public IEnumerator Fill(EnumArenaTab tab)
    {
        filling = true;
        ClearCards();
        yield return new WaitForSeconds(0f);
        int index = (int)tab - 1;
        foreach (EnumArenaTab other in new[] { EnumArenaTab.Challenge, EnumArenaTab.Ranking, EnumArenaTab.Shop })
        {
            bool shown = other == tab;
            GameUtil.SetActive(TabRoot(other), shown);
            UIWidgetPanel otherPanel = TabPanel(other);
            GameUtil.SetActive(otherPanel != null ? otherPanel.gameObject : null, shown);
        }
        UIDragScrollPanel drag = m_Drags[index];
        if (drag != null)
        {
            drag.MoveRelative(m_Saved[index]);
        }
        long ownRank = rankingManager != null ? rankingManager.ownRank : 0;
        if (tab != EnumArenaTab.Shop)
            WindowText.SetText(rankLabel, WindowText.Number(ownRank));
        WindowText.SetText(tab == EnumArenaTab.Shop ? shopPointsLabel : challengePointsLabel, WindowText.Attribute(ArenaPoints));
        GameObject prefab = TabPrefab(tab);
        UIWidgetPanel panel = TabPanel(tab);
        float step = tab == EnumArenaTab.Challenge ? ChallengeRowStep : RowStep;
        float top = ScreenAdapter.GetEdgeOffset(panel, drag, prefab);
        int placed = 0;
        ownIndex = -1;
        IList source = Source(tab);
        for (int k = 0; k < source.Count; k++)
        {
            if (k >= InstantCards)
                yield return new WaitForSeconds(0f);
            GameObject card = Place(tab, source[k], panel, prefab, top - step * placed, placed);
            if (card != null)
            {
                if (tab != EnumArenaTab.Challenge && k < InstantCards)
                    WindowList.SlideIn(card, k);
                placed++;
            }
        }
        // The cards changed what there is to scroll over.
        if (drag != null)
            drag.RefreshScrollBars(true);
        if (tab == EnumArenaTab.Challenge && drag != null && panel != null && ownIndex >= 0)
        {
            int rows = ownIndex + 1 - Mathf.FloorToInt(panel.clipRange.w / VisibleRowHeight);
            if (rows > 0)
                drag.BeginMoveTo(OwnRowScroll, drag.transform.localPosition + new Vector3(0f, ChallengeRowStep * rows, 0f));
        }
        filling = false;
    }

    private IList Source(EnumArenaTab tab)
    {
        if (rankingManager == null)
            return new object[0];
        switch (tab)
        {
            case EnumArenaTab.Challenge:
                return new List<RankingItemData>(rankingManager.rankingListA.Values);
            case EnumArenaTab.Ranking:
                return new List<RankingItemData>(rankingManager.rankingListB.Values);
            default:
                return ArenaShopPrototype.GetAll();
        }
    }

    // The card of one source element, or null when the element has none (a
    // shop record the server does not offer, or no longer has).
    private GameObject Place(EnumArenaTab tab, object element, UIWidgetPanel panel, GameObject prefab, float y, int i)
    {
        ExchangeShopItemData offer = null;
        ArenaShopPrototype record = element as ArenaShopPrototype;
        if (tab == EnumArenaTab.Shop)
        {
            offer = record != null ? rankingManager.GetExchangeItem(record.Id) : null;
            if (offer == null || offer.count == 0)
                return null;
        }
        if (panel == null || prefab == null)
            return null;
        GameObject card = UITools.AddChild(panel.gameObject, prefab);
        if (card == null)
            return null;
        createdCards.Add(card);
        RankingItemData entry = element as RankingItemData;
        switch (tab)
        {
            case EnumArenaTab.Challenge:
                ArenaChallengeCell challenge = card.GetComponent<ArenaChallengeCell>();
                if (challenge != null)
                {
                    challenge.SetData(this, entry, IsLuckyRank((int)entry.rank));
                    if (challenge.challengeButton != null)
                        UIManager.Instance.AddButtonEvent(challenge.challengeButton, ButtonEvent.Click, OnChallenge,
                                                          entry.playerKey, null);
                }
                if (entry.rank == rankingManager.ownRank)
                    ownIndex = i;
                break;
            case EnumArenaTab.Ranking:
                ArenaRankCell rankCell = card.GetComponent<ArenaRankCell>();
                if (rankCell != null)
                    rankCell.SetData(entry);
                break;
            case EnumArenaTab.Shop:
                ArenaShopCell shop = card.GetComponent<ArenaShopCell>();
                if (shop != null)
                {
                    shop.SetData(record, offer.count);
                    shopCards[offer.id] = shop;
                }
                break;
        }
        card.transform.localPosition = new Vector3(0f, y, 0f);
        return card;
    }

    public void OnChallengeList(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (rankingManager != null && data != null)
            rankingManager.ReadRankingWithOwnRank(data);
        StartCoroutine(Fill(EnumArenaTab.Challenge));
    }

    public void OnRankList(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (rankingManager != null && data != null)
            rankingManager.ReadRankingList(data);
        StartCoroutine(Fill(EnumArenaTab.Ranking));
    }

    // The challenged player's line-up is in: off to the battle.
    public void OnChallengeAnswer(Notification answer)
    {
        // The same answer comes to every window that views a player's
        // line-up (a contact's visit asks for one too): only this window's
        // own challenge goes to the arena's battle, and only once (a second
        // tap before the answer would start a second battle over the first).
        if (!challengeSent)
            return;
        challengeSent = false;
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (rankingManager != null)
            rankingManager.ReadOpponent(data ?? new Dictionary<string, object>());
        GameUtil.SetActive(effectObject, true);
        WindowSound.Play(ChallengeSound);
        EffectManager.Instance.PlayEffect(ChallengeEffect, null);
        StartCoroutine(ToBattle());
    }

    private IEnumerator ToBattle()
    {
        yield return new WaitForSeconds(BattleDelay);
        if (heroManager != null)
            heroManager.entryMode = ArenaBattleKind;
        StageWindowHooks.GoToScene(BattleScene);
    }

    public void OnExchangeAnswer(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (rankingManager == null || data == null)
            return;
        ExchangeShopItemData entry = rankingManager.ApplyExchangeResult(data);
        if (entry == null)
            return;
        if (entry.count == 0)
        {
            FillTab();
            return;
        }
        ArenaShopCell card;
        if (shopCards.TryGetValue(entry.id, out card) && card != null)
        {
            card.SetData(PrototypeManager.Instance.GetPrototype<ArenaShopPrototype>(entry.id), entry.count);
            WindowText.SetText(shopPointsLabel, WindowText.Attribute(ArenaPoints));
        }
    }

    // The quick purchase's choice: the amount of a shop item to exchange.
    public void OnQuantityChosen(Notification chosen)
    {
        int item, count;
        if (chosen == null || rankingManager == null ||
            !WindowText.TryInt(chosen.GetParam(PurchaseWindowBase.ItemKey), out item) ||
            !WindowText.TryInt(chosen.GetParam(PurchaseWindowBase.CountKey), out count))
            return;
        rankingManager.RequestExchange(item, count);
    }

    public void OnAttributesChanged(Notification changed)
    {
        RefreshAmounts();
    }

    public void OnTab(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is EnumArenaTab)
            SelectTab((int)(EnumArenaTab)arg1);
    }

    public void OnChallenge(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (AttributeInt(ChallengeStamina) < 2)
        {
            UIManager.Instance.OpenWindow(false, StaminaWindow, new object[] { StaminaOffer });
            return;
        }
        if (settlementOpen == 1)
        {
            UIManager.Instance.ShowMessageBox(WindowText.Text(SettlementText));
            return;
        }
        if (GoodsHelper.CheckStorageFull(this, ChallengeStorages))
            return;
        if (rankingManager != null)
        {
            challengeSent = true;
            rankingManager.RequestRankingOf(arg1 as string);
        }
    }

    public void OnBack(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnType == -1 || (returnType == (int)ChargeWindow && !ReturnsToCharge()))
        {
            UIManager.Instance.CloseWindows(new[] { WindowType });
            return;
        }
        UIManager.Instance.OpenWindow(true, (EnumUIType)returnType, new object[0]);
    }

    // While one of those events is the current one; none without the
    // official events' manager.
    internal static bool ReturnsToCharge()
    {
        OfficialEventsManager events = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        return events != null && System.Array.IndexOf(ChargeReturnProducts, events.GetCurrentEvent()) >= 0;
    }

    public void OnLuckyRanks(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, LuckyRankWindow, new object[0]);
    }
}
