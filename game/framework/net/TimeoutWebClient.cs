using System;
using System.Net;
using System.Text;

// The platform web client with one time-out for the connection and response
// and again for each read or write, HTTP/1.0 without keep-alive (one
// connection per request), UTF-8 text and the protocol's extra header. It
// never decompresses: gzip is the protocol's own framing.
public class TimeoutWebClient : WebClient
{
    public const int DefaultTimeoutMs = 5000;

    private int m_Timeout;

    public TimeoutWebClient() : this(DefaultTimeoutMs)
    {
    }

    public TimeoutWebClient(int timeoutMs)
    {
        m_Timeout = timeoutMs;
        Encoding = Encoding.UTF8;
    }

    public int Timeout
    {
        get { return m_Timeout; }
        set { m_Timeout = value; }
    }

    protected override WebRequest GetWebRequest(Uri address)
    {
        WebRequest request = base.GetWebRequest(address);
        request.Timeout = m_Timeout;
        request.Headers[NetProtocol.HeaderName] = NetProtocol.HeaderValue;
        HttpWebRequest http = request as HttpWebRequest;
        if (http != null)
        {
            http.ReadWriteTimeout = m_Timeout;
            http.KeepAlive = false;
            http.ProtocolVersion = HttpVersion.Version10;
            http.AutomaticDecompression = DecompressionMethods.None;
        }
        return request;
    }
}
