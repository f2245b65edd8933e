using System.Collections.Generic;

// One request as the loopback game server received it, with every way it
// broke the protocol.
internal sealed class LoopbackRequest
{
    // Arrival order, from 0, and milliseconds since the server started: as
    // the request arrived, and as its answer started on its way (or the
    // server gave up on it; -1 before).
    public int index;
    public long arrivedMs;
    public long answeredMs;

    public string method;
    public string path;
    public string version;
    public readonly Dictionary<string, string> headers = new Dictionary<string, string>();

    // The body document's members in the order they came, and the decoded
    // values (code -1 when absent).
    public readonly List<string> bodyKeys = new List<string>();
    public long code = -1;
    public string dataText;
    public string checkCode;
    // The data text's members, in order, and their values.
    public readonly List<string> dataKeys = new List<string>();
    public Dictionary<string, object> data;

    public readonly List<string> violations = new List<string>();

    public object Data(string key)
    {
        object value = null;
        if (data != null)
            data.TryGetValue(key, out value);
        return value;
    }
}
