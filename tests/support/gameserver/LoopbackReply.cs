using System.Text;

// How the loopback game server answers one request: an answer body (gzip of
// the JSON text, as the game server frames it) or one of the faults a real
// server or network shows.
internal sealed class LoopbackReply
{
    public enum Fault
    {
        None,
        // Close the connection after reading the request, without a word.
        Close,
        // HTTP 500 with a plain body.
        ServerError,
        // A 200 whose body is the text's bytes, not gzip.
        NotGzip,
    }

    public readonly string body;
    public readonly Fault fault;
    // Milliseconds to wait before answering (past the client's time-out, a
    // time-out; else a slow server).
    public readonly int delayMs;

    private LoopbackReply(string body, Fault fault, int delayMs)
    {
        this.body = body;
        this.fault = fault;
        this.delayMs = delayMs;
    }

    public static LoopbackReply Json(string text)
    {
        return new LoopbackReply(text, Fault.None, 0);
    }

    // {"result":code}.
    public static LoopbackReply Result(int code)
    {
        return Json("{\"" + NetProtocol.ResultKey + "\":" + code + "}");
    }

    public static LoopbackReply Failing(Fault fault)
    {
        return new LoopbackReply(fault == Fault.NotGzip ? "{\"" + NetProtocol.ResultKey + "\":0}" : null, fault, 0);
    }

    public LoopbackReply After(int delayMs)
    {
        return new LoopbackReply(body, fault, delayMs);
    }

    public byte[] BodyBytes()
    {
        if (body == null)
            return new byte[0];
        return fault == Fault.NotGzip ? Encoding.UTF8.GetBytes(body) : CompressHelper.GzipString(body);
    }
}
