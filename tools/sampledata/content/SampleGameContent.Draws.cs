using System.Collections.Generic;

// The recruit hall's offers: the exchange's offers (goods for premium
// currency at a price that rises with each bought, a daily limit by VIP
// level) and the VIP packages (goods bought once, from a VIP level).
public static partial class SampleGameContent
{
    public const int VipTooLowResult = 30405;
    public const int ExchangeLimitResult = 30406;

    public sealed class ExchangeOffer
    {
        public readonly int id;
        public readonly int goods;
        // Purchases a day by VIP level, 0 on; a level past the last buys none.
        public readonly int[] limits;
        public readonly int basePrice;
        public readonly int step;

        public ExchangeOffer(int id, int goods, int[] limits, int basePrice, int step)
        {
            this.id = id;
            this.goods = goods;
            this.limits = limits;
            this.basePrice = basePrice;
            this.step = step;
        }
    }

    // Herbs: three a day at VIP 0, five from VIP 1, more as the VIP level
    // rises; crystals from VIP 2.
    public const int CrystalOffer = DrawOfferTable * 10000 + 2;
    public static readonly ExchangeOffer[] ExchangeOffers =
    {
        new ExchangeOffer(HerbOffer, Herb, new[] { 3, 5, 5, 6, 6, 8, 8, 10, 10, 12, 12, 15, 15, 20, 20, 25 }, 20, 5),
        new ExchangeOffer(CrystalOffer, Crystal, new[] { 0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 8, 8, 10 }, 120, 20),
    };

    public static ExchangeOffer FindExchangeOffer(int goods)
    {
        foreach (ExchangeOffer offer in ExchangeOffers)
        {
            if (offer.goods == goods)
                return offer;
        }
        return null;
    }

    public static string DrawOfferTableText()
    {
        List<string> records = new List<string>();
        foreach (ExchangeOffer offer in ExchangeOffers)
            records.Add(Record(ConfigAttributes.Id, offer.id, ConfigAttributes.ModelIds,
                               string.Join(",", System.Array.ConvertAll(offer.limits, Text)), ConfigAttributes.ModelParamA,
                               offer.goods, ConfigAttributes.ModelParamC, offer.basePrice, ConfigAttributes.ModelParamD,
                               offer.step));
        return Table("ModelSetPrototype", records.ToArray());
    }

    public sealed class VipPackage
    {
        public readonly int id;
        public readonly string name;
        public readonly string description;
        public readonly int grade;
        public readonly int vipLevel;
        public readonly int price;
        public readonly Dictionary<int, int> goods;

        public VipPackage(int id, string name, string description, int grade, int vipLevel, int price,
                          Dictionary<int, int> goods)
        {
            this.id = id;
            this.name = name;
            this.description = description;
            this.grade = grade;
            this.vipLevel = vipLevel;
            this.price = price;
            this.goods = goods;
        }
    }

    public const int VipPackageTable = DrawRecordTraits.VipPackTable;
    public static readonly VipPackage[] VipPackages =
    {
        new VipPackage(VipPackageTable * 10000 + 1, "Traveller's pack", "Potions and herbs for the road.", 2, 0, 100,
                       new Dictionary<int, int> { { Potion, 10 }, { Herb, 5 } }),
        new VipPackage(VipPackageTable * 10000 + 2, "Recruiter's pack", "Crystals and recruit tickets.", 3, 2, 300,
                       new Dictionary<int, int> { { Crystal, 3 }, { BuyHeroWindow.TicketItem, 2 } }),
        new VipPackage(VipPackageTable * 10000 + 3, "Captain's pack", "Ten crystals for captains of VIP 5.", 4, 5,
                       800, new Dictionary<int, int> { { Crystal, 10 } }),
    };

    public static VipPackage FindVipPackage(int id)
    {
        foreach (VipPackage package in VipPackages)
        {
            if (package.id == id)
                return package;
        }
        return null;
    }

    public static string VipPackageTableText()
    {
        List<string> records = new List<string>();
        foreach (VipPackage package in VipPackages)
        {
            List<string> goods = new List<string>();
            foreach (KeyValuePair<int, int> entry in package.goods)
                goods.Add(Text(entry.Key) + "=" + Text(entry.Value));
            records.Add(Record(ConfigAttributes.Id, package.id, ConfigAttributes.Name, package.name,
                               ConfigAttributes.Description, package.description, ConfigAttributes.Grade, package.grade,
                               ConfigAttributes.IntAttributes, package.vipLevel, ConfigAttributes.PackageParam,
                               package.price, ConfigAttributes.Goods, string.Join(",", goods.ToArray())));
        }
        return Table("VIPPackagePrototype", records.ToArray());
    }

    private static void AddDrawTexts(Dictionary<int, string> texts)
    {
        Add(texts, VipTooLowResult, "Your VIP level is too low for that.");
        Add(texts, ExchangeLimitResult, "No more of that can be bought today.");
        Add(texts, VipPackageItem.BoughtText, "Bought");
    }
}
