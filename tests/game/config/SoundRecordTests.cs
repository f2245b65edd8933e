using System;
using System.Collections.Generic;
using System.Reflection;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    // The sound records: what the sound manager reads of them, the lookup the
    // start-up connects, and the sample table, which holds a record for every
    // sound id the game names, each with a clip of its own.
    [TestFixture]
    public class SoundRecordTests
    {
        [SetUp]
        public void InstallTheSampleGame()
        {
            SampleConfigSet.Reset();
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
                SampleConfigSet.AddBuiltIn(file.Key, file.Value);
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 9999));
            SoundPrototype.ConnectSoundManager();
        }

        [TearDown]
        public void Forget()
        {
            SoundHooks.Reset();
            SampleConfigSet.Reset();
        }

        [Test]
        public void ARecord_GivesTheManagerItsClipKindAndDelay_AndOnlySoundRecordsAreFound()
        {
            SoundPrototype record = new SoundPrototype();
            record.Load(RecordAttributes.Of(Element("<R Id=\"1031999\" Clip=\" gong \" Kind=\"2\" Delay=\"7\"/>")));
            Assert.AreEqual(" gong ", record.View.ClipName);
            Assert.AreEqual(2, record.View.Kind);
            Assert.AreEqual(7, record.View.Delay);

            SoundPrototypeView click = SoundHooks.FindSound(ButtonScript.ClickSoundId);
            Assert.IsNotNull(click);
            Assert.AreEqual("button_click", click.ClipName);
            Assert.AreEqual(SoundPrototypeView.EffectKind, click.Kind);
            // The same view every time: a sound played allocates nothing.
            Assert.AreSame(click, SoundHooks.FindSound(ButtonScript.ClickSoundId));
            Assert.IsNull(SoundHooks.FindSound(1031999));
            // A record of another table under the id is not a sound.
            Assert.IsNull(SoundHooks.FindSound(SampleGameContent.FirstSkill));
        }

        // Every sound id constant of the game's code (a "...Sound", "...Music"
        // or "...SoundId" integer of table 1031), the ids the game keeps in
        // lists, and the sounds the sample skill scripts play, each has a record.
        [Test]
        public void EverySoundTheGameNames_HasARecord()
        {
            List<int> named = new List<int>();
            foreach (Type type in typeof(GameMain).Assembly.GetTypes())
                foreach (FieldInfo field in type.GetFields(BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static))
                {
                    if (!field.IsLiteral || field.FieldType != typeof(int))
                        continue;
                    if (!field.Name.EndsWith("Sound", StringComparison.Ordinal) &&
                        !field.Name.EndsWith("Music", StringComparison.Ordinal) &&
                        !field.Name.EndsWith("MusicId", StringComparison.Ordinal) &&
                        !field.Name.EndsWith("SoundId", StringComparison.Ordinal))
                        continue;
                    int id = (int)field.GetRawConstantValue();
                    if (id.ToString(System.Globalization.CultureInfo.InvariantCulture).StartsWith("1031", StringComparison.Ordinal))
                        named.Add(id);
                }
            Assert.Greater(named.Count, 40, "the game's sound constants were not found");
            named.Add(SampleGameContent.WarriorVoiceSound);
            named.Add(SampleGameContent.SorceressVoiceSound);
            for (int i = 0; i < 3; i++)
                named.Add(SampleGameContent.FirstBubbleSound + i);
            foreach (ActionListPrototype script in PrototypeManager.Instance.GetList<ActionListPrototype>(SampleGameContent.ActionListTable))
                foreach (ActionEntry entry in script.Entries)
                {
                    XmlElement element = entry.Node as XmlElement;
                    string sound = element != null ? element.GetAttribute(SoundAction.SoundIdParam) : "";
                    if (sound.Length > 0 && !sound.StartsWith(BaseSkillAction.DeferredMark, StringComparison.Ordinal))
                        named.Add(int.Parse(sound, System.Globalization.CultureInfo.InvariantCulture));
                }
            foreach (SkillPrototype skill in PrototypeManager.Instance.GetList<SkillPrototype>(SampleGameContent.SkillTable))
                named.Add(int.Parse(skill.ParamMaps[0].Get(SoundAction.SoundIdParam), System.Globalization.CultureInfo.InvariantCulture));
            List<string> missing = new List<string>();
            foreach (int id in named)
                if (SoundHooks.FindSound(id) == null && !missing.Contains(id.ToString()))
                    missing.Add(id.ToString());
            Assert.IsEmpty(missing, "sound ids without a record");
        }

        // Each record its own clip, made from a voice and pitch no other
        // record has, under the folder of its kind.
        [Test]
        public void TheSampleSounds_AreDistinctAndInTheirKindsFolders()
        {
            HashSet<int> ids = new HashSet<int>();
            HashSet<string> clips = new HashSet<string>();
            HashSet<string> recipes = new HashSet<string>();
            foreach (SampleGameContent.SampleSound sound in SampleGameContent.Sounds)
            {
                Assert.IsTrue(ids.Add(sound.id), "two records of " + sound.id);
                Assert.IsTrue(clips.Add(sound.clip), "two records of the clip " + sound.clip);
                Assert.IsTrue(recipes.Add(sound.voice + "@" + sound.pitch), "two clips of " + sound.voice + " at " + sound.pitch);
                Assert.That(sound.kind, Is.InRange(0, 2));
                Assert.AreEqual(sound.kind == SoundPrototypeView.MusicKind ? SoundManager.MusicFolder : SoundManager.SoundFolder,
                                sound.ResourcePath.Substring(0, sound.ResourcePath.Length - sound.clip.Length));
                Assert.AreEqual(sound.clip, sound.clip.Trim());
            }
            // The music of the log-in, the city and the stages' battles.
            Assert.AreEqual(SoundPrototypeView.MusicKind, SoundHooks.FindSound(StartScene.MusicId).Kind);
            Assert.AreEqual(SoundPrototypeView.MusicKind, SoundHooks.FindSound(SoundManager.MainMusicId).Kind);
            Assert.AreEqual(SoundPrototypeView.MusicKind, SoundHooks.FindSound(BattleScene.MusicId).Kind);
        }

        private static XmlElement Element(string text)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml(text);
            return document.DocumentElement;
        }
    }
}
