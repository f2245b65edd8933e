using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The draw kinds; a draw of kind 4 needs ten free places in the hero list,
// the others one. 7 is sent for kind 2 during the tutorial's second special
// step.
public enum EnumBuyHeroType
{
    Kind1 = 1,
    Kind2 = 2,
    Kind3 = 3,
    Kind4 = 4,
    TutorialKind2 = 7,
}

// One draw kind with its three fixed texts.
public class BuyHeroItemData
{
    public string firstText;
    public string secondText;
    public string thirdText;
    public int kind;

    public BuyHeroItemData(int kind)
    {
        this.kind = kind;
        switch (kind)
        {
            case 1:
                firstText = "Free draw";
                secondText = "One hero";
                thirdText = string.Empty;
                break;
            case 2:
                firstText = "Gold draw";
                secondText = "One good hero";
                thirdText = "Free once a day";
                break;
            case 3:
                firstText = "Premium draw";
                secondText = "A rare hero";
                thirdText = "Free every two days";
                break;
            case 4:
                firstText = "Ten draws";
                secondText = "A rare hero";
                thirdText = "Ten heroes at once";
                break;
        }
    }
}

// The kinds of the logged request; each is sent as its member's name.
public enum EnumDrawRequestKind
{
    Purchase = 0,
}

// One piece of the draw presentation: the pool's piece of that name, shown
// with a count.
public struct DrawPresentationPiece
{
    public string name;
    public int count;

    public DrawPresentationPiece(string name, int count)
    {
        this.name = name;
        this.count = count;
    }
}

// What a draw result shows: the presentation object's name under the
// presentation root (an earlier object of that name is replaced), and the
// pieces in spawning order: one per model name with its copies, one per
// grade named after the grade's text, and one for the whole draw.
public class DrawPresentationPlan
{
    public string objectName;
    public readonly List<DrawPresentationPiece> pieces = new List<DrawPresentationPiece>();
}

// What the draws reach outside the player data. Null entries behave as
// stated per entry.
public static class HeroDrawHooks
{
    // The tutorial's or the current scene's waiver of the hero-space check.
    // Null: no waiver.
    public static Func<bool> SpaceCheckWaived;

    public static void Reset()
    {
        SpaceCheckWaived = null;
    }
}

// Which record fields the draws read where the records name no field of
// their own: a VIP pack's required VIP level; of an offer of the draw pool
// (a record of a list and six numbers: the purchase limits by VIP level, the
// goods id, the cost record id, the base price, the price step, the event
// that selects it, 0 for the plain pool, and the offer it replaces) the
// price fields, the selecting event and the replaced offer; and the grade of
// a drawn hero that the presentation counts by. A pool record of another
// class reads as 0.
public static class DrawRecordTraits
{
    public const int DrawPoolTable = 1025;
    public const int VipPackTable = 1073;

    public static int RequiredVipLevel(VIPPackagePrototype pack)
    {
        return pack.IntAttributes;
    }

    private static int Field(BasePrototype offer, Func<ModelSetPrototype, int> field)
    {
        ModelSetPrototype record = offer as ModelSetPrototype;
        return record != null ? field(record) : 0;
    }

    // The purchases a day by VIP level (the list's index); never null.
    public static List<int> PurchaseLimits(BasePrototype offer)
    {
        ModelSetPrototype record = offer as ModelSetPrototype;
        return record != null && record.ModelIds != null ? record.ModelIds : new List<int>();
    }

    public static int GoodsId(BasePrototype offer)
    {
        return Field(offer, r => r.ModelParamA);
    }

    public static int BasePrice(BasePrototype offer)
    {
        return Field(offer, r => r.ModelParamC);
    }

    public static int PriceStep(BasePrototype offer)
    {
        return Field(offer, r => r.ModelParamD);
    }

    public static int Selector(BasePrototype offer)
    {
        return Field(offer, r => r.ModelParamE);
    }

    public static int ReplacedId(BasePrototype offer)
    {
        return Field(offer, r => r.ModelParamF);
    }

    public static int PresentationGrade(BasePrototype hero)
    {
        return hero.Grade;
    }
}

