using System.Collections.Generic;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle's sounds in step with its strikes, from the sample skill
    // scripts' sound steps: the blow and the skill's own sound as the strike
    // starts, the hit as it lands on each target, and a unit's fall as it
    // starts to die.
    [TestFixture]
    public class BattleSoundTests
    {
        private SkillTestKit m_Kit;
        private List<int> m_Heard;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
            m_Heard = new List<int>();
            SoundManager.Release();
            SoundManager.Instance.Init();
            SoundHooks.FindSound = id =>
            {
                m_Heard.Add(id);
                return null;
            };
            XmlDocument document = new XmlDocument();
            document.LoadXml(SampleGameContent.ActionListTableText());
            foreach (XmlNode node in document.DocumentElement.ChildNodes)
            {
                if (!(node is XmlElement))
                    continue;
                ActionListPrototype script = new ActionListPrototype();
                script.Load(node);
                m_Kit.AddRecord(script);
            }
        }

        [TearDown]
        public void DropKit()
        {
            SoundHooks.Reset();
            SoundManager.Release();
            m_Kit.Dispose();
        }

        [Test]
        public void ASampleSkill_SoundsItsBlowAndItselfAsItStrikes()
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            FightSprite target = m_Kit.Unit(0, 0);
            const int skill = 2;
            SkillItem item = m_Kit.Skill(SampleGameContent.FirstSkill + skill, new[] { SampleGameContent.StrikeScript },
                                         SampleGameContent.SkillSoundParam(skill));
            SkillRunner runner = m_Kit.Manager.CastScriptSingle(SampleGameContent.StrikeScript, caster, target, item);
            Assert.IsNotNull(runner);
            // Both as the strike begins, before a frame has passed.
            CollectionAssert.AreEqual(new[] { SampleGameContent.StrikeSound, SampleGameContent.FirstSkillSound + skill },
                                      m_Heard.ToArray());
        }

        // The strike casts its follow-up on each target it lands on: the hit.
        [Test]
        public void TheFollowUpOfAStrikeOnItsTarget_SoundsTheHit()
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            FightSprite target = m_Kit.Unit(0, 0);
            m_Kit.Manager.CastScriptSingle(StrikeAction.FollowUpScript, caster, target, new SkillItem(null));
            CollectionAssert.AreEqual(new[] { SampleGameContent.HitSound }, m_Heard.ToArray());
        }

        [Test]
        public void AUnitStartingToDie_SoundsItsFall()
        {
            FightSprite unit = m_Kit.Unit(0, 0);
            unit.SetLifeState(1);
            CollectionAssert.AreEqual(new[] { SampleGameContent.FallSound }, m_Heard.ToArray());
        }
    }
}
