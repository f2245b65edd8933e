using System.Collections.Generic;

// The recharge packages (table 1080, beside the event gifts), the VIP
// levels (table 1071: the amount recharged each level needs, and what it
// grants), the VIP packs (table 1073: their goods, the VIP level each needs
// and its premium price) and the recruit hall's exchange offers (table
// 1025: the purchases a day by VIP level, the goods, the premium price and
// its step per purchase of the day).
public static partial class SampleGameContent
{
    public const int VipTooLowResult = 30442;
    public const int NoneLeftTodayResult = 30443;

    public sealed class RechargePackage
    {
        public readonly int id;
        public readonly string name;
        // Whole currency units; the premium currency granted, and that of a
        // first purchase of a first-purchase package.
        public readonly int price;
        public readonly int premium;
        public readonly bool firstPurchase;
        public readonly int firstPremium;
        public readonly int requiredVip;

        public RechargePackage(int id, string name, int price, int premium, bool firstPurchase, int firstPremium,
                               int requiredVip)
        {
            this.id = id;
            this.name = name;
            this.price = price;
            this.premium = premium;
            this.firstPurchase = firstPurchase;
            this.firstPremium = firstPremium;
            this.requiredVip = requiredVip;
        }
    }

    public static readonly RechargePackage[] RechargePackages =
    {
        new RechargePackage(1080101, "Pouch of gems", 6, 60, true, 120, 0),
        new RechargePackage(1080102, "Chest of gems", 30, 330, true, 600, 0),
        new RechargePackage(1080103, "Hoard of gems", 98, 1080, false, 0, 0),
        new RechargePackage(1080104, "Vault of gems", 328, 3680, false, 0, 5),
    };

    public static RechargePackage RechargePackageOf(int id)
    {
        return System.Array.Find(RechargePackages, package => package.id == id);
    }

    // The amount recharged that reaches each VIP level, from level 0, and
    // the text of each level's page.
    public static readonly int[] VipThresholds = { 0, 10, 30, 60, 100, 200, 500 };
    public static readonly string[] VipTexts =
    {
        "The start of every journey.", "One more daily sweep.", "Two more daily sweeps.",
        "The third pack and more stamina.", "Faster training.", "The fifth pack and a golden frame.",
        "Every privilege of the realm.",
    };

    public static int VipLevelOf(int recharged)
    {
        int level = 0;
        for (int i = 0; i < VipThresholds.Length; i++)
        {
            if (recharged >= VipThresholds[i])
                level = i;
        }
        return level;
    }

    public sealed class VipPack
    {
        public readonly int id;
        public readonly string name;
        public readonly int requiredVip;
        public readonly int price;
        public readonly Dictionary<int, int> goods;

        public VipPack(int id, string name, int requiredVip, int price, Dictionary<int, int> goods)
        {
            this.id = id;
            this.name = name;
            this.requiredVip = requiredVip;
            this.price = price;
            this.goods = goods;
        }
    }

    // A pack's id is the one the recharge window previews for the level
    // before it: "1073" and the level + 1.
    public static readonly VipPack[] VipPacks =
    {
        new VipPack(10732, "Squire's pack", 1, 50, new Dictionary<int, int> { { Potion, 5 }, { Herb, 2 } }),
        new VipPack(10733, "Knight's pack", 2, 120, new Dictionary<int, int> { { Herb, 5 }, { Crystal, 1 } }),
        new VipPack(10734, "Baron's pack", 3, 200, new Dictionary<int, int> { { Crystal, 2 }, { Potion, 10 } }),
        new VipPack(10735, "Count's pack", 4, 400, new Dictionary<int, int> { { Crystal, 4 }, { Herb, 10 } }),
        new VipPack(10736, "Duke's pack", 5, 800, new Dictionary<int, int> { { Crystal, 8 } }),
    };

    public static VipPack VipPackOf(int id)
    {
        return System.Array.Find(VipPacks, pack => pack.id == id);
    }

    // The exchange offers beside the herb's: the goods, the purchases a day
    // by VIP level, the price and its step.
    public const int PotionOffer = DrawOfferTable * 10000 + 2;
    public const int CrystalOffer = DrawOfferTable * 10000 + 3;

