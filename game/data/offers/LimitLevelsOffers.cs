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
}

// What the offer windows need of the scene and the tutorial, and where they
// open. Null: nothing blocks, scene kind 0, and the UIManager opens the
// window without closing the others.
public static class OfferHooks
{
    public static Func<bool> SceneBusy;
    public static Func<bool> TutorialBusy;
    public static Func<int> SceneKind;
    public static Action<int, object[]> OpenWindow;

    public const int BlockingSceneKind = 1;

    public static bool Blocked()
    {
        GameMain main = GameMain.Instance;
        return ((object)main != null && main.battleBusy) || (SceneBusy != null && SceneBusy()) ||
               (TutorialBusy != null && TutorialBusy()) ||
               (SceneKind != null && SceneKind() == BlockingSceneKind);
    }

    public static void Open(int window, object[] arguments)
    {
        if (OpenWindow != null)
            OpenWindow(window, arguments);
        else
            UIManager.Instance.OpenWindow(false, (EnumUIType)window, arguments);
    }

    public static void Reset()
    {
        SceneBusy = null;
        TutorialBusy = null;
        SceneKind = null;
        OpenWindow = null;
    }
}

// Which values of the package records the offers read.
public static class OfferRecordTraits
{
    public static int Key(LimitDungeonPackagePrototype record) { return record.PackageParamA; }
    public static Dictionary<int, int> Goods(LimitDungeonPackagePrototype record) { return record.Rewards; }
    public static int Key(LimitDungeonVipPackagePrototype record) { return record.PackageParamA; }
    public static Dictionary<int, Dictionary<int, int>> GoodsByTier(LimitDungeonVipPackagePrototype record) { return record.Rewards; }
    // Minimum player level -> popup chance in percent.
    public static Dictionary<int, int> PopupChances(LimitDungeonVipPackagePrototype record) { return record.Factor; }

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

    internal static int Int(Dictionary<string, object> data, string key)
    {
        return int.Parse(Convert.ToString(data[key], CultureInfo.InvariantCulture), NumberStyles.Integer,
                         CultureInfo.InvariantCulture);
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

    public static LimitLevelsRewardData Parse(Dictionary<string, object> data)
    {
        return new LimitLevelsRewardData(OfferRecordTraits.Int(data, OfferKeys.Id),
                                         long.Parse(Convert.ToString(data[OfferKeys.EndTime], CultureInfo.InvariantCulture),
                                                    NumberStyles.Integer, CultureInfo.InvariantCulture));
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
public class LimitLevelsRewardManager : BaseObject, ILoginDataHook
{
    public const int PackageTable = 1104;
    public const int NoOffer = 99999999;
    public const int OfferWindow = 182;

    public Dictionary<int, LimitDungeonPackagePrototype> packages = new Dictionary<int, LimitDungeonPackagePrototype>();
    public Dictionary<int, LimitLevelsRewardData> offers = new Dictionary<int, LimitLevelsRewardData>();
    public int minActiveId = NoOffer;

    public LimitLevelsRewardManager()
    {
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        packages = new Dictionary<int, LimitDungeonPackagePrototype>();
        foreach (LimitDungeonPackagePrototype record in PrototypeManager.Instance.GetList<LimitDungeonPackagePrototype>(PackageTable))
            packages[OfferRecordTraits.Key(record)] = record;
        offers = new Dictionary<int, LimitLevelsRewardData>();
        base.OnStart();
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ParseOffers(data);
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
                LimitLevelsRewardData offer = LimitLevelsRewardData.Parse(entry);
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
            OfferHooks.Open(OfferWindow, new object[] { id });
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

    public static LimitLevelsVipRewardData Parse(Dictionary<string, object> data)
    {
        List<int> tiers = new List<int>();
        object list;
        if (data.TryGetValue(OfferKeys.Tiers, out list) && list is IList)
            foreach (object element in (IList)list)
                tiers.Add(int.Parse(Convert.ToString(element, CultureInfo.InvariantCulture), NumberStyles.Integer,
                                    CultureInfo.InvariantCulture));
        return new LimitLevelsVipRewardData(OfferRecordTraits.Int(data, OfferKeys.Id), tiers);
    }

    public int Id { get { return id; } set { id = value; } }

    public override string ToString()
    {
        return "LimitLevelsVipOffer(id " + id.ToString(CultureInfo.InvariantCulture) + ")";
    }
}

// The VIP level-package offers: the packages of table 1112 by tier, the
// offers the server reports, the offer window and its random popup.
public class LimitLevelsVipRewardManager : BaseObject, ILoginDataHook
{
    public const int PackageTable = 1112;
    public const int OfferWindow = 200;
    public const int PopupWindow = 199;
    private const string kRollLogText = "VIP offer popup: roll ";
    private const string kChanceLogText = ", chance ";

    // The popup's draw from 0 to 99. Null: the engine's random range.
    public static Func<int> Roll;

    public Dictionary<int, LimitDungeonVipPackagePrototype> packages = new Dictionary<int, LimitDungeonVipPackagePrototype>();
    public Dictionary<int, LimitLevelsVipRewardData> offers = new Dictionary<int, LimitLevelsVipRewardData>();

    public LimitLevelsVipRewardManager()
    {
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        packages = new Dictionary<int, LimitDungeonVipPackagePrototype>();
        foreach (LimitDungeonVipPackagePrototype record in
                 PrototypeManager.Instance.GetList<LimitDungeonVipPackagePrototype>(PackageTable))
            packages[OfferRecordTraits.Key(record)] = record;
        offers = new Dictionary<int, LimitLevelsVipRewardData>();
        base.OnStart();
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ParseOffers(data);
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
            LimitLevelsVipRewardData offer = LimitLevelsVipRewardData.Parse(entry);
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
            OfferHooks.Open(OfferWindow, new object[] { id });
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
        int level = int.Parse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), NumberStyles.Integer,
                              CultureInfo.InvariantCulture);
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
        OfferHooks.Open(PopupWindow, new object[] { top, true });
        return true;
    }
}
