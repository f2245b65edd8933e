using System;
using System.IO;
using System.Net;
using System.Text;
using System.Threading;

// The platform web client with one time-out for the connection and response
// and again for each read or write, HTTP/1.0 without keep-alive (one
// connection per request), UTF-8 text and the protocol's extra header. It
// never decompresses: gzip is the protocol's own framing. Post reads the
// answer itself, so that its bound holds while the answer arrives.
public class TimeoutWebClient : WebClient
{
    public const int DefaultTimeoutMs = 5000;
    private const int ReadStep = 4096;

    private int m_Timeout;
    // The exchange Post is inside, for Cancel (any thread).
    private volatile WebRequest m_Current;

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

    // Posts the body and answers the response's body, which may be at most
    // limit bytes: a stated length past it is refused before any of the body
    // is read, an unstated one as soon as the bytes pass it (a WebException
    // with MessageLengthLimitExceeded). Every failure of the exchange is a
    // WebException, as UploadData makes it: a status other than success, a
    // time-out, a connection cut before the answer's end.
    public byte[] Post(string address, string method, byte[] body, long limit)
    {
        WebRequest request = GetWebRequest(new Uri(address));
        request.Method = method;
        request.ContentLength = body.Length;
        m_Current = request;
        try
        {
            using (Stream upload = request.GetRequestStream())
                upload.Write(body, 0, body.Length);
            using (WebResponse response = request.GetResponse())
            {
                if (response.ContentLength > limit)
                    throw Refuse(request, "states " + response.ContentLength + " bytes", limit);
                using (Stream stream = response.GetResponseStream())
                using (MemoryStream answer = new MemoryStream())
                {
                    byte[] step = new byte[ReadStep];
                    int read;
                    while ((read = stream.Read(step, 0, step.Length)) > 0)
                    {
                        if (answer.Length + read > limit)
                            throw Refuse(request, "is longer", limit);
                        answer.Write(step, 0, read);
                    }
                    // The platform's stream ends quietly where the
                    // connection does: an answer cut short is no answer.
                    if (response.ContentLength >= 0 && answer.Length != response.ContentLength)
                        throw new WebException("The answer ends after " + answer.Length + " of its " +
                                               response.ContentLength + " bytes", WebExceptionStatus.ConnectionClosed);
                    return answer.ToArray();
                }
            }
        }
        catch (WebException)
        {
            throw;
        }
        catch (ThreadAbortException)
        {
            throw;
        }
        catch (Exception exception)
        {
            // Any other failure of the exchange (a connection cut midway, a
            // stalled read) is a transport failure too, as the platform's
            // own client reports it.
            throw new WebException(exception.Message, exception, WebExceptionStatus.UnknownError, null);
        }
        finally
        {
            m_Current = null;
        }
    }

    // Ends the exchange Post is inside, if any; Post then raises the
    // platform's WebException (RequestCanceled).
    public void Cancel()
    {
        WebRequest request = m_Current;
        if (request != null)
            request.Abort();
    }

    // The rest of the answer is not read: the connection is dropped.
    private static WebException Refuse(WebRequest request, string what, long limit)
    {
        request.Abort();
        return new WebException("The answer " + what + ", more than the " + limit + " bytes allowed",
                                WebExceptionStatus.MessageLengthLimitExceeded);
    }
}
