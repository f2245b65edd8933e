using NUnit.Framework;

namespace NexilEngine.Tests
{
    // Matrix4x4 members that reach the engine's natives; these run inside the test host.
    [TestFixture]
    public class Matrix4x4BindingTests
    {
        private static void AreClose(Matrix4x4 expected, Matrix4x4 actual, float tolerance, string what)
        {
            for (int i = 0; i < 16; i++)
                Assert.AreEqual(expected[i], actual[i], tolerance, what + " element " + i);
        }

        [Test]
        public void Inverse_OfTheZeroMatrix_IsTheZeroMatrix()
        {
            Matrix4x4 zero = new Matrix4x4();
            Assert.IsTrue(Matrix4x4.Inverse(zero).Equals(zero));
            Assert.IsTrue(zero.inverse.Equals(zero));
        }

        [Test]
        public void Inverse_OfASingularMatrix_ComesBackUnchanged()
        {
            Matrix4x4 flat = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.AngleAxis(30f, Vector3.up),
                                           new Vector3(1f, 0f, 2f));
            Assert.IsTrue(Matrix4x4.Inverse(flat).Equals(flat));
        }

        [Test]
        public void Inverse_UndoesATransform()
        {
            Matrix4x4 m = Matrix4x4.TRS(new Vector3(1f, -2f, 3f), Quaternion.Euler(10f, 20f, 30f),
                                        new Vector3(2f, 0.5f, 4f));
            AreClose(Matrix4x4.identity, m.inverse * m, 1e-5f, "inverse * m");
            AreClose(Matrix4x4.identity, m * Matrix4x4.Inverse(m), 1e-5f, "m * inverse");
            Vector3 p = new Vector3(0.5f, 7f, -3f);
            FloatAssert.AreClose(p, m.inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), 1e-4f, "point round trip");
            Assert.IsTrue(Matrix4x4.Inverse(Matrix4x4.identity).Equals(Matrix4x4.identity), "identity");
        }

        [Test]
        public void Inverse_LeavesTheArgumentAlone()
        {
            Matrix4x4 m = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.identity, new Vector3(2f, 2f, 2f));
            Matrix4x4 copy = m;
            Matrix4x4 inverse = m.inverse;
            Assert.IsTrue(m.Equals(copy));
            Assert.IsFalse(inverse.Equals(m));
        }

        [Test]
        public void TRS_ScalesThenRotatesThenTranslates()
        {
            Vector3 pos = new Vector3(10f, 0f, -5f);
            Quaternion q = Quaternion.AngleAxis(90f, Vector3.forward);
            Vector3 s = new Vector3(2f, 3f, 4f);
            Matrix4x4 m = Matrix4x4.TRS(pos, q, s);
            Vector3 p = new Vector3(1f, 1f, 1f);
            FloatAssert.AreClose(pos + q * Vector3.Scale(s, p), m.MultiplyPoint3x4(p), 1e-5f, "point");
            FloatAssert.AreClose(q * Vector3.Scale(s, p), m.MultiplyVector(p), 1e-5f, "direction");
            Assert.IsTrue(m.GetColumn(3).Equals(new Vector4(10f, 0f, -5f, 1f)), "translation column");
            Assert.AreEqual(0f, m[3, 0]);
            Assert.AreEqual(0f, m[3, 1]);
            Assert.AreEqual(0f, m[3, 2]);
        }

        [Test]
        public void TRS_OfNothing_IsTheIdentity()
        {
            Assert.IsTrue(Matrix4x4.TRS(Vector3.zero, Quaternion.identity, Vector3.one).Equals(Matrix4x4.identity));
        }
    }
}