    public sealed class ShopOffer
    {
        public readonly int id;
        public readonly int goods;
        public readonly int[] limits;
        public readonly int price;
        public readonly int step;

        public ShopOffer(int id, int goods, int[] limits, int price, int step)
        {
            this.id = id;
            this.goods = goods;
            this.limits = limits;
            this.price = price;
            this.step = step;
        }
    }

    public static readonly ShopOffer[] ShopOffers =
    {
        new ShopOffer(HerbOffer, Herb, new[] { 3, 5, 5, 8, 8, 10, 10 }, 20, 5),
        new ShopOffer(PotionOffer, Potion, new[] { 10, 10, 15, 20, 20, 25, 30 }, 10, 0),
        new ShopOffer(CrystalOffer, Crystal, new[] { 1, 1, 2, 2, 3, 3, 4 }, 150, 50),
        new ShopOffer(StaminaOffer, StaminaTonic, StaminaOfferLimits, StaminaOfferPrice, StaminaOfferStep),
    };

    // The premium currency of the short-of-premium state: less than one
    // crystal of the exchange costs.
    public const int ShortOfPremium = 100;

    public static ShopOffer ShopOfferOfGoods(int goods)
    {
        return System.Array.Find(ShopOffers, offer => offer.goods == goods);
    }

    private static List<string> ShopOfferRecords()
    {
        List<string> records = new List<string>();
        foreach (ShopOffer offer in ShopOffers)
        {
            string[] limits = new string[offer.limits.Length];
            for (int i = 0; i < limits.Length; i++)
                limits[i] = offer.limits[i].ToString(System.Globalization.CultureInfo.InvariantCulture);
            records.Add(Record(ConfigAttributes.Id, offer.id, ConfigAttributes.ModelIds, string.Join(",", limits),
                               ConfigAttributes.ModelParamA, offer.goods, ConfigAttributes.ModelParamC, offer.price,
                               ConfigAttributes.ModelParamD, offer.step));
        }
        return records;
    }

    private static List<string> RechargePackageRecords()
    {
        List<string> records = new List<string>();
        foreach (RechargePackage package in RechargePackages)
        {
            records.Add(Record(ConfigAttributes.Id, package.id, ConfigAttributes.Name, package.name,
                               ConfigAttributes.PayAmount, package.price, ConfigAttributes.Enabled, 1,
                               ConfigAttributes.RequiredValue, package.requiredVip, ConfigAttributes.Special,
                               package.firstPurchase ? 1 : 0, ConfigAttributes.SettingS,
                               PlayerAttributeStore.Premium + "=" + package.premium, ConfigAttributes.FirstRewards,
                               PlayerAttributeStore.Premium + "=" + (package.firstPurchase ? package.firstPremium : package.premium)));
        }
        return records;
    }

    public static string VipLevelTableText()
    {
        List<string> records = new List<string>();
        for (int level = 0; level < VipThresholds.Length; level++)
            records.Add(Record(ConfigAttributes.Id, VipRecordTraits.LevelTable * 10 + level + 1, ConfigAttributes.Level, level,
                               ConfigAttributes.IntAttributes, VipThresholds[level], ConfigAttributes.Description,
                               VipTexts[level], ConfigAttributes.PrivilegeMapA, VipPrivileges()));
        return Table("VIPPrototype", records.ToArray());
    }

    public static string VipPackTableText()
    {
        List<string> records = new List<string>();
        foreach (VipPack pack in VipPacks)
        {
            List<string> goods = new List<string>();
            foreach (KeyValuePair<int, int> item in pack.goods)
                goods.Add(item.Key + "=" + item.Value);
            records.Add(Record(ConfigAttributes.Id, pack.id, ConfigAttributes.Name, pack.name, ConfigAttributes.Icon,
                               "vip_pack", ConfigAttributes.Description, "VIP " + pack.requiredVip + " and above.",
                               ConfigAttributes.IntAttributes, pack.requiredVip, ConfigAttributes.PackageParam, pack.price,
                               ConfigAttributes.Grade, System.Math.Min(6, pack.requiredVip + 1),
                               ConfigAttributes.Goods, string.Join(",", goods.ToArray())));
        }
        return Table("VIPPackagePrototype", records.ToArray());
    }
}
