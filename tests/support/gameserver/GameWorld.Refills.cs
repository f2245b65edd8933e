// Stamina bought in the refill window: the window names the stamina tonic
// and, for a count, its own word; the purchase is one tonic at the hall's
// price of the day, into the bag, where the window's Use drinks it. It
// counts against the tonic's daily limit like one bought in the hall.
internal sealed partial class GameWorld
{
    private bool IsRefill(SampleGameContent.ShopOffer offer)
    {
        return offer != null && offer.goods == SampleGameContent.StaminaTonic &&
               TextParam(HeroDrawManager.LoggedSecondKey) == ItemRefillWindow.BuyRequestValue;
    }
}
