using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class MotionTests : EffectFixture
    {
        private const float Step = 0.125f;

        [TestCase(1f, 90f)]
        [TestCase(2f, 180f)]
        [TestCase(0f, 0f)]
        public void ARotator_TurnsAtItsSpeedTimesTheRate(float rate, float turned)
        {
            GameObject spun = NewObject("Spun");
            KxRotator rotator = spun.AddComponent<KxRotator>();
            rotator.ApplySpeedRate(rate, true);
            TestFrames.Run(Step);
            Quaternion before = spun.transform.rotation;
            TestFrames.Run(Step, 2);
            Assert.AreEqual(turned, Quaternion.Angle(before, spun.transform.rotation), 0.05f);
        }

        private Camera MainCamera(Vector3 at)
        {
            GameObject eye = NewObject("Eye");
            eye.transform.position = at;
            eye.tag = "MainCamera";
            return eye.AddComponent<Camera>();
        }

        [Test]
        public void WithoutAMainCamera_ABillboardKeepsItsRotation()
        {
            GameObject quad = NewObject("Quad");
            quad.transform.rotation = Quaternion.Euler(10f, 20f, 30f);
            quad.AddComponent<KxBillboard>();
            TestFrames.Run(Step, 2);
            Assert.AreEqual(0f, Quaternion.Angle(Quaternion.Euler(10f, 20f, 30f), quad.transform.rotation), 0.01f);
        }

        [Test]
        public void ABillboard_FacesAlongTheCameraView_AndItsSpinRollsHalfATurnInASecond()
        {
            Camera eye = MainCamera(new Vector3(0f, 0f, -10f));
            GameObject quad = NewObject("Quad");
            quad.transform.position = new Vector3(3f, 0f, 0f);
            KxBillboard billboard = quad.AddComponent<KxBillboard>();
            TestFrames.Run(Step);
            Assert.AreEqual(0f, Vector3.Angle(eye.transform.forward * -1f, quad.transform.forward), 0.01f,
                            "its forward points back along the view, parallel for every billboard");

            billboard.rotation = BillboardRotation.Spin;
            billboard.spinAngle = 0f;
            TestFrames.Run(Step, 8);
            Assert.AreEqual(180f, billboard.spinAngle, 1e-3f);
            Assert.AreEqual(180f, Vector3.Angle(Vector3.up, quad.transform.up), 0.05f, "rolled upside down");
        }

        [Test]
        public void AttachingAnEffect_RefreshesItsBillboards()
        {
            MainCamera(new Vector3(0f, 0f, -10f));
            GameObject parent = NewObject("Parent");
            GameObject effect = NewObject("Effect");
            KxBillboard billboard = NewChild(effect, "Quad").AddComponent<KxBillboard>();
            billboard.rotation = BillboardRotation.RandomAngle;
            billboard.randomAngle = -1f;
            KxEffectBase owner = parent.AddComponent<KxEffectBase>();

            owner.AttachToParent(parent.transform, effect.transform, true, null);

            Assert.GreaterOrEqual(billboard.randomAngle, 0f, "a new random angle");
        }

        [Test]
        public void TheDuplicatorsDefaults_MakeThreeCopiesWithinAThirdOfASecond_FromAHiddenTemplate()
        {
            GameObject parent = NewObject("Parent");
            GameObject source = NewChild(parent, "Burst");
            NewChild(source, "Flash");
            source.AddComponent<KxDuplicator>();
            TestFrames.Run(0.0625f);
            KxDuplicator duplicator = source.GetComponent<KxDuplicator>();
            GameObject template = duplicator.GetTemplate();
            Assert.IsNotNull(template);
            Assert.IsFalse(template.activeSelf, "the template never shows");
            Assert.AreSame(parent.transform, template.transform.parent);

            TestFrames.Run(0.0625f, 5);

            int copies = 0;
            for (int i = 0; i < parent.transform.childCount; i++)
            {
                Transform child = parent.transform.GetChild(i);
                if (child.gameObject.activeSelf && child.name.StartsWith("Burst(Clone)(Clone)" + KxDuplicator.NameSeparator))
                {
                    copies++;
                    Assert.IsNotNull(child.Find("Flash"), "a copy keeps the children");
                }
            }
            Assert.AreEqual(3, copies);
            Assert.AreEqual(0, source.transform.childCount, "the source is stripped to its anchor");
            Assert.AreEqual(0, duplicator.GetPlayState());
            TestFrames.Run(0.0625f, 4);
            Assert.AreEqual(3, duplicator.copies, "and then nothing");

            Object.DestroyImmediate(source);
            TestFrames.Run(0.0625f);
            Assert.IsTrue(template == null, "destroyed with the component");
        }

        [Test]
        public void WithoutAParent_TheDuplicatorMakesNothing()
        {
            GameObject source = NewObject("Loose");
            KxDuplicator duplicator = source.AddComponent<KxDuplicator>();
            TestFrames.Run(0.0625f, 6);
            Assert.IsNull(duplicator.GetTemplate());
            Assert.AreEqual(0, duplicator.copies);
        }
    }
}
