using System.Collections.Generic;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // What a camera should show of the panels it draws, checked pixel by
    // pixel in what the engine rendered on the headless OpenGL ES device. The
    // camera is orthographic with one world unit per pixel over a width x
    // height image centred on the origin, so pixel column c spans world x
    // c - width / 2 to c - width / 2 + 1, and row r (from the bottom) world y
    // r - height / 2 to r - height / 2 + 1. The panels sit at the origin:
    // panel space is world space.
    public sealed class PixelExpectations
    {
        // Colour bytes may differ by rounding in the blend.
        private const int kTolerance = 3;

        private struct Region
        {
            public string what;
            public int left, right, bottom, top;
            public Color32 color;
            // True for a rectangle whose pixels blend texels and are not checked.
            public bool loose;
        }

        private readonly List<Region> m_Expected = new List<Region>();
        private readonly int m_Width;
        private readonly int m_Height;

        public PixelExpectations(int width, int height)
        {
            m_Width = width;
            m_Height = height;
        }

        // The camera on the object, ten units in front of the panels, clearing
        // to a solid colour.
        public void SetUpCamera(Camera camera)
        {
            camera.transform.position = new Vector3(0f, 0f, -10f);
            camera.orthographic = true;
            camera.orthographicSize = m_Height * 0.5f;
            camera.clearFlags = CameraClearFlags.SolidColor;
        }

        // What the rectangle of panel space (top-left corner, size) shows; a
        // later rectangle lies over an earlier one.
        public void Expect(string what, float x, float y, float w, float h, Color32 color)
        {
            m_Expected.Add(new Region { what = what, left = Mathf.RoundToInt(x) + m_Width / 2,
                                        right = Mathf.RoundToInt(x + w) + m_Width / 2 - 1,
                                        bottom = Mathf.RoundToInt(y - h) + m_Height / 2,
                                        top = Mathf.RoundToInt(y) + m_Height / 2 - 1, color = color });
        }

        // A rectangle left unchecked.
        public void Loose(float x, float y, float w, float h)
        {
            Expect("blended texels", x, y, w, h, new Color32());
            Region r = m_Expected[m_Expected.Count - 1];
            r.loose = true;
            m_Expected[m_Expected.Count - 1] = r;
        }

        public byte[] Render(Camera camera)
        {
            byte[] pixels = TestRendering.Render(camera, m_Width, m_Height);
            Assert.IsNotNull(pixels, "the test host draws on its headless device");
            Assert.AreEqual(m_Width * m_Height * 4, pixels.Length);
            return pixels;
        }

        // The colour of the top-right corner, which no test draws on.
        public Color32 Background(byte[] pixels)
        {
            return At(pixels, m_Width - 1, m_Height - 1);
        }

        public Color32 At(byte[] pixels, int x, int y)
        {
            return TestRendering.At(pixels, m_Width, x, y);
        }

        public static bool Close(Color32 a, Color32 b)
        {
            return Mathf.Abs(a.r - b.r) <= kTolerance && Mathf.Abs(a.g - b.g) <= kTolerance &&
                   Mathf.Abs(a.b - b.b) <= kTolerance;
        }

        // The colour blended at the alpha over what is below.
        public static Color32 Over(Color32 top, float alpha, Color32 below)
        {
            return new Color32((byte)Mathf.RoundToInt(top.r * alpha + below.r * (1f - alpha)),
                               (byte)Mathf.RoundToInt(top.g * alpha + below.g * (1f - alpha)),
                               (byte)Mathf.RoundToInt(top.b * alpha + below.b * (1f - alpha)), 255);
        }

        // Every pixel against the last expected region holding it, else the
        // background.
        public void AssertDrawn(byte[] pixels)
        {
            Color32 background = Background(pixels);
            int wrong = 0;
            StringBuilder first = new StringBuilder();
            for (int y = 0; y < m_Height; ++y)
            {
                for (int x = 0; x < m_Width; ++x)
                {
                    Color32 expected = background;
                    string what = "the background";
                    bool loose = false;
                    foreach (Region r in m_Expected)
                    {
                        if (x < r.left || x > r.right || y < r.bottom || y > r.top)
                            continue;
                        expected = r.color;
                        what = r.what;
                        loose = r.loose;
                    }
                    if (loose)
                        continue;
                    Color32 actual = At(pixels, x, y);
                    if (Close(expected, actual))
                        continue;
                    if (++wrong <= 5)
                        first.AppendFormat("({0}, {1}) {2}: {3} instead of {4}\n", x, y, what, actual, expected);
                }
            }
            Assert.AreEqual(0, wrong, first.ToString());
        }
    }
}
