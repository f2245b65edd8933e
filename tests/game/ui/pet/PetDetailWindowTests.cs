using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Pet
{
    // The pet detail window (51) with its skill cells and bonus overlay,
    // from their described prefabs.
    [TestFixture]
    public class PetDetailWindowTests
    {
        private const int Wolf = 990001;
        private const int Trait = 991001;
        private const int FirstTalent = 991101;
        private const int FirstSkill = 992001;
        private const int FirstBonus = 993001;
        private WindowBench m_Bench;
        private PetPrototype m_Wolf;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(PetWindows.DetailWindow);
            foreach (string part in new[] { PetWindows.SkillInfoCellPath, PetWindows.TextCellPath, PetWindows.TextRowCellPath,
                                            PetWindows.BonusPanelPath, PetWindows.BonusCellPath })
                m_Bench.RegisterPart(part);
            m_Bench.RegisterRecording(PetWindows.PetWindow);
            m_Wolf = m_Bench.Record<PetPrototype>(Wolf);
            m_Wolf.Name = "Wolf";
            PetTraitPrototype trait = m_Bench.Record<PetTraitPrototype>(Trait);
            trait.Name = "Keen";
            trait.Description = "Sees far";
            for (int i = 0; i < 2; i++)
                m_Bench.Record<PetTalentPrototype>(FirstTalent + i).Name = "Talent" + i;
            PetSkillPrototype bite = m_Bench.Record<PetSkillPrototype>(FirstSkill);
            bite.Name = "Bite";
            bite.FloatAttributes = new Dictionary<int, int> { { 100012, 5 }, { 100013, 7 } };
            m_Bench.Text(100012, "Attack");
            m_Bench.Text(100013, "Speed");
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private PetItemData Pet(int skills)
        {
            PetItemData pet = new PetItemData { uid = 1, level = 12, flagA = true, configRef = Wolf };
            pet.Init(Wolf);
            for (int i = 0; i < skills; i++)
            {
                PetSkillItemData skill = new PetSkillItemData();
                skill.Init(FirstSkill, 1, 0, false, false, pet.uid);
                pet.skills.Add(skill);
            }
            return pet;
        }

        private PetDetailWindow Open(PetItemData pet)
        {
            PetDetailWindow window = m_Bench.Open<PetDetailWindow>(PetWindows.DetailWindow, pet);
            m_Bench.Frame();
            return window;
        }

        private static float[] Place(Component part)
        {
            return new[] { part.transform.localPosition.x, part.transform.localPosition.y };
        }

        private static float Height(UISpriteWidget background)
        {
            return background.transform.localScale.y;
        }

        [Test]
        public void TheSections_GrowWithTheirContent_AndStackUnderEachOther()
        {
            m_Wolf.Trait = Trait;
            m_Wolf.Talents = new List<int> { FirstTalent, FirstTalent + 1 };
            PetDetailWindow window = Open(Pet(5));

            Assert.AreEqual(new[] { "Wolf", "12" }, new[] { window.nameLabel.text, window.levelLabel.text });
            PetTextCell trait = window.section1Container.GetComponentsInChildren<PetTextCell>(true)[0];
            Assert.AreEqual(new[] { "Keen", "Sees far" }, new[] { trait.nameLabel.text, trait.descriptionLabel.text });
            Assert.AreEqual(new[] { -90f, -15f }, Place(trait));
            // 300 high 80 grows to 110 with its top kept; the collider follows.
            Assert.AreEqual(new[] { 110f, 285f }, new[] { Height(window.section1Background), window.section1Background.transform.localPosition.y });
            BoxCollider box = window.section1Container.GetComponent<BoxCollider>();
            Assert.AreEqual(new[] { 285f, 110f }, new[] { box.center.y, box.size.y });

            // 300 - (110 - 50) - 285 - 30
            Assert.AreEqual(-75f, window.section2Container.transform.localPosition.y, 0.001f);
            PetTextRowCell[] rows = window.section2Container.GetComponentsInChildren<PetTextRowCell>(true);
            CollectionAssert.AreEqual(new[] { -15f, -95f }, System.Array.ConvertAll(rows, r => r.transform.localPosition.y));
            Assert.AreEqual(190f, Height(window.section2Background));

            // -75 - (190 - 55) - |150 - 55|
            Assert.AreEqual(-305f, window.section3Container.transform.localPosition.y, 0.001f);
            PetSkillInfoCell[] skills = window.section3Container.GetComponentsInChildren<PetSkillInfoCell>(true);
            CollectionAssert.AreEqual(new[] { -90f, -30f, 30f, 90f, -90f }, System.Array.ConvertAll(skills, s => s.transform.localPosition.x));
            CollectionAssert.AreEqual(new[] { -15f, -15f, -15f, -15f, -95f }, System.Array.ConvertAll(skills, s => s.transform.localPosition.y));
            Assert.AreEqual(190f, Height(window.section3Background));
        }

        // No trait hides its section, and the talents still stack by the
        // trait's background; no talents and no skills keep their least heights.
        [Test]
        public void EmptySections_KeepTheirLeastHeights()
        {
            PetDetailWindow window = Open(Pet(0));
            Assert.IsFalse(window.section1Container.activeSelf);
            Assert.AreEqual(80f, Height(window.section1Background));
            // 300 - (80 - 50) - 300 - 30
            Assert.AreEqual(-60f, window.section2Container.transform.localPosition.y, 0.001f);
            Assert.AreEqual(new[] { 30f, 110f }, new[] { Height(window.section2Background), Height(window.section3Background) });
        }

        // closed, fixed, known record -> normal, closed, name shown
        [TestCase(true, false, true, false, true, false)]
        [TestCase(true, true, true, false, true, false)]
        [TestCase(false, false, true, true, false, true)]
        [TestCase(false, true, true, false, false, true)]
        [TestCase(false, false, false, true, false, false)]
        public void ASkillCell_ShowsTheClosedMarkOrTheSkill(bool closed, bool fixedSkill, bool known, bool normal, bool closedShown,
                                                          bool named)
        {
            PetSkillInfoCell cell = m_Bench.Instantiate<PetSkillInfoCell>(PetWindows.SkillInfoCellPath);
            PetSkillItemData skill = new PetSkillItemData();
            skill.Init(known ? FirstSkill : 0, 1, 0, closed, fixedSkill, 1);
            cell.SetData(skill);
            Assert.AreEqual(new[] { normal, closedShown, named },
                            new[] { cell.normalWidget.activeSelf, cell.closedWidget.activeSelf, cell.nameLabel.gameObject.activeSelf });
            CollectionAssert.AreEqual(named ? new[] { true, true, false } : new[] { false, false, false },
                                      cell.attributeNames.ConvertAll(l => l.gameObject.activeSelf));
            if (named)
                CollectionAssert.AreEqual(new[] { "Attack 5", "Speed 7" },
                                          new[] { cell.attributeNames[0].text + " " + cell.attributeValues[0].text,
                                                  cell.attributeNames[1].text + " " + cell.attributeValues[1].text });
        }

        // A bonus above the pet's bonus level leaves its place empty; a
        // second opening makes no second set of cells.
        [Test]
        public void TheBonusOverlay_ShowsTheReachedBonusesInTheirPlaces_Once()
        {
            m_Wolf.BonusLevel = 4;
            int[] required = { 1, 5, 1, 4, 2, 9 };
            PetBonusListPrototype list = m_Bench.Record<PetBonusListPrototype>(PetBonusListPrototype.RecordId);
            for (int i = 0; i < required.Length; i++)
            {
                PetBonusPrototype bonus = m_Bench.Record<PetBonusPrototype>(FirstBonus + i);
                bonus.Name = "Bonus" + i;
                bonus.Required = required[i];
                bonus.Attributes = new Dictionary<int, int> { { 100012, 10 * i } };
                list.Bonuses.Add(bonus.Id);
            }
            PetDetailWindow window = Open(Pet(0));

            m_Bench.Tap(window.bonusButton);
            m_Bench.Tap(window.bonusButton);

            Assert.IsTrue(window.overlay.gameObject.activeSelf);
            List<PetBonusCell> cells = window.overlay.cells;
            CollectionAssert.AreEqual(new[] { "Bonus0", "Bonus2", "Bonus3", "Bonus4" }, cells.ConvertAll(c => c.nameLabel.text));
            CollectionAssert.AreEqual(new[] { -90f, 30f, 90f, -90f }, cells.ConvertAll(c => c.transform.localPosition.x));
            CollectionAssert.AreEqual(new[] { 55f, 55f, 55f, -25f }, cells.ConvertAll(c => c.transform.localPosition.y));
            Assert.AreEqual(4, window.overlay.GetComponentsInChildren<PetBonusCell>(true).Length);
            Assert.AreEqual("Attack 20", cells[1].attributeNames[0].text + " " + cells[1].attributeValues[0].text);
            Assert.IsFalse(cells[1].attributeNames[1].gameObject.activeSelf);

            m_Bench.Tap(window.overlay.closeButton);
            Assert.IsFalse(window.overlay.gameObject.activeSelf);
        }

        [Test]
        public void TheBackButton_ReturnsToThePetWindow()
        {
            PetDetailWindow window = Open(Pet(1));
            m_Bench.Tap(window.backButton);
            Assert.IsTrue(m_Bench.IsOpen(PetWindows.PetWindow));
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.DetailWindow));
        }
    }
}
