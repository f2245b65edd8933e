using System.Collections;
using NexilEngine;

namespace ApiScenarios
{
    public static class TransformScenarios
    {
        // At (1, 2, 3), turned 90 degrees about the world y axis: its own x axis
        // points along world -z, its z axis along world +x.
        private static Transform Turned(string name)
        {
            Transform t = new GameObject(name).transform;
            t.position = new Vector3(1, 2, 3);
            t.rotation = Quaternion.AngleAxis(90, Vector3.up);
            return t;
        }

        // Where each Translate overload moves the turned transform by (1, 0, 0) or
        // its float form; "relative" is a transform turned 180 degrees about z.
        public static string Translate(string overload)
        {
            Transform t = Turned("Mover");
            Transform relative = new GameObject("Relative").transform;
            relative.rotation = Quaternion.AngleAxis(180, Vector3.forward);
            Transform destroyed = new GameObject("Gone").transform;
            Object.DestroyImmediate(destroyed.gameObject);
            Vector3 v = new Vector3(1, 0, 0);
            switch (overload)
            {
            case "v": t.Translate(v); break;
            case "v,World": t.Translate(v, Space.World); break;
            case "v,Self": t.Translate(v, Space.Self); break;
            case "v,(Space)2": t.Translate(v, (Space)2); break;
            case "xyz": t.Translate(1, 0, 0); break;
            case "xyz,World": t.Translate(1, 0, 0, Space.World); break;
            case "v,relative": t.Translate(v, relative); break;
            case "xyz,relative": t.Translate(1, 0, 0, relative); break;
            case "v,null": t.Translate(v, (Transform)null); break;
            case "v,destroyed": t.Translate(v, destroyed); break;
            default: return "unknown overload " + overload;
            }
            return Format.Of(t.position);
        }

        // Each Rotate overload on a transform tilted 90 degrees about x, compared
        // with the turn composed on the local side (self) and on the world side.
        public static string Rotate(string overload)
        {
            Transform t = new GameObject("Tilted").transform;
            Quaternion start = Quaternion.AngleAxis(90, Vector3.right);
            t.rotation = start;
            Quaternion turn = Quaternion.AngleAxis(90, Vector3.up);
            switch (overload)
            {
            case "e": t.Rotate(new Vector3(0, 90, 0)); break;
            case "e,Self": t.Rotate(new Vector3(0, 90, 0), Space.Self); break;
            case "e,World": t.Rotate(new Vector3(0, 90, 0), Space.World); break;
            case "e,(Space)2": t.Rotate(new Vector3(0, 90, 0), (Space)2); break;
            case "xyz": t.Rotate(0, 90, 0); break;
            case "xyz,World": t.Rotate(0, 90, 0, Space.World); break;
            case "axis,degrees": t.Rotate(Vector3.up, 90); break;
            case "axis,degrees,World": t.Rotate(Vector3.up, 90, Space.World); break;
            case "axis,degrees,(Space)2": t.Rotate(Vector3.up, 90, (Space)2); break;
            case "axis,radians": t.RotateAround(Vector3.up, (float)(System.Math.PI / 2)); break;
            default: return "unknown overload " + overload;
            }
            if (Format.Near(t.rotation, start * turn))
                return "self";
            if (Format.Near(t.rotation, turn * start))
                return "world";
            return "neither " + t.rotation.eulerAngles;
        }

        // Self rotation composes with the local rotation, below a turned parent.
        public static string RotateSelfBelowAParent()
        {
            Transform parent = new GameObject("Parent").transform;
            parent.rotation = Quaternion.AngleAxis(90, Vector3.forward);
            Transform child = new GameObject("Child").transform;
            child.parent = parent;
            child.localRotation = Quaternion.AngleAxis(30, Vector3.right);
            Quaternion local = child.localRotation;
            child.Rotate(0, 90, 0);
            Quaternion turn = Quaternion.AngleAxis(90, Vector3.up);
            return Format.Join(Format.Near(child.localRotation, local * turn),
                               Format.Near(child.rotation, parent.rotation * local * turn));
        }

