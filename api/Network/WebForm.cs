using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace NexilEngine
{
    // The fields of a request body: URL-encoded text fields, or a multipart
    // form-data body once any field is a file. The four lists are parallel:
    // entry i of each belongs to field i.
    public sealed class WebForm
    {
        private const int kBoundaryLength = 40;
        private const string kBoundaryCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        private const string kTextContentType = "text/plain; charset=\"utf-8\"";
        private const string kBinaryContentType = "application/octet-stream";

        private List<byte[]> values;
        private List<string> names;
        // Null for fields that are not files.
        private List<string> files;
        private List<string> contentTypes;
        private byte[] boundaryBytes;
        private bool hasFiles;

        public WebForm()
        {
            values = new List<byte[]>();
            names = new List<string>();
            files = new List<string>();
            contentTypes = new List<string>();
            // A boundary of letters and digits cannot be mistaken for escaped text.
            System.Random random = new System.Random();
            byte[] boundary = new byte[kBoundaryLength];
            for (int i = 0; i < kBoundaryLength; i++)
                boundary[i] = (byte)kBoundaryCharacters[random.Next(kBoundaryCharacters.Length)];
            boundaryBytes = boundary;
        }

        // A text field, sent as UTF-8.
        public void AddField(string fieldName, string value)
        {
            AddField(fieldName, value, Encoding.UTF8);
        }

        public void AddField(string fieldName, string value, Encoding e)
        {
            names.Add(fieldName);
            files.Add(null);
            values.Add(e.GetBytes(value));
            contentTypes.Add(kTextContentType);
        }

        public void AddField(string fieldName, int i)
        {
            AddField(fieldName, i.ToString(CultureInfo.InvariantCulture));
        }

        // A file field; it makes the body multipart. Without a file name the
        // field name with ".dat" is sent, without a type the binary type.
        public void AddBinaryData(string fieldName, byte[] contents, string fileName, string mimeType)
        {
            hasFiles = true;
            names.Add(fieldName);
            files.Add(fileName != null ? fileName : fieldName + ".dat");
            values.Add(contents);
            contentTypes.Add(mimeType != null ? mimeType : kBinaryContentType);
        }

        // The one header the body needs: its content type.
        public Hashtable headers
        {
            get
            {
                Hashtable table = new Hashtable();
                if (hasFiles)
                    table["Content-Type"] =
                        "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundaryBytes, 0,
                                                                                      boundaryBytes.Length) + "\"";
                else
                    table["Content-Type"] = "application/x-www-form-urlencoded";
                return table;
            }
        }

        public byte[] data
        {
            get { return hasFiles ? MultipartBody() : UrlEncodedBody(); }
        }

        private byte[] MultipartBody()
        {
            Encoding ascii = WWW.DefaultEncoding;
            byte[] dashes = ascii.GetBytes("--");
            byte[] crlf = ascii.GetBytes("\r\n");
            byte[] contentType = ascii.GetBytes("Content-Type: ");
            byte[] disposition = ascii.GetBytes("Content-Disposition: form-data; name=\"");
            byte[] endQuote = ascii.GetBytes("\"");
            byte[] fileName = ascii.GetBytes("; filename=\"");
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < values.Count; i++)
                {
                    Write(stream, crlf);
                    Write(stream, dashes);
                    Write(stream, boundaryBytes);
                    Write(stream, crlf);
                    Write(stream, contentType);
                    Write(stream, Encoding.UTF8.GetBytes(contentTypes[i]));
                    Write(stream, crlf);
                    Write(stream, disposition);
                    Write(stream, Encoding.UTF8.GetBytes(HeaderWord(names[i])));
                    Write(stream, endQuote);
                    if (files[i] != null)
                    {
                        Write(stream, fileName);
                        Write(stream, Encoding.UTF8.GetBytes(HeaderWord(files[i])));
                        Write(stream, endQuote);
                    }
                    Write(stream, crlf);
                    Write(stream, crlf);
                    Write(stream, values[i]);
                }
                Write(stream, crlf);
                Write(stream, dashes);
                Write(stream, boundaryBytes);
                Write(stream, dashes);
                Write(stream, crlf);
                return stream.ToArray();
            }
        }

        private byte[] UrlEncodedBody()
        {
            byte[] ampersand = WWW.DefaultEncoding.GetBytes("&");
            byte[] equalsSign = WWW.DefaultEncoding.GetBytes("=");
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < values.Count; i++)
                {
                    byte[] name = WWWTranscoder.URLEncode(Encoding.UTF8.GetBytes(names[i]));
                    byte[] value = WWWTranscoder.URLEncode(values[i]);
                    if (i > 0)
                        Write(stream, ampersand);
                    Write(stream, name);
                    Write(stream, equalsSign);
                    Write(stream, value);
                }
                return stream.ToArray();
            }
        }

        // The text as it stands when it is plain 7-bit text that cannot be
        // read as an encoded word; otherwise a quoted-printable encoded word.
        private static string HeaderWord(string text)
        {
            if (WWWTranscoder.SevenBitClean(text, Encoding.UTF8) && text.IndexOf("=?") == -1)
                return text;
            return "=?" + Encoding.UTF8.HeaderName + "?Q?" + WWWTranscoder.QPEncode(text, Encoding.UTF8) + "?=";
        }

        private static void Write(MemoryStream stream, byte[] bytes)
        {
            stream.Write(bytes, 0, bytes.Length);
        }
    }
}
