using NUnit.Framework;

namespace GameTests.UI
{
    // Typed texts against input rules: lengths counted plainly or weighted,
    // the characters each kind allows, and the one tip of the first refusal.
    [TestFixture]
    public class TextValidatorTests
    {
        private const int PlainRule = 7001;
        private const int AccountRule = 7002;
        private const int WeightedRule = 7003;
        private const int PrefixText = 7100;
        private const int OtherPrefixText = 7101;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Text(TextValidator.TooShortText, "short {0}/{1}");
            m_Bench.Text(TextValidator.TooLongText, "long {0}/{1}");
            m_Bench.Text(TextValidator.NameCharactersText, "name chars");
            m_Bench.Text(TextValidator.AccountTooShortText, "acc short {0}/{1}");
            m_Bench.Text(TextValidator.AccountTooLongText, "acc long {0}/{1}");
            m_Bench.Text(TextValidator.AccountCharactersText, "acc chars");
            m_Bench.Text(PrefixText, "Name: ");
            m_Bench.Text(OtherPrefixText, "Other: ");
            Rule(PlainRule, TextValidator.PlainKind, 2, 5);
            Rule(AccountRule, TextValidator.AccountKind, 2, 6);
            Rule(WeightedRule, 3, 4, 12);
            TextValidator.Release();
        }

        [TearDown]
        public void StopBench()
        {
            TextValidator.Release();
            m_Bench.Dispose();
        }

        private void Rule(int id, int kind, int min, int max)
        {
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(id);
            rule.Kind = kind;
            rule.Minimum = min;
            rule.Maximum = max;
            rule.PrefixTextId = PrefixText;
        }

        // "一" is U+4E00, the first ideograph; "\u9FA5" the last; "\u9FA6" is past them.
        [TestCase(WeightedRule, "一二", 0, true, null)]
        [TestCase(WeightedRule, "一a", 0, false, "short 2/4")]
        [TestCase(WeightedRule, "一二三四五六七", 0, false, "long 6/12")]
        [TestCase(WeightedRule, "ab.,", 0, true, null)]
        [TestCase(WeightedRule, "ab.,", 1, false, "name chars")]
        [TestCase(WeightedRule, "\u9FA5\u9FA5", 1, true, null)]
        [TestCase(WeightedRule, "\u9FA6\u9FA6ab", 1, false, "name chars")]
        [TestCase(PlainRule, "一二", 0, true, null)]
        [TestCase(PlainRule, "一", 0, false, "Name: short 2/2")]
        [TestCase(PlainRule, "abcdef", 0, false, "Name: long 5/5")]
        [TestCase(PlainRule, "ab c", 1, false, "name chars")]
        [TestCase(AccountRule, "ab12", 0, true, null)]
        [TestCase(AccountRule, "一二", 0, false, "Name: acc chars")]
        [TestCase(AccountRule, "一二三四", 0, false, "Name: acc long 6/6")]
        [TestCase(AccountRule, "a", 0, false, "Name: acc short 2/2")]
        public void ATextAgainstItsRule_PassesOrShowsTheFirstReason(int rule, string text, int flag, bool passes,
                                                                  string tip)
        {
            Assert.AreEqual(passes, TextValidator.Instance.Validate(text, rule, flag));
            CollectionAssert.AreEqual(tip == null ? new string[0] : new[] { tip }, m_Bench.Tips);
        }

        [Test]
        public void AGivenPrefix_ReplacesTheRules_AndNoneLeavesItOut()
        {
            Assert.IsFalse(TextValidator.Instance.Validate("a", AccountRule, OtherPrefixText, 0));
            Assert.IsFalse(TextValidator.Instance.Validate("a", AccountRule, 0, 0));
            CollectionAssert.AreEqual(new[] { "Other: acc short 2/2", "acc short 2/2" }, m_Bench.Tips);
        }

        // The empty text holds only the allowed characters: it fails on a minimum alone.
        [Test]
        public void TheEmptyText_FailsOnlyOnAMinimum_AndAMissingRuleRefusesSilently()
        {
            Rule(7004, 3, 0, 4);
            Assert.IsTrue(TextValidator.Instance.Validate("", 7004, 1));
            Assert.IsFalse(TextValidator.Instance.Validate("", WeightedRule, 1));
            CollectionAssert.AreEqual(new[] { "short 2/4" }, m_Bench.Tips);
            Assert.IsFalse(TextValidator.Instance.Validate("abc", 9999, 0));
            Assert.AreEqual(1, m_Bench.Tips.Count);
        }

        [Test]
        public void Patterns_MatchSomewhereInTheText_ButNeverAnEmptyOne()
        {
            Assert.IsTrue(TextValidator.Instance.IsMatch("b+", "abbc"));
            Assert.IsFalse(TextValidator.Instance.IsMatch("^$", ""));
            Assert.IsFalse(TextValidator.Instance.IsMatch(".*", null));
            Assert.IsTrue(TextValidator.Instance.MatchesPattern("me@home.net"));
            Assert.IsFalse(TextValidator.Instance.MatchesPattern("me@home"));
            Assert.AreEqual(6, TextValidator.WeightedLength("一二ab"));
            Assert.AreEqual(0, TextValidator.WeightedLength(null));
            Assert.IsFalse(TextValidator.IsNotSpace(' '));
            Assert.IsTrue(TextValidator.IsNotSpace('\u3000'));
        }
    }
}
