using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework.Scenes
{
    // Numbers written without a box (SetFloat, SetInt): every write is a
    // change, as a fresh box would be; an owner taking unboxed changes sees
    // the old and the new value as before, and Value boxes the number once.
    [TestFixture]
    public class PropertyItemNumberTests
    {
        // An owner of unboxed changes that writes down each change's values.
        private class ChangeOwner : IPropertyChangeOwner
        {
            public readonly List<object[]> changes = new List<object[]>();
            public readonly List<string> untyped = new List<string>();

            public void NotifyPropertyChanged(ref PropertyChange change)
            {
                changes.Add(new[] { change.Key, change.OldValue, change.NewValue });
            }

            public void NotifyPropertyChanged(int key, object oldValue, object newValue)
            {
                untyped.Add(key + " " + oldValue + ">" + newValue);
            }

            public PropertyItem GetProperty(int key)
            {
                return null;
            }
        }

        // An owner of boxed changes that keeps the boxes it was given.
        private class BoxOwner : IPropertyOwner
        {
            public readonly List<object[]> changes = new List<object[]>();

            public void NotifyPropertyChanged(int key, object oldValue, object newValue)
            {
                changes.Add(new[] { key, oldValue, newValue });
            }

            public PropertyItem GetProperty(int key)
            {
                return null;
            }
        }

        [Test]
        public void UnboxedWrites_NotifyEachWrite_WithTheOldAndNewValues_AndValueBoxesOnce()
        {
            ChangeOwner owner = new ChangeOwner();
            object first = 10f;
            PropertyItem health = new PropertyItem(3, first);
            health.Owner = owner;

            health.SetFloat(7.5f);
            health.SetFloat(7.5f);
            Assert.AreEqual(2, owner.changes.Count, "the same number again is a new value");
            Assert.AreEqual(new object[] { 3, 10f, 7.5f }, owner.changes[0]);
            Assert.AreSame(first, owner.changes[0][1], "a held box is handed on as itself");
            Assert.AreEqual(new object[] { 3, 7.5f, 7.5f }, owner.changes[1]);

            object box = health.Value;
            Assert.AreEqual(7.5f, box);
            Assert.AreSame(box, health.Value, "a number is boxed once");
            health.SetValue(box);
            Assert.AreEqual(2, owner.changes.Count, "its own box again changes nothing");

            // A box written over an unboxed number, and an int of another item.
            health.SetFloat(2f);
            object written = "gone";
            health.SetValue(written);
            Assert.AreEqual(new object[] { 3, 2f, "gone" }, owner.changes[3]);
            Assert.AreSame(written, owner.changes[3][2]);
            Assert.AreSame(written, health.Value);
            PropertyItem energy = new PropertyItem(4, 0);
            energy.Owner = owner;
            energy.SetInt(2);
            Assert.AreEqual(new object[] { 4, 0, 2 }, owner.changes[4]);
            Assert.AreEqual(2, energy.Value);
            Assert.IsInstanceOf<int>(energy.Value);
            Assert.IsEmpty(owner.untyped, "every change went the unboxed way");
        }

        [Test]
        public void NullAndSilentWrites_OverAnUnboxedNumber_AreStoredAsWritten()
        {
            ChangeOwner owner = new ChangeOwner();
            PropertyItem item = new PropertyItem(5, null);
            item.Owner = owner;
            item.SetInt(1);
            // The number has no box yet: null is still a new value.
            item.SetValue(null);
            Assert.AreEqual(new object[] { 5, 1, null }, owner.changes[1]);
            Assert.IsNull(item.Value);

            item.SetInt(6);
            item.SetValueSilently(null);
            Assert.IsNull(item.Value, "a silent null replaces the unboxed number");
            Assert.AreEqual(3, owner.changes.Count);
            Assert.AreEqual(0f, new PropertyItem(6, 0).NumberAsFloat());
            item.SetInt(9);
            Assert.AreEqual(9f, item.NumberAsFloat(), "an int read as a float, as Convert reads it");
        }

        [Test]
        public void ForAnOwnerOfBoxes_AWrittenNumber_IsOneNewBox_TheOwnerAndValueShare()
        {
            BoxOwner owner = new BoxOwner();
            PropertyItem item = new PropertyItem(8, 1f);
            item.Owner = owner;
            item.SetFloat(1f);
            item.SetInt(3);
            Assert.AreEqual(2, owner.changes.Count);
            Assert.AreEqual(new object[] { 8, 1f, 1f }, owner.changes[0]);
            Assert.AreEqual(new object[] { 8, 1f, 3 }, owner.changes[1]);
            Assert.AreSame(owner.changes[1][2], item.Value);
            Assert.AreSame(owner.changes[0][2], owner.changes[1][1], "the old value is the box the owner was given");
        }
    }
}