        // The one-call corners of a rectangle, grown into extremes, against four
        // TransformPoint calls each through MultiplyPoint3x4 (or not) and
        // Vector3.Min and Vector3.Max, compared bit for bit, below a turned,
        // scaled, moved parent: from the empty extremes a layout starts with;
        // not through a matrix that would move them; and from extremes that
        // already hold a NaN, a point inside the corners and one beyond them,
        // where the order of each comparison's operands decides; and through
        // a matrix whose rows give zeros of either sign, infinities and NaNs,
        // from extremes of zeros of the other signs; and through one whose
        // sums' order shows in their rounding.
        public static string RectCornersGrownInOneCall()
        {
            Transform parent = new GameObject("Parent").transform;
            parent.position = new Vector3(5000.25f, -3.5f, 7f);
            parent.rotation = Quaternion.AngleAxis(33f, new Vector3(0.2f, 0.3f, 1f));
            parent.localScale = new Vector3(1.7f, -0.9f, 2.3f);
            Transform child = new GameObject("Child").transform;
            child.parent = parent;
            child.localPosition = new Vector3(0.1f, 12.3f, -0.7f);
            child.localRotation = Quaternion.AngleAxis(-71f, Vector3.up);
            child.localScale = new Vector3(30f, 29.5f, 1f);
            Matrix4x4 toParent = parent.worldToLocalMatrix;
            Vector3 empty = new Vector3(float.MaxValue, float.MaxValue, float.MaxValue);
            Vector3 held = new Vector3(float.NaN, 5000f, -1e6f);
            Vector3 zeros = new Vector3(0f, -0f, 0f);
            Transform raised = new GameObject("Raised").transform;
            raised.position = new Vector3(0f, 0f, 5f);
            return Format.Join(GrowsAsFourCalls(child, true, toParent, empty, -empty),
                               GrowsAsFourCalls(child, false, toParent, empty, -empty),
                               GrowsAsFourCalls(child, true, toParent, held, held),
                               GrowsAsFourCalls(child, false, toParent, held, -held),
                               GrowsAsFourCalls(child, true, SignedZerosInfinitiesAndNaNs(), zeros, -zeros),
                               GrowsAsFourCalls(raised, true, FarOffsets(), empty, -empty));
        }

        // An x row whose sum rounds differently in another order: at x 0.87
        // and z 5 the products are each near 3, below half the offset's step
        // of 8 but not together.
        private static Matrix4x4 FarOffsets()
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.m00 = 3.45f;
            m.m02 = 0.6f;
            m.m03 = 1e8f;
            return m;
        }

        // Row x: zeros of both signs, so each corner's sum is a zero whose
        // sign follows its coordinates'; row y: an infinity times a corner's
        // x beside a zero times an infinite offset; row z: a NaN entry.
        private static Matrix4x4 SignedZerosInfinitiesAndNaNs()
        {
            Matrix4x4 m = new Matrix4x4();
            m.m00 = -0f;
            m.m01 = 0f;
            m.m02 = -0f;
            m.m03 = -0f;
            m.m10 = float.PositiveInfinity;
            m.m11 = -0f;
            m.m13 = float.NegativeInfinity;
            m.m21 = float.NaN;
            m.m22 = 1f;
            return m;
        }

        private static bool GrowsAsFourCalls(Transform t, bool throughMatrix, Matrix4x4 toSpace, Vector3 min,
                                             Vector3 max)
        {
            const float x0 = -0.13f;
            const float y0 = -1.0f / 3.0f;
            const float x1 = 0.87f;
            const float y1 = 0.6f;
            Vector3 expectedMin = min;
            Vector3 expectedMax = max;
            foreach (Vector2 c in new[] { new Vector2(x0, y0), new Vector2(x0, y1), new Vector2(x1, y1),
                                          new Vector2(x1, y0) })
            {
                Vector3 p = t.TransformPoint(c.x, c.y, 0f);
                if (throughMatrix)
                    p = toSpace.MultiplyPoint3x4(p);
                expectedMin = Vector3.Min(expectedMin, p);
                expectedMax = Vector3.Max(expectedMax, p);
            }
            t.INTERNAL_CALL_GrowByRectCorners(x0, y0, x1, y1, throughMatrix, ref toSpace, ref min, ref max);
            return Same(min, expectedMin) && Same(max, expectedMax);
        }

        private static bool Same(Vector3 a, Vector3 b)
        {
            return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
        }

        // The same bits, a zero's sign included; any NaN is the same as another.
        private static bool Same(float a, float b)
        {
            if (float.IsNaN(a) || float.IsNaN(b))
                return float.IsNaN(a) && float.IsNaN(b);
            return System.BitConverter.ToInt32(System.BitConverter.GetBytes(a), 0) ==
                   System.BitConverter.ToInt32(System.BitConverter.GetBytes(b), 0);
        }

