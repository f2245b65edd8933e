using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Equipment
{
    // The equipment refining (type 35) from its described prefab: the caps,
    // the stones a refine takes, the pending changes and their confirmation.
    [TestFixture]
    public class EquipRefineWindowTests
    {
        private const int Sword = 10094001;

        private WindowBench m_Bench;
        private EquipWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new EquipWorld(m_Bench);
            m_Bench.RegisterWindow(EquipRefineWindow.WindowType);
            m_Bench.RegisterRecording(EnumUIType.Window9);
            m_Bench.RegisterRecording(EnumUIType.Window30);
            m_Bench.Texts(EquipRefineWindow.StonesMissingText, 100011, 100012, 100015);
            m_Bench.Requests.Catch(EquipWindowKeys.RefineRequest, EquipWindowKeys.RefineConfirmRequest);
            m_World.Record(Sword, 4, EquipWorld.Weapon);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private EquipRefineWindow Open(EquipItemData piece, int source)
        {
            EquipRefineWindow window = m_World.Open<EquipRefineWindow>(EquipRefineWindow.WindowType, new object[0]);
            window.Open(piece, source);
            m_Bench.Frame();
            return window;
        }

        private static bool Shown(Component part)
        {
            return part.gameObject.activeSelf;
        }

        // Grade, level, slot, attribute: the cap.
        [TestCase(4, 39, EquipWorld.Weapon, 100011, 288)]
        [TestCase(5, 0, EquipWorld.Ring, 100011, 225)]
        [TestCase(4, 40, EquipWorld.Armour, 100015, 71)]
        [TestCase(4, 40, EquipWorld.Weapon, 100016, 95)]
        [TestCase(4, 59, EquipWorld.Weapon, 100016, 95)]
        [TestCase(4, 60, EquipWorld.Weapon, 100016, 134)]
        [TestCase(6, 40, EquipWorld.Weapon, 100011, 0)]
        [TestCase(3, 40, EquipWorld.Weapon, 100011, 0)]
        [TestCase(4, 40, EquipWorld.Weapon, 100013, 0)]
        [TestCase(4, 40, 1000105, 100011, 0)]
        public void TheCapComesFromGradeLevelAndSlot_InSinglePrecisionRatios(int grade, int level, int slot,
                                                                             int attribute, int cap)
        {
            Assert.AreEqual(cap, EquipRefineWindow.GetCap(grade, level, slot, attribute));
        }

        [Test]
        public void ABasePieceShowsItsBaseValuesAndCaps_AndARefinedOneItsRefinedAttributes()
        {
            EquipItemData plain = m_World.Piece(1, Sword, 39, 0);
            EquipRefineWindow window = Open(plain, 30);

            Assert.AreEqual("T100011", window.attributeNames[0].text);
            Assert.AreEqual("50", window.baseValues[0].text);
            Assert.AreEqual(Color.yellow, window.baseValues[0].color);
            Assert.AreEqual(Color.red, window.attributeNames[0].color);
            Assert.AreEqual(EquipRefineWindow.NoRefineText, window.refineValues[0].text);
            Assert.AreEqual("288", window.capValues[0].text);
            Assert.AreEqual(new[] { true, true, false, false }, new List<Component>(window.rows).ConvertAll(Shown).ToArray());
            Assert.IsTrue(window.refineButtons[0].activeSelf);
            Assert.IsFalse(window.resultButtons[0].activeSelf);

            EquipItemData refined = m_World.Piece(2, Sword, 39, 0, 100015, 12.7f, 100011, 30f);
            window.Open(refined, 30);

            Assert.AreEqual(new[] { "T100015", "T100011" }, new[] { window.attributeNames[0].text, window.attributeNames[1].text });
            Assert.AreEqual(string.Empty, window.baseValues[0].text, "a refined attribute without a base value");
            Assert.AreEqual("12", window.refineValues[0].text);
            Assert.AreEqual("50", window.baseValues[1].text);
            Assert.AreEqual("30", window.refineValues[1].text);
            Assert.AreEqual("72", window.capValues[0].text, "grade 4, level 39, slot 1000101: 1.5 x 60 x 0.8");
        }

        // Kind, button (1, 5 or 10 refines), stones owned: whether the refine goes out.
        [TestCase(1, 2, 20, true)]
        [TestCase(1, 2, 19, false)]
        [TestCase(2, 2, 10, true)]
        [TestCase(3, 2, 9, false)]
        [TestCase(1, 0, 2, true)]
        public void ACheapRefineTakesTwoStones_TheOthersOne(int kind, int button, int stones, bool sent)
        {
            m_World.Stones(stones);
            EquipRefineWindow window = Open(m_World.Piece(1, Sword, 10, 0), 30);

            m_Bench.Click(kind == 1 ? window.kindButton1 : kind == 2 ? window.kindButton2 : window.kindButton3);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.refineButtons[button]);

            Notification request = m_Bench.Requests.Last(EquipWindowKeys.RefineRequest);
            Assert.AreEqual(sent, request != null);
            Assert.AreEqual(sent ? new string[0] : new[] { "T30088" }, m_Bench.Tips.ToArray());
            if (!sent)
                return;
            Assert.AreEqual(1L, request.GetParam(EquipWindowKeys.EquipIdKey));
            Assert.AreEqual(EquipRefineWindow.RefineCounts[button], request.GetParam(EquipWindowKeys.RefineCountKey));
            Assert.AreEqual(kind, request.GetParam(EquipWindowKeys.RefineKindKey));
        }

        [Test]
        public void TheAnswersChangesShowAfterTheEffect_MarkedUpOrDown()
        {
            m_World.Stones(40);
            EquipItemData piece = m_World.Piece(1, Sword, 10, 0);
            EquipRefineWindow window = Open(piece, 30);
            m_Bench.Click(window.refineButtons[1]);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(EquipWindowKeys.RefineRequest), new Dictionary<string, object>
            {
                { EquipWindowKeys.RefineChangesKey, new Dictionary<string, object> { { "100011", -3.6 }, { "100012", "4" }, { "100015", 0 } } },
            });
            m_Bench.Frame();
            CollectionAssert.Contains(m_Bench.Sounds, EquipRefineWindow.RefineSound);
            Assert.IsTrue(window.refineButtons[0].activeSelf, "the results wait for the effect");

            m_Bench.Wait(0.5625f);

            Assert.IsFalse(window.refineButtons[0].activeSelf);
            Assert.IsTrue(window.resultButtons[0].activeSelf);
            Assert.AreEqual(EquipRefineWindow.CountSprites[1], window.countSprite.spriteName);
            Assert.AreEqual(new[] { "-3", "+4", "0" }, new[] { window.changeLabels[0].text, window.changeLabels[1].text, window.changeLabels[2].text });
            Assert.AreEqual(new[] { false, true, false }, new[] { Shown(window.upMarks[0]), Shown(window.upMarks[1]), Shown(window.upMarks[2]) });
            Assert.AreEqual(new[] { true, false, false }, new[] { Shown(window.downMarks[0]), Shown(window.downMarks[1]), Shown(window.downMarks[2]) });
            Assert.AreEqual(-3.6f, piece.otherAttributes[100011], 1e-5f);
        }

        // An answer without its changes, or with a change that does not read: nothing changes.
        [TestCase(null)]
        [TestCase("not a table")]
        [TestCase("bad key")]
        [TestCase("bad value")]
        public void AnAnswerWhoseChangesDoNotRead_ChangesNothing(string broken)
        {
            m_World.Stones(40);
            EquipItemData piece = m_World.Piece(1, Sword, 10, 0);
            EquipRefineWindow window = Open(piece, 30);
            m_Bench.Click(window.refineButtons[0]);
            Dictionary<string, object> data = new Dictionary<string, object>();
            if (broken == "not a table")
                data[EquipWindowKeys.RefineChangesKey] = 7;
            else if (broken == "bad key")
                data[EquipWindowKeys.RefineChangesKey] = new Dictionary<string, object> { { "100011", 1 }, { "x", 2 } };
            else if (broken == "bad value")
                data[EquipWindowKeys.RefineChangesKey] = new Dictionary<string, object> { { "100011", "lots" } };

            m_Bench.Requests.Answer(m_Bench.Requests.Last(EquipWindowKeys.RefineRequest), data);
            m_Bench.Frame();
            m_Bench.Wait(0.5625f);

            Assert.AreEqual(0, piece.otherAttributes.Count);
            Assert.IsTrue(window.refineButtons[0].activeSelf);
        }

        [Test]
        public void APieceWithPendingChangesOpensOnItsResults_WhoseButtonsKeepRefineOrDropThem()
        {
            m_World.Stones(3);
            EquipItemData piece = m_World.Piece(1, Sword, 10, 0);
            piece.otherAttributes[100012] = 5f;
            EquipRefineWindow window = Open(piece, 30);

            Assert.IsTrue(window.resultButtons[0].activeSelf);
            Assert.AreEqual("+5", window.changeLabels[0].text);
            Assert.AreEqual("3", window.stoneCountLabel.text);

            m_Bench.Click(window.resultButtons[0]);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.resultButtons[2]);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.resultButtons[1]);

            List<object> operations = new List<object>();
            foreach (Notification sent in m_Bench.Requests.Sent)
                operations.Add(sent.Name == EquipWindowKeys.RefineConfirmRequest ? sent.GetParam(EquipWindowKeys.OperationKey) : sent.Name);
            Assert.AreEqual(new object[] { 2, 1, EquipWindowKeys.RefineRequest }, operations.ToArray());

            Dictionary<string, object> stored = new Dictionary<string, object>
            {
                { EquipKeys.EquipId, 1L }, { EquipKeys.Level, 10 }, { EquipKeys.Equipped, "false" },
                { EquipKeys.ConfigId, Sword }, { EquipKeys.ExtraValue, 0 }, { EquipKeys.OwnerHeroId, 0L },
                { EquipKeys.BonusAttributes, new Dictionary<string, object> { { "100012", "5" } } },
            };
            m_Bench.Requests.Answer(m_Bench.Requests.Last(EquipWindowKeys.RefineConfirmRequest),
                                    new Dictionary<string, object> { { EquipAnswerKeys.Piece, stored } });
            m_Bench.Frame();

            Assert.IsTrue(window.refineButtons[0].activeSelf, "back to choosing");
            Assert.AreEqual("5", window.refineValues[0].text);
            Assert.AreNotSame(piece, window.equip);
        }

        // Source: the window closing opens, with its data.
        [TestCase(9, EnumUIType.Window9, new object[] { false })]
        [TestCase(30, EnumUIType.Window30, new object[0])]
        public void CloseGoesBackToTheSquadOrTheBag(int source, EnumUIType opened, object[] data)
        {
            EquipRefineWindow window = Open(m_World.Piece(1, Sword, 10, 0), source);

            m_Bench.Click(window.closeButton);
            m_Bench.Frame();

            CollectionAssert.AreEqual(data, (object[])m_Bench.Opened(opened));
        }

        [Test]
        public void FromAnywhereElse_CloseClosesIt()
        {
            EquipRefineWindow window = Open(m_World.Piece(1, Sword, 10, 0), 73);

            m_Bench.Click(window.closeButton);

            Assert.IsFalse(m_Bench.IsOpen(EquipRefineWindow.WindowType));
        }
    }
}
