using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Choices kept in the player preferences under keys of the object names
    // "Difficulty", "Music" and "Quality".
    [TestFixture]
    public class UIPersistedChoiceTests : ClockFixture
    {
        private static readonly string[] s_Keys =
        {
            UIPersistedChoice.KeyPrefix + "Difficulty", UIPersistedChoice.KeyPrefix + "Music",
            UIPersistedChoice.KeyPrefix + "Quality", "own key",
        };

        [SetUp]
        [TearDown]
        public void ForgetTheChoices()
        {
            foreach (string key in s_Keys)
                PlayerPrefs.DeleteKey(key);
        }

        // A list of the options with a persisted choice, woken in that order.
        private UIPersistedChoice NewList(string name, params string[] options)
        {
            GameObject go = NewObject(name);
            go.SetActive(false);
            go.AddComponent<UIDropdownList>().options.AddRange(options);
            UIPersistedChoice choice = go.AddComponent<UIPersistedChoice>();
            go.SetActive(true);
            return choice;
        }

        private UIToggleBox NewBox(GameObject parent, string name, bool initiallyChecked)
        {
            GameObject go = parent != null ? NewChild(parent, name) : NewObject(name);
            UIToggleBox box = go.AddComponent<UIToggleBox>();
            box.initiallyChecked = initiallyChecked;
            if (parent != null)
                box.groupRoot = parent.transform;
            return box;
        }

        // The parent "Quality" of the boxes Low, Mid and High, its persisted
        // choice woken after the boxes.
        private UIPersistedChoice NewGroup(bool allowNone, out UIToggleBox[] boxes)
        {
            GameObject parent = NewObject("Quality");
            parent.SetActive(false);
            boxes = new[] { NewBox(parent, "Low", true), NewBox(parent, "Mid", false), NewBox(parent, "High", false) };
            foreach (UIToggleBox box in boxes)
                box.allowNoneInGroup = allowNone;
            UIPersistedChoice choice = parent.AddComponent<UIPersistedChoice>();
            parent.SetActive(true);
            RunFrames(1);
            return choice;
        }

        private static string[] Checked(UIToggleBox[] boxes)
        {
            List<string> on = new List<string>();
            foreach (UIToggleBox box in boxes)
            {
                if (box.isChecked)
                    on.Add(box.name);
            }
            return on.ToArray();
        }

        [Test]
        public void ListsOfTheSameName_ShareOneChoice_StoredOnEveryChange()
        {
            UIPersistedChoice first = NewList("Difficulty", "Easy", "Hard");
            RunFrames(1);
            first.GetComponent<UIDropdownList>().selectedOption = "Hard";
            Assert.AreEqual("Hard", PlayerPrefs.GetString(first.EffectiveKey));
            Assert.AreEqual(UIPersistedChoice.KeyPrefix + "Difficulty", first.EffectiveKey);
            Assert.AreEqual(12, UIPersistedChoice.KeyPrefix.Length);

            UIPersistedChoice second = NewList("Difficulty", "Easy", "Hard");
            RunFrames(1);

            Assert.AreEqual("Hard", second.GetComponent<UIDropdownList>().selectedOption);
        }

        [Test]
        public void AListWithoutStoredChoice_KeepsItsStartSelection()
        {
            UIPersistedChoice choice = NewList("Difficulty", "Easy", "Hard");

            RunFrames(1);

            Assert.AreEqual("Easy", choice.GetComponent<UIDropdownList>().selectedOption);
        }

        [Test]
        public void AGivenKey_IsUsedInsteadOfTheName()
        {
            GameObject go = NewObject("Difficulty");
            go.SetActive(false);
            go.AddComponent<UIDropdownList>().options.AddRange(new[] { "Easy", "Hard" });
            UIPersistedChoice choice = go.AddComponent<UIPersistedChoice>();
            choice.prefKey = "own key";
            PlayerPrefs.SetString("own key", "Hard");

            go.SetActive(true);
            RunFrames(1);

            Assert.AreEqual("own key", choice.EffectiveKey);
            Assert.AreEqual("Hard", go.GetComponent<UIDropdownList>().selectedOption);
            Assert.IsFalse(PlayerPrefs.HasKey(UIPersistedChoice.KeyPrefix + "Difficulty"));
        }

        // Each row: the stored value (-1 none) and the box's state after waking.
        [TestCase(-1, true)]
        [TestCase(0, false)]
        [TestCase(1, true)]
        [TestCase(7, true)]
        public void ASingleBox_IsRestoredFromTheStoredState_CheckedWhenNoneIsStored(int stored, bool expected)
        {
            if (stored >= 0)
                PlayerPrefs.SetInt(UIPersistedChoice.KeyPrefix + "Music", stored);
            UIToggleBox box = NewBox(null, "Music", !expected);
            box.gameObject.AddComponent<UIPersistedChoice>();

            RunFrames(1);

            Assert.AreEqual(expected, box.isChecked);
        }

        [Test]
        public void ASingleBox_StoresEveryChange_UntilTheChoiceIsDestroyed()
        {
            UIToggleBox box = NewBox(null, "Music", true);
            UIPersistedChoice choice = box.gameObject.AddComponent<UIPersistedChoice>();
            RunFrames(1);

            box.SendMessage(UICamera.ClickMessage);
            Assert.AreEqual(0, PlayerPrefs.GetInt(choice.EffectiveKey, -1));
            box.SendMessage(UICamera.ClickMessage);
            Assert.AreEqual(1, PlayerPrefs.GetInt(choice.EffectiveKey, -1));

            Object.DestroyImmediate(choice);
            box.SendMessage(UICamera.ClickMessage);
            Assert.AreEqual(1, PlayerPrefs.GetInt(UIPersistedChoice.KeyPrefix + "Music", -1));
        }

        [Test]
        public void AGroup_ChecksTheStoredBox_AndStoresTheCheckedOneWhenDisabled()
        {
            PlayerPrefs.SetString(UIPersistedChoice.KeyPrefix + "Quality", "High");
            UIToggleBox[] boxes;
            UIPersistedChoice choice = NewGroup(false, out boxes);
            CollectionAssert.AreEqual(new[] { "High" }, Checked(boxes));

            boxes[1].SendMessage(UICamera.ClickMessage);
            Assert.AreEqual("High", PlayerPrefs.GetString(choice.EffectiveKey), "a group is stored when disabled");
            choice.enabled = false;

            Assert.AreEqual("Mid", PlayerPrefs.GetString(choice.EffectiveKey));
        }

        [Test]
        public void AStoredNameOfNoBox_UnchecksEveryBoxThatMayBeUnchecked()
        {
            UIToggleBox[] boxes;
            UIPersistedChoice choice = NewGroup(false, out boxes);
            CollectionAssert.IsEmpty(Checked(boxes), "before their start the boxes take any state");
            boxes[1].SendMessage(UICamera.ClickMessage);
            choice.enabled = false;
            PlayerPrefs.SetString(choice.EffectiveKey, "Ultra");

            choice.enabled = true;
            CollectionAssert.AreEqual(new[] { "Mid" }, Checked(boxes), "the group may not be emptied now");

            foreach (UIToggleBox box in boxes)
                box.allowNoneInGroup = true;
            choice.enabled = false;
            PlayerPrefs.SetString(choice.EffectiveKey, "Ultra");
            choice.enabled = true;
            CollectionAssert.IsEmpty(Checked(boxes));
        }

        [Test]
        public void DisablingAGroupWithNothingChecked_KeepsTheStoredChoice()
        {
            UIToggleBox[] boxes;
            UIPersistedChoice choice = NewGroup(true, out boxes);
            boxes[0].isChecked = false;
            PlayerPrefs.SetString(choice.EffectiveKey, "Mid");

            choice.enabled = false;

            Assert.AreEqual("Mid", PlayerPrefs.GetString(choice.EffectiveKey));
        }
    }
}