        private static Transform Placed(string name, Transform parent, Vector3 position, Quaternion rotation,
                                        Vector3 scale)
        {
            Transform t = new GameObject(name).transform;
            t.parent = parent;
            t.localPosition = position;
            t.localRotation = rotation;
            t.localScale = scale;
            return t;
        }

        // The table's measuring call over cells under two fathers in turn, a
        // root cell, a cell of no scale, one of a scale too small to invert,
        // one with a second widget below it and one without widgets, from the
        // second box on: each box, column and row must be
        // the single calls' (its widgets' corners through the cell's
        // worldToLocalMatrix, the extremes made a Bounds, then scaled and
        // grown), bit for bit. Then a destroyed cell, and a run reaching past
        // its arrays, which writes nothing.
        public static string CellsMeasuredInOneCall()
        {
            Transform a = Placed("A", null, new Vector3(913.7f, -417.3f, 2f),
                                 Quaternion.AngleAxis(11f, new Vector3(0.1f, 0.2f, 1f)), new Vector3(1.7f, 0.9f, 1f));
            Transform b = Placed("B", null, new Vector3(-3071.3f, 1234.7f, 0f),
                                 Quaternion.AngleAxis(-47f, Vector3.forward), new Vector3(-0.6f, 2.2f, 1f));
            Transform[] cells =
            {
                Placed("0", a, new Vector3(0.1f, 12.3f, -0.7f), Quaternion.AngleAxis(-71f, Vector3.forward),
                       new Vector3(30f, 29.5f, 1f)),
                Placed("1", b, new Vector3(7f, 7f, 1f), Quaternion.AngleAxis(17.3f, Vector3.forward), Vector3.one),
                Placed("2", a, new Vector3(-5.5f, 9.1f, 3f), Quaternion.identity, new Vector3(0.7f, 1e-6f, 1f)),
                Placed("3", null, new Vector3(5000.25f, -3.5f, 7f), Quaternion.AngleAxis(33f, Vector3.forward),
                       new Vector3(17.9f, 2.1f, 1f)),
                Placed("4", a, new Vector3(1f, 1f, 0f), Quaternion.identity, new Vector3(3f, 3f, 1f)),
            };
            Transform inner = Placed("inner", cells[2], new Vector3(0.3f, -0.9f, 0f),
                                     Quaternion.AngleAxis(5f, Vector3.forward), new Vector3(0.37f, 0.61f, 1f));
            int[] counts = { 1, 1, 2, 1, 0 };
            Transform[] widgets = { cells[0], cells[1], cells[2], inner, cells[3] };
            Vector4[] rects =
            {
                new Vector4(-0.13f, -1f / 3f, 0.87f, 0.6f), new Vector4(0f, -1f, 1f, 0f),
                new Vector4(-0.5f, -0.5f, 0.5f, 0.5f), new Vector4(-1f, 0f, 0f, 1f),
                new Vector4(-0.25f, -0.75f, 0.75f, 0.25f),
            };
            int[] places = { 0, 0, 1, 0, 0, 1, 1, 1, 0, 1 };
            const int first = 1;
            Vector4[] expectedBoxes = new Vector4[first + cells.Length];
            Vector4[] expectedColumns = new Vector4[2];
            Vector4[] expectedRows = new Vector4[2];
            int w = 0;
            for (int k = 0; k < cells.Length; ++k)
            {
                Matrix4x4 toCell = cells[k].worldToLocalMatrix;
                Vector3 min = new Vector3(float.MaxValue, float.MaxValue, float.MaxValue);
                Vector3 max = -min;
                for (int j = w; j < w + counts[k]; ++j)
                    widgets[j].INTERNAL_CALL_GrowByRectCorners(rects[j].x, rects[j].y, rects[j].z, rects[j].w, true,
                                                               ref toCell, ref min, ref max);
                Bounds box = new Bounds(Vector3.zero, Vector3.zero);
                if (counts[k] > 0)
                {
                    box = new Bounds(min, Vector3.zero);
                    box.Encapsulate(max);
                }
                w += counts[k];
                cells[k].INTERNAL_CALL_ScalePlaneBoxAndGrow(box.center.x, box.center.y, box.extents.x, box.extents.y,
                                                            out expectedBoxes[first + k],
                                                            ref expectedColumns[places[2 * k]],
                                                            ref expectedRows[places[2 * k + 1]]);
            }
            Vector4[] boxes = new Vector4[first + cells.Length];
            Vector4[] columns = new Vector4[2];
            Vector4[] rows = new Vector4[2];
            Transform.INTERNAL_CALL_MeasureCellsAndGrow(first, cells.Length, cells, counts, places, widgets, rects,
                                                        boxes, columns, rows);
            bool same = Same(boxes, expectedBoxes) && Same(columns, expectedColumns) && Same(rows, expectedRows);

            Vector4[] untouched = new Vector4[first + cells.Length];
            places[9] = 2;
            string past = Format.Catch(() => Transform.INTERNAL_CALL_MeasureCellsAndGrow(
                                           first, cells.Length, cells, counts, places, widgets, rects, untouched,
                                           columns, rows));
            bool nothingWritten = Same(untouched, new Vector4[untouched.Length]);
            places[9] = 1;
            Object.DestroyImmediate(cells[2].gameObject);
            string destroyed = Format.Catch(() => Transform.INTERNAL_CALL_MeasureCellsAndGrow(
                                                first, cells.Length, cells, counts, places, widgets, rects, boxes,
                                                columns, rows));
            return Format.Join(same, past, nothingWritten, destroyed);
        }

