using System.Collections.Generic;
using NexilEngine;

// The draw window (type 40), over the draw scene: the cards of the heroes the
// stage reveals, then the result panel of the draw's kind with the buttons
// that draw the same kind again, show the hero, or leave for the recruit hall.
public class BuyHeroWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window40;
    public const string CardPrefabPath = "Prefabs/Draw/HeroCard";
    public const int TicketItem = 10173;
    public const int NoTicketTip = 30080;
    public const int ReturnWindow = 41;
    public const int EventsWindow = 106;
    public const int EventsShopPage = 109515;
    public const int HeroInfoWindow = 12;
    public const int GuaranteeCycle = 11;
    // The event draw again from here: the paid kind, answered in place.
    public const int PaidEventDraw = 1;
    public const int InPlaceDraw = 1;
    public const float SingleCardScale = 1.2f;
    public const string TierAText = "One more draw";
    // Short enough to stand over their buttons side by side on one line.
    public const string TierBText = "Premium draw";
    public const string TenText = "Ten draws";
    public const string PanelLogText = "Draw result panel for kind ";

    public HeroDrawManager chargeManager;
    public OfficialEventsManager eventsManager;
    public GameObject[] tenCardSlots = new GameObject[0];
    public GameObject singleCardSlot;
    public Component cardParent;
    public GameObject cardPrefab;
    public List<GameObject> tenCards = new List<GameObject>();
    public GameObject singleCard;
    public GameObject ticketGroup;
    public GameObject closeButton1;
    public GameObject ticketAgainButton;
    public GameObject heroInfoButton1;
    public UITextWidget ticketCountLabel;
    public GameObject tierAGroup;
    public GameObject closeButton2;
    public GameObject tierAAgainButton;
    public GameObject heroInfoButton2;
    public UITextWidget tierALabel;
    public GameObject tierBGroup;
    public GameObject closeButton3;
    public GameObject tierBAgainButton;
    public UITextWidget tierBLabel;
    public GameObject tenAgainButton;
    public UITextWidget tenLabel;
    public GameObject heroInfoButton3;
    public GameObject eventGroupA;
    public GameObject eventShopButtonA;
    public GameObject eventGroupB;
    public GameObject eventShopButtonB;
    public GameObject eventDrawButton;
    public GameObject heroInfoButton4;
    public GameObject eventStateOn;
    public GameObject eventStateOff;
    public GameObject bonusMark;
    public UITextWidget countLabel;
    public GameObject countBack;
    public GameObject eventInfoGroup;
    public UITextWidget eventLabel1;
    public UITextWidget eventLabel2;
    public UITextWidget eventLabel3;
    public int ticketCount;
    public int guaranteeCycle = GuaranteeCycle;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        chargeManager = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        eventsManager = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        cardPrefab = ResourceLoader.Instance.Load(CardPrefabPath) as GameObject;
        Wire(closeButton1, OnLeave);
        Wire(closeButton2, OnLeave);
        Wire(closeButton3, OnLeave);
        Wire(ticketAgainButton, OnTicketAgain);
        Wire(tierAAgainButton, OnTierAAgain);
        Wire(tierBAgainButton, OnTierBAgain);
        Wire(tenAgainButton, OnTenAgain);
        Wire(heroInfoButton1, OnHeroInfo);
        Wire(heroInfoButton2, OnHeroInfo);
        Wire(heroInfoButton3, OnHeroInfo);
        Wire(heroInfoButton4, OnHeroInfo);
        Wire(eventShopButtonA, OnEventShop);
        Wire(eventShopButtonB, OnEventShop);
        Wire(eventDrawButton, OnEventDraw);
        BuildCards();
        ResetView();
        base.Show();
    }

    // The single card's stars stop popping once the window goes.
    public override void Hide()
    {
        GradeStarRow row = singleCard != null ? singleCard.GetComponent<GradeStarRow>() : null;
        if (row != null)
            row.stopped = true;
        base.Hide();
    }

    public void BuildCards()
    {
        if (cardPrefab == null || cardParent == null)
            return;
        foreach (GameObject slot in tenCardSlots)
        {
            GameObject card = UITools.AddChild(cardParent.gameObject, cardPrefab);
            if (card == null)
                continue;
            card.transform.localPosition = slot != null ? slot.transform.localPosition : Vector3.zero;
            tenCards.Add(card);
        }
        singleCard = UITools.AddChild(cardParent.gameObject, cardPrefab);
        if (singleCard == null)
            return;
        singleCard.transform.localPosition = singleCardSlot != null ? singleCardSlot.transform.localPosition
                                                                    : Vector3.zero;
        singleCard.transform.localScale = Vector3.one * SingleCardScale;
    }

    public void ResetView()
    {
        GameUtil.SetActive(ticketGroup, false);
        GameUtil.SetActive(tierAGroup, false);
        GameUtil.SetActive(tierBGroup, false);
        GameUtil.SetActive(eventGroupA, false);
        GameUtil.SetActive(eventGroupB, false);
        GameUtil.SetActive(bonusMark, false);
        GameUtil.SetActive(eventInfoGroup, false);
        foreach (GameObject card in tenCards)
            GameUtil.SetActive(card, false);
        GameUtil.SetActive(singleCard, false);
        if (cardParent != null)
            cardParent.gameObject.SetActive(true);
    }

    public void ShowCard(int buyType, int index)
    {
        GameObject card = buyType == (int)EnumBuyHeroType.Kind4
                              ? (index >= 0 && index < tenCards.Count ? tenCards[index] : null)
                              : singleCard;
        if (card == null)
            return;
        card.SetActive(true);
        GradeStarRow row = card.GetComponent<GradeStarRow>();
        BasePrototype hero = Stage != null ? Stage.currentHero : null;
        if (row == null || hero == null)
            return;
        row.ShowPicture(hero.Icon, hero.SecondIcon);
        row.Show(buyType, GameUtil.GetGradeString(hero.Grade) + hero.Name, hero.Grade);
    }

    public void ShowResultPanel()
    {
        int buyType = chargeManager != null ? chargeManager.lastDrawKind : 0;
        LogUtil.Log(PanelLogText + WindowText.Number(buyType));
        switch (buyType)
        {
            case 1:
                BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
                ticketCount = bag != null ? bag.GetPropsCount(TicketItem) : 0;
                GameUtil.SetActive(ticketGroup, true);
                WindowText.SetText(ticketCountLabel, WindowText.Number(ticketCount));
                break;
            case 2:
            case 8:
                GameUtil.SetActive(tierAGroup, true);
                WindowText.SetText(tierALabel, TierAText);
                break;
            case 3:
            case 9:
                GameUtil.SetActive(tierBGroup, true);
                GameUtil.SetActive(heroInfoButton3, true);
                WindowText.SetText(tierBLabel, TierBText);
                WindowText.SetText(tenLabel, TenText);
                ShowCount(chargeManager.thirdValue, 0);
                if (chargeManager.secondValue != 0)
                    GameUtil.SetActive(bonusMark, true);
                break;
            case 4:
                GameUtil.SetActive(tierBGroup, true);
                GameUtil.SetActive(heroInfoButton3, false);
                WindowText.SetText(tierBLabel, TierBText);
                WindowText.SetText(tenLabel, TenText);
                break;
            case 5:
                GameUtil.SetActive(eventGroupA, true);
                break;
            case 6:
                ShowEventPanel();
                break;
        }
    }

    // The activity draw's panel: its on/off state, three of its counters,
    // and the draws left to the guaranteed one (hidden when the next draw
    // starts a new cycle).
    private void ShowEventPanel()
    {
        EventQuad record = eventsManager != null && eventsManager.quad != null ? eventsManager.quad : new EventQuad();
        GameUtil.SetActive(eventGroupB, true);
        GameUtil.SetActive(eventStateOn, record.first != 0);
        GameUtil.SetActive(eventStateOff, record.first == 0);
        GameUtil.SetActive(eventInfoGroup, true);
        WindowText.SetText(eventLabel1, WindowText.Number(record.second));
        WindowText.SetText(eventLabel2, WindowText.Number(record.third));
        WindowText.SetText(eventLabel3, WindowText.Number(record.fourth));
        GameUtil.SetActive(bonusMark, true);
        int cycle = guaranteeCycle > 0 ? guaranteeCycle : GuaranteeCycle;
        int drawn = eventsManager != null ? eventsManager.storedValue : 0;
        int remaining = cycle - (int)(((long)drawn + 1) % cycle + cycle) % cycle;
        ShowCount(remaining, cycle);
    }

    // The count badge, hidden at the value that means none.
    private void ShowCount(int value, int hiddenAt)
    {
        bool shown = value != hiddenAt;
        GameUtil.SetActive(countLabel != null ? countLabel.gameObject : null, shown);
        GameUtil.SetActive(countBack, shown);
        if (shown)
            WindowText.SetText(countLabel, WindowText.Number(value));
    }

    private static HeroDrawStage Stage
    {
        get { return HeroDrawStage.Instance; }
    }

    // ---- Handlers.

    public void OnLeave(ButtonScript sender, object value, object arg1, object arg2)
    {
        LeaveDrawScene();
        DrawWindowHooks.GoToSceneEx(SceneRegistry.TownScene, ReturnWindow, false, new object[0]);
    }

    public void LeaveDrawScene()
    {
        if (Stage != null)
            Stage.Leave();
        else
            HeroDrawPresentation.Release();
    }

    public void OnTicketAgain(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (ticketCount != 0)
            Buy(1, (int)EnumBuyHeroType.Kind1);
        else
            UIManager.Instance.ShowTip(WindowText.Text(NoTicketTip));
    }

    public void OnTierAAgain(ButtonScript sender, object value, object arg1, object arg2)
    {
        bool free = chargeManager != null && (chargeManager.firstValue != 0 || chargeManager.firstTimerId == -1);
        Buy(1, free ? 2 : 8);
    }

    public void OnTierBAgain(ButtonScript sender, object value, object arg1, object arg2)
    {
        bool free = chargeManager != null && (chargeManager.secondValue != 0 || chargeManager.secondTimerId == -1);
        Buy(1, free ? 3 : 9);
    }

    public void OnTenAgain(ButtonScript sender, object value, object arg1, object arg2)
    {
        Buy(1, (int)EnumBuyHeroType.Kind4);
    }

    public void OnEventShop(ButtonScript sender, object value, object arg1, object arg2)
    {
        LeaveDrawScene();
        DrawWindowHooks.GoToSceneEx(SceneRegistry.TownScene, EventsWindow, false, new object[] { EventsShopPage });
    }

    // The event's draw once more, in place: its answer replays the
    // presentation here (nothing is sent while the hero list is full).
    public void OnEventDraw(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager446 events = ManagerRegistry.Instance.GetManager<FeatureManager446>();
        if (events != null)
            events.SendDraw(PaidEventDraw, InPlaceDraw);
    }

    public void OnHeroInfo(ButtonScript sender, object value, object arg1, object arg2)
    {
        BasePrototype hero = Stage != null ? Stage.currentHero : null;
        UIManager.Instance.OpenWindow(false, (EnumUIType)HeroInfoWindow, new object[0]);
        Window860 info = UIManager.Instance.GetWindow<Window860>((EnumUIType)HeroInfoWindow);
        if (info != null && hero != null)
            info.Open(HeroItemData.CreateFromPrototype(hero.Id), -1, 1, 0);
    }

    private void Buy(int again, int buyType)
    {
        if (chargeManager != null)
            chargeManager.Draw(again, buyType);
    }

    private static void Wire(GameObject button, ButtonHandler handler)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, null, null);
    }
}
