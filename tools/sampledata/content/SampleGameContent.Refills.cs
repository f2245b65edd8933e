using System.Collections.Generic;

// Stamina bought: the stamina tonic (the refill window's stamina item, used
// from the bag like a potion) and its purchase record among the recruit
// hall's offers (table 1025), whose limits by VIP level and prices the refill
// window reads. The refill window buys one at a time, the hall any number;
// both count against one daily limit.
public static partial class SampleGameContent
{
    public const int StaminaTonic = (int)RefillItem.Stamina;
    public const int StaminaOffer = ItemRefillWindow.StaminaBuyRecord;
    public const int TonicStamina = 60;
    public const int StaminaOfferPrice = 50;
    public const int StaminaOfferStep = 25;
    // A property: the offers' table, in another file, is built from it
    // before this file's fields would be set.
    public static int[] StaminaOfferLimits
    {
        get { return new[] { 2, 3, 4, 5, 6, 8, 10 }; }
    }

    private static void AddRefillItems(List<string> records)
    {
        records.Add(Record(ConfigAttributes.Id, StaminaTonic, ConfigAttributes.Name, "Stamina tonic",
                           ConfigAttributes.Grade, 2, ConfigAttributes.Description,
                           "Restores " + Text(TonicStamina) + " stamina."));
    }
}
