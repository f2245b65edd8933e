using System.Collections.Generic;

// The recruit hall's own words (its exchange offers and VIP packs are the
// recharge's, SampleGameContent.Recharge).
public static partial class SampleGameContent
{
    private static void AddDrawTexts(Dictionary<int, string> texts)
    {
        Add(texts, VipPackageItem.BoughtText, "Bought");
    }
}
