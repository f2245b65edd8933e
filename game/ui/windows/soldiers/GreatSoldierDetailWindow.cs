using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// One great soldier at a time (type 52): its model, name, likeability level
// and experience, its bonus rate and the fifty levels' bonuses; dragging the
// model pages through the list the window was opened on (or, opened without
// one, the manager's list at the soldier fed last). The gift panel feeds the
// bag's gifts to the soldier shown.
public class GreatSoldierDetailWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window52;
    public const EnumUIType ListWindow = EnumUIType.Window53;
    public const EnumUIType RewardsWindow = EnumUIType.Window54;
    public const EnumUIType BagWindow = EnumUIType.Window73;
    public const string LevelRowPath = "UI/Cells/LikeabilityLevelRow";
    public const string GiftCellPath = "UI/Cells/GiftItemCell";
    public const string FeedRequest = "GreatSoldierFeed";
    public const string FeedItemsParam = "items";
    public const string FeedIdParam = "id";
    // Not "mode": every request carries the session under that key.
    public const string FeedModeParam = "feedMode";
    public const string FeatureEventPosted = "FeatureEventPosted";
    public const int FeedEventKind = 15;
    public const int FeedOne = 0;
    public const int FeedAll = 1;
    public const int GiftEffect = 10397;
    public const int MaxFeedAll = 50;
    public const int MaxLevelText = 1000768;
    public const int NoGiftText = 1000737;
    public const int FeedSound = 1031378;
    public const int FeedEffect = 109412;
    public const int BuyKind = 2;
    // The levels' rows and the gifts, in the design screen's units.
    public const float RowTop = 0f;
    public const float RowStep = 34f;
    public const float RowSeconds = 0.005f;
    public const float GiftFirstX = -120f;
    public const float GiftStep = 80f;
    public const float SlideSeconds = 0.5f;
    public const float SlideAway = 400f;
    public const float GiftMoveSeconds = 0.1f;
    public static readonly Vector3 GiftPanelOpen = new Vector3(40f, -200f, 0f);
    public static readonly Vector3 GiftPanelClosed = new Vector3(560f, -200f, 0f);
    // The captions of the currencies, the likeability level and its rate.
    public const int GemsCaptionText = 30417;
    public const int FightValueCaptionText = 30418;
    public const int LikeabilityCaptionText = 30419;
    public const int RateCaptionText = 30420;
    public static readonly Vector3 ModelBox = new Vector3(0.42f, 0.95f, 1f);
    public static readonly Vector3 ModelBoxCentre = new Vector3(0f, 0.41f, 0f);
    public const string RateFormat = "0.##";

    public static int currentIndex;
    public static int pageCount = 4;
    public static int maxLevel = 50;

    public GameObject noGiftHint;
    public GameObject giftListPart;
    public GameObject listButton;
    public GameObject rewardsButton;
    public GameObject feedAllButton;
    public GameObject buyButton;
    public GameObject bagButton;
    public UITextWidget currency1Label;
    public UITextWidget currency2Label;
    public UITextWidget fightValueLabel;
    public GameObject closeGiftButton;
    public GameObject openGiftButton;
    public GameObject giftPanel;
    public GameObject levelRowRoot;
    public GameObject giftRoot;
    public Transform modelRoot;
    public UISliderControl expBar;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget expLabel;
    public UITextWidget expSpanLabel;
    public UITextWidget rateLabel;
    public GameObject levelRowPrefab;
    public GameObject giftCellPrefab;
    public List<GameObject> giftObjects = new List<GameObject>();
    public List<GameObject> levelRowObjects = new List<GameObject>();
    public BagManager bagManager;
    public GreatSoldierManager greatSoldierManager;
    public Collider giftBlocker;
    public List<GreatSoldierItemData> browseList;
    public GreatSoldierItemData current;
    public GameObject model;
    public int shownIndex = -1;
    public Vector3 modelRest = new Vector3(0f, -47.3f, 1f);

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The index lives across openings; the game's restart starts it over.
    public static void ResetBrowsing()
    {
        currentIndex = 0;
        pageCount = 4;
    }

    // [the list, the boxed index], or nothing.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0)
        {
            List<GreatSoldierItemData> list = args[0] as List<GreatSoldierItemData>;
            if (list != null)
            {
                if (browseList == null)
                    browseList = new List<GreatSoldierItemData>();
                browseList.Clear();
                browseList.AddRange(list);
            }
            int index;
            if (args.Length > 1 && WindowText.TryInt(args[1], out index))
                currentIndex = index;
            else
                LogUtil.LogWarning("The great-soldier detail was opened without an index");
        }
        base.SetShown(data);
        Refresh();
    }

    public override void Show()
    {
        UIManager.Instance.OpenSecondWaitingWindow();
        giftBlocker = giftRoot != null ? giftRoot.GetComponent<Collider>() : null;
        levelRowObjects = new List<GameObject>();
        giftObjects = new List<GameObject>();
        if (giftBlocker != null)
            giftBlocker.enabled = false;
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        greatSoldierManager = ManagerRegistry.Instance.GetManager<GreatSoldierManager>();
        levelRowPrefab = ResourceLoader.Instance.Load(LevelRowPath) as GameObject;
        giftCellPrefab = ResourceLoader.Instance.Load(GiftCellPath) as GameObject;
        ButtonEvent.OnClick(listButton, OnListClicked);
        ButtonEvent.OnClick(rewardsButton, OnRewardsClicked);
        ButtonEvent.OnClick(buyButton, OnBuyClicked);
        ButtonEvent.OnClick(bagButton, OnBagClicked);
        ButtonEvent.OnClick(feedAllButton, OnFeedAllClicked);
        UIManager.Instance.AddButtonEvent(closeGiftButton, ButtonEvent.Click, ToggleGiftPanel, false, null);
        UIManager.Instance.AddButtonEvent(openGiftButton, ButtonEvent.Click, ToggleGiftPanel, true, null);
        NotificationCenter.Instance.AddObserver(BagKeys.PropsChangedNotification, BuildGiftCells);
        NotificationCenter.Instance.AddObserver(ModelSwipeHandler.SwipedNotification, OnPageSwiped);
        NotificationCenter.Instance.AddObserver(GreatSoldierKeys.ChangedNotification, OnRecordUpdated);
        NotificationCenter.Instance.AddObserver(FeedRequest, OnFeedResponse);
        foreach (UITextWidget label in new[] { nameLabel, levelLabel, expLabel, expSpanLabel, rateLabel })
            GameUtil.SetActive(label != null ? label.gameObject : null, false);
        GameUtil.SetActive(noGiftHint, false);
        base.Show();
    }

    public void Refresh()
    {
        ShowCurrencies();
        GameUtil.SetActive(giftPanel, false);
        bool drawn = true;
        if (browseList == null)
        {
            int index = 0;
            List<GreatSoldierItemData> list = null;
            drawn = greatSoldierManager != null && greatSoldierManager.GetCurrent(out list, out index) != null;
            if (drawn)
            {
                browseList = list;
                currentIndex = index;
            }
        }
        if (drawn && browseList.Count > 0)
        {
            DrawInfo();
            ShowModel();
            StartCoroutine(BuildLevelRows());
            BuildGiftCells(null);
        }
        UIManager.Instance.CloseSecondWaitingWindow();
    }

    public override void Hide()
    {
        StopAllCoroutines();
        RemoveObservers();
        base.Hide();
    }

    protected override void OnDestroy()
    {
        RemoveObservers();
        base.OnDestroy();
    }

    private void RemoveObservers()
    {
        NotificationCenter.Instance.RemoveObserver(BagKeys.PropsChangedNotification, BuildGiftCells);
        NotificationCenter.Instance.RemoveObserver(ModelSwipeHandler.SwipedNotification, OnPageSwiped);
        NotificationCenter.Instance.RemoveObserver(GreatSoldierKeys.ChangedNotification, OnRecordUpdated);
        NotificationCenter.Instance.RemoveObserver(FeedRequest, OnFeedResponse);
    }

    private void ShowCurrencies()
    {
        WindowText.SetText(currency1Label, WindowText.Attribute(PlayerAttributeStore.Coins));
        WindowText.SetText(currency2Label, WindowText.Attribute(PlayerAttributeStore.Premium));
        WindowText.SetText(fightValueLabel, WindowText.Attribute(PlayerAttributeStore.FightValue));
    }

    // An index outside the list (a list that shrank) shows its first soldier.
    public void DrawInfo()
    {
        if (browseList == null || browseList.Count == 0)
            return;
        if (currentIndex < 0 || currentIndex >= browseList.Count)
            currentIndex = 0;
        GreatSoldierItemData fresh = current != null && currentIndex == shownIndex && greatSoldierManager != null
                                         ? greatSoldierManager.GetSoldier(current.id) : null;
        current = fresh ?? browseList[currentIndex];
        ShowCurrencies();
        int previous = 0;
        LikeabilityLevelPrototype before = current.level > 1 ? LikeabilityLevelPrototype.GetByLevel(current.level - 1) : null;
        if (before != null)
            previous = before.Exp;
        LikeabilityLevelPrototype next = LikeabilityLevelPrototype.GetByLevel(current.level);
        HeroPrototype hero = current.prototype;
        ShowLabel(nameLabel, hero != null ? WindowText.GradeName(hero.Grade, hero.Name) : string.Empty);
        ShowLabel(levelLabel, WindowText.Number(current.level));
        ShowLabel(expLabel, WindowText.Number(current.progress - previous));
        ShowLabel(rateLabel, RateText(current.rate));
        if (next != null)
        {
            int span = next.Exp - previous;
            ShowLabel(expSpanLabel, WindowText.Number(span));
            if (expBar != null)
                expBar.sliderValue = next.Exp > 0 && span != 0 ? (float)(current.progress - previous) / span : 1f;
        }
        shownIndex = currentIndex;
    }

    // A rate below 1 is a fraction and shows as a percentage.
    public static string RateText(float rate)
    {
        float shown = rate < 1f ? rate * 100f : rate;
        return shown.ToString(RateFormat, System.Globalization.CultureInfo.InvariantCulture);
    }

    private static void ShowLabel(UITextWidget label, string text)
    {
        if (label == null)
            return;
        GameUtil.SetActive(label.gameObject, true);
        label.text = text;
    }

    // A window opened again on itself replaces its model.
    public void ShowModel()
    {
        pageCount = browseList.Count;
        if (model != null)
        {
            Object.DestroyImmediate(model);
            model = null;
        }
        HeroPrototype hero = current != null ? current.prototype : null;
        if (hero == null || modelRoot == null)
            return;
        model = HeroViews.AddModel(modelRoot.gameObject, hero, HeroRecordTraits.ModelScale(hero), modelRest);
        if (model == null)
            return;
        model.AddComponent<ModelSwipeHandler>();
        BoxCollider box = model.AddComponent<BoxCollider>();
        box.size = ModelBox;
        box.center = ModelBoxCentre;
    }

    public IEnumerator BuildLevelRows()
    {
        ClearLevelRows();
        HeroPrototype hero = current != null ? current.prototype : null;
        LevelBonusPrototype bonus = hero != null ? PrototypeManager.Instance.GetPrototype<LevelBonusPrototype>(hero.ParamP) : null;
        if (bonus == null || bonus.FloatAttributes == null || bonus.FloatAttributes.Count == 0 || levelRowRoot == null ||
            levelRowPrefab == null)
            yield break;
        for (int i = 0; i < maxLevel; i++)
        {
            GameObject row = UITools.AddChild(levelRowRoot, levelRowPrefab);
            row.transform.localPosition = new Vector3(0f, RowTop - RowStep * i, 0f);
            levelRowObjects.Add(row);
            LikeabilityLevelRow drawn = row.GetComponent<LikeabilityLevelRow>();
            if (drawn != null)
                drawn.SetData(hero.Grade, i + 1, bonus.FloatAttributes[i % bonus.FloatAttributes.Count], current.level);
            yield return new WaitForSeconds(RowSeconds);
        }
    }

    public void ClearLevelRows()
    {
        foreach (GameObject row in levelRowObjects)
            Object.DestroyImmediate(row);
        levelRowObjects.Clear();
    }

    public void BuildGiftCells(Notification notification)
    {
        foreach (GameObject cell in giftObjects)
            Object.DestroyImmediate(cell);
        giftObjects.Clear();
        List<PropsItemData> gifts = bagManager != null ? bagManager.CollectEntries(GiftEffect) : new List<PropsItemData>();
        if (giftRoot != null && giftCellPrefab != null)
        {
            for (int i = 0; i < gifts.Count; i++)
            {
                GameObject cell = UITools.AddChild(giftRoot, giftCellPrefab);
                GiftItemCell drawn = cell.GetComponent<GiftItemCell>();
                if (drawn != null)
                    drawn.SetData(gifts[i], this);
                cell.transform.localPosition = new Vector3(GiftFirstX + GiftStep * i, 0f, 0f);
                giftObjects.Add(cell);
            }
        }
        if (gifts.Count == 0)
        {
            GameUtil.SetActive(noGiftHint, true);
            GameUtil.SetActive(giftListPart, false);
        }
    }

    public void OnPageSwiped(Notification notification)
    {
        if (model == null)
            return;
        if (currentIndex == shownIndex)
        {
            Tweener.MoveTo(model, Tweener.MakeArgs(Tweener.Key.Position, modelRest, Tweener.Key.Local, true,
                                                   Tweener.Key.Delay, 0f, Tweener.Key.Duration, SlideSeconds));
            return;
        }
        bool towardNext = notification != null && notification.Data is bool && (bool)notification.Data;
        Vector3 away = new Vector3(towardNext ? -SlideAway : SlideAway, modelRest.y, modelRest.z);
        Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, away, Tweener.Key.Local, true, Tweener.Key.Delay, 0f,
                                          Tweener.Key.Duration, SlideSeconds);
        args[Tweener.Key.Complete] = (Tweener.DoneCallback)OnSlideDone;
        Tweener.MoveTo(model, args);
    }

    public void OnSlideDone()
    {
        UIManager.Instance.OpenSecondWaitingWindow();
        if (currentIndex != shownIndex)
        {
            if (model != null)
            {
                model.SetActive(false);
                Object.DestroyImmediate(model);
                model = null;
            }
            DrawInfo();
            ShowModel();
            StartCoroutine(BuildLevelRows());
        }
        UIManager.Instance.CloseSecondWaitingWindow();
    }

    public void OnRecordUpdated(Notification notification)
    {
        UIManager.Instance.OpenSecondWaitingWindow();
        DrawInfo();
        StartCoroutine(BuildLevelRows());
        BuildGiftCells(null);
        UIManager.Instance.CloseSecondWaitingWindow();
    }

    // ---- The gifts.

    public void SendFeed(List<int> ids, int mode)
    {
        if (current == null)
            return;
        if (current.level >= maxLevel)
        {
            UIManager.Instance.ShowTip(WindowText.Text(MaxLevelText));
            return;
        }
        Notification request = new Notification(FeedRequest, this, null);
        request.SetParam(FeedItemsParam, ids);
        request.SetParam(FeedIdParam, current.id);
        request.SetParam(FeedModeParam, mode);
        request.SendWithRetry(true, true, null);
        if (giftBlocker != null)
            giftBlocker.enabled = true;
        PostFeedEvent();
    }

    private void PostFeedEvent()
    {
        new Notification(FeatureEventPosted, this, FeedEventKind).Send(false);
    }

    public void OnFeedAllClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (current == null)
            return;
        if (current.level >= maxLevel)
        {
            UIManager.Instance.ShowTip(WindowText.Text(MaxLevelText));
            return;
        }
        List<PropsItemData> gifts = bagManager != null ? bagManager.CollectEntries(GiftEffect) : new List<PropsItemData>();
        if (gifts.Count == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoGiftText));
            return;
        }
        List<int> ids = new List<int>();
        for (int i = 0; i < gifts.Count && i < MaxFeedAll; i++)
            ids.Add(gifts[i].configId);
        SendFeed(ids, FeedAll);
        PostFeedEvent();
    }

    public void OnFeedResponse(Notification answer)
    {
        if (giftBlocker != null)
            giftBlocker.enabled = false;
        WindowSound.Play(FeedSound);
        if (current != null && greatSoldierManager != null)
            greatSoldierManager.Select(GreatSoldierManager.GroupOf(current), current.order);
        if (EffectManager.Instance != null)
            EffectManager.Instance.PlayEffect(FeedEffect, 0);
    }

    public void ToggleGiftPanel(ButtonScript sender, object value, object arg1, object arg2)
    {
        bool open = arg1 is bool && (bool)arg1;
        if (giftPanel == null)
            return;
        if (open)
        {
            GameUtil.SetActive(openGiftButton, false);
            GameUtil.SetActive(giftPanel, true);
            Tweener.MoveTo(giftPanel, Tweener.MakeArgs(Tweener.Key.Position, GiftPanelOpen, Tweener.Key.Local, true,
                                                       Tweener.Key.Delay, 0f, Tweener.Key.Duration, GiftMoveSeconds));
            return;
        }
        GameUtil.SetActive(openGiftButton, true);
        Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, GiftPanelClosed, Tweener.Key.Local, true, Tweener.Key.Delay,
                                          0f, Tweener.Key.Duration, GiftMoveSeconds);
        args[Tweener.Key.Complete] = (Tweener.DoneCallback)HideGiftPanel;
        Tweener.MoveTo(giftPanel, args);
    }

    public void HideGiftPanel()
    {
        GameUtil.SetActive(giftPanel, false);
    }

    // ---- The other buttons.

    public void OnListClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, ListWindow, new object[0]);
    }

    public void OnRewardsClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, RewardsWindow, new object[0]);
    }

    public void OnBagClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, BagWindow, new object[] { WindowType });
    }

    // The purchase offer of the great soldiers' kind; its answer opens what
    // was bought.
    public void OnBuyClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        HeroDrawManager draws = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        if (draws != null)
            draws.BuyPack(BuyKind);
    }
}
