using System.Collections.Generic;

// The rows of the other players: friends, contacts, chat and messages, the
// arena and the rankings, played on the every-feature player, who is
// friends with the two strongest residents and holds a gift from the first.
internal static partial class RequestTable
{
    private const string NoRankingReader =
        "the rankings' manager reads the list (its apply), but no window observes the answer to hand it over yet " +
        "(issue 232, the rankings played): the table hands it to the manager's reading";

    private static string Resident(int n)
    {
        return SampleGameContent.Residents[n].account;
    }

    private static List<RequestRow> SocialRows()
    {
        return new List<RequestRow>
        {
            R(FriendKeys.FriendListRequest).Handler("GameWorld.FriendsOf").Receiver("FriendManager.OnFriendList")
                .SentBy(c => c.Manager<FriendManager>().RequestFriendList()),
            R(FriendKeys.RecommendedRequest).Handler("GameWorld.Candidates").Receiver("FriendManager.OnCandidates")
                .SentBy(c => c.Manager<FriendManager>().RequestRecommended()),
            R(FriendKeys.SearchRequest).Handler("GameWorld.Candidates").Receiver("FriendManager.OnCandidates")
                .SentBy(c => c.Manager<FriendManager>().SearchByName(SampleGameContent.Residents[2].name.Substring(0, 3))),
            R(FriendKeys.FriendRequest).Handler("GameWorld.AskFriend").Receiver("FriendManager.OnFriendRequestResult")
                .SentBy(c => c.Manager<FriendManager>().SendFriendRequest(Resident(2), "hello")),
            R(FriendKeys.ActionRequest).Handler("GameWorld.AskFriend").Receiver("FriendManager.OnFriendAction")
                .SentBy(c => c.Manager<FriendManager>().SendFriendAction(Resident(3), true)),
            R(FriendKeys.GiftRequest).Handler("GameWorld.SendFriendGift").Receiver("FriendManager.OnGiftSent")
                .SentBy(c => c.Manager<FriendManager>().SendGift(Resident(0))),
            R(FriendKeys.MessageRequest).Handler("GameWorld.MessageFriend").Receiver("FriendManager.OnMessageSent")
                .SentBy(c => c.Manager<FriendManager>().SendMessage(Resident(0), "well met")),
            R(FriendKeys.AcceptGiftRequest).Handler("GameWorld.AcceptGifts").Receiver("FriendManager.OnGiftAccepted")
                .Optional("answer." + GoodsLists.RewardListKey, GiftsAsStamina)
                .SentBy(c => c.Manager<FriendManager>().AcceptGift((int)GameWorld.FriendGiftId)),
            R(FriendKeys.AcceptAllRequest).Handler("GameWorld.AcceptGifts").Receiver("FriendManager.OnAllGiftsAccepted")
                .Optional("answer." + GoodsLists.RewardListKey, GiftsAsStamina)
                .Before(c => c.GiftFrom(Resident(1)))
                .SentBy(c => c.Manager<FriendManager>().AcceptAllGifts()),
            R(FriendKeys.DeleteRequest).Handler("GameWorld.DeleteFriend").Receiver("FriendManager.OnFriendDeleted")
                .SentBy(c => c.Manager<FriendManager>().DeleteFriend(Resident(3))),

            // The contacts: the player's friends, the other lists empty.
            R(FeatureManager373.ListRequest).Handler("GameWorld.ContactsOf").Receiver("FeatureManager373.(lambda)")
                .Sends(c => new object[0]).Optional("answer." + FeatureManager373.ContactKey, NoContactChanged),
            R(FeatureManager373.SecondListRequest).Handler("GameWorld.ContactsOf").Receiver("FeatureManager373.(lambda)")
                .Sends(c => new object[0]).Optional("answer." + FeatureManager373.ContactKey, NoContactChanged),
            R(FeatureManager373.LimitedRequest).Handler("GameWorld.TakeContactGifts").Receiver("FeatureManager373.(lambda)")
                .Before(c => c.GiftToTake(Resident(1)))
                .Sends(c => new object[0]).Optional("answer." + FeatureManager373.ContactKey, NoContactChanged),
            R(FeatureManager373.SearchRequest).Handler("GameWorld.ContactSearch").Receiver("FeatureManager373.(lambda)")
                .Sends(c => new object[] { FeatureManager373.NameParam, "Ald" })
                .Optional("answer." + FeatureManager373.ContactKey, NoContactChanged),
            R(FeatureManager373.IdRequest).Handler("GameWorld.TakeContactGifts").Receiver("FeatureManager373.(lambda)")
                .Sends(c => new object[] { ContactData.IdKey, c.GiftToTake(Resident(1)) })
                .Optional("answer." + FeatureManager373.ContactKey, NoContactChanged),
            R(FeatureManager373.KeyRequest).Handler("GameWorld.ContactGift").Receiver("FeatureManager373.(lambda)")
                .Sends(c => new object[] { ContactData.PlayerKeyKey, Resident(1) }),
            R(FeatureManager373.ConfirmedRequest).Handler("GameWorld.ContactRemove").Receiver("FeatureManager373.(lambda)")
                .Sends(c => new object[] { ContactData.PlayerKeyKey, Resident(2) })
                .Optional("answer." + FeatureManager373.ContactKey, NoContactChanged),
            R(FeatureManager373.KeyTextRequest).Handler("GameWorld.ContactNote")
                .Sends(c => new object[] { ContactData.PlayerKeyKey, Resident(0), FeatureManager373.TextParam, "note" })
                .Why("the contact's note: the note window goes on once the answer's result is 0 and reads nothing of it"),
            R(FeatureManager373.BattleResultRequest).Handler("GameWorld.ContactFight").Receiver("FeatureManager373.(lambda)")
                .Sends(c => new object[] { ContactData.PlayerKeyKey, Resident(0), FeatureManager373.VictoryParam, true })
                .Why("the contact fight's result: taken by the server; its answer, whatever it holds, is the fight's go-ahead"),

            // The chat and the messages.
            R(FeatureManager322.SendRequest).Handler("GameWorld.ChatSend").Receiver("FeatureManager322.OnSendAnswer")
                .SentBy(c => c.Manager<FeatureManager322>().SendChat((int)ChatChannel.World, 0, "hello all", null, null, 0, 0)),
            R(FeatureManager347.EntriesRequest).Handler("GameWorld.MessageList").Receiver("FeatureManager347.OnEntries")
                .SentBy(c => c.Manager<FeatureManager347>().RequestEntries()),
            R(FeatureManager347.EntryUpdateRequest).Handler("GameWorld.MessageUpdate").Receiver("FeatureManager347.OnEntryUpdate")
                .SentBy(c => c.Manager<FeatureManager347>().RequestEntryUpdate(1, 1, null)),
            R(FeatureManager347.EnterRequest).Handler("GameWorld.MessageEnter")
                .SentBy(c => c.Manager<FeatureManager347>().RequestEnter(1))
                .Refused(GameWorld.UnknownThingResult, "no message of the sample world opens a battle's replay"),

            // The arena.
            R(RankingTraffic.RankingRequest).Handler("GameWorld.ArenaRivals")
                .InWindow(ArenaWindow.WindowType, "ArenaWindow.OnChallengeList")
                .SentBy(c => c.Manager<RankingManager>().RequestRanking()),
            R(RankingTraffic.PlainRequest).Handler("GameWorld.RankList")
                .InWindow(ArenaWindow.WindowType, "ArenaWindow.OnRankList")
                .SentBy(c => c.Manager<RankingManager>().SendPlainRequest()),
            R(RankingTraffic.RankingOfRequest).Handler("GameWorld.OpponentOf")
                .InWindow(ArenaWindow.WindowType, "ArenaWindow.OnChallengeAnswer")
                .SentBy(c => c.Manager<RankingManager>().RequestRankingOf(Resident(0))),
            R(RankingTraffic.OpponentRequest).Handler("GameWorld.OpponentOf").Receiver("RankingManager.OnOpponentView")
                .SentBy(c => c.Manager<RankingManager>().RequestOpponent(Resident(0))),
            R(RankingTraffic.ChallengeRequest).Handler("GameWorld.ArenaChallenge").Receiver("RankingManager.OnChallengeResult")
                .Sends(c => new object[] { RankingKeys.PlayerKey, c.RivalAbove(), RankingTraffic.FlagParam, true }),
            R(RankingTraffic.ExchangeRequest).Handler("GameWorld.ArenaExchange")
                .InWindow(ArenaWindow.WindowType, "ArenaWindow.OnExchangeAnswer")
                .SentBy(c => c.Manager<RankingManager>().RequestExchange(SampleGameContent.ArenaShopOffers[0], 1)),

            // The rankings.
            R(FeatureManager489.Ranking1Request).Handler("GameWorld.RankList").Why(NoRankingReader)
                .SentBy(c => c.Manager<FeatureManager489>().RequestRanking1())
                .ReadBy((c, answer) => c.Manager<FeatureManager489>().ApplyRanking1(answer)),
            R(FeatureManager489.Ranking2Request).Handler("GameWorld.RankList").Why(NoRankingReader)
                .SentBy(c => c.Manager<FeatureManager489>().RequestRanking2())
                .ReadBy((c, answer) => c.Manager<FeatureManager489>().ApplyRanking2(answer)),
            R(FeatureManager489.Ranking4Request).Handler("GameWorld.RankList").Why(NoRankingReader)
                .SentBy(c => c.Manager<FeatureManager489>().RequestRanking4())
                .ReadBy((c, answer) => c.Manager<FeatureManager489>().ApplyRanking4(answer)),
            R(FeatureManager489.Ranking5Request).Handler("GameWorld.RankList")
                .InWindow(ActivityEventInfoWindow.WindowType, "ActivityEventInfoWindow.OnFightValueTop")
                .SentBy(c => c.Manager<FeatureManager489>().RequestRanking5()),
        };
    }

    private const string NoContactChanged = "present only when one contact's values changed";
    private const string GiftsAsStamina = "a friend's gift is stamina, which comes with the player's values, not as goods";
}
