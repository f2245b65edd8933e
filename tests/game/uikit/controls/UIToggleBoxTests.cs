using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIToggleBoxTests : ClockFixture
    {
        [SetUp]
        public void ClearTheJournal()
        {
            ControlJournal.Entries.Clear();
        }

        [TearDown]
        public void RemoveTheAnimations()
        {
            UIControlHooks.animations = EngineAnimations.instance;
        }

        // A box on a new object under the parent (none: a root), writing its
        // callback and its message into the journal, with a check mark child.
        private UIToggleBox NewBox(GameObject parent, string name, Transform root, bool initiallyChecked)
        {
            GameObject go = parent != null ? NewChild(parent, name) : NewObject(name);
            go.AddComponent<ControlJournal>();
            UIToggleBox box = go.AddComponent<UIToggleBox>();
            box.checkMark = NewWidget(go, name + " mark", Vector2.one, Vector3.zero);
            box.groupRoot = root;
            box.initiallyChecked = initiallyChecked;
            box.stateChanged = delegate(bool state)
            {
                ControlJournal.Write(name, "stateChanged", state);
                ControlJournal.Write(name, "current", UIToggleBox.current != null ? UIToggleBox.current.name : null);
            };
            return box;
        }

        private static string[] Journal()
        {
            string[] entries = ControlJournal.Entries.ToArray();
            ControlJournal.Entries.Clear();
            return entries;
        }

        [Test]
        public void Start_AnnouncesTheInitialState_InOrder_AndTheCheckMarkFollows()
        {
            UIToggleBox box = NewBox(null, "a", null, false);
            Assert.IsTrue(box.checkMark.gameObject.activeSelf, "checked until started");

            RunFrames(1);

            Assert.AreEqual(new[] { "a.stateChanged(False)", "a.current(a)", "a.OnToggleState(False)" }, Journal());
            Assert.IsNull(UIToggleBox.current);
            Assert.IsFalse(box.checkMark.gameObject.activeSelf);
            box.isChecked = false;
            Assert.AreEqual(new string[0], Journal(), "the same state again is no change");
            box.SendMessage("OnClick");
            Assert.IsTrue(box.isChecked);
            Assert.AreEqual(new[] { "a.stateChanged(True)", "a.current(a)", "a.OnToggleState(True)" }, Journal());
        }

        [Test]
        public void ClickingTheCheckedBoxOfAGroupThatMayNotBeEmpty_ChangesAndAnnouncesNothing()
        {
            GameObject group = NewObject("group");
            UIToggleBox a = NewBox(group, "a", group.transform, true);
            int clicks = 0;
            a.clickCallback = delegate(object sender, int argument) { clicks++; };
            RunFrames(1);
            Journal();

            a.SendMessage("OnClick");

            Assert.IsTrue(a.isChecked);
            Assert.AreEqual(new string[0], Journal());
            Assert.AreEqual(1, clicks, "the click callback still runs");
            a.allowNoneInGroup = true;
            a.SendMessage("OnClick");
            Assert.IsFalse(a.isChecked);
        }

        [Test]
        public void BeforeStart_UncheckingAGroupedBox_IsStored_AndBecomesItsInitialState()
        {
            GameObject group = NewObject("group");
            UIToggleBox a = NewBox(group, "a", group.transform, true);

            a.isChecked = false;
            Assert.IsFalse(a.initiallyChecked);
            Assert.AreEqual(new string[0], Journal(), "nothing is announced before the start");
            RunFrames(1);

            Assert.IsFalse(a.isChecked);
            Assert.AreEqual(new[] { "a.stateChanged(False)", "a.current(a)", "a.OnToggleState(False)" }, Journal());
        }

        [Test]
        public void Checking_UnchecksTheGroupsOtherBoxes_InactiveOnesToo_ButNotThoseOfAnotherRoot_AndTheyAnnounceFirst()
        {
            GameObject group = NewObject("group");
            GameObject otherRoot = NewObject("other root");
            UIToggleBox a = NewBox(group, "a", group.transform, false);
            UIToggleBox b = NewBox(group, "b", group.transform, true);
            UIToggleBox c = NewBox(group, "c", otherRoot.transform, true);
            UIToggleBox d = NewBox(group, "d", group.transform, false);
            RunFrames(1);
            d.isChecked = true;
            d.gameObject.SetActive(false);
            Journal();

            a.isChecked = true;

            Assert.IsFalse(b.isChecked);
            Assert.IsTrue(c.isChecked, "another group under the same transform");
            Assert.IsFalse(d.isChecked, "an inactive box of the group");
            Assert.AreEqual(new[] { "d.stateChanged(False)", "d.current(d)", "a.stateChanged(True)", "a.current(a)",
                                    "a.OnToggleState(True)" },
                            Journal(), "the inactive box gets no message; the checked box announces last");
        }

        [Test]
        public void CheckingAnotherGroupFromAnAnnouncement_LeavesTheFirstGroupsUncheckingToGoOn()
        {
            GameObject first = NewObject("first");
            GameObject second = NewObject("second");
            UIToggleBox a = NewBox(first, "a", first.transform, false);
            UIToggleBox b = NewBox(first, "b", first.transform, true);
            // Found after b: a search that b's announcement overwrote would
            // hand the rest of this loop the other group's boxes, or none.
            UIToggleBox c = NewBox(first, "c", first.transform, false);
            UIToggleBox x = NewBox(second, "x", second.transform, false);
            UIToggleBox y = NewBox(second, "y", second.transform, true);
            b.stateChanged += delegate(bool state)
            {
                if (!state)
                    x.isChecked = true;
            };
            RunFrames(1);
            Journal();

            a.isChecked = true;

            Assert.IsTrue(a.isChecked);
            Assert.IsFalse(b.isChecked);
            Assert.IsFalse(c.isChecked);
            Assert.IsTrue(x.isChecked);
            Assert.IsFalse(y.isChecked);
            Assert.AreEqual(new[] { "b.stateChanged(False)", "b.current(b)", "y.stateChanged(False)", "y.current(y)",
                                    "y.OnToggleState(False)", "x.stateChanged(True)", "x.current(x)",
                                    "x.OnToggleState(True)", "b.OnToggleState(False)", "a.stateChanged(True)",
                                    "a.current(a)", "a.OnToggleState(True)" },
                            Journal());
        }

        // Each check searches its group into the array the last search left
        // filled: a destroyed box, a smaller group searched in between and
        // the group searched again must each find only the boxes there now.
        [Test]
        public void CheckingAgainAfterTheGroupChanged_UnchecksOnlyTheBoxesItHasNow()
        {
            GameObject group = NewObject("group");
            GameObject small = NewObject("small");
            UIToggleBox a = NewBox(group, "a", group.transform, true);
            UIToggleBox b = NewBox(group, "b", group.transform, false);
            UIToggleBox c = NewBox(group, "c", group.transform, false);
            UIToggleBox x = NewBox(small, "x", small.transform, false);
            UIToggleBox y = NewBox(small, "y", small.transform, true);
            RunFrames(1);
            b.isChecked = true;
            a.isChecked = true;
            Journal();

            Object.DestroyImmediate(a.gameObject);
            c.isChecked = true;
            Assert.AreEqual(new[] { "c.stateChanged(True)", "c.current(c)", "c.OnToggleState(True)" }, Journal(),
                            "the destroyed box is not searched");

            x.isChecked = true;
            b.isChecked = true;

            Assert.IsFalse(y.isChecked);
            Assert.IsFalse(c.isChecked);
            Assert.AreEqual(new[] { "y.stateChanged(False)", "y.current(y)", "y.OnToggleState(False)",
                                    "x.stateChanged(True)", "x.current(x)", "x.OnToggleState(True)",
                                    "c.stateChanged(False)", "c.current(c)", "c.OnToggleState(False)",
                                    "b.stateChanged(True)", "b.current(b)", "b.OnToggleState(True)" },
                            Journal());
        }

        // The group a change leaves: a, b (checked), c and p under the group,
        // p of another root and checked; q beside them, a box of the group
        // outside it, checked. All are started and the group was searched.
        public sealed class ChangedGroup
        {
            public GameObject group;
            public GameObject outside;
            public UIToggleBox a, b, c, p, q;
        }

        public struct GroupChange
        {
            public string name;
            public System.Action<ChangedGroup> change;
            // The boxes that announce their unchecking when c is checked, in order.
            public string[] announcing;

            public override string ToString()
            {
                return name;
            }
        }

        private static GroupChange[] GroupChanges()
        {
            return new[] {
                new GroupChange { name = "nothing", change = g => { }, announcing = new[] { "b" } },
                new GroupChange { name = "a found box takes the root", change = g => g.p.groupRoot = g.group.transform,
                                  announcing = new[] { "b", "p" } },
                new GroupChange { name = "the boxes reordered",
                                  change = g =>
                                  {
                                      g.p.groupRoot = g.group.transform;
                                      g.p.transform.SetAsFirstSibling();
                                  },
                                  announcing = new[] { "p", "b" } },
                new GroupChange { name = "a box moved in", change = g => g.q.transform.parent = g.group.transform,
                                  announcing = new[] { "b", "q" } },
                new GroupChange { name = "a box moved out", change = g => g.b.transform.parent = g.outside.transform,
                                  announcing = new string[0] },
                new GroupChange { name = "a box destroyed", change = g => Object.DestroyImmediate(g.b),
                                  announcing = new string[0] },
                new GroupChange { name = "a box's object destroyed",
                                  change = g => Object.DestroyImmediate(g.b.gameObject), announcing = new string[0] },
            };
        }

        // A check that reuses the group's last search must find the group as
        // it is now after each change that could alter what the search finds.
        [TestCaseSource("GroupChanges")]
        public void CheckingAfterAChange_FindsTheGroupAsItIsNow(GroupChange change)
        {
            ChangedGroup g = new ChangedGroup();
            g.group = NewObject("group");
            g.outside = NewObject("outside");
            g.a = NewBox(g.group, "a", g.group.transform, true);
            g.b = NewBox(g.group, "b", g.group.transform, false);
            g.c = NewBox(g.group, "c", g.group.transform, false);
            g.p = NewBox(g.group, "p", g.outside.transform, true);
            g.q = NewBox(g.outside, "q", g.group.transform, true);
            RunFrames(1);
            g.b.isChecked = true;
            Journal();

            change.change(g);
            g.c.isChecked = true;

            List<string> expected = new List<string>();
            foreach (string box in change.announcing)
                expected.AddRange(new[] { box + ".stateChanged(False)", box + ".current(" + box + ")",
                                          box + ".OnToggleState(False)" });
            expected.AddRange(new[] { "c.stateChanged(True)", "c.current(c)", "c.OnToggleState(True)" });
            Assert.AreEqual(expected.ToArray(), Journal(), change.name);
        }

        // A box added to the group after its search, not started yet: checking
        // another stores it unchecked, without an announcement.
        [Test]
        public void CheckingAfterABoxWasAdded_UnchecksTheNewBoxToo()
        {
            GameObject group = NewObject("group");
            UIToggleBox a = NewBox(group, "a", group.transform, true);
            UIToggleBox b = NewBox(group, "b", group.transform, false);
            RunFrames(1);
            b.isChecked = true;
            UIToggleBox added = NewBox(group, "added", group.transform, true);
            Journal();

            a.isChecked = true;

            Assert.IsFalse(added.isChecked);
            Assert.IsFalse(added.initiallyChecked);
            Assert.AreEqual(new[] { "b.stateChanged(False)", "b.current(b)", "b.OnToggleState(False)",
                                    "a.stateChanged(True)", "a.current(a)", "a.OnToggleState(True)" },
                            Journal());
        }

        [Test]
        public void GroupFromParent_TakesTheParentAsRoot_AtAwake()
        {
            GameObject group = NewObject("group");
            GameObject go = NewChild(group, "box");
            go.SetActive(false);
            UIToggleBox box = go.AddComponent<UIToggleBox>();
            box.groupFromParent = true;
            go.SetActive(true);

            Assert.AreSame(group.transform, box.groupRoot);
            Assert.IsFalse(box.groupFromParent);
        }

        [Test]
        public void AChange_PlaysTheToggleAnimation_ForwardsOnCheck_BackwardsOnUncheck()
        {
            UIControlHooks.animations = new ClipAnimations();
            UIToggleBox box = NewBox(null, "a", null, true);
            ClipAnimation anim = NewChild(box.gameObject, "tick").AddComponent<ClipAnimation>();
            anim.Add("tick", 1f);
            box.toggleAnimation = anim;
            RunFrames(1);
            Assert.AreEqual(1f, anim.clips[0].speed);

            box.isChecked = false;

            Assert.AreEqual(-1f, anim.clips[0].speed);
            Assert.AreEqual(1f, anim.clips[0].time, "a reverse play from the start begins at the end");
        }

        [Test]
        public void TheEnabler_FollowsTheBoxOnce_AndTheActivatorShowsItsTarget_InvertedWhenAsked()
        {
            UIToggleBox box = NewBox(null, "a", null, true);
            UIToggleEnabler enabler = box.gameObject.AddComponent<UIToggleEnabler>();
            RealTimeProbe behaviour = NewObject("behaviour").AddComponent<RealTimeProbe>();
            enabler.target = behaviour;
            enabler.invert = true;
            UIToggleActivator activator = box.gameObject.AddComponent<UIToggleActivator>();
            GameObject shown = NewObject("shown");
            activator.target = shown;
            RunFrames(1);
            int changes = 0;
            box.stateChanged += delegate(bool state) { changes++; };

            box.isChecked = false;
            Assert.IsTrue(behaviour.enabled);
            Assert.IsFalse(shown.activeSelf);
            enabler.OnToggleState(false);
            Assert.IsTrue(behaviour.enabled, "a listening enabler ignores the message");

            box.isChecked = true;
            Assert.IsFalse(behaviour.enabled);
            Assert.IsTrue(shown.activeSelf);
            activator.invert = true;
            activator.OnToggleState(true);
            Assert.IsFalse(shown.activeSelf);
            Assert.AreEqual(2, changes);
        }
    }
}
