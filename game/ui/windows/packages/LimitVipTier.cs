using System.Collections.Generic;

// One tier of a VIP package, by its VIP level: its goods, its price and the
// price shown beside it (each null when the record has none for the tier).
public class LimitVipTier
{
    public Dictionary<int, int> goods;
    public Dictionary<int, int> price;
    public Dictionary<int, int> listPrice;
    public LimitDungeonVipPackagePrototype record;
    public int packageId;
    public int vipLevel;

    public LimitVipTier(int packageId, int vipLevel, LimitDungeonVipPackagePrototype record)
    {
        this.packageId = packageId;
        this.vipLevel = vipLevel;
        this.record = record;
        if (record == null)
            return;
        goods = TierOf(OfferRecordTraits.GoodsByTier(record), vipLevel);
        price = TierOf(OfferRecordTraits.TierPrices(record), vipLevel);
        listPrice = TierOf(OfferRecordTraits.TierListPrices(record), vipLevel);
    }

    // The tier's premium price; 0 for a tier without one.
    public int PremiumPrice
    {
        get
        {
            int value;
            return OfferRecordTraits.TryPremium(price, out value) ? value : 0;
        }
    }

    private static Dictionary<int, int> TierOf(Dictionary<int, Dictionary<int, int>> tiers, int vipLevel)
    {
        Dictionary<int, int> tier;
        return tiers != null && tiers.TryGetValue(vipLevel, out tier) ? tier : null;
    }
}
