using System;
using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class ProjectObjectTests
    {
        private static ObjectMap Data(string kind)
        {
            ObjectMap data = new ObjectMap();
            data.Add(ProjectObject.TypeKey, kind);
            return data;
        }

        [SetUp]
        public void ClearLog()
        {
            TestLog.Clear();
        }

        [Test]
        public void GeneratedIdentifiersAreTwentyFourUpperCaseHexDigits()
        {
            string first = ProjectObject.GenerateId();
            string second = ProjectObject.GenerateId();
            Assert.AreEqual(24, first.Length);
            Assert.IsTrue(first.All(c => (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')), first);
            Assert.AreNotEqual(first, second);
            Assert.IsTrue(ProjectObject.IsValidId(first));
        }

        [TestCase("0123456789ABCDEF01234567", true)]
        [TestCase("0123456789ABCDEF0123456", false)]
        [TestCase("0123456789ABCDEF012345678", false)]
        [TestCase("0123456789ABCDEF0123456G", false)]
        [TestCase("", false)]
        [TestCase(null, false)]
        public void IdentifierValidation(string text, bool valid)
        {
            Assert.AreEqual(valid, ProjectObject.IsValidId(text));
        }

        [Test]
        public void InvalidIdentifierIsReplacedAndValidOneKept()
        {
            PlainObjectA kept = new PlainObjectA("0123456789ABCDEF01234567", Data("PBXContainerItemProxy"));
            Assert.AreEqual("0123456789ABCDEF01234567", kept.GetId());
            PlainObjectA replaced = new PlainObjectA("not-an-id", Data("PBXContainerItemProxy"));
            Assert.IsTrue(ProjectObject.IsValidId(replaced.GetId()));
            Assert.AreEqual("PBXContainerItemProxy", replaced.GetData()[ProjectObject.TypeKey]);
            Assert.AreEqual(0, TestLog.CountContaining("read as", TestLog.Error));
        }

        [Test]
        public void MapOfAnotherKindKeepsItsTagAndIsLogged()
        {
            NativeTarget target = new NativeTarget(ProjectObject.GenerateId(), Data("PBXGroup"));
            Assert.AreEqual("PBXGroup", target.GetData()[ProjectObject.TypeKey]);
            Assert.AreEqual(1, TestLog.CountContaining("read as PBXNativeTarget", TestLog.Error));
        }

        [Test]
        public void ClearedIdentifierIsRegeneratedOnceAndKept()
        {
            NativeTarget target = new NativeTarget();
            string first = target.GetId();
            target.ClearId();
            string second = target.GetId();
            Assert.IsTrue(ProjectObject.IsValidId(second));
            Assert.AreNotEqual(first, second);
            Assert.AreEqual(second, target.GetId());
        }

        [Test]
        public void TypedMapPicksTheObjectsOfItsKindUnderTheirKeys()
        {
            ObjectMap objects = new ObjectMap();
            objects.Add("A00000000000000000000001", Data("PBXGroup"));
            objects.Add("A00000000000000000000002", Data("PBXNativeTarget"));
            objects.Add("A00000000000000000000003", Data("PBXFileReference"));
            TypedObjectMap<NativeTarget> targets = new TypedObjectMap<NativeTarget>(objects);
            Assert.AreEqual(1, targets.Count);
            Assert.AreEqual("A00000000000000000000002", targets.Keys.Single());
            Assert.AreEqual("A00000000000000000000002", targets.Values.Single().GetId());
            // The copy is shallow: the object's own entries stay its own.
            targets.Values.Single().Add("name", "Game");
            Assert.IsFalse(((ObjectMap)objects["A00000000000000000000002"]).ContainsKey("name"));
        }

        [Test]
        public void TypedMapOfMapsWithoutKindFails()
        {
            ObjectMap objects = new ObjectMap();
            objects.Add("A00000000000000000000001", new ObjectMap());
            Assert.Throws<KeyNotFoundException>(() => new TypedObjectMap<NativeTarget>(objects));
            objects["A00000000000000000000001"] = "not a map";
            Assert.Throws<InvalidCastException>(() => new TypedObjectMap<NativeTarget>(objects));
        }

        [Test]
        public void AppendFailsOnASharedKey()
        {
            ObjectMap target = new ObjectMap();
            target.Add("a", 1);
            ObjectMap other = new ObjectMap();
            other.Add("b", 2);
            target.Append(other);
            CollectionAssert.AreEqual(new[] { "a", "b" }, target.Keys);
            Assert.Throws<ArgumentException>(() => target.Append(other));
            TypedObjectMap<NativeTarget> typed = new TypedObjectMap<NativeTarget>();
            NativeTarget item = new NativeTarget();
            typed.Add(item);
            target.Append(typed);
            Assert.AreSame(item, target[item.GetId()]);
            Assert.Throws<ArgumentException>(() => typed.Add(item));
        }

        [Test]
        public void AddOfAPresentKeyFailsAndKeepsTheValue()
        {
            NativeTarget target = new NativeTarget();
            target.Add("name", "a");
            Assert.Throws<ArgumentException>(() => target.Add("name", "b"));
            Assert.AreEqual("a", target.GetData()["name"]);
            target.Remove("name");
            Assert.IsFalse(target.ContainsKey("name"));
        }

        [Test]
        public void TruthConversionsHoldForPresentEmptyContainers()
        {
            Assert.IsTrue((bool)new ObjectMap());
            Assert.IsFalse((bool)(ObjectMap)null);
            Assert.IsFalse((bool)new ObjectList("x"));
            Assert.IsTrue((bool)new ObjectList());
            Assert.IsFalse((bool)new NativeTarget(), "an object holds its kind");
        }

        [Test]
        public void SortedTypedMapEnumeratesInIdentifierOrder()
        {
            ObjectMap objects = new ObjectMap();
            foreach (string id in new[] { "B00000000000000000000000", "A00000000000000000000000", "C00000000000000000000000" })
                objects.Add(id, Data("XCBuildConfiguration"));
            objects.Add("000000000000000000000000", Data("PBXGroup"));
            SortedTypedObjectMap<BuildConfiguration> sorted = new SortedTypedObjectMap<BuildConfiguration>(objects);
            CollectionAssert.AreEqual(new[] { "A00000000000000000000000", "B00000000000000000000000", "C00000000000000000000000" },
                                      sorted.Keys);
            Assert.Throws<ArgumentException>(() => sorted.Add(sorted["A00000000000000000000000"]));
        }
    }
}
