using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Gallery
{
    // A message box over a window as the sample data dresses both: the box
    // draws over the window, and the player's-eye checks read it so from the
    // frame it opens on.
    public partial class WindowGalleryTests
    {
        private const int OverlayWidth = 450;
        private const int OverlayHeight = 800;

        // The bag's expansion question over its pieces page, whose rows
        // stand under the box's plate. Read between the frame the box is
        // made in and the next, before its panel has built its draw calls,
        // nothing of it is drawn yet and the checks find no fault; once it
        // is drawn, no caption of the bag reads over the box's text, and a
        // caption under the plate changes no pixel of the image.
        [Test]
        public void TheBagsExpansionQuestion_DrawsOverThePiecesCaptions_AndIsReadSoFromTheFrameItOpens()
        {
            WindowBench bench = m_Gallery.Bench;
            EquipManager equip = bench.Manager<EquipManager>();
            equip.equipCapacity = EquipManager.BaseEquipCapacity;
            EquipPrototype sword = bench.Record<EquipPrototype>(10099101);
            sword.Name = "Sword";
            sword.Grade = 4;
            sword.ParamC = 1000101;
            for (long id = 1; id <= 6; id++)
                equip.equips[id] = new EquipItemData(id, 3, false, sword.Id, new Dictionary<int, float>(), null, null, 0, 0);
            Action<GameObject, int, string, ButtonHandler, ButtonHandler, object> showBox = UIManager.Instance.setUpMessageBox;
            // The box's own view shows the text, as in the player.
            UIManager.Instance.setUpMessageBox = null;
            bench.Screen(OverlayWidth, OverlayHeight);
            try
            {
                UIManager.Instance.OpenWindow(false, EquipBagWindowBase.WindowType, null);
                bench.Wait(1f);
                EquipBagWindow bag = UIManager.Instance.GetWindow<EquipBagWindow>(EquipBagWindowBase.WindowType);
                Assert.IsNotNull(bag);

                bag.OnExpandClicked(null, null, null, null);
                Assert.IsNotNull(UIManager.Instance.messageBox, "the question is asked");
                ScreenReading opening = ScreenReading.Take(m_Gallery.Camera, OverlayWidth, OverlayHeight, false);
                List<EyeFault> first = PlayerEyeChecks.CheckLabels(opening);
                first.AddRange(PlayerEyeChecks.CheckOpened(opening, new[] { ScreenReading.MessageBoxName }));
                Assert.IsEmpty(first, string.Join("\n", first.ConvertAll(f => f.ToString()).ToArray()));

                bench.Wait(1f);
                ScreenReading drawn = ScreenReading.Take(m_Gallery.Camera, OverlayWidth, OverlayHeight, false);
                ScreenWindow box = drawn.Find(ScreenReading.MessageBoxName);
                ScreenWindow pieces = drawn.Find(typeof(EquipBagWindow).Name);
                Assert.Greater(drawn.IndexOf(box), drawn.IndexOf(pieces), "the box stands over the bag");
                List<EyeFault> settled = PlayerEyeChecks.CheckLabels(drawn);
                settled.AddRange(PlayerEyeChecks.CheckOpened(drawn, new[] { ScreenReading.MessageBoxName }));
                Assert.IsEmpty(settled, string.Join("\n", settled.ConvertAll(f => f.ToString()).ToArray()));

                // The rows' captions the plate covers: each hidden to the
                // checks, and none of its pixels drawn.
                ScreenWidget plate = box.Widgets.Find(w => w.Path.EndsWith("/Plate", StringComparison.Ordinal));
                Assert.IsNotNull(plate);
                List<ScreenWidget> under = pieces.Labels.FindAll(l => l.Path.Contains("EquipBagCell") &&
                                                                      ScreenReading.Holds(plate.Rect, l.Rect));
                Assert.IsNotEmpty(under, "no row's caption lies under the plate");
                byte[] withCaptions = TestRendering.Render(m_Gallery.Camera, OverlayWidth, OverlayHeight);
                foreach (ScreenWidget caption in under)
                {
                    Assert.IsTrue(drawn.IsHidden(caption, pieces), caption.Path);
                    caption.Widget.enabled = false;
                }
                bench.Frame();
                byte[] withoutCaptions = TestRendering.Render(m_Gallery.Camera, OverlayWidth, OverlayHeight);
                Assert.IsNotNull(withCaptions);
                foreach (ScreenWidget caption in under)
                    Assert.AreEqual(0, Differing(withCaptions, withoutCaptions, caption.Rect), caption.Path);
            }
            finally
            {
                UIManager.Instance.setUpMessageBox = showBox;
                UIManager.Instance.CloseMessageBox();
                m_Gallery.Close(EquipBagWindowBase.WindowType, UIManager.Instance.GetWindowObject(EquipBagWindowBase.WindowType));
                ManagerRegistry.Instance.RemoveManager(equip);
            }
        }

        // The pixels of the screen rectangle (from the top-left) that differ
        // between the two images.
        private static int Differing(byte[] a, byte[] b, Rect r)
        {
            int differing = 0;
            for (int y = Mathf.Max(0, (int)r.yMin); y < Mathf.Min(OverlayHeight, (int)r.yMax); y++)
            {
                for (int x = Mathf.Max(0, (int)r.xMin); x < Mathf.Min(OverlayWidth, (int)r.xMax); x++)
                {
                    Color32 p = TestRendering.At(a, OverlayWidth, x, OverlayHeight - 1 - y);
                    Color32 q = TestRendering.At(b, OverlayWidth, x, OverlayHeight - 1 - y);
                    differing += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
                }
            }
            return differing;
        }
    }
}
