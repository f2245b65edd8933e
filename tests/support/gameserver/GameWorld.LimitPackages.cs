using System.Collections.Generic;

// The first act's level package bought by the run's player: the offer's
// bookkeeping (offered, once) stays with the loopback's package offers; the
// world spends the package's premium price and puts its goods in the bag,
// and the answer pushes the new values and counts. A price other than the
// package's, or premium currency short of it, is refused with nothing
// spent. A VIP tier's purchase goes on to the loopback's answer.
internal sealed partial class GameWorld
{
    private void AddLimitPackageFeatures()
    {
        m_Features[SampleGameContent.LimitPackageBuyCode] = BuyLimitPackage;
    }

    private LoopbackReply BuyLimitPackage(Account account)
    {
        if (m_Current.Data(OfferKeys.TierParam) != null)
            return null;
        PlayerState player = account.player;
        if (IntParam(OfferKeys.PackageParam) != SampleGameContent.FirstAct ||
            LongParam(OfferKeys.PriceParam) != SampleGameContent.LimitPackagePrice)
            return LoopbackReply.Result(LoopbackLimitPackages.Refused);
        if (player.premium < SampleGameContent.LimitPackagePrice)
            return LoopbackReply.Result(NotEnoughResult);
        LoopbackReply offered = LoopbackCommands.Answers[SampleGameContent.LimitPackageBuyCode](m_Current);
        Dictionary<string, object> answer = JsonCodec.Deserialize(offered.body) as Dictionary<string, object>;
        long result;
        if (answer == null || !answer.ContainsKey(NetProtocol.ResultKey) ||
            !TryLong(answer[NetProtocol.ResultKey], out result) || result != 0)
            return offered;
        player.premium -= SampleGameContent.LimitPackagePrice;
        player.rewards.Add("limited package premium x-" + Number(SampleGameContent.LimitPackagePrice));
        int[] goods = new int[SampleGameContent.LimitPackageGoods.GetLength(0)];
        for (int i = 0; i < goods.Length; i++)
        {
            goods[i] = SampleGameContent.LimitPackageGoods[i, 0];
            Give(player, "limited package " + Number(SampleGameContent.FirstAct), goods[i],
                 SampleGameContent.LimitPackageGoods[i, 1]);
        }
        Notify();
        PushValues(answer, player);
        return Ok(PushCounts(answer, player, goods));
    }
}
