using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The texts the level-package offers are read under.
public static class OfferKeys
{
    public const string Section = "limitLevels";
    public const string List = "offers";
    public const string Id = "id";
    public const string EndTime = "endTime";
    public const string Tiers = "tiers";
    public const string OffersChanged = "LimitLevelsOffersChanged";
    // The purchase of a package (or of one VIP tier), answered under the same
    // name with the offers as they stand after it.
    public const string BuyRequest = "LimitPackageBuy";
    public const string PackageParam = "packageId";
    public const string PriceParam = "price";
    public const string TierParam = "tier";
    public const string BadOfferText = "An offer of the level packages holds no usable id, end time or tier";
    // The answer that may unlock a package: a won stage's result.
    public const string UnlockingAnswer = CampaignKeys.StageBattleRequest;
}

// What the offer windows need of the scene and the tutorial. Null: nothing
// blocks and scene kind 0. The scene's busy flag is the main behaviour's
// battle object's (battleBusy).
public static class OfferHooks
{
    public static Func<bool> TutorialBusy;
    public static Func<int> SceneKind;

    public const int BlockingSceneKind = 1;

    public static bool Blocked()
    {
        IGameHost main = GameHost.Current;
        return (main != null && main.BattleBusy) || (TutorialBusy != null && TutorialBusy()) ||
               (SceneKind != null && SceneKind() == BlockingSceneKind);
    }

    // The UIManager opens the window without closing the others.
    public static void Open(int window, object[] arguments)
    {
        UIManager.Instance.OpenWindow(false, (EnumUIType)window, arguments);
    }

    public static void Reset()
    {
        TutorialBusy = null;
        SceneKind = null;
    }
}

// Which values of the package records the offers read.
public static class OfferRecordTraits
{
    public static int Key(LimitDungeonPackagePrototype record) { return record.PackageParamA; }
    public static Dictionary<int, int> Goods(LimitDungeonPackagePrototype record) { return record.Rewards; }
    // The premium-currency key of the price maps.
    public const int PriceKey = PlayerAttributeStore.Premium;
    public static Dictionary<int, int> Price(LimitDungeonPackagePrototype record) { return record.MapB; }
    public static Dictionary<int, int> ListPrice(LimitDungeonPackagePrototype record) { return record.PackageMapC; }
    public static int ImageIndex(LimitDungeonPackagePrototype record) { return record.PackageParamB; }
    public static int VipLevel(LimitDungeonPackagePrototype record) { return record.PackageParamC; }
    public static int Key(LimitDungeonVipPackagePrototype record) { return record.PackageParamA; }
    public static int ImageIndex(LimitDungeonVipPackagePrototype record) { return record.PackageParamB; }
    public static Dictionary<int, Dictionary<int, int>> TierPrices(LimitDungeonVipPackagePrototype record) { return record.MapB; }
    public static Dictionary<int, Dictionary<int, int>> TierListPrices(LimitDungeonVipPackagePrototype record) { return record.PackageMapC; }
    public static Dictionary<int, Dictionary<int, int>> GoodsByTier(LimitDungeonVipPackagePrototype record) { return record.Rewards; }
    // Minimum player level -> popup chance in percent.
    public static Dictionary<int, int> PopupChances(LimitDungeonVipPackagePrototype record) { return record.Factor; }

    // The premium price of a price map; false when the map has none.
    public static bool TryPremium(Dictionary<int, int> prices, out int price)
    {
        price = 0;
        return prices != null && prices.TryGetValue(PriceKey, out price);
    }

    internal static List<GoodsBean> GoodsOf(Dictionary<int, int> goods)
    {
        List<GoodsBean> list = new List<GoodsBean>();
        if (goods != null)
            foreach (KeyValuePair<int, int> entry in goods)
                list.Add(new GoodsBean(entry.Key, entry.Value));
        return list;
    }

    internal static Dictionary<string, object> Section(Dictionary<string, object> answer)
    {
        object value;
        return answer != null && answer.TryGetValue(OfferKeys.Section, out value) ? value as Dictionary<string, object> : null;
    }

    internal static object Value(Dictionary<string, object> data, string key)
    {
        object value;
        return data != null && data.TryGetValue(key, out value) ? value : null;
    }
}

// One active timed offer: its package key and when it ends (server ms).
public class LimitLevelsRewardData
{
    public int id;
    public long endTime;

    public LimitLevelsRewardData(int id, long endTime)
    {
        this.id = id;
        this.endTime = endTime;
    }

