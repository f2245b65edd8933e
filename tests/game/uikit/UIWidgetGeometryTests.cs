using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIWidgetGeometryTests
    {
        private static readonly Color32 kRed = new Color32(255, 0, 0, 255);

        // Quads of the unit square, one after the other along x.
        private static UIWidgetGeometry Filled(int quads)
        {
            UIWidgetGeometry geometry = new UIWidgetGeometry();
            Fill(geometry, quads);
            return geometry;
        }

        private static void Fill(UIWidgetGeometry geometry, int quads)
        {
            for (int q = 0; q < quads; q++)
            {
                geometry.vertices.Add(new Vector3(q, 0f, 0f));
                geometry.vertices.Add(new Vector3(q, -1f, 0f));
                geometry.vertices.Add(new Vector3(q + 1, -1f, 0f));
                geometry.vertices.Add(new Vector3(q + 1, 0f, 0f));
                for (int i = 0; i < 4; i++)
                {
                    geometry.uvs.Add(new Vector2(i, q));
                    geometry.colors.Add(kRed);
                }
            }
        }

        private static UIList<Vector3> Positions()
        {
            return new UIList<Vector3>();
        }

        [Test]
        public void WithoutVertices_NothingIsTransformedOrAppended()
        {
            UIWidgetGeometry geometry = Filled(1);
            geometry.TransformToPanel(Matrix4x4.identity);
            geometry.Clear();
            Assert.IsFalse(geometry.HasVertices);

            geometry.TransformToPanel(Matrix4x4.identity);

            Assert.AreEqual(0, geometry.panelVertices.count);
            Assert.IsFalse(geometry.HasPanelVertices);
            // The normal and tangent of the last transform stay.
            Assert.AreEqual(new Vector3(0f, 0f, -1f), geometry.normal);
            UIList<Vector3> v = Positions();
            UIList<Vector2> u = new UIList<Vector2>();
            UIList<Color32> c = new UIList<Color32>();
            geometry.AppendTo(v, u, c, null, null);
            Assert.AreEqual(0, v.count + u.count + c.count);
        }

        [Test]
        public void HasPanelVertices_TurnsFalseWhenARefillChangesTheCount()
        {
            UIWidgetGeometry geometry = Filled(2);
            geometry.TransformToPanel(Matrix4x4.identity);
            Assert.IsTrue(geometry.HasPanelVertices);

            geometry.vertices.Clear();
            geometry.uvs.Clear();
            geometry.colors.Clear();
            Fill(geometry, 1);

            Assert.IsTrue(geometry.HasVertices);
            Assert.IsFalse(geometry.HasPanelVertices);
        }

        [Test]
        public void Clear_KeepsTheStorage()
        {
            UIWidgetGeometry geometry = Filled(1);
            geometry.TransformToPanel(Matrix4x4.identity);
            Vector3[] storage = geometry.vertices.items;
            geometry.Clear();
            Assert.AreEqual(0, geometry.vertices.count + geometry.uvs.count + geometry.colors.count +
                                   geometry.panelVertices.count);
            Fill(geometry, 1);
            Assert.AreSame(storage, geometry.vertices.items);
        }

        // Each row: the matrix's scale, the expected normal and tangent.
        [TestCase(1f, 1f, 1f, 0f, 0f, -1f, 1f, 0f, 0f)]
        [TestCase(-1f, 1f, 1f, 0f, 0f, -1f, -1f, 0f, 0f)]
        [TestCase(2f, 3f, -4f, 0f, 0f, 1f, 1f, 0f, 0f)]
        public void TransformToPanel_CarriesVerticesNormalAndTangent(float sx, float sy, float sz, float nx, float ny,
                                                                      float nz, float tx, float ty, float tz)
        {
            UIWidgetGeometry geometry = Filled(1);
            Vector3 move = new Vector3(10f, 20f, 0f);
            Matrix4x4 matrix = Matrix4x4.TRS(move, Quaternion.identity, new Vector3(sx, sy, sz));

            geometry.TransformToPanel(matrix);

            Assert.AreEqual(4, geometry.panelVertices.count);
            Assert.AreEqual(new Vector3(10f + sx, 20f - sy, 0f), geometry.panelVertices[2]);
            Assert.AreEqual(new Vector3(nx, ny, nz), geometry.normal);
            Assert.AreEqual(new Vector4(tx, ty, tz, -1f), geometry.tangent);
        }

        // The panel vertices are the matrix's MultiplyPoint3x4 of the offset
        // vertices exactly, for a matrix whose products round.
        [Test]
        public void OffsetThenTransform_GiveTheVectorArithmeticsResults_BitForBit()
        {
            UIWidgetGeometry geometry = Filled(3);
            Vector3 offset = new Vector3(-0.3f, 0.7f, 0.1f);
            Matrix4x4 matrix = Matrix4x4.TRS(new Vector3(10.3f, -7.1f, 0.9f), Quaternion.Euler(13f, -29f, 71f),
                                             new Vector3(1.7f, -0.3f, 2.9f));
            Vector3[] expected = new Vector3[geometry.vertices.count];
            for (int i = 0; i < expected.Length; ++i)
                expected[i] = matrix.MultiplyPoint3x4(geometry.vertices[i] + offset);

            geometry.OffsetVertices(offset);
            geometry.TransformToPanel(matrix);

            Assert.AreEqual(expected.Length, geometry.panelVertices.count);
            for (int i = 0; i < expected.Length; ++i)
            {
                Vector3 actual = geometry.panelVertices[i];
                Assert.AreEqual(expected[i].x, actual.x, 0f, "vertex " + i);
                Assert.AreEqual(expected[i].y, actual.y, 0f, "vertex " + i);
                Assert.AreEqual(expected[i].z, actual.z, 0f, "vertex " + i);
            }
        }

        [Test]
        public void OffsetVertices_MovesTheLocalVerticesInPlace()
        {
            UIWidgetGeometry geometry = Filled(1);
            geometry.OffsetVertices(new Vector3(-0.5f, 0.5f, 0f));
            Assert.AreEqual(new Vector3(0.5f, -0.5f, 0f), geometry.vertices[2]);
        }

        [Test]
        public void AppendTo_AddsPerVertexNormalsAndTangentsOnlyWhenAsked()
        {
            UIWidgetGeometry geometry = Filled(2);
            geometry.TransformToPanel(Matrix4x4.identity);
            UIList<Vector3> v = Positions();
            UIList<Vector2> u = new UIList<Vector2>();
            UIList<Color32> c = new UIList<Color32>();
            UIList<Vector3> n = Positions();
            UIList<Vector4> t = new UIList<Vector4>();
            v.Add(Vector3.one);
            u.Add(Vector2.one);
            c.Add(kRed);

            geometry.AppendTo(v, u, c, null, t);
            Assert.AreEqual(9, v.count);
            Assert.AreEqual(0, t.count);
            Assert.AreEqual(geometry.vertices[7], v[8]);
            Assert.AreEqual(new Vector2(3f, 1f), u[8]);

            geometry.AppendTo(v, u, c, n, t);
            Assert.AreEqual(17, v.count);
            Assert.AreEqual(8, n.count);
            Assert.AreEqual(8, t.count);
            Assert.AreEqual(new Vector4(1f, 0f, 0f, -1f), t[7]);
            Assert.AreEqual(new Vector3(0f, 0f, -1f), n[0]);
        }
    }
}
