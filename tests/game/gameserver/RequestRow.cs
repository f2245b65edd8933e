using System;
using System.Collections.Generic;

// One row of the request table: a request the game sends, by its name; the
// command code the sample game's receivers give it (looked up, never
// written here); who answers it on the game server; who reads the answer
// in the game; what the game sends with it; and, where a row lacks a
// handler or a receiver, or the receiver may look for a member the answer
// leaves out, why.
internal sealed class RequestRow
{
    public readonly string name;
    // The server's handler, as a reader finds it ("GameWorld.CatalogInfo",
    // "LoopbackLegion.AnswerList"); null: none answers the request.
    public string handler;
    // The observer that reads the answer ("FeatureManager277.OnInfoResult");
    // null: nobody in the game reads it.
    public string receiver;
    // The window whose observer the receiver is, opened before the answer
    // comes and closed after it (inWindow); else a manager's.
    public EnumUIType window;
    public bool inWindow;
    public Func<GameClient, object> windowData;
    // What the window's opener does with it once it is open (hands it the
    // piece or hero it shows).
    public Action<GameClient, BaseWindow> windowSetup;
    // Why the row has no handler or no receiver.
    public string why;
    public Func<GameClient, object[]> sends;
    // The result the server refuses the request with (its text shown to
    // the player); 0: the request is taken.
    public int refusal;
    // The game's own call that sends the request: what it sends is taken
    // from the request it makes (its parameters and its context).
    public Action<GameClient> trigger;
    public Func<GameClient, object> context;
    // Members the receiver looks for that the answer may lack ("answer.key",
    // "answer.section.key"), each with its reason.
    public readonly Dictionary<string, string> optional = new Dictionary<string, string>();
    // Faults the table finds in the receiver's reading that are the
    // receiver's own (by design, or open work of another part of the game),
    // by the start of the fault's text, each with its reason: a tolerated
    // fault the table no longer finds fails, so the list only shrinks.
    public readonly Dictionary<string, string> tolerated = new Dictionary<string, string>();
    // The game's own reading of the answer, for a request whose answer no
    // observer takes yet (the reading exists, nothing hands it the answer).
    public Action<GameClient, Dictionary<string, object>> reader;

    // Run before the request: the game's state the request comes from.
    public Action<GameClient> before;

    public RequestRow(string name)
    {
        this.name = name;
    }

    public RequestRow Handler(string answeredBy)
    {
        handler = answeredBy;
        return this;
    }

    public RequestRow Receiver(string readBy)
    {
        receiver = readBy;
        return this;
    }

    public RequestRow InWindow(EnumUIType type, string readBy)
    {
        window = type;
        inWindow = true;
        receiver = readBy;
        return this;
    }

    public RequestRow Showing<T>(Action<GameClient, T> setup) where T : BaseWindow
    {
        windowSetup = (client, window) => setup(client, (T)window);
        return this;
    }

    public RequestRow OpenedWith(Func<GameClient, object> data)
    {
        windowData = data;
        return this;
    }

    public RequestRow Refused(int result, string reason)
    {
        refusal = result;
        why = reason;
        return this;
    }

    public RequestRow Why(string reason)
    {
        why = reason;
        return this;
    }

    public RequestRow Sends(Func<GameClient, object[]> keysAndValues)
    {
        sends = keysAndValues;
        return this;
    }

    public RequestRow SentBy(Action<GameClient> call)
    {
        trigger = call;
        return this;
    }

    public RequestRow Context(Func<GameClient, object> value)
    {
        context = value;
        return this;
    }

    public RequestRow Optional(string member, string reason)
    {
        optional[member] = reason;
        return this;
    }

    public RequestRow Tolerates(string faultStart, string reason)
    {
        tolerated[faultStart] = reason;
        return this;
    }

    public RequestRow ReadBy(Action<GameClient, Dictionary<string, object>> read)
    {
        reader = read;
        return this;
    }

    public RequestRow Before(Action<GameClient> step)
    {
        before = step;
        return this;
    }

    public Dictionary<string, object> Data(GameClient client)
    {
        Dictionary<string, object> data = new Dictionary<string, object>();
        object[] pairs = sends != null ? sends(client) : new object[0];
        for (int i = 0; i + 1 < pairs.Length; i += 2)
            data[(string)pairs[i]] = pairs[i + 1];
        return data;
    }

    public override string ToString()
    {
        return name;
    }
}
