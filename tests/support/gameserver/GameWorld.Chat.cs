using System;
using System.Collections.Generic;
using System.Globalization;

// The chat on the game server's world. A message is relayed to its sender
// (the sender is the session's account, never what the message claims; the
// text is bounded as the game bounds it). The world's other players speak
// too: the first time a session asks for the world channel two of them
// greet it; a private message goes to the player of the name written to
// (refused for a name no player has, or the sender's own), who answers it;
// a message to the legion's channel, from a member, is answered by another
// member. What is written to a player waits until the player's next poll
// of its channel; it is not kept when the server stops.
internal sealed partial class GameWorld
{
    // What waits for each account, by channel, in arrival order.
    private readonly Dictionary<string, List<Dictionary<string, object>>> m_ChatWaiting =
        new Dictionary<string, List<Dictionary<string, object>>>();
    // The sessions the world's players have greeted.
    private readonly HashSet<string> m_ChatGreeted = new HashSet<string>();

    private static Dictionary<string, object> ChatEntry(int channel, Account from, string text, string target)
    {
        return new Dictionary<string, object>
        {
            { ChatMessage.ChannelKey, channel },
            { ChatMessage.ContentKey, ChatMessage.Bounded(text ?? string.Empty, ChatMessage.MaxContentLength) },
            { ChatMessage.SenderKeyKey, from.name }, { ChatMessage.SenderNameKey, from.player.name },
            { ChatMessage.RoleKey, from.player.roleIndex }, { ChatMessage.TimeKey, ServerTime },
            { ChatMessage.FlagKey, 0 }, { ChatMessage.Number1Key, from.player.level },
            { ChatMessage.Number2Key, from.player.vipLevel }, { ChatMessage.TargetKey, target ?? string.Empty },
        };
    }

    public const string PrivateMessageRecord = "private message to ";

    private void WriteTo(Account to, Dictionary<string, object> entry)
    {
        List<Dictionary<string, object>> waiting;
        if (!m_ChatWaiting.TryGetValue(to.name, out waiting))
            m_ChatWaiting[to.name] = waiting = new List<Dictionary<string, object>>();
        waiting.Add(entry);
    }

    // What waits for the player on the channel, taken off the list.
    private List<object> ChatArrivals(Account account, int channel)
    {
        string session = TextParam(NetProtocol.ConnectionModeKey);
        if (channel == (int)ChatChannel.World && session != null && m_ChatGreeted.Add(session))
        {
            for (int i = 0; i < SampleGameContent.ChatGreetings.Length; i++)
            {
                Account resident = FindAccountLocked(SampleGameContent.Residents[i].account);
                if (resident != null && resident != account)
                    WriteTo(account, ChatEntry(channel, resident, SampleGameContent.ChatGreetings[i], null));
            }
        }
        List<object> arrived = new List<object>();
        List<Dictionary<string, object>> waiting;
        if (!m_ChatWaiting.TryGetValue(account.name, out waiting))
            return arrived;
        for (int i = 0; i < waiting.Count;)
        {
            if ((int)waiting[i][ChatMessage.ChannelKey] == channel)
            {
                arrived.Add(waiting[i]);
                waiting.RemoveAt(i);
            }
            else
                i++;
        }
        return arrived;
    }

    // The player of the name, the asker aside; null for none.
    private Account PlayerNamed(Account asker, string name)
    {
        string wanted = (name ?? string.Empty).Trim();
        foreach (Account account in m_Accounts.Values)
        {
            if (account != asker && account.hasRole && string.Equals(account.player.name, wanted, StringComparison.OrdinalIgnoreCase))
                return account;
        }
        return null;
    }

    private LoopbackReply ChatSend(Account account)
    {
        Dictionary<string, object> sent =
            JsonCodec.Deserialize(Convert.ToString(m_Current.Data(FeatureManager322.MessageParam),
                                                   CultureInfo.InvariantCulture)) as Dictionary<string, object>;
        int channel;
        if (sent == null || !LoginValues.TryInt(sent, ChatMessage.ChannelKey, out channel) ||
            channel < (int)ChatChannel.Private || channel > (int)ChatChannel.Group)
            return LoopbackReply.Result(SampleGameContent.ChatRefusedResult);
        string text = LoginValues.Text(sent, ChatMessage.ContentKey);
        if (string.IsNullOrEmpty(text) || text.Length > SampleGameContent.ChatMessageMaximum)
            return LoopbackReply.Result(SampleGameContent.ChatRefusedResult);
        Account answerer = null;
        string target = null;
        if (channel == (int)ChatChannel.Private)
        {
            answerer = PlayerNamed(account, LoginValues.Text(sent, ChatMessage.TargetKey));
            if (answerer == null)
                return LoopbackReply.Result(SampleGameContent.ChatNoPlayerResult);
            target = answerer.player.name;
            // The message waits for the addressee's next look at the
            // channel; the sender's record says whom it reached.
            WriteTo(answerer, ChatEntry(channel, account, text, target));
            account.player.rewards.Add(PrivateMessageRecord + answerer.name);
            Notify();
        }
        else if (channel == (int)ChatChannel.Group)
        {
            LegionState legion = LegionOf(account);
            if (legion == null)
                return LoopbackReply.Result(SampleGameContent.ChatRefusedResult);
            foreach (string member in legion.members)
            {
                if (member != account.name)
                {
                    answerer = FindAccountLocked(member);
                    break;
                }
            }
        }
        if (answerer != null)
            WriteTo(account, ChatEntry(channel, answerer,
                                       string.Format(CultureInfo.InvariantCulture, SampleGameContent.ChatAnswer,
                                                     account.player.name), answerer.player.name));
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[FeatureManager322.MessageParam] = new List<object> { ChatEntry(channel, account, text, target) };
        return Ok(answer);
    }
}
