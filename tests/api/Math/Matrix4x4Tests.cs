using System;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    // The managed members only; Inverse and TRS are tested in the host.
    [TestFixture]
    public class Matrix4x4Tests
    {
        // Element at index i is i + 1: distinct values that show where each one is stored.
        private static Matrix4x4 Numbered()
        {
            Matrix4x4 m = new Matrix4x4();
            m.m00 = 1f; m.m10 = 2f; m.m20 = 3f; m.m30 = 4f;
            m.m01 = 5f; m.m11 = 6f; m.m21 = 7f; m.m31 = 8f;
            m.m02 = 9f; m.m12 = 10f; m.m22 = 11f; m.m32 = 12f;
            m.m03 = 13f; m.m13 = 14f; m.m23 = 15f; m.m33 = 16f;
            return m;
        }

        private static Matrix4x4 Translation(float x, float y, float z)
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.m03 = x;
            m.m13 = y;
            m.m23 = z;
            return m;
        }

        private static Matrix4x4 Scale(float x, float y, float z)
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.m00 = x;
            m.m11 = y;
            m.m22 = z;
            return m;
        }

        [Test]
        public void Indexer_IsColumnMajor()
        {
            Matrix4x4 m = Numbered();
            for (int i = 0; i < 16; i++)
                Assert.AreEqual(i + 1f, m[i], "index " + i);
            Assert.AreEqual(10f, m[1, 2], "row 1, column 2 is index 9");
            Assert.AreEqual(m[9], m[1, 2]);
            Assert.AreEqual(4f, m[3, 0], "row 3, column 0 is index 3");
            Assert.AreEqual(13f, m[0, 3], "row 0, column 3 is index 12");
        }

        [Test]
        public void Indexer_RowOutsideZeroToThreeThatMapsInside_ReadsThatElement()
        {
            Matrix4x4 m = Numbered();
            Assert.AreEqual(m[4], m[4, 0], "row 4, column 0 reads index 4");
            Assert.AreEqual(m[15], m[-1, 4], "row -1, column 4 reads index 15");
        }

        [TestCase(16)]
        [TestCase(-1)]
        [TestCase(int.MaxValue)]
        [TestCase(int.MinValue)]
        public void Indexer_OutOfRange_Throws(int index)
        {
            Matrix4x4 m = Numbered();
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[index]; });
        }

        [Test]
        public void RowColumnAndColumnAccess_OutsideTheElements_Throw()
        {
            Matrix4x4 m = Numbered();
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[0, 4]; });
            Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[-1, 0]; });
            Assert.Throws<IndexOutOfRangeException>(() => m.GetColumn(4));
            Assert.Throws<IndexOutOfRangeException>(() => m.GetColumn(-1));
        }

        [Test]
        public void GetColumn_ReadsFourConsecutiveElements()
        {
            Assert.IsTrue(Numbered().GetColumn(2).Equals(new Vector4(9f, 10f, 11f, 12f)));
        }

        [Test]
        public void Identity_TimesM_EqualsM()
        {
            Matrix4x4 m = Numbered();
            Assert.IsTrue((Matrix4x4.identity * m).Equals(m), "identity * m");
            Assert.IsTrue((m * Matrix4x4.identity).Equals(m), "m * identity");
            for (int i = 0; i < 16; i++)
            {
                float expected = i == 0 || i == 5 || i == 10 || i == 15 ? 1f : 0f;
                Assert.AreEqual(expected, Matrix4x4.identity[i], "identity " + i);
            }
        }

        [Test]
        public void Product_RowTimesColumn()
        {
            Matrix4x4 m = Numbered();
            Matrix4x4 square = m * m;
            // Element (r, c) is the dot product of row r with column c.
            for (int r = 0; r < 4; r++)
            {
                for (int c = 0; c < 4; c++)
                {
                    float expected = m[r, 0] * m[0, c] + m[r, 1] * m[1, c] + m[r, 2] * m[2, c] + m[r, 3] * m[3, c];
                    Assert.AreEqual(expected, square[r, c], "element (" + r + ", " + c + ")");
                }
            }
            Assert.AreEqual(90f, square[0, 0]);
            Assert.AreEqual(600f, square[3, 3]);
        }

        [Test]
        public void Product_TransformsByTheRightOperandFirst()
        {
            Matrix4x4 translateThenScale = Scale(2f, 2f, 2f) * Translation(1f, 0f, 0f);
            Matrix4x4 scaleThenTranslate = Translation(1f, 0f, 0f) * Scale(2f, 2f, 2f);
            Vector3 p = new Vector3(1f, 1f, 1f);
            FloatAssert.AreSame(new Vector3(4f, 2f, 2f), translateThenScale.MultiplyPoint3x4(p), "S * T");
            FloatAssert.AreSame(new Vector3(3f, 2f, 2f), scaleThenTranslate.MultiplyPoint3x4(p), "T * S");
        }

        [Test]
        public void MultiplyPoint3x4_IgnoresTheBottomRow()
        {
            Vector3 p = new Vector3(1f, -2f, 3f);
            FloatAssert.AreSame(p, Matrix4x4.identity.MultiplyPoint3x4(p), "identity");
            Matrix4x4 projective = Translation(1f, 2f, 3f);
            projective.m30 = 5f;
            projective.m33 = 7f;
            FloatAssert.AreSame(new Vector3(2f, 0f, 6f), projective.MultiplyPoint3x4(p), "no division by w");
            FloatAssert.AreSame(new Vector3(1f * 1f + 5f * -2f + 9f * 3f + 13f, 2f * 1f + 6f * -2f + 10f * 3f + 14f,
                                            3f * 1f + 7f * -2f + 11f * 3f + 15f),
                                Numbered().MultiplyPoint3x4(p), "numbered matrix");
        }

        [Test]
        public void MultiplyVector_IgnoresTheTranslation()
        {
            Vector3 d = new Vector3(1f, -2f, 3f);
            FloatAssert.AreSame(d, Translation(10f, 20f, 30f).MultiplyVector(d), "pure translation");
            FloatAssert.AreSame(new Vector3(2f, -4f, 6f), Scale(2f, 2f, 2f).MultiplyVector(d), "scale");
        }

        [Test]
        public void Equals_IsExactPerColumn()
        {
            Matrix4x4 plusZero = Matrix4x4.identity;
            Matrix4x4 minusZero = Matrix4x4.identity;
            minusZero.m21 = -0f;
            minusZero.m03 = -0f;
            Assert.IsTrue(plusZero.Equals(minusZero), "signs of zero");

            Matrix4x4 withNaN = Numbered();
            withNaN.m32 = float.NaN;
            Assert.IsTrue(withNaN.Equals((object)withNaN), "NaN element equals itself");

            Matrix4x4 other = Numbered();
            other.m33 = 16.000002f;
            Assert.IsFalse(Numbered().Equals(other), "last element differs");
            Assert.IsFalse(Numbered().Equals(Numbered().GetColumn(0)), "a Vector4");
            Assert.IsFalse(Numbered().Equals(null));
        }

        [Test]
        public void GetHashCode_CombinesTheColumnHashes()
        {
            Matrix4x4 m = Numbered();
            m.m12 = -10f;
            int expected = m.GetColumn(0).GetHashCode() ^ (m.GetColumn(1).GetHashCode() << 2) ^
                           (m.GetColumn(2).GetHashCode() >> 2) ^ (m.GetColumn(3).GetHashCode() >> 1);
            Assert.AreEqual(expected, m.GetHashCode());
        }

        [Test]
        public void ToString_ListsRowsWithTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                string expected = "1.00000\t5.00000\t9.00000\t13.00000\n" + "2.00000\t6.00000\t10.00000\t14.00000\n" +
                                  "3.00000\t7.00000\t11.00000\t15.00000\n" + "4.00000\t8.00000\t12.00000\t16.00000\n";
                Assert.AreEqual(expected, Numbered().ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
