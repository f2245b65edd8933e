using System;
using System.Collections.Generic;

// The contacts on the game server's world: the player's friends, the other
// players to befriend and the gifts waiting, as the contacts window's three
// tabs show them.
//
//   first list   the friends (the entry's actions: a note, removal, a look
//                at the friend and a fight against the friend's lineup; a
//                gift sent once a day), a friend online every other one;
//   second list  the players not yet friends (the recommended ones), or
//                those whose name holds the search's text: a friend request
//                goes to one with a message (the friends' request, which
//                the sample world's players accept at once);
//   third list   the gifts the friends sent: energy, taken one at a time
//                or all at once while the player's energy is below its cap.
//
// Count A is the friends' count, count B the gifts waiting. A friend's
// lineup may be fought a few times a day (the entry's level-like value is
// the fights made today); each fight's result is reported and counted.
internal sealed partial class GameWorld
{
    public const int ContactFights = 5;
    private const int FriendRelation = 0;
    private const int StrangerRelation = 1;
    private const int GiftRelation = 2;
    private const string ContactWinsCount = "contact.wins";

    private void AddContactFeatures()
    {
        string[] requests = SampleGameContent.ContactsRequests;
        Func<Account, LoopbackReply>[] answers =
        {
            account => Ok(ContactsOf(account, null)),
            account => Ok(ContactsOf(account, Candidates(account, null))),
            account => TakeContactGifts(account, true),
            ContactSearch,
            account => TakeContactGifts(account, false),
            ContactGift,
            ContactRemove,
            ContactNote,
            ContactFight,
        };
        for (int i = 0; i < requests.Length && i < answers.Length; i++)
            m_Features[SampleGameContent.FirstContactsCode + i] = answers[i];
    }

    private static long RawNumber(Account account)
    {
        long number;
        return long.TryParse(account.rawId.Substring(1), System.Globalization.NumberStyles.None,
                             System.Globalization.CultureInfo.InvariantCulture, out number) ? number : 0;
    }

    private static string ContactFightsCount(string friend)
    {
        return "contact.fights." + friend;
    }

    private static Dictionary<string, object> ContactEntry(Account other, int relation, long id, long time, int flagA,
                                                           int flagB, long level)
    {
        return new Dictionary<string, object>
        {
            { ContactData.PlayerKeyKey, other.name }, { ContactData.NameKey, other.player.name },
            { ContactData.Number1Key, Number(other.player.level) }, { ContactData.FlagAKey, Number(flagA) },
            { ContactData.FlagBKey, Number(flagB) }, { ContactData.RelationKey, Number(relation) },
            { ContactData.IdKey, Number(id) }, { ContactData.LevelKey, Number(level) },
            { ContactData.Number2Key, Number(other.player.vipLevel) }, { ContactData.TimeKey, Number(time) },
            { ContactData.ExtraKey, Number(FightValue(other.player)) },
        };
    }

    // The three lists; the second is the candidates given, else empty.
    private Dictionary<string, object> ContactsOf(Account account, Dictionary<string, object> candidates)
    {
        PlayerState player = account.player;
        List<object> friends = new List<object>();
        int index = 0;
        foreach (string name in player.friends)
        {
            Account friend = FindAccountLocked(name);
            if (friend == null)
                continue;
            friends.Add(ContactEntry(friend, FriendRelation, RawNumber(friend), ServerTime, index++ % 2 == 0 ? 1 : 0,
                                     player.giftsSent.Contains(name) ? 1 : 0, Count(player, ContactFightsCount(name))));
        }
        List<object> strangers = new List<object>();
        if (candidates != null)
        {
            foreach (object candidate in (List<object>)candidates[FriendKeys.CandidateList])
            {
                Account other = FindAccountLocked((string)((Dictionary<string, object>)candidate)[FriendKeys.PlayerId]);
                if (other != null)
                    strangers.Add(ContactEntry(other, StrangerRelation, RawNumber(other), ServerTime, 0, 0, 0));
            }
        }
        List<object> gifts = new List<object>();
        foreach (KeyValuePair<long, string> gift in player.giftsReceived)
        {
            Account from = FindAccountLocked(gift.Value);
            if (from != null)
                gifts.Add(ContactEntry(from, GiftRelation, gift.Key, ServerTime - gift.Key * 60000L, 0, 0, 0));
        }
        return new Dictionary<string, object>
        {
            { FeatureManager373.FirstListKey, friends }, { FeatureManager373.SecondListKey, strangers },
            { FeatureManager373.ThirdListKey, gifts }, { FeatureManager373.CountAKey, Number(player.giftsSent.Count) },
            { FeatureManager373.CountBKey, Number(gifts.Count) },
        };
    }

