using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.IO.Compression;
using System.Security.Cryptography;
using System.Text;

// How the loopback game server reads one request, apart from the sockets:
// the head (request line and headers), the body's length, and the body (gzip
// of the JSON document of three members, its data text a JSON document of its
// own, and the check code over them). Every fault is a violation of the
// request, never an exception out of here; every size is bounded before it
// is allocated: the head, the body as sent, and the text the body inflates to.
internal static class LoopbackRequestReader
{
    public const int MaxHeadBytes = 64 * 1024;
    // Requests of the game are a few kilobytes; these leave a wide margin.
    public const int MaxBodyBytes = 1024 * 1024;
    public const int MaxInflatedBytes = 8 * 1024 * 1024;

    private static readonly byte[] s_HeadEnd = { (byte)'\r', (byte)'\n', (byte)'\r', (byte)'\n' };

    // The shared secret and texts the check code is computed from.
    public sealed class Secrets
    {
        public string salt = NotificationCenter.SigningSalt;
        public string algorithm = ConfigCrypto.DigestAlgorithm;
        public int[] positions = ConfigCrypto.CheckCodePositions;
        public int modulus = ConfigCrypto.CheckCodeModulus;
    }

    // The index just past the blank line that ends the head within the first
    // count bytes, searching from `from` (bytes before it were searched
    // already); -1 while there is none.
    public static int HeadEnd(byte[] bytes, int count, int from)
    {
        for (int i = Math.Max(0, from - 3); i + 4 <= count; i++)
        {
            if (bytes[i] == s_HeadEnd[0] && bytes[i + 1] == s_HeadEnd[1] && bytes[i + 2] == s_HeadEnd[2] &&
                bytes[i + 3] == s_HeadEnd[3])
                return i + 4;
        }
        return -1;
    }

    // The request line and the headers (names lower-cased, the last of a
    // repeated one kept). False, with the violation, for a request line that
    // is not three words.
    public static bool ReadHead(string head, LoopbackRequest request)
    {
        string[] lines = head.Split(new[] { "\r\n" }, StringSplitOptions.None);
        string[] requestLine = lines[0].Split(' ');
        if (requestLine.Length != 3)
        {
            request.violations.Add("bad request line: " + Shown(lines[0]));
            return false;
        }
        request.method = requestLine[0];
        request.path = requestLine[1];
        request.version = requestLine[2];
        for (int i = 1; i < lines.Length; i++)
        {
            int colon = lines[i].IndexOf(':');
            if (colon > 0)
                request.headers[lines[i].Substring(0, colon).Trim().ToLowerInvariant()] = lines[i].Substring(colon + 1).Trim();
        }
        return true;
    }

    public static bool WantsContinue(LoopbackRequest request)
    {
        string expect;
        return request.headers.TryGetValue("expect", out expect) &&
               expect.Equals("100-continue", StringComparison.OrdinalIgnoreCase);
    }

    // The body's length as the head gives it, at most MaxBodyBytes; -1, with
    // the violation, when there is no usable one.
    public static int BodyLength(LoopbackRequest request)
    {
        string lengthText;
        long length;
        if (!request.headers.TryGetValue("content-length", out lengthText) ||
            !long.TryParse(lengthText, NumberStyles.None, CultureInfo.InvariantCulture, out length) || length > MaxBodyBytes)
        {
            request.violations.Add("no usable Content-Length");
            return -1;
        }
        return (int)length;
    }

    // The body against the protocol: the violations go to the request, and
    // what could be read of it (code, data text, data, check code) too.
    public static void CheckBody(byte[] body, LoopbackRequest request, Secrets secrets)
    {
        List<string> violations = request.violations;
        if (request.method != NetProtocol.Method)
            violations.Add("method " + Shown(request.method));
        if (request.version != "HTTP/1.0")
            violations.Add("protocol " + Shown(request.version));
        string connection;
        if (request.headers.TryGetValue("connection", out connection) &&
            connection.IndexOf("keep-alive", StringComparison.OrdinalIgnoreCase) >= 0)
            violations.Add("keep-alive asked for");
        string header;
        if (!request.headers.TryGetValue(NetProtocol.HeaderName.ToLowerInvariant(), out header) ||
            header != NetProtocol.HeaderValue)
            violations.Add("the extra header is missing or wrong");
        if (request.headers.ContainsKey("content-encoding"))
            violations.Add("a Content-Encoding header");

        string text;
        try
        {
            text = Gunzip(body, MaxInflatedBytes);
        }
        catch (Exception exception)
        {
            if (!(exception is InvalidDataException) && !(exception is IOException) && !(exception is ArgumentException) &&
                !(exception is DecoderFallbackException))
                throw;
            violations.Add("the body is not gzip: " + exception.Message);
            return;
        }
        Dictionary<string, object> document = JsonCodec.Deserialize(text) as Dictionary<string, object>;
        if (document == null)
        {
            violations.Add("the body is not a JSON object");
            return;
        }
        request.bodyKeys.AddRange(document.Keys);
        string[] expected = { NetProtocol.CodeKey, NetProtocol.DataKey, NetProtocol.CheckKey };
        if (string.Join(",", request.bodyKeys.ToArray()) != string.Join(",", expected))
            violations.Add("body members " + Shown(string.Join(",", request.bodyKeys.ToArray())));
        object code;
        if (document.TryGetValue(NetProtocol.CodeKey, out code) && code is long)
            request.code = (long)code;
        else
            violations.Add("the code is not a number");
        object dataText;
        if (document.TryGetValue(NetProtocol.DataKey, out dataText) && dataText is string)
            request.dataText = (string)dataText;
        else
            violations.Add("the data is not a text");
        object check;
        if (document.TryGetValue(NetProtocol.CheckKey, out check) && check is string)
            request.checkCode = (string)check;
        else
            violations.Add("the check code is not a text");
        if (request.dataText != null && request.dataText.Length > 0)
        {
            request.data = JsonCodec.Deserialize(request.dataText) as Dictionary<string, object>;
            if (request.data == null)
                violations.Add("the data text is not a JSON object");
            else
                request.dataKeys.AddRange(request.data.Keys);
        }
        if (request.code >= 0 && request.dataText != null && request.checkCode != null)
        {
            string expectedCode = CheckCodeOf(request.code.ToString(CultureInfo.InvariantCulture) + request.dataText,
                                              secrets);
            if (request.checkCode != expectedCode)
                violations.Add("check code " + Shown(request.checkCode) + ", expected " + expectedCode);
        }
    }

