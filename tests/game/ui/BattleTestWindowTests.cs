using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The battle test window over the battle's test variant.
    [TestFixture]
    public class BattleTestWindowTests
    {
        // An action that runs until stopped, counting its stops.
        private class HeldAction : SpriteAction
        {
            public int stops;

            protected override void OnStop()
            {
                stops++;
            }
        }

        private WindowBench m_Bench;
        private TestBattleScene m_Battle;
        private FightSprite m_Old;
        private HeldAction m_Held;
        private BattleTestWindow m_Window;
        private GameObject m_List;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        private GameObject Make(string name)
        {
            GameObject made = new GameObject(name);
            m_Made.Add(made);
            return made;
        }

        private UIButtonTint ActionButton(string name)
        {
            GameObject button = Make(name);
            button.AddComponent<BoxCollider>();
            return button.AddComponent<UIButtonTint>();
        }

        private void Record(int id, string name, int prototypeId, params int[] values)
        {
            BattleTestPrototype record = m_Bench.Record<BattleTestPrototype>(id);
            record.Name = name;
            record.PrototypeId = prototypeId;
            record.Values.AddRange(values);
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(BattleTestWindow.Table, out table))
                PrototypeManager.Instance.RecordsByTable[BattleTestWindow.Table] = table = new Dictionary<int, BasePrototype>();
            table[id] = record;
        }

        [SetUp]
        public void OpenTheWindow()
        {
            m_Bench = new WindowBench();
            foreach (int hero in new[] { 500, 301, 302, 303 })
                m_Bench.Record<HeroPrototype>(hero);
            m_Battle = new TestBattleScene();
            m_Bench.Main.SceneObject = m_Battle;
            m_Old = m_Battle.AddEnemy(500);
            m_Held = new HeldAction();
            m_Old.AddAction(m_Held);
            Record(1, "one", 301, 1, 2, 3);
            Record(2, "same", 302, 1, 2, 3, 9);
            Record(3, "two", 303, 1, 2, 4);

            m_List = Make("List");
            m_List.AddComponent<UIWidgetPanel>();
            m_List.AddComponent<UIDragScrollPanel>();
            GameObject row = m_Bench.Build.Root("Row");
            m_Bench.Build.Label(row, "Label", 0f, 0f);
            GameObject holder = Make("Battle test");
            m_Window = holder.AddComponent<BattleTestWindow>();
            m_Window.listParent = m_List.transform;
            m_Window.rowPrefab = row;
            m_Window.actionButtons = new[] { ActionButton("Act 0"), ActionButton("Act 1") };
            m_Window.Show();
            m_Window.RefreshList();
            m_Bench.Frame();
        }

        [TearDown]
        public void CloseTheWindow()
        {
            m_Window.Hide();
            foreach (GameObject made in m_Made)
                Object.DestroyImmediate(made);
            m_Made.Clear();
            PrototypeManager.Instance.RecordsByTable.Remove(BattleTestWindow.Table);
            m_Bench.Dispose();
        }

        private GameObject Row(int index)
        {
            return m_List.transform.GetChild(index).gameObject;
        }

        private string RowText(int index)
        {
            return Row(index).GetComponentInChildren<UITextWidget>().text;
        }

        private void Click(GameObject target)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(target);
        }

        [Test]
        public void RecordsOfTheSameFirstThreeValues_GiveOneRow_NumberedAndPlacedDownTheList()
        {
            Assert.AreEqual(2, m_List.transform.childCount);
            Assert.AreEqual("1.one", RowText(0));
            Assert.AreEqual("2.two", RowText(1));
            Assert.AreEqual(new Vector3(-120f, 0f, 0f), Row(0).transform.localPosition);
            Assert.AreEqual(new Vector3(-120f, -30f, 0f), Row(1).transform.localPosition);
            m_Window.RefreshList();
            Assert.AreEqual(2, m_List.transform.childCount, "a second listing replaces the rows");
        }

        [Test]
        public void ARow_ReplacesTheUnitInPositionTwo_AndASecondRowGivesTheFirstItsLabelBack()
        {
            Click(Row(0));
            Assert.AreEqual(1, m_Held.stops, "the unit replaced is stopped");
            Assert.IsNull(m_Old.CurrentAction());
            Assert.IsFalse(m_Battle.Sprites.Contains(m_Old), "and leaves the battle");
            FightSprite made = m_Battle.UnitAt(BattleTestWindow.UnitPosition);
            Assert.AreSame(made, m_Window.currentUnit);
            Assert.AreEqual(301, made.configId);
            Assert.IsTrue(m_Battle.Sprites.Contains(made));
            Assert.AreEqual(TestBattleScene.EnemySide, made.unitInfo.side);
            Assert.AreEqual(BattleTestWindow.SelectedPrefix + "1.one", RowText(0));
            Click(Row(1));
            Assert.AreEqual("1.one", RowText(0));
            Assert.AreEqual(BattleTestWindow.SelectedPrefix + "2.two", RowText(1));
            Assert.AreEqual("two", m_Window.selectedRecord.Name);
        }

        [Test]
        public void AnAction_LocksTheButtonsAndRows_UntilTheUnitReportsItDone()
        {
            Click(Row(0));
            FightSprite unit = m_Window.currentUnit;
            FightSprite foe = new FightSprite();
            m_Battle.GetUnits()[1][3] = foe;
            // A skill that no skill manager plays holds the unit in its first step.
            unit.SetSkills(new List<SkillItem> { new SkillItem("a"), new SkillItem("b") });
            Click(m_Window.actionButtons[1].gameObject);
            Assert.AreEqual(BattleTestWindow.ControllerText, m_Battle.controllerText);
            Assert.AreSame(unit, m_Battle.GetCurrentActor());
            Assert.AreSame(unit.SkillAt(1), unit.currentSkill, "the button's number is the skill's slot");
            CollectionAssert.AreEqual(new[] { foe }, unit.targets, "on the other side's standing unit");
            Assert.IsFalse(m_Window.actionButtons[0].isEnabled);
            Assert.IsFalse(m_Window.actionButtons[1].isEnabled);
            Assert.IsFalse(m_Window.acceptsClicks);
            Click(Row(1));
            Assert.AreSame(unit, m_Battle.UnitAt(BattleTestWindow.UnitPosition), "rows wait for the action");

            unit.RaiseNotify(EnumSpriteNotifyType.ClipFinished, null);
            Assert.IsFalse(m_Window.acceptsClicks, "kind 2 is not the end of the action");
            unit.OnStepFinished();
            Assert.IsTrue(m_Window.acceptsClicks, "the skill's end ends the turn");
            Assert.IsTrue(m_Window.actionButtons[0].isEnabled);
        }

        [Test]
        public void TheBattleReadyNotice_FollowsTheUnitInPositionTwo_AndMarksTheOneInEleven()
        {
            FightSprite marked = new FightSprite();
            m_Battle.GetUnits()[1][BattleTestWindow.MarkedPosition - BattleScene.Positions] = marked;
            NotificationCenter.Instance.PostNotification(BattleTestWindow.BattleReadyNotification, null, null);
            Assert.AreEqual(1, marked.GetProperty(BattleTestWindow.MarkedProperty).Value);
            Assert.AreSame(m_Old, m_Window.currentUnit);
        }
    }
}