// The hero draws and the VIP packs: the draw kinds, the two free draws'
// countdowns and notice 37, the hero-space check, the draw requests and
// results, the bought packs with notice 38, the draw pool's preview and the
// offers' detail window. Other parts of the game know it as the buy-hero or
// the charge manager: the enter-game sequence runs its pack-state query and
// hands it the draw state of the player data. Main thread only.
public class HeroDrawManager : BaseObject, IHeroDrawReceiver, ILoginDataHook
{
    // The scene change into the draw scene: the main behaviour's; tests pass
    // their own.
    public Action<int> changeSceneByState = GameSceneChangeByState;

    public const string DrawRequest = "HeroDraw";
    public const string PackRequest = "VipPackBuy";
    public const string LoggedRequest = "HeroDrawLogged";
    public const string KindKey = "kind";
    public const string LoggedKindKey = "requestKind";
    public const string LoggedFirstKey = "goods";
    public const string LoggedSecondKey = "value";
    public const string LoggedLogText = "Logged draw request: ";
    public const string DrawCounterKey = "drawCounter";
    public const string DrawStateKey = "drawState";
    public const string FirstValueKey = "value1";
    public const string SecondValueKey = "value2";
    public const string ThirdValueKey = "value3";
    public const string FirstFreeKey = "freeTime1";
    public const string SecondFreeKey = "freeTime2";
    public const string PackBlockKey = "packs";
    public const string PackCountersKey = "counters";
    public const string PackIdsKey = "bought";
    public const string PackParam = "pack";
    public const string FirstCountdown = "FreeDraw1";
    public const string SecondCountdown = "FreeDraw2";
    public const string FreeDrawNotification = "FreeDrawReady";
    public const string LoggedNotification = "HeroDrawLoggedDone";
    public const int NoSpaceTip = 30055;
    public const int OrderDoneMessage = 30209;
    public const int FreeNotice = 37;
    public const long FreeNoticeKey = -1000;
    public const int PackNotice = 38;
    public const long PackNoticeKey = -3200;
    public const int PackWindowId = 41;
    // A repeat draw's answer is read: the open draw stage shows the result.
    public const string RepeatDrawAnswered = "HeroDrawRepeatAnswered";
    public const int DrawScene = 6;
    public const int DrawUiValue = 17;
    public const int SoldOutTip = 30060;
    public const int ItemDetailWindow = 156;
    public const string BadChoiceText = "An offer's chosen quantity does not read: ";
    // The events whose offers replace offers of the plain pool.
    public const int FirstOfferEvent = 1105003;
    public const int SecondOfferEvent = 1105006;

    // The presentation object's name, the draw texts (the second names the
    // whole draw's piece) and the grade texts (grade g names its piece).
    public const string PresentationName = "HeroDrawPresentation";
    public static readonly string[] DrawTexts = { "DrawSingle", "DrawWhole" };
    public static readonly string[] GradeTexts =
    {
        PlayerAttributeStore.DefaultText, "DrawGrade1", "DrawGrade2", "DrawGrade3", "DrawGrade4", "DrawGrade5",
        "DrawGrade6",
    };

    public Dictionary<int, BuyHeroItemData> drawKinds = new Dictionary<int, BuyHeroItemData>();
    public List<BasePrototype> drawnHeroes = new List<BasePrototype>();
    public List<BasePrototype> drawPool;
    public Dictionary<string, int> packCounters = new Dictionary<string, int>();
    public List<VIPPackagePrototype> vipPacks;
    public List<int> boughtPacks = new List<int>();
    public HeroManager heroManager;
    public int firstTimerId = -1;
    public int secondTimerId = -1;
    public int lastDrawKind = 1;
    public int firstValue;
    public int secondValue;
    public int thirdValue;
    // Who opened the offers' quantity window last: its chosen quantity is
    // that opener's to buy.
    public object detailOpener;

    private readonly NotificationHandler m_OnPack;
    private readonly NotificationHandler m_OnDraw;
    private readonly NotificationHandler m_OnLogged;
    private readonly NotificationHandler m_OnOrderCompleted;

    public HeroDrawManager()
    {
        SetEnabled(true);
        m_OnPack = OnPackResponse;
        m_OnDraw = OnDrawResponse;
        m_OnLogged = OnLoggedResponse;
        m_OnOrderCompleted = OnOrderCompleted;
    }

