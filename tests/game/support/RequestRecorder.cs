using System.Collections.Generic;

// The game-server requests of a window test, caught where a routed
// notification is handed to its receiver: for each name it catches, the
// recorder is the receiver, so nothing goes out and every request is kept
// with its name and parameters as the caller set them. An answer goes back
// through the game's own response intake (the response queue, the result
// handling, the waiting window and retry entries), one frame later, as the
// request worker would deliver it.
internal sealed class RequestRecorder
{
    private sealed class Receiver : CommandBase
    {
        private readonly List<Notification> m_Sent;

        public Receiver(List<Notification> sent)
        {
            m_Sent = sent;
        }

        protected override void OnExecute(Notification notification)
        {
            m_Sent.Add(notification);
        }
    }

    public readonly List<Notification> Sent = new List<Notification>();
    private readonly List<string> m_Caught = new List<string>();

    public void Catch(params string[] names)
    {
        foreach (string name in names)
        {
            NotificationCenter.Instance.SetReceiver(name, new Receiver(Sent));
            m_Caught.Add(name);
        }
    }

    public int Count(string name)
    {
        int found = 0;
        foreach (Notification request in Sent)
        {
            if (request.Name == name)
                found++;
        }
        return found;
    }

    // The last request of the name, null when none was sent.
    public Notification Last(string name)
    {
        for (int i = Sent.Count - 1; i >= 0; i--)
        {
            if (Sent[i].Name == name)
                return Sent[i];
        }
        return null;
    }

    // A successful answer (result 0) carrying the data's entries.
    public void Answer(Notification request, Dictionary<string, object> data)
    {
        Answer(request, 0, data);
    }

    // The answer's document is the result code and the data's entries, sent
    // as the server sends it (JSON, compressed while the game compresses);
    // it keeps the request's context and waiting parameters.
    public void Answer(Notification request, int result, Dictionary<string, object> data)
    {
        Dictionary<string, object> document = new Dictionary<string, object>();
        document[NetProtocol.ResultKey] = result;
        if (data != null)
        {
            foreach (KeyValuePair<string, object> entry in data)
                document[entry.Key] = entry.Value;
        }
        string text = JsonCodec.Serialize(document);
        byte[] body = NotificationCenter.CompressionSwitch == 1 ? CompressHelper.GzipString(text)
                                                                : System.Text.Encoding.UTF8.GetBytes(text);
        NetResponseQueue.Instance.Enqueue(ResponseName(request), body, request.GetParam(Notification.ContextKey),
                                          request.GetParam(Notification.WaitingKey), null);
    }

    public void Release()
    {
        foreach (string name in m_Caught)
            NotificationCenter.Instance.RemoveReceiver(name);
        m_Caught.Clear();
        Sent.Clear();
    }

    private static string ResponseName(Notification request)
    {
        string name = request.GetParam(Notification.ResponseNameKey) as string;
        return name ?? request.Name;
    }
}
