using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    // The goods entry's direct form and its failures; the dictionary form's
    // placeholder and negative counts are covered with the goods lists.
    [TestFixture]
    public class GoodsBeanTests
    {
        [Test]
        public void TheDirectForm_KeepsAnUnknownIdWithoutARecord_AndEveryCount()
        {
            foreach (int count in new[] { 0, -3, 5 })
            {
                GoodsBean goods = new GoodsBean(77770001, count);
                Assert.AreEqual(77770001, goods.configId);
                Assert.AreEqual(count, goods.count);
                Assert.IsNull(goods.prototype);
            }
        }

        [Test]
        public void ChangingTheId_KeepsTheRecord_AndTheTextFormNamesIdThenCount()
        {
            using (new PlayerModelWorld())
            {
                PlayerModelWorld.LoadTable("SampleItemPrototype", "Id=\"1001\" Name=\"Potion\"", "Id=\"2002\" Name=\"Elixir\"");
                GoodsBean goods = new GoodsBean(1001, 5);
                Assert.AreEqual("GoodsBean[1001 x 5]", goods.ToString());
                goods.configId = 2002;
                Assert.AreEqual("GoodsBean[2002 x 5]", goods.ToString());
                Assert.AreEqual("Potion", goods.prototype.Name);
            }
        }

        [Test]
        public void ABrokenEntry_RaisesToTheCaller()
        {
            Assert.Throws<KeyNotFoundException>(() => GoodsBean.Parse(new Dictionary<string, object>
            {
                { GoodsBean.ConfigIdKey, "1001" }
            }));
            Assert.Throws<System.FormatException>(() => GoodsBean.Parse(new Dictionary<string, object>
            {
                { GoodsBean.ConfigIdKey, "10.5" }, { GoodsBean.CountKey, "1" }
            }));
            Assert.Throws<System.OverflowException>(() => new GoodsBean(new Dictionary<string, object>
            {
                { GoodsBean.ConfigIdKey, "1001" }, { GoodsBean.CountKey, "4294967296" }
            }));
        }
    }
}