    protected override void OnStart()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        drawPool = PrototypeManager.Instance.GetList<BasePrototype>(DrawRecordTraits.DrawPoolTable);
        vipPacks = PrototypeManager.Instance.GetList<VIPPackagePrototype>(DrawRecordTraits.VipPackTable);
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(PackRequest, m_OnPack);
        center.AddObserver(DrawRequest, m_OnDraw);
        center.AddObserver(LoggedRequest, m_OnLogged);
        center.AddObserver(RechargeKeys.OrderCompleted, m_OnOrderCompleted);
        foreach (int kind in new[] { 4, 3, 2, 1 })
            drawKinds[kind] = new BuyHeroItemData(kind);
        EventStateHooks.HeroDraws = this;
        base.OnStart();
    }

    // The free-draw countdowns stop with the manager.
    protected override void OnRelease()
    {
        packCounters = null;
        boughtPacks = null;
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(PackRequest, m_OnPack);
        center.RemoveObserver(DrawRequest, m_OnDraw);
        center.RemoveObserver(LoggedRequest, m_OnLogged);
        center.RemoveObserver(RechargeKeys.OrderCompleted, m_OnOrderCompleted);
        if (ReferenceEquals(EventStateHooks.HeroDraws, this))
            EventStateHooks.HeroDraws = null;
        StopTimer(ref firstTimerId);
        StopTimer(ref secondTimerId);
    }

    public bool CheckHeroSpace(int kind)
    {
        if (HeroDrawHooks.SpaceCheckWaived != null && HeroDrawHooks.SpaceCheckWaived())
            return true;
        int free = heroManager != null ? heroManager.capacity - heroManager.GetHeroCount() : 0;
        if (free >= (kind == (int)EnumBuyHeroType.Kind4 ? 10 : 1))
            return true;
        GameWindows.Current.ShowTip(TextManager.Instance.GetText(NoSpaceTip));
        return false;
    }

    // False when the hero list has no room and nothing was sent.
    public bool Draw(int requestData, int kind)
    {
        if (!CheckHeroSpace(kind))
            return false;
        FeatureManager420 tutorial = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        int sent = kind == (int)EnumBuyHeroType.Kind2 && tutorial != null &&
                   tutorial.Step == FeatureManager420.SecondSpecialStep
                       ? (int)EnumBuyHeroType.TutorialKind2 : kind;
        Notification request = new Notification(DrawRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(KindKey, sent);
        request.SetParam(Notification.ContextKey, requestData);
        request.SendWithRetry(true, true, null);
        lastDrawKind = kind;
        LocalPushScheduler.Instance.CountRecruit(kind);
        return true;
    }

    // The pack state, its answer opening the recruit hall at the tab of the
    // value (0: no window).
    public void BuyPack(int packValue)
    {
        BuyPack(packValue, 0);
    }

    // The VIP package bought (0: none, only the state asked for), then the
    // recruit hall at the tab of the value. The context stays on this side:
    // the package goes as a parameter of its own, so that opening the hall
    // never buys anything.
    public void BuyPack(int packValue, int package)
    {
        Notification request = new Notification(PackRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(Notification.ContextKey, packValue);
        if (package != 0)
            request.SetParam(PackParam, package);
        request.SendWithRetry(true, true, null);
    }

    // The enter-game step, run on a new object: the pack state, asked with
    // the value 0, whose answer opens no window.
    private void SendLoginStepRequest()
    {
        BuyPack(0);
    }

    // The player data's draw state.
    public void OnLoginData(Dictionary<string, object> data)
    {
        ReadDrawState(data);
    }

    // The purchase of an offer: written to the log, then sent.
    public void SendLoggedRequest(EnumDrawRequestKind kind, object first, object second)
    {
        string kindName = kind.ToString();
        LogUtil.Log(LoggedLogText + kindName + " " + Convert.ToString(first, CultureInfo.InvariantCulture) + " " +
                    Convert.ToString(second, CultureInfo.InvariantCulture));
        Notification request = new Notification(LoggedRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(LoggedFirstKey, first);
        request.SetParam(LoggedSecondKey, second);
        request.SetParam(LoggedKindKey, kindName);
        request.SendWithRetry(true, true, null);
    }

    // The plain pool's offers by id; while an offer event is the current
    // official event, its offers take the place of the offers they replace.
    public Dictionary<int, BasePrototype> GetPoolPreview()
    {
        Dictionary<int, BasePrototype> preview = new Dictionary<int, BasePrototype>();
        List<BasePrototype> pool = drawPool ?? new List<BasePrototype>();
        foreach (BasePrototype offer in pool)
            if (DrawRecordTraits.Selector(offer) == 0)
                preview[offer.Id] = offer;
        OfficialEventsManager events = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        int current = events != null ? events.currentEventId : 0;
        if (current != FirstOfferEvent && current != SecondOfferEvent)
            return preview;
        foreach (BasePrototype offer in pool)
        {
            int replaced = DrawRecordTraits.ReplacedId(offer);
            if (DrawRecordTraits.Selector(offer) != current || !preview.ContainsKey(replaced))
                continue;
            preview.Remove(replaced);
            preview[offer.Id] = offer;
        }
        return preview;
    }

    // The detail window of an offer: refused with a tip once none remains;
    // otherwise it shows the goods record, its grade text, the units the
    // price has risen by, the remaining count and the offer's base price and
    // price step. An offer whose price rises with every one bought today
    // names how many were (the first value); without it the owned count
    // stands there, as for goods whose price does not rise.
    public void OpenItemDetail(BasePrototype item, BasePrototype record, int count, object firstValue,
                               object secondValue, object sender)
    {
        if (count < 1)
        {
            GameWindows.Current.ShowTip(TextManager.Instance.GetText(SoldOutTip));
            return;
        }
        int risen = firstValue is int ? (int)firstValue : record != null ? GameUtil.GetOwnedCount(record.Id) : 0;
        object[] fill =
        {
            record, GameUtil.GetGradeString(record != null ? record.Grade : 0), risen, count,
            DrawRecordTraits.BasePrice(item), DrawRecordTraits.PriceStep(item),
        };
        detailOpener = sender;
        GameWindows.Current.OpenWindow(ItemDetailWindow, false, fill);
        LocalPushScheduler.Instance.CountCost(item != null ? item.Id : 0);
    }

    // The quantity chosen in the offers' window, bought for the window that
    // opened it: sent as a logged purchase once there is room for the goods.
    // A choice made for another opener is not the owner's; nothing is granted
    // here, the purchase's answer brings the counts. False when nothing was
    // sent. The window asks storageFull (owner, goods) whether a storage the
    // goods go to is full, and tells the player so when it is.
    public bool BuyChosenQuantity(Notification chosen, object owner, Func<object, BasePrototype, bool> storageFull)
    {
        if (chosen == null || owner == null || !ReferenceEquals(detailOpener, owner))
            return false;
        int item;
        int count;
        if (!BoxedNumber.TryInt(chosen.GetParam(PurchaseRequestKeys.Item), out item) ||
            !BoxedNumber.TryInt(chosen.GetParam(PurchaseRequestKeys.Count), out count) || count < 1)
        {
            LogUtil.LogWarning(BadChoiceText + Convert.ToString(chosen.GetParam(PurchaseRequestKeys.Item),
                                                                CultureInfo.InvariantCulture));
            return false;
        }
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(item);
        if (storageFull != null && storageFull(owner, record))
            return false;
        detailOpener = null;
        SendLoggedRequest(EnumDrawRequestKind.Purchase, item.ToString(CultureInfo.InvariantCulture), count);
        return true;
    }

    public void ReadDrawState(Dictionary<string, object> data)
    {
        object entry;
        if (data == null || !data.TryGetValue(DrawStateKey, out entry) || !(entry is Dictionary<string, object>))
            return;
        Dictionary<string, object> state = (Dictionary<string, object>)entry;
        int a = IntOf(state, FirstValueKey);
        int b = IntOf(state, SecondValueKey);
        int c = IntOf(state, ThirdValueKey);
        long t1 = LongOf(state, FirstFreeKey);
        long t2 = LongOf(state, SecondFreeKey);
        firstValue = a;
        secondValue = b;
        thirdValue = c;
        long now = TimeHelper.Instance.ServerTimeMs;
        bool firstFree = !Restart(ref firstTimerId, t1 - now, FirstCountdown);
        bool secondFree = !Restart(ref secondTimerId, t2 - now, SecondCountdown);
        if (firstFree || secondFree)
            AddNotice(FreeNotice, FreeNoticeKey);
        else
            RemoveNotices(FreeNotice);
    }

    // True when a countdown runs for the free draw.
    private bool Restart(ref int timerId, long left, string name)
    {
        StopTimer(ref timerId);
        if (left < 0)
            return false;
        timerId = CountDownManager.Instance.StartTimer(1, left, delegate { OnCountdownEnd(name); }, 0);
        return true;
    }

    public void OnCountdownEnd(string name)
    {
        if (name == FirstCountdown)
            firstTimerId = -1;
        else
            secondTimerId = -1;
        AddNotice(FreeNotice, FreeNoticeKey);
        NotificationCenter.Instance.PostNotification(FreeDrawNotification, this, name);
    }

    public void OnDrawResponse(Notification response)
    {
        Dictionary<string, object> data = Data(response);
        if (data == null)
            return;
        ReadDrawState(data);
        List<BasePrototype> drawn = new List<BasePrototype>();
        List<GoodsBean> goods = GameUtil.GetListParam(data);
        if (goods != null)
        {
            foreach (GoodsBean entry in goods)
            {
                LogUtil.Log("Drawn: " + entry.configId + " x" + entry.count);
                if (entry.prototype == null)
                    continue;
                for (int i = 0; i < entry.count; i++)
                    drawn.Add(entry.prototype);
            }
        }
        OfficialEventsManager events = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        if (events != null)
            events.storedValue = IntOf(data, DrawCounterKey);
        OnDrawResult(drawn);
        object context = response.GetParam(Notification.ContextKey);
        int requestData = context is int ? (int)context : -1;
        if (requestData == 0)
        {
            changeSceneByState(DrawScene);
        }
        else if (requestData == 1)
        {
            NotificationCenter.Instance.PostNotification(RepeatDrawAnswered, this, null, false);
        }
        new Notification(FeatureManager503.UINotification, this, DrawUiValue).Send(false);
    }

    public void OnPackResponse(Notification response)
    {
        Dictionary<string, object> data = Data(response);
        if (data == null)
            return;
        // The recruit hall (closing the others) before the rewards' window,
        // which would otherwise close with them before it is seen.
        object echoed = response.GetParam(Notification.ContextKey);
        ReadPackBlock(data);
        if (echoed is int && (int)echoed != 0)
            GameWindows.Current.OpenWindow(PackWindowId, true, new object[] { echoed });
        GameWindows.OpenRewards(data);
    }

    public void OnLoggedResponse(Notification response)
    {
        Dictionary<string, object> data = Data(response);
        if (data == null)
            return;
        ApplyPackState(data);
        NotificationCenter.Instance.PostNotification(LoggedNotification, this, null);
    }

    public void OnOrderCompleted(Notification notification)
    {
        UIManager.Instance.ShowMessageBox(TextManager.Instance.GetText(OrderDoneMessage));
    }

    public void ApplyPackState(Dictionary<string, object> data)
    {
        ReadPackBlock(data);
        GameWindows.OpenRewards(data);
    }

    private void ReadPackBlock(Dictionary<string, object> data)
    {
        object block;
        if (data.TryGetValue(PackBlockKey, out block) && block is Dictionary<string, object>)
            ApplyPackCounters((Dictionary<string, object>)block);
        else
            RefreshPackNotice();
    }

    // The block is read whole before the counters and packs are replaced.
    public void ApplyPackCounters(Dictionary<string, object> block)
    {
        Dictionary<string, int> counters = new Dictionary<string, int>();
        object value;
        if (block.TryGetValue(PackCountersKey, out value) && value is Dictionary<string, object>)
            foreach (KeyValuePair<string, object> pair in (Dictionary<string, object>)value)
                counters[pair.Key] = ToInt(pair.Value);
        List<int> bought = new List<int>();
        if (block.TryGetValue(PackIdsKey, out value) && value is IEnumerable)
            foreach (object id in (IEnumerable)value)
                bought.Add(ToInt(id));
        packCounters = counters;
        boughtPacks = bought;
        RefreshPackNotice();
    }

    public void RefreshPackNotice()
    {
        if (boughtPacks == null || boughtPacks.Count == 0)
        {
            AddNotice(PackNotice, PackNoticeKey);
            return;
        }
        int vip;
        int.TryParse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), NumberStyles.Integer,
                     CultureInfo.InvariantCulture, out vip);
        foreach (VIPPackagePrototype pack in vipPacks ?? new List<VIPPackagePrototype>())
        {
            if (!boughtPacks.Contains(pack.Id) && DrawRecordTraits.RequiredVipLevel(pack) <= vip)
            {
                AddNotice(PackNotice, PackNoticeKey);
                return;
            }
        }
        RemoveNotices(PackNotice);
    }

    public void SetBuyHeroType(int buyHeroType)
    {
        lastDrawKind = buyHeroType;
    }

    public void OnDrawResult(List<BasePrototype> obtained)
    {
        drawnHeroes = obtained ?? new List<BasePrototype>();
        HeroDrawPresentation.Show(PlanPresentation(drawnHeroes));
    }

    // The copies per model name and per grade, each in order of first
    // appearance; a record without a model name counts only for its grade
    // and the whole draw, and a grade without a text names its piece with
    // the default text.
    public static DrawPresentationPlan PlanPresentation(List<BasePrototype> drawn)
    {
        List<string> models = new List<string>();
        Dictionary<string, int> modelCounts = new Dictionary<string, int>();
        List<int> grades = new List<int>();
        Dictionary<int, int> gradeCounts = new Dictionary<int, int>();
        foreach (BasePrototype record in drawn)
        {
            HeroPrototype hero = record as HeroPrototype;
            string model = hero != null ? hero.ModelName : null;
            if (!string.IsNullOrEmpty(model))
                Count(models, modelCounts, model);
            Count(grades, gradeCounts, DrawRecordTraits.PresentationGrade(record));
        }
        DrawPresentationPlan plan = new DrawPresentationPlan();
        plan.objectName = PresentationName;
        foreach (string model in models)
            plan.pieces.Add(new DrawPresentationPiece(model, modelCounts[model]));
        foreach (int grade in grades)
        {
            string name = grade >= 0 && grade < GradeTexts.Length ? GradeTexts[grade] : GradeTexts[0];
            plan.pieces.Add(new DrawPresentationPiece(name, gradeCounts[grade]));
        }
        plan.pieces.Add(new DrawPresentationPiece(DrawTexts[1], drawn.Count));
        return plan;
    }

    private static void Count<T>(List<T> order, Dictionary<T, int> counts, T key)
    {
        int count;
        if (!counts.TryGetValue(key, out count))
            order.Add(key);
        counts[key] = count + 1;
    }

    private static void StopTimer(ref int timerId)
    {
        if (timerId != -1)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
    }

    private static Dictionary<string, object> Data(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        if (data == null || (data.ContainsKey(NetProtocol.ResultKey) && ToInt(data[NetProtocol.ResultKey]) != 0))
            return null;
        return data;
    }

    private static int IntOf(Dictionary<string, object> data, string key)
    {
        object value;
        return data.TryGetValue(key, out value) ? ToInt(value) : 0;
    }

    private static long LongOf(Dictionary<string, object> data, string key)
    {
        object value;
        return data.TryGetValue(key, out value)
                   ? long.Parse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                                CultureInfo.InvariantCulture)
                   : 0;
    }

    private static int ToInt(object value)
    {
        return int.Parse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                         CultureInfo.InvariantCulture);
    }

    // Both kinds light the recharge group's badge.
    private static void AddNotice(int kind, long key)
    {
        NoticeManager.Instance.AddNoticeNotifyGroup12((EnumNoticeUI)kind, key, -1);
    }

    private static void RemoveNotices(int kind)
    {
        NoticeManager.Instance.RemoveNoticeNotifyGroup12((EnumNoticeUI)kind);
    }

    private static void GameSceneChangeByState(int sceneId)
    {
        if (GameHost.Current != null)
            GameHost.Current.ChangeSceneByState(sceneId);
    }
}