        // A cell's box scaled by its local scale and grown into two boxes, in
        // one call, against the managed Bounds doing the same, bit for bit:
        // boxes of zeros of both signs, a box holding a NaN, infinite ones,
        // and cells inside, beyond and across the boxes grown.
        public static string PlaneBoxScaledAndGrownInOneCall()
        {
            Transform cell = new GameObject("Cell").transform;
            cell.localScale = new Vector3(-1.7f, 0.3f, 1f);
            Vector4[] cells =
            {
                new Vector4(0f, -0f, 0f, -0f), new Vector4(-0f, 0f, 0f, 0f), new Vector4(12.3f, -7.1f, 0.4f, 9.9f),
                new Vector4(-1e30f, 3e30f, 2e30f, 1e-30f), new Vector4(5f, 5f, float.PositiveInfinity, 0.25f),
            };
            Vector4[] grown =
            {
                new Vector4(-0f, 0f, -0f, 0f), new Vector4(0f, -0f, 0f, -0f), new Vector4(float.NaN, 1f, 2f, float.NaN),
                new Vector4(3f, -4f, 0.5f, 20f), new Vector4(float.NegativeInfinity, 0f, float.PositiveInfinity, 1f),
            };
            bool same = true;
            foreach (Vector4 c in cells)
                for (int i = 0; i < grown.Length; ++i)
                {
                    Vector4 a = grown[i];
                    Vector4 b = grown[(i + 1) % grown.Length];
                    Vector4 box;
                    cell.INTERNAL_CALL_ScalePlaneBoxAndGrow(c.x, c.y, c.z, c.w, out box, ref a, ref b);
                    Bounds scaled = new Bounds();
                    scaled.SetMinMax(Vector3.Scale(new Vector3(c.x - c.z, c.y - c.w, 0f), cell.localScale),
                                     Vector3.Scale(new Vector3(c.x + c.z, c.y + c.w, 0f), cell.localScale));
                    same &= Same(box, scaled) && Same(a, GrownBy(grown[i], scaled)) &&
                            Same(b, GrownBy(grown[(i + 1) % grown.Length], scaled));
                }
            return Format.Join(same);
        }

        private static Bounds GrownBy(Vector4 plane, Bounds by)
        {
            Bounds bounds = new Bounds();
            bounds.center = new Vector3(plane.x, plane.y, 0f);
            bounds.extents = new Vector3(plane.z, plane.w, 0f);
            bounds.Encapsulate(by);
            return bounds;
        }

        private static bool Same(Vector4 plane, Bounds bounds)
        {
            return Same(plane.x, bounds.center.x) && Same(plane.y, bounds.center.y) &&
                   Same(plane.z, bounds.extents.x) && Same(plane.w, bounds.extents.y);
        }

        private static bool Same(Vector4[] a, Vector4[] b)
        {
            for (int i = 0; i < a.Length; ++i)
                if (!(Same(a[i].x, b[i].x) && Same(a[i].y, b[i].y) && Same(a[i].z, b[i].z) && Same(a[i].w, b[i].w)))
                    return false;
            return a.Length == b.Length;
        }

