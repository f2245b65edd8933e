using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIToolsHierarchyTests : SceneFixture
    {
        [Test]
        public void AddWidgetChild_DrawsAboveEveryWidgetUnderTheParent()
        {
            GameObject parent = NewObject("parent");
            parent.layer = 5;
            NewWidget(parent, "a", Vector2.one, Vector3.zero).depth = 2;
            NewWidget(parent, "b", Vector2.one, Vector3.zero).depth = 7;

            SizedWidget added = UITools.AddWidgetChild<SizedWidget>(parent);
            Keep(added.gameObject);

            Assert.AreEqual(8, added.depth);
            Assert.AreSame(parent.transform, added.transform.parent);
            Assert.AreEqual(new Vector3(100f, 100f, 1f), added.transform.localScale);
            Assert.AreEqual(5, added.gameObject.layer);
            Assert.AreEqual("GameTests.UIKit.SizedWidget", added.gameObject.name);

            GameObject empty = NewObject("empty");
            Assert.AreEqual(0, UITools.NextDepth(empty));
            Assert.AreEqual(0, Keep(UITools.AddWidgetChild<SizedWidget>(empty).gameObject).GetComponent<SizedWidget>().depth);
        }

        [Test]
        public void AddEmptyChild_ResetsTheLocalTransformAndCopiesTheLayer()
        {
            GameObject parent = NewObject("parent");
            parent.layer = 8;
            parent.transform.position = new Vector3(5f, 6f, 7f);
            parent.transform.localScale = new Vector3(2f, 2f, 2f);

            GameObject child = Keep(UITools.AddEmptyChild(parent));

            Assert.AreSame(parent.transform, child.transform.parent);
            Assert.AreEqual(Vector3.zero, child.transform.localPosition);
            Assert.AreEqual(Vector3.one, child.transform.localScale);
            Assert.AreEqual(8, child.layer);
            Assert.IsNull(Keep(UITools.AddEmptyChild(null)).transform.parent);
        }

        // A prefab of a button (a tint on the root and one on a child) in
        // the scene, inactive so that nothing of it wakes.
        private GameObject NewButtonPrefab()
        {
            GameObject prefab = NewObject("prefab");
            prefab.SetActive(false);
            prefab.transform.localPosition = new Vector3(3f, 4f, 5f);
            prefab.AddComponent<UIButtonTint>();
            NewChild(prefab, "inner").AddComponent<UIButtonTint>();
            return prefab;
        }

        // Each row: whether the parent is adapted to the screen already, and
        // so whether the copy's buttons keep adapting their scale.
        [TestCase(false, true)]
        [TestCase(true, false)]
        public void AddChild_PlacesTheCopyUnderTheParentAndStopsAdaptingItUnderAnAdaptedOne(bool parentAdapted,
                                                                                           bool copyAdapts)
        {
            GameObject parent = NewObject("parent");
            parent.layer = 9;
            parent.transform.position = new Vector3(1f, 2f, 3f);
            GameObject prefab = NewButtonPrefab();
            UIKitHooks.isScreenAdapted = delegate(GameObject go) { return parentAdapted && go == parent; };
            try
            {
                GameObject copy = Keep(UITools.AddChild(parent, prefab));

                Assert.AreSame(parent.transform, copy.transform.parent);
                Assert.AreEqual(Vector3.zero, copy.transform.localPosition);
                Assert.AreEqual(Vector3.one, copy.transform.localScale);
                Assert.AreEqual(9, copy.layer);
                foreach (UIButtonTint tint in copy.GetComponentsInChildren<UIButtonTint>(true))
                    Assert.AreEqual(copyAdapts, tint.adaptScale, tint.name);
                Assert.IsTrue(prefab.GetComponent<UIButtonTint>().adaptScale, "the prefab keeps its setting");
            }
            finally
            {
                UIKitHooks.isScreenAdapted = null;
            }
        }

        [Test]
        public void AddChild_WithoutAParent_LeavesTheCopyWhereThePrefabWas()
        {
            GameObject copy = Keep(UITools.AddChild(null, NewButtonPrefab()));

            Assert.IsNull(copy.transform.parent);
            Assert.AreEqual(new Vector3(3f, 4f, 5f), copy.transform.localPosition);
        }

        [Test]
        public void AddSpriteWidget_IsSlicedOnlyForABorderedSprite()
        {
            GameObject parent = NewObject("parent");
            UIAtlas atlas = NewObject("atlas").AddComponent<UIAtlas>();
            UIAtlasSprite plain = new UIAtlasSprite();
            plain.name = "plain";
            UIAtlasSprite framed = new UIAtlasSprite();
            framed.name = "framed";
            framed.outer = new Rect(0f, 0f, 32f, 32f);
            framed.inner = new Rect(4f, 4f, 24f, 24f);
            atlas.spriteList.Add(plain);
            atlas.spriteList.Add(framed);

            UISpriteWidget a = UITools.AddSpriteWidget(parent, atlas, "framed");
            UISpriteWidget b = UITools.AddSpriteWidget(parent, atlas, "plain");
            UISpriteWidget c = UITools.AddSpriteWidget(parent, null, "framed");

            Assert.AreEqual(UISpriteWidget.UISpriteKind.Sliced, a.kind);
            Assert.AreEqual(UISpriteWidget.UISpriteKind.Simple, b.kind);
            Assert.AreEqual(UISpriteWidget.UISpriteKind.Simple, c.kind);
            Assert.AreSame(atlas, a.atlas);
            Assert.AreEqual("plain", b.spriteName);
            Assert.AreEqual(new[] { 0, 1, 2 }, new[] { a.depth, b.depth, c.depth });
        }

        [Test]
        public void UpwardAndDescendantLookUps()
        {
            GameObject root = NewObject("root");
            GameObject middle = NewChild(root, "middle");
            GameObject leaf = NewChild(middle, "leaf");
            SizedWidget marker = middle.AddComponent<SizedWidget>();

            Assert.AreSame(marker, UITools.FindUpward<SizedWidget>(leaf));
            Assert.AreSame(marker, UITools.FindUpward<SizedWidget>(middle));
            Assert.IsNull(UITools.FindUpward<SizedWidget>(root));
            Assert.IsNull(UITools.FindUpward<SizedWidget>(null));
            Assert.AreSame(root, UITools.GetRootObject(leaf));
            Assert.IsTrue(UITools.IsDescendant(root.transform, leaf.transform));
            Assert.IsTrue(UITools.IsDescendant(leaf.transform, leaf.transform));
            Assert.IsFalse(UITools.IsDescendant(leaf.transform, root.transform));
            Assert.IsFalse(UITools.IsDescendant(null, leaf.transform));
            Assert.AreEqual("\"root/middle/leaf\"", UITools.GetHierarchyPath(leaf));
        }

        [Test]
        public void SetLayerRecursive_ReachesEveryDescendant()
        {
            GameObject root = NewObject("root");
            GameObject leaf = NewChild(NewChild(root, "middle"), "leaf");
            UITools.SetLayerRecursive(root, 9);
            Assert.AreEqual(9, root.layer);
            Assert.AreEqual(9, leaf.layer);
        }

        [Test]
        public void ActivateTree_StopsAtAChildThatIsAlreadyActive()
        {
            GameObject root = NewObject("root");
            GameObject first = NewChild(root, "first");
            GameObject second = NewChild(root, "second");
            second.SetActive(false);
            root.SetActive(false);

            UITools.SetTreeActive(root, true);

            Assert.IsTrue(root.activeSelf);
            Assert.IsTrue(first.activeSelf);
            Assert.IsFalse(second.activeSelf);

            // With every child off, each child's tree is activated in turn.
            first.SetActive(false);
            GameObject grandchild = NewChild(second, "grandchild");
            grandchild.SetActive(false);
            root.SetActive(false);
            UITools.ActivateTree(root.transform);
            Assert.IsTrue(first.activeSelf && second.activeSelf && grandchild.activeSelf);

            UITools.SetChildrenActive(root, false);
            Assert.IsTrue(root.activeSelf);
            Assert.IsFalse(first.activeSelf || second.activeSelf);
            Assert.IsTrue(grandchild.activeSelf);
            Assert.IsFalse(UITools.IsActiveInHierarchy(grandchild));
            Assert.IsFalse(UITools.IsActiveInHierarchy(null));
        }

        [Test]
        public void SnapToPixels_LeavesWhatLiesBelowAWidgetToIt()
        {
            GameObject root = NewObject("root");
            root.transform.localPosition = new Vector3(1.4f, 2.6f, -0.5f);
            root.transform.localScale = new Vector3(1.6f, 1f, 1f);
            SizedWidget widget = NewWidget(root, "widget", Vector2.one, new Vector3(0.3f, 0f, 0f));
            GameObject underWidget = NewChild(widget.gameObject, "under");
            underWidget.transform.localPosition = new Vector3(0.3f, 0f, 0f);

            UITools.SnapToPixels(root.transform);

            Assert.AreEqual(new Vector3(1f, 3f, 0f), root.transform.localPosition);
            Assert.AreEqual(new Vector3(2f, 1f, 1f), root.transform.localScale);
            Assert.AreEqual(1, widget.snapCalls);
            Assert.AreEqual(0.3f, widget.transform.localPosition.x, 1e-6f);
            Assert.AreEqual(0.3f, underWidget.transform.localPosition.x, 1e-6f);
        }

        [Test]
        public void NotifyParentChanged_ReachesEveryWidgetBelow()
        {
            GameObject root = NewObject("root");
            SizedWidget a = NewWidget(root, "a", Vector2.one, Vector3.zero);
            SizedWidget b = NewWidget(a.gameObject, "b", Vector2.one, Vector3.zero);
            UITools.NotifyParentChanged(root);
            Assert.AreEqual(1, a.parentChangedCalls);
            Assert.AreEqual(1, b.parentChangedCalls);
        }

        // Each row: the label of a type's name.
        [TestCase(typeof(UIWidget), "Widget")]
        [TestCase(typeof(GameObject), "GameObject")]
        [TestCase(typeof(string), "System.String")]
        public void GetTypeLabel_DropsTheToolkitPrefixOrTheEngineNamespace(System.Type type, string label)
        {
            System.Reflection.MethodInfo generic = typeof(UITools).GetMethod("GetTypeLabel");
            Assert.AreEqual(label, generic.MakeGenericMethod(type).Invoke(null, null));
        }

        [Test]
        public void FindAllOfType_FindsEveryLoadedComponentOfTheType()
        {
            SizedWidget a = NewWidget(null, "a", Vector2.one, Vector3.zero);
            SizedWidget b = NewWidget(null, "b", Vector2.one, Vector3.zero);
            SizedWidget[] found = UITools.FindAllOfType<SizedWidget>();
            CollectionAssert.IsSubsetOf(new[] { a, b }, found);
        }

        [Test]
        public void RandomInclusive_ReachesBothEnds()
        {
            Assert.AreEqual(5, UITools.RandomInclusive(5, 5));
            bool low = false;
            bool high = false;
            for (int i = 0; i < 200 && !(low && high); i++)
            {
                int drawn = UITools.RandomInclusive(1, 2);
                Assert.That(drawn, Is.InRange(1, 2));
                low |= drawn == 1;
                high |= drawn == 2;
            }
            Assert.IsTrue(low && high);
        }
    }
}
