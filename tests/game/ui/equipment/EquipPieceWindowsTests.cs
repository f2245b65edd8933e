using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Equipment
{
    // The two windows of one piece of equipment, the info (type 32) and the
    // detail with its set (type 33), from their described prefabs.
    [TestFixture]
    public class EquipPieceWindowsTests
    {
        private const int Knight = 10096001;
        private const int Sword = 10096101;
        private const int Helm = 10096102;
        private const int Mail = 10096103;
        private const int Ring = 10096104;
        private const int Plain = 10096105;
        private const int Guard = 10096201;

        private WindowBench m_Bench;
        private EquipWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new EquipWorld(m_Bench);
            m_Bench.RegisterWindow(EquipInfoWindow.WindowType);
            m_Bench.RegisterWindow(EquipDetailWindow.WindowType);
            foreach (EnumUIType type in new[] { EnumUIType.Window9, EnumUIType.Window30,
                                                EnumUIType.Window34, EnumUIType.Window35, EnumUIType.Window36,
                                                EnumUIType.Window178 })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(EquipPieceWindowBase.GradeTooLowText, 100011, 100012, 100013, 100015);
            m_Bench.Requests.Catch(EquipWindowKeys.TakeOffRequest);
            m_Bench.Posted.Watch(GuideNotice.ViewName);
            m_World.Heroes.Record(Knight, 4, 20);
            m_World.Heroes.Hero(7, Knight, 30, 1);
            m_World.Record(Sword, 4, EquipWorld.Weapon, Guard, new float[] { 100011, 50f, 100012, 8f }, new float[] { 100011, 0.5f });
            m_World.Record(Helm, 4, EquipWorld.Helm, Guard, null, null);
            m_World.Record(Mail, 4, EquipWorld.Armour, Guard, null, null);
            m_World.Record(Ring, 4, EquipWorld.Ring, Guard, null, null);
            m_World.Record(Plain, 3, EquipWorld.Weapon, 0, new float[] { 100011, 20f }, new float[] { 100011, 2f, 100012, 0.25f });
            m_World.Set(Guard, new[] { Sword, Helm, Mail, Ring }, new[] { 100011, 5 }, new[] { 100012, 7, 100013, 2 },
                        new[] { 100015, 9 });
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private T Open<T>(EnumUIType type, EquipItemData piece, int source, object data) where T : EquipPieceWindowBase
        {
            T window = m_World.Open<T>(type, data);
            window.Open(piece, source);
            m_Bench.Frame();
            return window;
        }

        private static string Shown(params Component[] parts)
        {
            List<string> shown = new List<string>();
            foreach (Component part in parts)
            {
                if (part.gameObject.activeSelf)
                    shown.Add(part.name);
            }
            return string.Join(",", shown.ToArray());
        }

        // Window, source, list mode: the button groups left shown.
        [TestCase(32, 9, 1, "WornActions")]
        [TestCase(32, 30, 1, "ListActions")]
        [TestCase(32, 30, 2, "")]
        [TestCase(32, 36, 2, "")]
        [TestCase(32, 73, 1, "")]
        [TestCase(32, 178, 1, "")]
        [TestCase(32, 11, 1, "WornActions,ListActions")]
        [TestCase(33, 30, 2, "")]
        [TestCase(33, 36, 2, "ListActions")]
        [TestCase(33, 178, 1, "")]
        public void TheButtonGroupsFollowTheWindowItCameFrom(int type, int source, int mode, string shown)
        {
            EquipPieceWindowBase window = Open<EquipPieceWindowBase>((EnumUIType)type, m_World.Piece(1, Plain, 5, 0),
                                                                     source, new object[] { (EnumEquipListMode)mode });

            Assert.AreEqual(shown, Shown(window.wornActionsGroup, window.listActionsGroup));
        }

        // Window, source, list mode: the window back opens and its data; nothing for a window that closes.
        [TestCase(32, -1, 1, EnumUIType.NetWaiting, null)]
        [TestCase(33, 73, 1, EnumUIType.NetWaiting, null)]
        [TestCase(32, 9, 1, EnumUIType.Window9, new object[] { false })]
        [TestCase(33, 30, 2, EnumUIType.Window30, new object[] { EnumEquipListMode.ShardStacks })]
        [TestCase(32, 36, 1, EnumUIType.Window36, new object[] { EnumBatchSelectType.EquipmentPieces })]
        [TestCase(32, 36, 2, EnumUIType.Window36, new object[] { EnumBatchSelectType.EquipmentShards })]
        [TestCase(33, 36, 2, EnumUIType.Window36, new object[] { EnumBatchSelectType.EquipmentPieces })]
        [TestCase(33, 178, 1, EnumUIType.Window178, new object[] { false })]
        public void BackGoesToTheWindowItCameFrom(int type, int source, int mode, EnumUIType opened, object[] data)
        {
            EquipPieceWindowBase window = Open<EquipPieceWindowBase>((EnumUIType)type, m_World.Piece(1, Plain, 5, 0),
                                                                     source, new object[] { (EnumEquipListMode)mode });

            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            if (data == null)
                Assert.IsFalse(m_Bench.IsOpen((EnumUIType)type));
            else
                CollectionAssert.AreEqual(data, (object[])m_Bench.Opened(opened));
        }

        // Grade: the stars shown and the row's shift in half stars (a star and its gap).
        [TestCase(0, 0, 6)]
        [TestCase(3, 3, 3)]
        [TestCase(6, 6, 0)]
        public void TheStarsOfTheGradeAreCentred(int grade, int shown, int halfStars)
        {
            PrototypeManager.Instance.GetPrototype<EquipPrototype>(Plain).Grade = grade;
            EquipInfoWindow window = Open<EquipInfoWindow>(EquipInfoWindow.WindowType, m_World.Piece(1, Plain, 5, 0), 30, null);

            Assert.AreEqual(shown, new List<UISpriteWidget>(window.stars).FindAll(s => s.gameObject.activeSelf).Count);
            float step = window.stars[0].transform.localScale.x + 1f;
            Assert.AreEqual(window.starRowHome.x + 0.5f * halfStars * step, window.stars[0].transform.parent.localPosition.x, 1e-3f);
        }

        [Test]
        public void TheInfoShowsThePiece_ItsAttributesSummed_AndItsGainsPerLevel()
        {
            EquipItemData piece = m_World.Piece(1, Plain, 5, 0, 100011, 7.9f, 100015, 3.5f);

            EquipInfoWindow window = Open<EquipInfoWindow>(EquipInfoWindow.WindowType, piece, 30, null);

            Assert.AreEqual("G3Piece" + Plain, window.nameLabel.text);
            Assert.AreEqual((Plain % 100).ToString(), window.numberLabel.text);
            Assert.AreEqual("About " + Plain, window.descriptionLabel.text);
            Assert.AreEqual("icon_" + Plain, window.iconSprite.spriteName);
            Assert.AreEqual("frame_" + Plain, window.frameSprite.spriteName);
            Assert.AreEqual("5", window.levelLabel.text);
            Assert.AreEqual((2 * HeroWorld.PlayerLevel).ToString(), window.levelCapLabel.text);
            Assert.AreEqual(new[] { "T100011:27", "T100015:3" }, Rows(window.attributeRows, window.attributeNames, window.attributeValues));
            Assert.AreEqual(new[] { "T100011:2", "T100012:0.25" }, Rows(window.specialRows, window.specialNames, window.specialValues));
            Assert.AreEqual(new object[] { EnumGuideView.EquipmentShown }, m_Bench.Posted.Of(GuideNotice.ViewName).ToArray());
        }

        private static string[] Rows(GameObject[] rows, UITextWidget[] names, UITextWidget[] values)
        {
            List<string> shown = new List<string>();
            for (int i = 0; i < rows.Length; i++)
            {
                if (rows[i].activeSelf)
                    shown.Add(names[i].text + ":" + values[i].text);
            }
            return shown.ToArray();
        }

        [Test]
        public void OnlyTheInfoChecksTheGradeBeforeRefining()
        {
            EquipItemData piece = m_World.Piece(1, Plain, 5, 0);
            EquipInfoWindow info = Open<EquipInfoWindow>(EquipInfoWindow.WindowType, piece, 9, null);

            m_Bench.Click(info.refineButton);
            Assert.AreEqual(new[] { "T30042" }, m_Bench.Tips.ToArray());
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window35));

            EquipDetailWindow detail = Open<EquipDetailWindow>(EquipDetailWindow.WindowType, piece, 9, null);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(detail.refineButton);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window35));
            Assert.AreEqual(1, m_Bench.Tips.Count);
        }

        [Test]
        public void TakeOffAsksTheServer_AndItsAnswerGoesBackToTheSquad()
        {
            EquipItemData piece = m_World.Piece(1, Sword, 5, 7);
            EquipDetailWindow window = Open<EquipDetailWindow>(EquipDetailWindow.WindowType, piece, 9, null);

            m_Bench.Click(window.takeOffButton);
            Notification request = m_Bench.Requests.Last(EquipWindowKeys.TakeOffRequest);
            Assert.AreEqual(1L, request.GetParam(EquipWindowKeys.EquipIdKey));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object> { { "unexpected", 1 } });
            m_Bench.Frame();

            CollectionAssert.AreEqual(new object[] { false }, (object[])m_Bench.Opened(EnumUIType.Window9),
                                      "an answer that does not read changes nothing, and the squad opens");
        }

        // ---- The set.

        private void Wear(params int[] records)
        {
            long id = 100;
            foreach (int record in records)
                m_World.Piece(id++, record, 1, 7);
        }

        private static string Colours(EquipDetailWindow window)
        {
            return Tone(window.suit2Title) + "," + Tone(window.suit3Title) + "," + Tone(window.suit4Title);
        }

        private static string Tone(UIWidget title)
        {
            return title.color.Equals(EquipDetailWindow.ActiveTitle) ? "green" :
                   title.color.Equals(EquipDetailWindow.InactiveTitle) ? "grey" : "other";
        }

        [Test]
        public void FromTheWearersSquad_TheWornMembersAreLit_AndTheBonusesTheyReachGreen()
        {
            Wear(Helm, Mail);
            EquipItemData piece = m_World.Piece(1, Sword, 5, 7);

            EquipDetailWindow window = Open<EquipDetailWindow>(EquipDetailWindow.WindowType, piece, 9, null);

            Assert.AreEqual(3, window.wornCount);
            Assert.AreEqual("green,green,grey", Colours(window));
            Assert.AreEqual(new[] { "icon_" + Sword, "icon_" + Helm, "icon_" + Mail, "grey_" + Ring },
                            new List<UISpriteWidget>(window.suitIcons).ConvertAll(s => s.spriteName).ToArray());
            Assert.AreEqual("Worn0,Worn1,Worn2", Shown(window.suitMarks));
            Assert.AreEqual("G4Piece" + Helm, window.suitNames[1].text);
            Assert.AreEqual(EquipDetailWindow.ActivePrefix + "T100012[-]", window.suit3Names[0].text);
            Assert.AreEqual(EquipDetailWindow.ActivePrefix + "2[-]", window.suit3Values[1].text);
            Assert.AreEqual(EquipDetailWindow.InactivePrefix + "9[-]", window.suit4Values[0].text);
        }

        [Test]
        public void FromAnywhereElse_OnlyThePiecesOwnMemberIsLit_AndEveryBonusGrey()
        {
            Wear(Helm, Mail);
            EquipItemData piece = m_World.Piece(1, Sword, 5, 7);

            EquipDetailWindow window = Open<EquipDetailWindow>(EquipDetailWindow.WindowType, piece, 73, null);

            Assert.AreEqual("grey,grey,grey", Colours(window));
            Assert.AreEqual(new[] { "icon_" + Sword, "grey_" + Helm, "grey_" + Mail, "grey_" + Ring },
                            new List<UISpriteWidget>(window.suitIcons).ConvertAll(s => s.spriteName).ToArray());
            Assert.AreEqual("Worn0", Shown(window.suitMarks));
        }

        [Test]
        public void ThePieceOfAViewedLineupShowsFourRows_ItsWearersSet_AndTheLeadsLevelCap()
        {
            FeatureManager519 viewed = m_Bench.Manager<FeatureManager519>();
            EnemyItemData lead = new EnemyItemData(10431, 33, 0, 0, Knight, null);
            EnemyItemData wearer = new EnemyItemData(900, 20, 0, 0, Knight, null);
            viewed.SetUnits(new List<BaseItemData> { lead, wearer });
            EquipItemData piece = new EquipItemData(50, 5, true, Sword, new Dictionary<int, float> { { 100011, 4f }, { 100015, 6f }, { 100013, 2f } },
                                                    null, null, 900, 0);
            EquipItemData helm = new EquipItemData(51, 1, true, Helm, null, null, null, 900, 0);
            viewed.SetEquipment(new Dictionary<long, EquipItemData> { { 50, piece }, { 51, helm } });
            wearer.idTable[EquipWorld.Weapon] = 50;
            wearer.idTable[EquipWorld.Helm] = 51;

            EquipDetailWindow window = Open<EquipDetailWindow>(EquipDetailWindow.WindowType, piece, 178, null);

            Assert.AreEqual("66", window.levelCapLabel.text);
            Assert.AreEqual(new[] { "T100011:54", "T100012:8", "T100011:4", "T100015:6" },
                            Rows(window.attributeRows, window.attributeNames, window.attributeValues));
            Assert.AreEqual(2, window.wornCount);
            Assert.AreEqual("green,grey,grey", Colours(window));
        }

        [Test]
        public void OnSquarerScreens_TheSetMovesDownOnce()
        {
            m_Bench.Screen(768, 1024);
            EquipItemData piece = m_World.Piece(1, Sword, 5, 0);
            EquipDetailWindow window = Open<EquipDetailWindow>(EquipDetailWindow.WindowType, piece, 30, null);
            float home = -60f;

            Assert.AreEqual(home - EquipDetailWindow.Shift3x4, window.adjustObject.transform.localPosition.y, 1e-3f);
            window.Open(piece, 30);
            Assert.AreEqual(home - EquipDetailWindow.Shift3x4, window.adjustObject.transform.localPosition.y, 1e-3f);
        }

        [Test]
        public void ReplaceOpensTheChoiceForTheWearersSlot()
        {
            m_Bench.RegisterWindow(EquipChoiceWindowBase.WindowType);
            m_Bench.RegisterPart(EquipChoiceWindowBase.CellPath);
            EquipItemData piece = m_World.Piece(1, Sword, 5, 7);
            EquipDetailWindow window = Open<EquipDetailWindow>(EquipDetailWindow.WindowType, piece, 9, null);

            m_Bench.Click(window.replaceButton);

            EquipChoiceWindowBase choice = UIManager.Instance.GetWindow<EquipChoiceWindowBase>(EquipChoiceWindowBase.WindowType);
            Assert.IsNotNull(choice);
            Assert.AreEqual(new object[] { 9, 7L, EquipWorld.Weapon }, new object[] { choice.source, choice.heroId, choice.slotKind });
        }
    }
}