        public static string RotateAroundAPoint()
        {
            Transform t = Turned("Orbiter");
            Quaternion start = t.rotation;
            t.RotateAround(new Vector3(1, 0, 0), Vector3.up, 360);
            bool fullTurnKeeps = Format.Near(t.position, new Vector3(1, 2, 3)) && Format.Near(t.rotation, start);
            t.position = new Vector3(2, 0, 0);
            t.RotateAround(new Vector3(1, 0, 0), Vector3.up, 90);
            return Format.Join(fullTurnKeeps, Format.Of(t.position),
                               Format.Near(t.rotation, Quaternion.AngleAxis(90, Vector3.up) * start));
        }

        public static string LookAt()
        {
            Transform t = Turned("Looker");
            Quaternion start = t.rotation;
            t.LookAt((Transform)null);
            bool nullKeeps = Format.Near(t.rotation, start);
            Transform gone = new GameObject("Gone").transform;
            Object.DestroyImmediate(gone.gameObject);
            t.LookAt(gone);
            bool destroyedKeeps = Format.Near(t.rotation, start);
            Transform target = new GameObject("Target").transform;
            target.position = new Vector3(1, 2, 10);
            t.LookAt(target);
            Vector3 towardsTarget = t.forward;
            t.LookAt(new Vector3(-5, 2, 3));
            Vector3 towardsPoint = t.forward;
            t.LookAt(new Vector3(1, 2, 10), Vector3.right);
            return Format.Join(nullKeeps, destroyedKeeps, Format.Of(towardsTarget), Format.Of(towardsPoint),
                               Format.Of(t.up));
        }

        public static string AxesAndEulerAngles()
        {
            Transform t = Turned("Axes");
            string read =
                Format.Join(Format.Of(t.right), Format.Of(t.up), Format.Of(t.forward), Format.Of(t.eulerAngles));
            t.eulerAngles = new Vector3(0, 0, 90);
            Vector3 rightAfterEuler = t.right;
            t.right = new Vector3(0, 0, 1);
            Vector3 rightSet = t.right;
            t.up = new Vector3(1, 0, 0);
            Vector3 upSet = t.up;
            t.forward = new Vector3(-1, 0, 0);
            Vector3 forwardSet = t.forward;
            return Format.Join(read, Format.Of(rightAfterEuler), Format.Of(rightSet), Format.Of(upSet),
                               Format.Of(forwardSet));
        }

        public static string FloatOverloadsAndFindChild()
        {
            Transform t = Turned("Points");
            t.localScale = new Vector3(2, 2, 2);
            new GameObject("Kid").transform.parent = t;
            Vector3 v = new Vector3(1, 2, 3);
            return Format.Join(t.TransformPoint(1, 2, 3) == t.TransformPoint(v),
                               t.InverseTransformPoint(1, 2, 3) == t.InverseTransformPoint(v),
                               t.TransformDirection(1, 2, 3) == t.TransformDirection(v),
                               t.InverseTransformDirection(1, 2, 3) == t.InverseTransformDirection(v),
                               Format.Of(t.TransformPoint(1, 0, 0)), t.FindChild("Kid").name,
                               t.FindChild("None") == null);
        }

        public static string EnumerateChildren()
        {
            Transform lonely = new GameObject("Lonely").transform;
            IEnumerator empty = lonely.GetEnumerator();
            bool emptyMoves = empty.MoveNext();

            Transform parent = new GameObject("Parent").transform;
            foreach (string name in new[] { "A", "B", "C" })
                new GameObject(name).transform.parent = parent;
            string walked = "";
            foreach (Transform child in parent)
                walked += child.name;

            IEnumerator e = parent.GetEnumerator();
            e.MoveNext();
            e.MoveNext();
            string second = ((Transform)e.Current).name;
            e.Reset();
            e.MoveNext();
            string afterReset = ((Transform)e.Current).name;

            // A child added during the walk counts from the next step on.
            string grown = "";
            IEnumerator g = parent.GetEnumerator();
            while (g.MoveNext())
            {
                Transform child = (Transform)g.Current;
                grown += child.name;
                if (child.name == "C")
                    new GameObject("D").transform.parent = parent;
            }
            return Format.Join(emptyMoves, walked, second, afterReset, grown);
        }
    }
}