    // False for an entry whose id or end time is missing or not a number.
    public static bool TryParse(Dictionary<string, object> data, out LimitLevelsRewardData offer)
    {
        int id;
        long end;
        offer = null;
        if (!BoxedNumber.TryInt(OfferRecordTraits.Value(data, OfferKeys.Id), out id) ||
            !BoxedNumber.TryLong(OfferRecordTraits.Value(data, OfferKeys.EndTime), out end))
            return false;
        offer = new LimitLevelsRewardData(id, end);
        return true;
    }

    // Null for an unusable entry.
    public static LimitLevelsRewardData Parse(Dictionary<string, object> data)
    {
        LimitLevelsRewardData offer;
        TryParse(data, out offer);
        return offer;
    }

    public int Id { get { return id; } set { id = value; } }
    public long EndTime { get { return endTime; } set { endTime = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LimitLevelsOffer(id {0}, ends {1})", id, endTime);
    }
}

// The time-limited level-package offers: the packages of table 1104, the
// offers the server reports with their end times, and the countdown texts.
//
// Each package belongs to the act whose id is its key: the act rows of the
// stage selection mark a running offer with its time left and open the
// package window (type 181) on a tap.
public class LimitLevelsRewardManager : BaseObject, ILoginDataHook, IActTimedEvents
{
    public const int PackageTable = 1104;
    public const int NoOffer = 99999999;
    public const int OfferWindow = 182;

    // Where the offer window opens: OfferHooks.Open; tests pass their own.
    public Action<int, object[]> openWindow = OfferHooks.Open;

    public Dictionary<int, LimitDungeonPackagePrototype> packages = new Dictionary<int, LimitDungeonPackagePrototype>();
    public Dictionary<int, LimitLevelsRewardData> offers = new Dictionary<int, LimitLevelsRewardData>();
    public int minActiveId = NoOffer;

    private readonly NotificationHandler m_OnStageResult;

    public LimitLevelsRewardManager()
    {
        SetEnabled(true);
        m_OnStageResult = OnStageResult;
    }

    protected override void OnStart()
    {
        packages = new Dictionary<int, LimitDungeonPackagePrototype>();
        foreach (LimitDungeonPackagePrototype record in PrototypeManager.Instance.GetList<LimitDungeonPackagePrototype>(PackageTable))
            packages[OfferRecordTraits.Key(record)] = record;
        offers = new Dictionary<int, LimitLevelsRewardData>();
        ActTimedEvents.Plain = this;
        NotificationCenter.Instance.AddObserver(OfferKeys.UnlockingAnswer, m_OnStageResult);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (ActTimedEvents.Plain == this)
            ActTimedEvents.Plain = null;
        NotificationCenter.Instance.RemoveObserver(OfferKeys.UnlockingAnswer, m_OnStageResult);
    }

    // The win that finishes an act unlocks its package: the stage's result
    // carries the offers as they stand after it, by the time the act's
    // window asks for them. A result without them changes nothing.
    public void OnStageResult(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (OfferRecordTraits.Section(data) != null)
            ParseOffers(data);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ParseOffers(data);
    }

    // The purchase answer carries the offers as they stand after it.
    public void ParsePurchase(Dictionary<string, object> answer)
    {
        ParseOffers(answer);
    }

    public bool TryGetEvent(int actId, out int picture)
    {
        LimitDungeonPackagePrototype package = offers.ContainsKey(actId) ? GetEntry(actId) : null;
        picture = package != null ? OfferRecordTraits.ImageIndex(package) : 0;
        return package != null;
    }

    public string GetRemainingSeconds(int actId)
    {
        return GetCountdownText(actId);
    }

    public void CheckAct(int actId)
    {
        ShowOfferWindow(actId);
    }

    // Offers already past are dropped; one ending right now is kept.
    public void ParseOffers(Dictionary<string, object> answer)
    {
        Dictionary<string, object> section = OfferRecordTraits.Section(answer);
        object list;
        if (section != null && section.TryGetValue(OfferKeys.List, out list) && list is IEnumerable)
        {
            long now = Now();
            offers.Clear();
            foreach (object element in (IEnumerable)list)
            {
                Dictionary<string, object> entry = element as Dictionary<string, object>;
                if (entry == null)
                    continue;
                // The VIP offers share the list; they carry no end time.
                if (!entry.ContainsKey(OfferKeys.EndTime))
                    continue;
                LimitLevelsRewardData offer;
                if (!LimitLevelsRewardData.TryParse(entry, out offer))
                {
                    LogUtil.LogWarning(OfferKeys.BadOfferText);
                    continue;
                }
                if (offer.endTime < now)
                    continue;
                offers[offer.id] = offer;
                LogUtil.Log(offer.ToString());
            }
        }
        RecomputeMinId();
        PostChanged();
    }

