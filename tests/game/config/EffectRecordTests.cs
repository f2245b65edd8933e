using System;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    // An effect object class that is not in the sample set, and a class of
    // the right base without the constructor effect records use.
    public class ProbeEffectObject : EffectObject
    {
        public ProbeEffectObject(EffectPrototype prototype) : base(prototype)
        {
        }
    }

    public class NoRecordEffectObject : EffectObject
    {
        public NoRecordEffectObject() : base(null)
        {
        }
    }

    // Constructing it would be a side effect: a table must not be able to.
    public class NotAnEffectObject
    {
        public static int made;

        public NotAnEffectObject(EffectPrototype prototype)
        {
            made++;
        }
    }

    [TestFixture]
    public class EffectRecordTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void Begin()
        {
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
        }

        [TearDown]
        public void End()
        {
            m_Main.Dispose();
        }

        private static EffectPrototype Read(string attributes)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<R Id=\"12250009\" " + attributes + "/>");
            EffectPrototype record = new EffectPrototype();
            record.Load(document.DocumentElement);
            return record;
        }

        [Test]
        public void ATableOfEffects_LoadsThroughTheStore_AndItsRecordsBuildTheirObjects()
        {
            SampleConfigSet.Install();
            SampleConfigSet.LoadStartUp();
            Assert.IsTrue(SampleConfigSet.LoadGameTables());
            EffectPrototype glow = PrototypeManager.Instance.GetPrototype<EffectPrototype>(12250001);
            EffectPrototype plain = PrototypeManager.Instance.GetPrototype<EffectPrototype>(12250002);

            Assert.AreEqual(typeof(SampleEffectObject), glow.ClassType);
            Assert.AreEqual(new object[] { "0.5", 3, 2, "glow", 4 },
                            new object[] { glow.CaptionM, glow.OptionL, glow.Type, glow.CaptionN, glow.OptionM });
            Assert.AreEqual("glow", glow.Node.Attributes["CaptionN"].Value, "the record keeps its own element");
            Assert.AreEqual("12250001", glow.Node.Attributes["Id"].Value);
            SampleEffectObject first = (SampleEffectObject)glow.CreateInstance();
            SampleEffectObject second = (SampleEffectObject)glow.CreateInstance();
            Assert.AreNotSame(first, second);
            Assert.AreSame(glow, first.prototype);
            Assert.AreSame(glow, second.prototype);
            Assert.AreEqual(0.5f, first.parameter);

            Assert.IsNull(plain.ClassType, "no class attribute");
            Assert.AreEqual(new object[] { null, 0, 0, "plain", 0 },
                            new object[] { plain.CaptionM, plain.OptionL, plain.Type, plain.CaptionN, plain.OptionM });
            Assert.IsNull(plain.CreateInstance());
        }

        [Test]
        public void AClassNameOutsideTheEffectObjects_IsRefusedAtLoading_AndNothingIsConstructed()
        {
            NotAnEffectObject.made = 0;
            string[] refused = { "NotAnEffectObject", "EffectObject", "System.IO.File", "NoSuchEffect" };
            foreach (string name in refused)
            {
                EffectPrototype record = Read("ClassType=\"" + name + "\" OptionL=\"5\"");
                Assert.IsNull(record.ClassType, name);
                Assert.AreEqual(5, record.OptionL, name + ": the rest is read");
                Assert.IsNull(record.CreateInstance(), name);
            }
            Assert.AreEqual(0, NotAnEffectObject.made);
            Assert.AreEqual(refused.Length,
                            TestLog.CountContaining(EffectPrototype.UnknownClassMessage, TestLog.Error));
        }

        [Test]
        public void AnEffectClassWithoutTheRecordConstructor_FailsWhenAnObjectIsMade()
        {
            Assert.AreEqual(typeof(ProbeEffectObject),
                            Read("ClassType=\"GameTests.Config.ProbeEffectObject\"").ClassType);
            EffectPrototype record = Read("ClassType=\"GameTests.Config.NoRecordEffectObject\"");
            Assert.Throws<MissingMethodException>(delegate { record.CreateInstance(); });
        }

        [Test]
        public void AnIntegerThatIsNot_FailsTheRecord()
        {
            Assert.Throws<FormatException>(delegate { Read("OptionM=\"1.5\""); });
        }
    }
}
