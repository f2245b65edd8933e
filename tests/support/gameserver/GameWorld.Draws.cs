using System;
using System.Collections.Generic;
using System.Globalization;

// The recruit hall's hero draws on the game server's world, at the prices
// the hall shows: kind 1 spends a recruit ticket; kind 2 (8 when the hall
// knows it is not free) is the gold tier and kind 3 (9) the premium tier,
// each free once its free time has come (then free again after its pause),
// else for the tier's price; kind 4 draws ten heroes for the premium price
// of ten. A draw needs room for what it brings. Each hero drawn is the next
// of the sample game's heroes in their order, a new hero at level 1.
// (The hall's exchange and its VIP packages are GameWorld.Shop's and
// GameWorld.Recharge's.)
internal sealed partial class GameWorld
{
    // A tier's free draw comes back this long after it is used.
    public const long FreeDrawPause = 24L * 3600 * 1000;
    public const long SecondFreeDrawPause = 48L * 3600 * 1000;
    public const int TenDrawCount = 10;

    public static readonly int SingleDrawPrice = int.Parse(DrawOptionItem.SingleCostText, CultureInfo.InvariantCulture);
    public static readonly int TenDrawPrice = int.Parse(DrawOptionItem.TenCostText, CultureInfo.InvariantCulture);

    private LoopbackReply DrawHero(Account account)
    {
        PlayerState player = account.player;
        int kind = IntParam(HeroDrawManager.KindKey);
        int heroes = kind == (int)EnumBuyHeroType.Kind4 ? TenDrawCount : 1;
        if (kind != 1 && kind != 2 && kind != 3 && kind != 4 && kind != 8 && kind != 9 &&
            kind != (int)EnumBuyHeroType.TutorialKind2)
            return LoopbackReply.Result(NotOfferedResult);
        if (player.heroes.Count + heroes > player.heroRoom)
            return LoopbackReply.Result(NoRoomResult);
        string paid;
        bool firstTier = kind == 2 || kind == 8 || kind == (int)EnumBuyHeroType.TutorialKind2;
        bool secondTier = kind == 3 || kind == 9;
        if (kind == 1)
        {
            if (!Take(player, BuyHeroWindow.TicketItem, 1))
                return LoopbackReply.Result(NotEnoughResult);
            paid = "ticket x1";
        }
        else if (firstTier && player.firstFreeDraw <= ServerTime)
        {
            player.firstFreeDraw = ServerTime + FreeDrawPause;
            paid = "free";
        }
        else if (secondTier && player.secondFreeDraw <= ServerTime)
        {
            player.secondFreeDraw = ServerTime + SecondFreeDrawPause;
            paid = "free";
        }
        else if (firstTier)
        {
            if (player.coins < SingleDrawPrice)
                return LoopbackReply.Result(NotEnoughResult);
            player.coins -= SingleDrawPrice;
            paid = "coins x" + Number(SingleDrawPrice);
        }
        else
        {
            int price = heroes == 1 ? SingleDrawPrice : TenDrawPrice;
            if (player.premium < price)
                return LoopbackReply.Result(NotEnoughResult);
            player.premium -= price;
            paid = "premium x" + Number(price);
        }
        List<object> goods = new List<object>();
        List<long> drawn = new List<long>();
        for (int i = 0; i < heroes; i++)
        {
            int record = SampleGameContent.Heroes[player.draws % SampleGameContent.Heroes.Length];
            player.draws++;
            drawn.Add(AddNewHero(player, record));
            goods.Add(Goods(record, 1));
            player.rewards.Add("draw hero " + Number(record) + " " + (i == 0 ? paid : "in the same draw"));
        }
        Notify();
        Dictionary<string, object> answer = Values(HeroDrawManager.DrawStateKey, DrawStateOf(player),
                                                   GoodsLists.RewardListKey, goods,
                                                   HeroDrawManager.DrawCounterKey, Number(player.draws));
        PushHeroes(answer, player, drawn.ToArray());
        PushCounts(answer, player, BuyHeroWindow.TicketItem);
        return Ok(PushValues(answer, player));
    }
}
