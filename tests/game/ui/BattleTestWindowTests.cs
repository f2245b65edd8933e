using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The battle test window over a battle that writes down what it is asked.
    [TestFixture]
    public class BattleTestWindowTests
    {
        // A battle of the test variant holding units by position.
        private class TestBattle : BaseScene, IBattleTestScene
        {
            public readonly Dictionary<int, FightSprite> units = new Dictionary<int, FightSprite>();
            public readonly List<string> asked = new List<string>();

            public FightSprite UnitAt(int position)
            {
                FightSprite unit;
                return units.TryGetValue(position, out unit) ? unit : null;
            }

            public void StopUnit(FightSprite unit)
            {
                asked.Add("stop " + unit.configId);
            }

            public void RemoveUnit(FightSprite unit)
            {
                asked.Add("remove " + unit.configId);
                units.Remove(BattleTestWindow.UnitPosition);
            }

            public FightSprite AddEnemy(int prototypeId)
            {
                asked.Add("add " + prototypeId);
                FightSprite unit = new FightSprite();
                unit.configId = prototypeId;
                units[BattleTestWindow.UnitPosition] = unit;
                return unit;
            }

            public void HandText(string text)
            {
                asked.Add("text " + text);
            }

            public void PlayAction(int action, FightSprite unit)
            {
                asked.Add("play " + action + " by " + unit.configId);
            }
        }

        private WindowBench m_Bench;
        private TestBattle m_Battle;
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
            m_Battle = new TestBattle();
            m_Bench.Main.SceneObject = m_Battle;
            FightSprite old = new FightSprite();
            old.configId = 500;
            m_Battle.units[BattleTestWindow.UnitPosition] = old;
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
            CollectionAssert.AreEqual(new[] { "stop 500", "remove 500", "add 301" }, m_Battle.asked);
            Assert.AreEqual(301, m_Window.currentUnit.configId);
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
            m_Battle.asked.Clear();
            Click(m_Window.actionButtons[1].gameObject);
            CollectionAssert.AreEqual(new[] { "text " + BattleTestWindow.ControllerText, "play 1 by 301" },
                                      m_Battle.asked);
            Assert.IsFalse(m_Window.actionButtons[0].isEnabled);
            Assert.IsFalse(m_Window.actionButtons[1].isEnabled);
            Assert.IsFalse(m_Window.acceptsClicks);
            m_Battle.asked.Clear();
            Click(Row(1));
            CollectionAssert.IsEmpty(m_Battle.asked, "rows wait for the action");

            m_Window.currentUnit.RaiseNotify(EnumSpriteNotifyType.ClipFinished, null);
            Assert.IsFalse(m_Window.acceptsClicks, "kind 2 is not the end of the action");
            m_Window.currentUnit.RaiseNotify(EnumSpriteNotifyType.StepActionEnded, null);
            Assert.IsTrue(m_Window.acceptsClicks);
            Assert.IsTrue(m_Window.actionButtons[0].isEnabled);
        }

        [Test]
        public void TheBattleReadyNotice_FollowsTheUnitInPositionTwo_AndMarksTheOneInEleven()
        {
            FightSprite marked = new FightSprite();
            m_Battle.units[BattleTestWindow.MarkedPosition] = marked;
            NotificationCenter.Instance.PostNotification(BattleTestWindow.BattleReadyNotification, null, null);
            Assert.AreEqual(1, marked.GetProperty(BattleTestWindow.MarkedProperty).Value);
            Assert.AreEqual(500, m_Window.currentUnit.configId);
        }
    }
}