    public void RecomputeMinId()
    {
        minActiveId = NoOffer;
        foreach (LimitLevelsRewardData offer in offers.Values)
            if (offer.id < minActiveId)
                minActiveId = offer.id;
    }

    public LimitDungeonPackagePrototype GetEntry(int key)
    {
        LimitDungeonPackagePrototype package;
        return packages.TryGetValue(key, out package) ? package : null;
    }

    public List<GoodsBean> GetRewardGoods(int key)
    {
        LimitDungeonPackagePrototype package = GetEntry(key);
        return OfferRecordTraits.GoodsOf(package != null ? OfferRecordTraits.Goods(package) : null);
    }

    // Null for no such offer; an offer found past is removed here.
    public string GetCountdownText(int id)
    {
        LimitLevelsRewardData offer;
        if (!offers.TryGetValue(id, out offer))
            return null;
        long remaining = offer.endTime - Now();
        if (remaining < 0)
        {
            offers.Remove(id);
            RecomputeMinId();
            PostChanged();
            return null;
        }
        return TimeHelper.Instance.FormatCountdown(remaining / 1000);
    }

    public void ShowOfferWindow(int id)
    {
        if (offers.ContainsKey(id) && !OfferHooks.Blocked())
            openWindow(OfferWindow, new object[] { id });
    }

    private void PostChanged()
    {
        NotificationCenter.Instance.PostNotification(OfferKeys.OffersChanged, this, null);
    }

    private static long Now()
    {
        return TimeHelper.Instance.ServerTimeMs;
    }
}

// One VIP offer: its package key and the tiers the server lists for it.
public class LimitLevelsVipRewardData
{
    public int id;
    public List<int> tiers = new List<int>();

    public LimitLevelsVipRewardData(int id, List<int> tiers)
    {
        this.id = id;
        if (tiers != null)
            this.tiers = tiers;
    }

    // False for an entry without a numeric id or with a tier that is no number.
    public static bool TryParse(Dictionary<string, object> data, out LimitLevelsVipRewardData offer)
    {
        int id;
        offer = null;
        if (!BoxedNumber.TryInt(OfferRecordTraits.Value(data, OfferKeys.Id), out id))
            return false;
        List<int> tiers = new List<int>();
        IList list = OfferRecordTraits.Value(data, OfferKeys.Tiers) as IList;
        if (list != null)
        {
            foreach (object element in list)
            {
                int tier;
                if (!BoxedNumber.TryInt(element, out tier))
                    return false;
                tiers.Add(tier);
            }
        }
        offer = new LimitLevelsVipRewardData(id, tiers);
        return true;
    }

    public static LimitLevelsVipRewardData Parse(Dictionary<string, object> data)
    {
        LimitLevelsVipRewardData offer;
        TryParse(data, out offer);
        return offer;
    }

    public int Id { get { return id; } set { id = value; } }

    public override string ToString()
    {
        return "LimitLevelsVipOffer(id " + id.ToString(CultureInfo.InvariantCulture) + ")";
    }
}

// The VIP level-package offers: the packages of table 1112 by tier, the
// offers the server reports, the offer window and its random popup.
// The tiers an offer lists are those already bought. Like the plain offers,
// a package belongs to the act of its key; its act row opens the VIP package
// window (type 199).
public class LimitLevelsVipRewardManager : BaseObject, ILoginDataHook, IActTimedEvents
{
    public const int PackageTable = 1112;
    public const int OfferWindow = 200;
    public const int PopupWindow = 199;

    // Where the offer and popup windows open: OfferHooks.Open; tests pass
    // their own.
    public Action<int, object[]> openWindow = OfferHooks.Open;
    private const string kRollLogText = "VIP offer popup: roll ";
    private const string kChanceLogText = ", chance ";

    // The popup's draw from 0 to 99. Null: the engine's random range.
    public static Func<int> Roll;

    public Dictionary<int, LimitDungeonVipPackagePrototype> packages = new Dictionary<int, LimitDungeonVipPackagePrototype>();
    public Dictionary<int, LimitLevelsVipRewardData> offers = new Dictionary<int, LimitLevelsVipRewardData>();

    private readonly NotificationHandler m_OnStageResult;

    public LimitLevelsVipRewardManager()
    {
        SetEnabled(true);
        m_OnStageResult = OnStageResult;
    }