    // The check code of a request's code and data text, as the client
    // computes it: digits from the digest of the text and the salt.
    public static string CheckCodeOf(string codeAndData, Secrets secrets)
    {
        byte[] digest;
        using (HashAlgorithm algorithm = HashAlgorithm.Create(secrets.algorithm))
            digest = algorithm.ComputeHash(Encoding.UTF8.GetBytes(codeAndData + secrets.salt));
        StringBuilder code = new StringBuilder(4);
        foreach (int position in secrets.positions)
        {
            // The group at a hex-digit position: two nibbles, maybe of two bytes.
            int high = Nibble(digest, position);
            int low = Nibble(digest, position + 1);
            code.Append((char)('0' + (high * 16 + low) % secrets.modulus));
        }
        return code.ToString();
    }

    private static int Nibble(byte[] digest, int hexIndex)
    {
        byte value = digest[hexIndex / 2];
        return hexIndex % 2 == 0 ? value >> 4 : value & 0x0F;
    }

    // The UTF-8 text the gzip body inflates to. The limit bounds what is
    // inflated, not what was sent: a small body can stand for gigabytes, so
    // the inflation stops (InvalidDataException) as soon as it passes the
    // limit, having held no more than that.
    public static string Gunzip(byte[] body, int limit)
    {
        using (MemoryStream input = new MemoryStream(body, false))
        using (GZipStream gzip = new GZipStream(input, CompressionMode.Decompress))
        using (MemoryStream inflated = new MemoryStream())
        {
            byte[] chunk = new byte[16 * 1024];
            int read;
            while ((read = gzip.Read(chunk, 0, chunk.Length)) > 0)
            {
                if (inflated.Length + read > limit)
                    throw new InvalidDataException("the body inflates past " +
                                                   limit.ToString(CultureInfo.InvariantCulture) + " bytes");
                inflated.Write(chunk, 0, read);
            }
            return new UTF8Encoding(false, true).GetString(inflated.GetBuffer(), 0, (int)inflated.Length);
        }
    }

    // A whole request held in one buffer, read as the server reads one from
    // a connection (head, body of its length, the body's check); the body
    // null when the request has none to check. For the parser's own tests.
    public static LoopbackRequest Examine(byte[] bytes, Secrets secrets)
    {
        LoopbackRequest request = new LoopbackRequest();
        int headEnd = HeadEnd(bytes, Math.Min(bytes.Length, MaxHeadBytes), 0);
        if (headEnd < 0)
        {
            request.violations.Add("no whole head");
            return request;
        }
        if (!ReadHead(Encoding.ASCII.GetString(bytes, 0, headEnd - 4), request) || request.method == "GET")
            return request;
        int length = BodyLength(request);
        if (length < 0)
            return request;
        if (bytes.Length - headEnd < length)
        {
            request.violations.Add("the body ended early");
            return request;
        }
        byte[] body = new byte[length];
        Array.Copy(bytes, headEnd, body, 0, length);
        CheckBody(body, request, secrets);
        return request;
    }

    // Text from a request, as a violation shows it: printable ASCII, at most
    // 200 characters, so that no client can fill the records or the log.
    private static string Shown(string text)
    {
        if (text == null)
            return "(none)";
        StringBuilder shown = new StringBuilder(Math.Min(text.Length, 200));
        foreach (char c in text)
        {
            if (shown.Length >= 200)
            {
                shown.Append("...");
                break;
            }
            shown.Append(c >= ' ' && c <= '~' ? c : '?');
        }
        return shown.ToString();
    }
}
