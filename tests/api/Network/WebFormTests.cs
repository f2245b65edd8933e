using System.Collections;
using System.Text;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class WebFormTests
    {
        private static string Text(byte[] bytes)
        {
            return Encoding.UTF8.GetString(bytes);
        }

        private static string Boundary(WebForm form)
        {
            string type = (string)form.headers["Content-Type"];
            const string prefix = "multipart/form-data; boundary=\"";
            StringAssert.StartsWith(prefix, type);
            StringAssert.EndsWith("\"", type);
            return type.Substring(prefix.Length, type.Length - prefix.Length - 1);
        }

        [Test]
        public void TextFields_AreUrlEncodedInOrder()
        {
            WebForm empty = new WebForm();
            Assert.AreEqual(0, empty.data.Length);
            WebForm form = new WebForm();
            form.AddField("a", "1");
            form.AddField("b c", "2");
            form.AddField("n", 12);
            Assert.AreEqual("a=1&b+c=2&n=12", Text(form.data));
            Hashtable headers = form.headers;
            Assert.AreEqual(1, headers.Count);
            Assert.AreEqual("application/x-www-form-urlencoded", headers["Content-Type"]);
        }

        [Test]
        public void Numbers_IgnoreTheCurrentCulture()
        {
            System.Globalization.CultureInfo saved = System.Threading.Thread.CurrentThread.CurrentCulture;
            try
            {
                System.Globalization.CultureInfo odd =
                    (System.Globalization.CultureInfo)System.Globalization.CultureInfo.InvariantCulture.Clone();
                odd.NumberFormat.NegativeSign = "~";
                System.Threading.Thread.CurrentThread.CurrentCulture = odd;
                WebForm form = new WebForm();
                form.AddField("n", -1234);
                Assert.AreEqual("n=-1234", Text(form.data));
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void FileField_MakesAMultipartBodyEndedByTheClosingBoundary()
        {
            WebForm form = new WebForm();
            form.AddField("name", "Ada");
            form.AddBinaryData("file", new byte[] { 1, 2, 3 }, null, null);
            string boundary = Boundary(form);
            Assert.AreEqual(40, boundary.Length);
            string body = Text(form.data);
            Assert.AreEqual("\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n" +
                                "Content-Disposition: form-data; name=\"name\"\r\n\r\nAda" + "\r\n--" + boundary +
                                "\r\nContent-Type: application/octet-stream\r\n" +
                                "Content-Disposition: form-data; name=\"file\"; filename=\"file.dat\"\r\n\r\n\u0001\u0002\u0003" +
                                "\r\n--" + boundary + "--\r\n",
                            body);
        }

        [TestCase("plain", "plain")]
        [TestCase("größe", "=?utf-8?Q?gr=C3=B6=C3=9Fe?=")]
        [TestCase("tab\there", "=?utf-8?Q?tab=09here?=")]
        [TestCase("a=?b", "=?utf-8?Q?a=3D=3Fb?=")]
        public void MultipartNames_OutsidePlainAscii_AreEncodedWords(string name, string written)
        {
            WebForm form = new WebForm();
            form.AddBinaryData(name, new byte[0], "f.bin", "application/x");
            StringAssert.Contains("name=\"" + written + "\"; filename=\"f.bin\"", Text(form.data));
        }

        [Test]
        public void TwoForms_HaveTheirOwnBoundaries()
        {
            WebForm first = new WebForm();
            first.AddBinaryData("f", new byte[0], "a", null);
            WebForm second = new WebForm();
            second.AddBinaryData("f", new byte[0], "a", null);
            Assert.AreNotEqual(Boundary(first), Boundary(second));
        }

        [Test]
        public void FlattenedHeaders_AlternateNamesAndValues()
        {
            Hashtable headers = new Hashtable();
            headers["Content-Type"] = "text/plain";
            headers["X-Count"] = 3;
            string[] flattened = WWW.FlattenedHeadersFrom(headers);
            Assert.AreEqual(4, flattened.Length);
            int type = System.Array.IndexOf(flattened, "Content-Type");
            int count = System.Array.IndexOf(flattened, "X-Count");
            Assert.AreEqual(0, type % 2);
            Assert.AreEqual("text/plain", flattened[type + 1]);
            Assert.AreEqual("3", flattened[count + 1]);
            Assert.IsNull(WWW.FlattenedHeadersFrom(null));
            Hashtable nullValue = new Hashtable();
            nullValue["A"] = null;
            Assert.Throws<System.NullReferenceException>(() => WWW.FlattenedHeadersFrom(nullValue));
        }
    }
}