    protected override void OnStart()
    {
        packages = new Dictionary<int, LimitDungeonVipPackagePrototype>();
        foreach (LimitDungeonVipPackagePrototype record in
                 PrototypeManager.Instance.GetList<LimitDungeonVipPackagePrototype>(PackageTable))
            packages[OfferRecordTraits.Key(record)] = record;
        offers = new Dictionary<int, LimitLevelsVipRewardData>();
        ActTimedEvents.Vip = this;
        NotificationCenter.Instance.AddObserver(OfferKeys.UnlockingAnswer, m_OnStageResult);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (ActTimedEvents.Vip == this)
            ActTimedEvents.Vip = null;
        NotificationCenter.Instance.RemoveObserver(OfferKeys.UnlockingAnswer, m_OnStageResult);
    }

    // As the plain offers: a finished act's result carries the offers.
    public void OnStageResult(Notification answer)
    {
        ParseOffers(answer != null ? answer.Data as Dictionary<string, object> : null);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ParseOffers(data);
    }

    public void ParsePurchase(Dictionary<string, object> answer)
    {
        ParseOffers(answer);
    }

    // The tiers bought of a running offer; null when the package runs no offer.
    public List<int> GetPurchase(int id)
    {
        LimitLevelsVipRewardData offer = GetRecord(id);
        return offer != null ? offer.tiers : null;
    }

    public bool TryGetEvent(int actId, out int picture)
    {
        LimitDungeonVipPackagePrototype package = offers.ContainsKey(actId) ? GetEntry(actId) : null;
        picture = package != null ? OfferRecordTraits.ImageIndex(package) : 0;
        return package != null;
    }

    // The VIP offers run without a deadline.
    public string GetRemainingSeconds(int actId)
    {
        return offers.ContainsKey(actId) ? string.Empty : null;
    }

    public void CheckAct(int actId)
    {
        ShowOfferWindow(actId);
    }

    // No time filter and no notification; an element that is no map is skipped.
    public void ParseOffers(Dictionary<string, object> answer)
    {
        Dictionary<string, object> section = OfferRecordTraits.Section(answer);
        object list;
        if (section == null || !section.TryGetValue(OfferKeys.List, out list) || !(list is IEnumerable))
            return;
        offers.Clear();
        foreach (object element in (IEnumerable)list)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            if (entry == null)
                continue;
            // The plain offers share the list; they carry an end time. Read
            // as VIP offers they would stand for a VIP package of their id
            // with no tier bought.
            if (entry.ContainsKey(OfferKeys.EndTime))
                continue;
            LimitLevelsVipRewardData offer;
            if (!LimitLevelsVipRewardData.TryParse(entry, out offer))
            {
                LogUtil.LogWarning(OfferKeys.BadOfferText);
                continue;
            }
            offers[offer.id] = offer;
            LogUtil.Log(offer.ToString());
        }
    }

    public LimitDungeonVipPackagePrototype GetEntry(int key)
    {
        LimitDungeonVipPackagePrototype package;
        return packages.TryGetValue(key, out package) ? package : null;
    }

    public LimitLevelsVipRewardData GetRecord(int id)
    {
        LimitLevelsVipRewardData offer;
        return offers.TryGetValue(id, out offer) ? offer : null;
    }

    public List<GoodsBean> GetRewardGoods(int key, int tier)
    {
        LimitDungeonVipPackagePrototype package = GetEntry(key);
        Dictionary<int, int> goods = null;
        if (package != null)
            OfferRecordTraits.GoodsByTier(package).TryGetValue(tier, out goods);
        return OfferRecordTraits.GoodsOf(goods);
    }

    public void ShowOfferWindow(int id)
    {
        if (offers.ContainsKey(id) && GetEntry(id) != null && !OfferHooks.Blocked())
            openWindow(OfferWindow, new object[] { id });
    }

    // Opens the popup for the highest offered package with the chance its
    // last entry at or below the player's level gives.
    public bool TryRandomPopup()
    {
        if (offers.Count == 0)
            return false;
        int top = 0;
        foreach (int id in offers.Keys)
            if (id > top)
                top = id;
        LimitDungeonVipPackagePrototype package = GetEntry(top);
        if (package == null)
            return false;
        // A level not known yet reads as 0: only entries from level 0 count.
        int level = BoxedNumber.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), 0);
        int chance = 0;
        foreach (KeyValuePair<int, int> entry in OfferRecordTraits.PopupChances(package))
            if (entry.Key <= level)
                chance = entry.Value;
        if (chance <= 0)
            return false;
        int roll = Roll != null ? Roll() : NexilEngine.Random.Range(0, 100);
        LogUtil.Log(kRollLogText + roll.ToString(CultureInfo.InvariantCulture) + kChanceLogText +
                    chance.ToString(CultureInfo.InvariantCulture));
        if (roll < 100 - chance)
            return false;
        openWindow(PopupWindow, new object[] { top, true });
        return true;
    }
}
