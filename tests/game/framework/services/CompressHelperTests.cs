using System.IO;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class CompressHelperTests
    {
        // Each row: a text to carry through gzip and back.
        [TestCase("")]
        [TestCase("{\"cmd\":1001}")]
        [TestCase("caf\u00e9 \u4e2d\u6587 \U0001F600")]
        public void Gzip_IsAGzipContainer_ThatGunzipReadsBack(string text)
        {
            byte[] body = CompressHelper.GzipString(text);
            Assert.AreEqual(0x1F, body[0]);
            Assert.AreEqual(0x8B, body[1]);
            Assert.AreEqual(8, body[2], "deflate");
            Assert.AreEqual(text, CompressHelper.GunzipString(body));
        }

        [Test]
        public void Gunzip_ReadsPastManySteps()
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < 20000; i++)
                text.Append(i).Append(',');
            Assert.AreEqual(text.ToString(), CompressHelper.GunzipString(CompressHelper.GzipString(text.ToString())));
        }

        [Test]
        public void Gunzip_RefusesWhatIsNotGzip_AndWhatInflatesTooFar()
        {
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.GunzipString(Encoding.UTF8.GetBytes("{}")); });
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.GunzipString(new byte[0]); });
            long limit = CompressHelper.MaxGunzipBytes;
            try
            {
                CompressHelper.MaxGunzipBytes = 10000;
                byte[] bomb = CompressHelper.GzipString(new string('a', 10001));
                Assert.Less(bomb.Length, 200);
                Assert.Throws<InvalidDataException>(delegate { CompressHelper.GunzipString(bomb); });
                Assert.AreEqual(10000, CompressHelper.GunzipString(CompressHelper.GzipString(new string('a', 10000))).Length);
            }
            finally
            {
                CompressHelper.MaxGunzipBytes = limit;
            }
        }
    }
}
