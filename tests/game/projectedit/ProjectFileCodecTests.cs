using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class ProjectFileCodecTests : ProjectFixture
    {
        private static ObjectMap Decode(string body)
        {
            return new ProjectFileCodec().Decode(ProjectFileCodec.Header + body);
        }

        [Test]
        public void TextWithoutTheHeaderIsRefusedWithOneLine()
        {
            Assert.IsNull(new ProjectFileCodec().Decode("{ a = b; }"));
            Assert.AreEqual(1, TestLog.Count());
            Assert.IsNull(new ProjectFileCodec().Decode(null));
        }

        [Test]
        public void ValuesOfEveryKind()
        {
            ObjectMap map = Decode("{ a = b; n = 123; id = 123456789012345678901234; mixed = 12ab; " +
                                   "quoted = \"x \\\" y\"; empty = \"\"; list = (1, two, \"3\"); nested = { k = v; }; }");
            Assert.AreEqual("b", map["a"]);
            Assert.AreEqual(123, map["n"]);
            Assert.AreEqual("123456789012345678901234", map["id"], "24 digits stay a string");
            Assert.AreEqual("12ab", map["mixed"]);
            Assert.AreEqual("x \\\" y", map["quoted"], "escapes kept as written");
            Assert.AreEqual("", map["empty"]);
            CollectionAssert.AreEqual(new object[] { 1, "two", "3" }, (ObjectList)map["list"]);
            Assert.AreEqual("v", ((ObjectMap)map["nested"])["k"]);
        }

        [Test]
        public void CommentsBetweenTokensAreSkipped()
        {
            ObjectMap map = Decode("/* c */ { // line\n a /* c */ = /* c */ ( /* c */ x // line\n , ) /* c */ ; " +
                                   "b = c; /* last */ }");
            CollectionAssert.AreEqual(new object[] { "x" }, (ObjectList)map["a"]);
            Assert.AreEqual("c", map["b"]);
        }

        [Test]
        public void FirstOfDuplicateKeysWins()
        {
            ObjectMap map = Decode("{ a = 1; a = 2; }");
            Assert.AreEqual(1, map["a"]);
        }

        [Test]
        public void EndOfFileCharacterEndsTheContainer()
        {
            ObjectMap map = Decode("{ a = (x, y, \u001a b = c; }");
            CollectionAssert.AreEqual(new object[] { "x", "y" }, (ObjectList)map["a"]);
            Assert.AreEqual("c", map["b"], "the map goes on after the list");
            Assert.AreEqual(1, TestLog.CountContaining("character 26", TestLog.Plain));
            ObjectMap cut = Decode("{ a = b; \u001a c = d; }");
            Assert.AreEqual(1, cut.Count);
        }

        // Each text stops inside a value.
        [TestCase("{ a = b; ")]
        [TestCase("{ a = \"open")]
        [TestCase("{ a = (x, ")]
        [TestCase("{ a = b /* open")]
        [TestCase("{ a = word")]
        [TestCase("")]
        public void TruncatedTextFailsOutOfRange(string body)
        {
            Assert.Throws<ArgumentOutOfRangeException>(() => Decode(body));
        }

        // Each would otherwise be guessed at, or read again forever.
        [TestCase("{ a = ( ; ); }")]
        [TestCase("{ ) = b; }")]
        [TestCase("{ (x) = b; }")]
        public void StrayDelimitersAndNonStringKeysAreRefused(string body)
        {
            Assert.Throws<FormatException>(() => Decode(body));
        }

        [Test]
        public void NestingBeyondTheLimitIsRefused()
        {
            Assert.IsNotNull(Decode("{ a = " + new string('(', 200) + new string(')', 200) + "; }"));
            Assert.Throws<FormatException>(() => Decode("{ a = " + new string('(', 300) + new string(')', 300) + "; }"));
        }

        [Test]
        public void RootThatIsNoMapAndHugeNumbersFail()
        {
            Assert.Throws<InvalidCastException>(() => Decode("(a)"));
            Assert.Throws<OverflowException>(() => Decode("{ a = 99999999999; }"));
        }

        private static ObjectMap Root(ObjectMap objects, string rootId)
        {
            ObjectMap root = new ObjectMap();
            root.Add("archiveVersion", 1);
            root.Add("objects", objects);
            root.Add("rootObject", rootId);
            return root;
        }

        [Test]
        public void LayoutCommentsAndSections()
        {
            FileReference fileRef = new FileReference("main.m", TreeEnum.GROUP);
            BuildFile buildFile = new BuildFile(fileRef, true);
            ObjectMap phaseData = new ObjectMap();
            phaseData.Add(ProjectObject.TypeKey, "PBXSourcesBuildPhase");
            SourcesBuildPhase phase = new SourcesBuildPhase(SourcesPhaseId, phaseData);
            phase.AddBuildFile(buildFile);
            ObjectMap objects = new ObjectMap();
            objects.Add(buildFile.GetId(), buildFile);
            objects.Add(fileRef.GetId(), fileRef);
            objects.Add(SourcesPhaseId, phase);
            string text = new ProjectFileCodec().Encode(Root(objects, RootId), true);
            string b = buildFile.GetId(), f = fileRef.GetId();
            StringAssert.StartsWith(ProjectFileCodec.Header + "{\n\tarchiveVersion = 1;\n\tobjects = {\n", text);
            StringAssert.Contains("\n/* Begin PBXBuildFile section */\n\t\t" + b + " /* main.m in Sources */ = " +
                                  "{isa = PBXBuildFile; fileRef = " + f + " /* main.m */; settings = " +
                                  "{ATTRIBUTES = (Weak, ); }; };\n/* End PBXBuildFile section */\n", text);
            StringAssert.Contains("\n/* Begin PBXFileReference section */\n\t\t" + f + " /* main.m */ = " +
                                  "{isa = PBXFileReference; path = main.m; name = main.m; sourceTree = \"<group>\"; " +
                                  "lastKnownFileType = sourcecode.c.objc; };\n/* End PBXFileReference section */\n", text);
            StringAssert.Contains("\t\t" + SourcesPhaseId + " /* Sources */ = {\n\t\t\tisa = PBXSourcesBuildPhase;\n" +
                                  "\t\t\tfiles = (\n\t\t\t\t" + b + " /* main.m in Sources */,\n\t\t\t);\n\t\t};\n" +
                                  "/* End PBXSourcesBuildPhase section */\n\t};\n", text);
            StringAssert.EndsWith("\trootObject = " + RootId + " /*  */;\n}\n", text);
        }

        [Test]
        public void CompactModeWritesOneLine()
        {
            ObjectMap objects = new ObjectMap();
            ObjectMap root = Root(objects, "");
            Assert.AreEqual(ProjectFileCodec.Header + "{archiveVersion = 1; objects = {}; rootObject = \"\"; }\n",
                            new ProjectFileCodec().Encode(root, false));
        }

        [Test]
        public void PlainMapsGetNoCommentAndUnknownIdentifiersAnEmptyOne()
        {
            ObjectMap plain = new ObjectMap();
            plain.Add(ProjectObject.TypeKey, "PBXTargetDependency");
            ObjectMap objects = new ObjectMap();
            objects.Add(DependencyId, plain);
            ObjectMap root = Root(objects, RootId);
            root.Add("other", "B00000000000000000000000");
            string text = new ProjectFileCodec().Encode(root, true);
            StringAssert.Contains("\t\t" + DependencyId + " = {", text);
            StringAssert.Contains("other = B00000000000000000000000 /*  */;", text);
            Assert.AreEqual(1, TestLog.CountContaining("The object " + DependencyId + " has no name", TestLog.Warning));
            Assert.AreEqual(1, TestLog.CountContaining(DependencyId + " gets no comment", TestLog.Plain));
            Assert.AreEqual(1, TestLog.CountContaining("No object has the identifier B0000", TestLog.Warning));
        }

        [Test]
        public void UnsupportedValuesFailTheWrite()
        {
            ObjectMap objects = new ObjectMap();
            ObjectMap nested = new ObjectMap();
            nested.Add("sorted", new SortedObjectMap());
            objects.Add("x", nested);
            Assert.IsNull(new ProjectFileCodec().Encode(Root(objects, ""), true));
            Assert.AreEqual(1, TestLog.CountContaining("SortedObjectMap", TestLog.Warning));
        }

        [Test]
        public void StringsAreQuotedOnlyWhenNeeded()
        {
            ObjectMap objects = new ObjectMap();
            ObjectMap root = Root(objects, "");
            root.Add("bare", "Classes/main.m");
            root.Add("spaced", "My Game");
            root.Add("escaped", "say \\\"hi\\\"");
            root.Add("caller", "-DNAME=\"x\"");
            root.Add("flag", true);
            root.Add("char", 'c');
            string text = new ProjectFileCodec().Encode(root, false);
            StringAssert.Contains("bare = Classes/main.m;", text);
            StringAssert.Contains("spaced = \"My Game\";", text);
            StringAssert.Contains("escaped = \"say \\\"hi\\\"\";", text);
            StringAssert.Contains("caller = \"-DNAME=\\\"x\\\"\";", text);
            StringAssert.Contains("flag = 1;", text);
            ObjectMap back = new ProjectFileCodec().Decode(text);
            Assert.AreEqual("say \\\"hi\\\"", back["escaped"]);
            Assert.AreEqual("-DNAME=\\\"x\\\"", back["caller"]);
            Assert.AreEqual(1, back["flag"]);
            Assert.AreEqual("c", back["char"]);
        }

        // A quote is escaped by an odd run of backslashes before it: after an
        // escaped backslash (an even run) a quote is bare and gets its own
        // backslash, or it would end the string and the rest of the file
        // would read as something else.
        [TestCase("a\\\\\"b", "\"a\\\\\\\"b\"")]
        [TestCase("\\\\\"", "\"\\\\\\\"\"")]
        [TestCase("x\\\\\\\\\"y", "\"x\\\\\\\\\\\"y\"")]
        [TestCase("a\\\\\\\"b", "\"a\\\\\\\"b\"")]
        [TestCase("a\\\"b", "\"a\\\"b\"")]
        public void AQuoteAfterEscapedBackslashes_IsEscaped_SoTheFileReadsBack(string value, string written)
        {
            ObjectMap root = Root(new ObjectMap(), "");
            root.Add("value", value);
            root.Add("next", "after");
            string text = new ProjectFileCodec().Encode(root, false);
            StringAssert.Contains("value = " + written + ";", text);
            ObjectMap back = new ProjectFileCodec().Decode(text);
            Assert.IsNotNull(back, text);
            Assert.AreEqual(written.Substring(1, written.Length - 2), back["value"]);
            Assert.AreEqual("after", back["next"]);
        }

        [Test]
        public void NamesHoldingTheCommentCloserStayInTheirComment()
        {
            Group group = new Group("odd */ name", null, null);
            ObjectMap objects = new ObjectMap();
            objects.Add(group.GetId(), group);
            ObjectMap root = Root(objects, "");
            root.Add("main", group.GetId());
            ObjectMap back = new ProjectFileCodec().Decode(new ProjectFileCodec().Encode(root, true));
            Assert.AreEqual(group.GetId(), back["main"]);
            Assert.AreEqual("odd */ name", ((ObjectMap)((ObjectMap)back["objects"])[group.GetId()])["name"]);
        }

        private static void AssertSameTree(object expected, object actual, string at)
        {
            ObjectMap map = expected as ObjectMap;
            if (map != null)
            {
                ObjectMap other = (ObjectMap)actual;
                CollectionAssert.AreEqual(map.Keys, other.Keys, at);
                foreach (KeyValuePair<string, object> entry in map)
                    AssertSameTree(entry.Value, other[entry.Key], at + "/" + entry.Key);
                return;
            }
            ObjectList list = expected as ObjectList;
            if (list != null)
            {
                ObjectList other = (ObjectList)actual;
                Assert.AreEqual(list.Count, other.Count, at);
                for (int i = 0; i < list.Count; i++)
                    AssertSameTree(list[i], other[i], at + "[" + i + "]");
                return;
            }
            Assert.AreEqual(expected, actual, at);
        }

        [Test]
        public void ReadWriteReadGivesTheSameTree()
        {
            ObjectMap first = new ProjectFileCodec().Decode(SampleProject);
            foreach (bool readable in new[] { true, false })
            {
                string written = new ProjectFileCodec().Encode(first, readable);
                AssertSameTree(first, new ProjectFileCodec().Decode(written), readable ? "readable" : "compact");
                Assert.AreEqual(written, new ProjectFileCodec().Encode(new ProjectFileCodec().Decode(written), readable));
            }
        }

        [Test]
        public void ResolverNamesEachKind()
        {
            ObjectMap root = new ProjectFileCodec().Decode(SampleProject);
            ObjectMap objects = (ObjectMap)root["objects"];
            // The resolver names project objects: the sample's maps as the
            // editor's tables make them, but for one left a plain map.
            ObjectMap wrapped = new ObjectMap();
            foreach (KeyValuePair<string, object> entry in objects)
            {
                ObjectMap data = (ObjectMap)entry.Value;
                wrapped.Add(entry.Key, entry.Key == ResourcesPhaseId ? data : ProjectKinds.FromData(entry.Key, data));
            }
            root["objects"] = wrapped;
            IdResolver resolver = new IdResolver(root);
            Assert.AreEqual("main.m", resolver.ResolveName(MainBuildFileId));
            Assert.AreEqual("Sources", resolver.ResolvePhaseNameForFile(MainBuildFileId));
            Assert.IsNull(resolver.ResolvePhaseNameForFile(MainFileId), "a group's child, not a phase's");
            Assert.AreEqual("main.m", resolver.ResolveName(MainFileId), "no name: the path");
            Assert.AreEqual("Classes", resolver.ResolveName(ClassesGroupId));
            Assert.IsNull(resolver.ResolveName(MainGroupId), "a group with neither name nor path");
            Assert.AreEqual("Project object", resolver.ResolveName(RootId));
            Assert.AreEqual("Frameworks", resolver.ResolveName(FrameworksPhaseId));
            Assert.AreEqual("Game", resolver.ResolveName(TargetId));
            Assert.AreEqual("Debug", resolver.ResolveName(DebugConfigId));
            Assert.AreEqual("Release", resolver.ResolveName(ConfigListId));
            Assert.AreEqual("Other", resolver.ResolveName(DependencyId));
            Assert.IsNull(resolver.ResolveName(ResourcesPhaseId), "a plain map");
            Assert.AreEqual(string.Empty, resolver.ResolveName("FFFFFFFFFFFFFFFFFFFFFFFF"));
        }

        [Test]
        public void IdentifierListedTwiceFailsTheResolver()
        {
            ObjectMap groupData = new ObjectMap();
            groupData.Add(ProjectObject.TypeKey, "PBXGroup");
            ObjectList children = new ObjectList(MainFileId);
            children.Add(MainFileId);
            groupData.Add(ProjectKeys.Children, children);
            ObjectMap objects = new ObjectMap();
            objects.Add(MainGroupId, new Group(MainGroupId, groupData));
            Assert.Throws<ArgumentException>(() => new IdResolver(Root(objects, "")));
        }
    }
}