    // The players whose name holds the text, friends or not, the asker
    // aside; an empty text finds nobody.
    private LoopbackReply ContactSearch(Account account)
    {
        string text = (TextParam(FeatureManager373.NameParam) ?? string.Empty).Trim();
        return Ok(ContactsOf(account, Candidates(account, text)));
    }

    // One gift (by its id) or every gift, while the energy is below its cap.
    private LoopbackReply TakeContactGifts(Account account, bool all)
    {
        PlayerState player = account.player;
        if (Energy(player) >= EnergyCap)
            return LoopbackReply.Result(NoRoomResult);
        List<long> taken = new List<long>();
        long id = LongParam(ContactData.IdKey);
        if (all)
            taken.AddRange(player.giftsReceived.Keys);
        else if (player.giftsReceived.ContainsKey(id))
            taken.Add(id);
        if (taken.Count == 0)
            return LoopbackReply.Result(NothingToClaimResult);
        Dictionary<string, object> answer = ContactsOf(account, null);
        answer[GoodsLists.RewardListKey] = new List<object> { Goods(PlayerAttributeStore.SecondStamina, TakeGifts(player, taken)) };
        return Ok(PushValues(answer, player));
    }

    private Account FriendParam(Account account, string key)
    {
        Account friend = OtherParam(account, key);
        return friend != null && account.player.friends.Contains(friend.name) ? friend : null;
    }

    // A friend's gift of the day: the friend's entry comes back marked sent.
    private LoopbackReply ContactGift(Account account)
    {
        PlayerState player = account.player;
        Account friend = FriendParam(account, ContactData.PlayerKeyKey);
        if (friend == null)
            return LoopbackReply.Result(UnknownThingResult);
        if (!player.giftsSent.Add(friend.name))
            return LoopbackReply.Result(AlreadyClaimed);
        long id = FriendGiftId;
        foreach (long held in friend.player.giftsReceived.Keys)
            id = Math.Max(id, held + 1);
        friend.player.giftsReceived[id] = account.name;
        player.rewards.Add("gift to " + friend.name + " energy x" + Number(GiftEnergy));
        Notify();
        Dictionary<string, object> answer = ContactsOf(account, null);
        answer[FeatureManager373.ContactKey] = ContactEntry(friend, FriendRelation, RawNumber(friend), ServerTime, 1, 1,
                                                            Count(player, ContactFightsCount(friend.name)));
        return Ok(answer);
    }

    private LoopbackReply ContactRemove(Account account)
    {
        Account friend = FriendParam(account, ContactData.PlayerKeyKey);
        if (friend == null)
            return LoopbackReply.Result(UnknownThingResult);
        account.player.friends.Remove(friend.name);
        friend.player.friends.Remove(account.name);
        Notify();
        return Ok(ContactsOf(account, null));
    }

    // A note to a friend, bounded as the game bounds it; the sample world's
    // players read nothing, so it goes no further.
    private LoopbackReply ContactNote(Account account)
    {
        string text = TextParam(FeatureManager373.TextParam);
        if (FriendParam(account, ContactData.PlayerKeyKey) == null || string.IsNullOrEmpty(text) ||
            text.Length > SampleGameContent.ContactNoteMaximum)
            return LoopbackReply.Result(SampleGameContent.ChatRefusedResult);
        return Ok(new Dictionary<string, object>());
    }

    // The fight against a friend's lineup, played: counted, the few a day
    // allowed; the outcome is the game's to show and changes no rank.
    private LoopbackReply ContactFight(Account account)
    {
        PlayerState player = account.player;
        Account friend = FriendParam(account, ContactData.PlayerKeyKey);
        if (friend == null)
            return LoopbackReply.Result(UnknownThingResult);
        string fights = ContactFightsCount(friend.name);
        if (Count(player, fights) >= ContactFights)
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, fights, Count(player, fights) + 1);
        if (IsTrue(m_Current.Data(FeatureManager373.VictoryParam)))
            SetCount(player, ContactWinsCount, Count(player, ContactWinsCount) + 1);
        player.rewards.Add("fight against " + friend.name);
        Notify();
        return Ok(new Dictionary<string, object>());
    }
}
