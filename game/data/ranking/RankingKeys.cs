// The texts the ranking speaks with the server.
public static class RankingKeys
{
    // Shared with the configuration records and the goods entries.
    public const string Name = ConfigAttributes.Name;
    public const string Id = ConfigAttributes.Id;
    public const string Count = BagKeys.Count;

    public const string Rank = "rank";
    public const string LuckValue = "luckValue";
    public const string PlayerKey = "playerKey";
    public const string ExtraText = "extraText";
    public const string Team = "team";
    public const string ValueA = "valueA";
    public const string ValueB = "valueB";
    public const string ValueC = "valueC";
    public const string ValueD = "valueD";
}

// The request, section and list texts of the ranking manager.
public static class RankingTraffic
{
    public const string RankingRequest = "RankingList";
    public const string RankingOfRequest = "RankingOf";
    public const string ChallengeRequest = "RankingChallenge";
    public const string PlainRequest = "RankingPlain";
    public const string ExchangeRequest = "RankingExchange";
    public const string OpponentRequest = "RankingOpponent";

    public const string LuckSection = "luckRank";
    public const string LuckListA = "luckListA";
    public const string LuckListB = "luckListB";
    public const string ExchangeSection = "exchangeShop";
    public const string ExchangeList = "exchangeList";
    public const string RankingList = "rankList";
    public const string GoodsList = "goods";
    public const string ExchangeRecord = "exchangeItem";
    public const string FlagParam = "flag";
    public const string ExtraParam = "extra";
    public const string CountParam = RankingKeys.Count;

    // A player key holding it takes no extra parameter in a challenge.
    public const string NoExtraMarker = "robot";
    public const string TipPrefix = "Got ";
    public const string TipSuffix = "";
}
