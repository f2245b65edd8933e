using System.Collections.Generic;
using NexilEngine;

// The card-draw event's pick (type 145), over the event info: a row of
// face-down cards and the draws left. A tap on a card sends the draw; the
// answer turns the tapped card over to the item won, and once it has turned
// the other cards show the other items. The again button lays the cards
// face down for the next pick once the first other card has turned.
//
// The draw finishes (so that again works) also when the answer reveals
// nothing, or reveals the won item with no others to show, and when the
// request fails: otherwise no card would ever post the end of the turn and
// the cards would stay locked until the window closes.
public class CardDrawWindow : BaseWindow
{
    public const EnumUIType WindowType = EventWindows.CardDrawWindow;
    public const int NoDrawsText = 30126;
    public const int PickEffect = 109434;
    // The scene object the event's opening leaves behind, which going away
    // takes along.
    public const string NamedObject = "CardDrawBackdrop";
    public const string OthersLogText = "Card draw, other items: ";
    public const string PickedLogText = "Card draw, picked card ";

    public const int Idle = 0;
    public const int Drawing = 1;
    public const int Finished = 2;

    public FeatureManager446 eventsManager;
    public EventBalanceState eventRecord;
    public FlipCard[] cards = new FlipCard[0];
    public GameObject[] pickMarkers = new GameObject[0];
    public GameObject closeButton;
    public GameObject backButton;
    public GameObject againButton;
    public UITextWidget countLabel;
    public List<DrawInfoItemData> otherItems;
    public int pickedIndex = -1;
    public int effectHandle = -1;
    public int drawState;

    private NotificationHandler m_OnChosenShown;
    private NotificationHandler m_OnOtherShown;
    private NotificationHandler m_OnDrawResult;
    private NotificationHandler m_OnRequestFailed;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        otherItems = new List<DrawInfoItemData>();
        eventsManager = EventWindows.Events();
        eventRecord = eventsManager != null ? eventsManager.balanceState : null;
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(backButton, OnBackClicked);
        ButtonEvent.OnClick(againButton, OnAgainClicked);
        for (int i = 0; i < cards.Length; i++)
        {
            if (cards[i] != null && cards[i].tapTarget != null)
                UIManager.Instance.AddButtonEvent(cards[i].tapTarget, ButtonEvent.Click, OnCardClicked, i, null);
        }
        if (m_OnChosenShown == null)
        {
            m_OnChosenShown = OnChosenCardShown;
            m_OnOtherShown = OnOtherCardShown;
            m_OnDrawResult = OnDrawResult;
            m_OnRequestFailed = OnRequestFailed;
        }
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(ItemSlotView.ItemSelected, m_OnChosenShown);
        center.AddObserver(FlipCard.CardShown, m_OnOtherShown);
        center.AddObserver(EventWindows.EventRecordChanged, m_OnDrawResult);
        center.AddObserver(NetProtocol.RequestFailedName, m_OnRequestFailed);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        UpdateCount();
    }

    public override void Hide()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(ItemSlotView.ItemSelected, m_OnChosenShown);
        center.RemoveObserver(FlipCard.CardShown, m_OnOtherShown);
        center.RemoveObserver(EventWindows.EventRecordChanged, m_OnDrawResult);
        center.RemoveObserver(NetProtocol.RequestFailedName, m_OnRequestFailed);
        base.Hide();
    }

    public override void SetHidden()
    {
        if (effectHandle > 0)
            EffectManager.Instance.StopEffect(effectHandle);
        base.SetHidden();
    }

    private int DrawsLeft()
    {
        return eventRecord != null ? eventRecord.second : 0;
    }

    public void UpdateCount()
    {
        WindowText.SetText(countLabel, WindowText.Number(DrawsLeft()));
    }

    public void OnCardClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (drawState != Idle)
            return;
        if (DrawsLeft() <= 0)
        {
            EventWindows.Tip(NoDrawsText);
            return;
        }
        drawState = Drawing;
        pickedIndex = arg1 is int ? (int)arg1 : -1;
        if (eventsManager != null)
            eventsManager.SendAction109522();
    }

    public void OnDrawResult(Notification notification)
    {
        foreach (GameObject marker in pickMarkers)
        {
            if (marker != null)
                marker.SetActive(false);
        }
        UpdateCount();
        otherItems.Clear();
        List<GoodsBean> others = notification.Data as List<GoodsBean>;
        if (others != null)
        {
            foreach (GoodsBean goods in others)
                otherItems.Add(Item(goods, false));
        }
        LogUtil.Log(OthersLogText + WindowText.Number(otherItems.Count));
        FlipCard picked = Picked();
        List<GoodsBean> won = notification.Sender as List<GoodsBean>;
        if (won != null && won.Count > 0 && picked != null)
        {
            LogUtil.Log(PickedLogText + WindowText.Number(pickedIndex));
            picked.SetData(true, Item(won[0], true));
        }
        else
        {
            drawState = Finished;
        }
        if (picked != null)
        {
            Vector3 at = picked.transform.position;
            effectHandle = EffectManager.Instance.PlayEffectWithOffset(PickEffect, 0, at.x, at.y, at.z);
        }
    }

    public void OnChosenCardShown(Notification notification)
    {
        if (drawState != Drawing || System.Array.IndexOf(cards, notification.Sender as FlipCard) < 0)
            return;
        int k = 0;
        for (int j = 0; j < cards.Length; j++)
        {
            if (j == pickedIndex || cards[j] == null)
                continue;
            if (k < otherItems.Count)
            {
                cards[j].SetData(false, otherItems[k]);
                k++;
            }
        }
        if (k == 0)
            drawState = Finished;
    }

    public void OnOtherCardShown(Notification notification)
    {
        if (drawState == Drawing)
            drawState = Finished;
    }

    // A failed request carries no name: whichever failed, the cards unlock.
    public void OnRequestFailed(Notification notification)
    {
        if (drawState == Drawing)
            drawState = Finished;
    }

    public void OnAgainClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (drawState != Finished)
            return;
        RemoveNamedObject();
        foreach (FlipCard card in cards)
        {
            if (card != null)
                card.Reset();
        }
        drawState = Idle;
        foreach (GameObject marker in pickMarkers)
        {
            if (marker != null)
                marker.SetActive(true);
        }
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        RemoveNamedObject();
        EventWindows.Close(WindowType);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventWindows.Close(WindowType);
    }

    public static void RemoveNamedObject()
    {
        GameObject named = GameObject.Find(NamedObject);
        if (named != null)
            Object.Destroy(named);
    }

    private FlipCard Picked()
    {
        return pickedIndex >= 0 && pickedIndex < cards.Length ? cards[pickedIndex] : null;
    }

    private static DrawInfoItemData Item(GoodsBean goods, bool won)
    {
        DrawInfoItemData item = new DrawInfoItemData();
        item.itemId = goods.configId;
        item.count = goods.count;
        item.flag = won;
        return item;
    }
}
