using System;
using System.Collections.Generic;
using NexilEngine;

namespace NexilPlayerTests
{
    // Rides on the login scene's object into the toolkit's sample level,
    // which it opens by its scene name on its first update, and logs what
    // the level's components did over the frames that follow: the flip-book's
    // frames, the water's offset, the levels the detail switches chose, the
    // billboards shown, the inventory, chat and drag-and-drop the samples
    // built, and the texture fetch once given the address of a loopback
    // server's picture; a screenshot of the level's frame. Then it quits.
    public class ToolkitSamplesProbe : MonoBehaviour
    {
        private const string kScene = "ToolkitSamples";
        private const int kWatchedFrames = 60;
        private const int kFetchFrameLimit = 400;
        // Lands in the persistent data folder, as the screenshot probe's does.
        private const string kShotName = "probe.png";

        private int m_Frame = -1;
        private readonly List<string> m_FramesShown = new List<string>();
        private Vector4 m_FirstOffset;
        private Material m_Water;
        private UISampleTextureFetch m_Fetch;
        private LoopbackGameServer m_Server;

        void Awake()
        {
            DontDestroyOnLoad(gameObject);
        }

        void Update()
        {
            if (m_Frame < 0)
            {
                m_Frame = 0;
                Say("opening " + kScene);
                Application.LoadLevel(kScene);
                return;
            }
            m_Frame++;
            if (m_Frame == 2)
                Begin();
            if (m_Frame >= 2 && m_Frame <= kWatchedFrames)
                WatchFlipbook();
            if (m_Frame == kWatchedFrames)
            {
                Report();
                ReportPeriphery();
                Application.CaptureScreenshot(kShotName);
            }
            bool fetchDone = m_Fetch == null || m_Fetch.fetchedTexture != null || m_Frame > kFetchFrameLimit;
            if (m_Frame > kWatchedFrames && fetchDone)
                Finish();
        }

        private void Begin()
        {
            UISpriteFlipbook flipbook = (UISpriteFlipbook)FindObjectOfType(typeof(UISpriteFlipbook));
            Say("flip-book " + (flipbook != null ? flipbook.frameCount + " frames" : "missing"));
            SceneWaterAnimator water = (SceneWaterAnimator)FindObjectOfType(typeof(SceneWaterAnimator));
            m_Water = water != null ? water.GetComponent<Renderer>().sharedMaterial : null;
            if (m_Water != null)
                m_FirstOffset = m_Water.GetVector(SceneWaterAnimator.WaveOffsetProperty);
            Say("water " + (m_Water != null ? "present" : "missing"));

            // A press on the scaling button, a click on the forwarder.
            GameObject.Find("PressScale").SendMessage("OnPress", true);
            GameObject.Find("Forwarder").SendMessage("OnClick");

            // The fetch of the level has no address; the loopback server's
            // picture is given to it, and it starts as it is switched on.
            foreach (UISampleTextureFetch found in Resources.FindObjectsOfTypeAll(typeof(UISampleTextureFetch)))
                m_Fetch = found;
            if (m_Fetch == null)
            {
                Say("texture fetch missing");
                return;
            }
            Say("texture fetch " +
                              (m_Fetch.gameObject.activeSelf ? "active" : "inactive") + ", address '" +
                              m_Fetch.sourceUrl + "'");
            m_Server = new LoopbackGameServer();
            m_Server.ServeFile("/sample.png", LoopbackPng.Solid(5, 3, 40, 160, 90));
            m_Fetch.sourceUrl = m_Server.Url("/sample.png");
            m_Fetch.gameObject.SetActive(true);
        }

        private void WatchFlipbook()
        {
            UISpriteFlipbook flipbook = (UISpriteFlipbook)FindObjectOfType(typeof(UISpriteFlipbook));
            if (flipbook == null)
                return;
            string shown = flipbook.sprite.spriteName;
            if (m_FramesShown.Count == 0 || m_FramesShown[m_FramesShown.Count - 1] != shown)
                m_FramesShown.Add(shown);
        }

        private void Report()
        {
            Say("flip-book showed " + string.Join(" ", m_FramesShown.ToArray()));
            UISpriteFlipbook flipbook = (UISpriteFlipbook)FindObjectOfType(typeof(UISpriteFlipbook));
            UICamera input = flipbook != null ? UICamera.FindCameraForLayer(flipbook.gameObject.layer) : null;
            Camera uiCamera = input != null ? input.GetComponent<Camera>() : null;
            if (uiCamera != null)
            {
                // Where the screenshot shows it, in pixels from the top left.
                Vector3 at = uiCamera.WorldToScreenPoint(flipbook.transform.position);
                Say("flip-book at " + Mathf.RoundToInt(at.x) + " " +
                                  Mathf.RoundToInt(Screen.height - at.y));
            }
            if (m_Water != null)
            {
                Vector4 offset = m_Water.GetVector(SceneWaterAnimator.WaveOffsetProperty);
                Say("water offset " + (offset != m_FirstOffset ? "moved" : "still") +
                                  (InUnit(offset) ? " within 0 to 1" : " out of 0 to 1"));
            }

            SceneOptimizer optimizer = (SceneOptimizer)FindObjectOfType(typeof(SceneOptimizer));
            if (optimizer == null)
            {
                Say("scene optimizer missing");
            }
            else
            {
                Say("viewer " + (optimizer.viewer != null ? optimizer.viewer.name : "none"));
                for (int i = 0; i < optimizer.detailSwitches.Length; ++i)
                {
                    SceneDetailSwitch s = optimizer.detailSwitches[i];
                    string shown = s.nearRenderer.enabled ? "near" : s.middleRenderer.enabled ? "middle"
                                 : s.farRenderer.enabled ? "far" : "hidden";
                    int count = (s.nearRenderer.enabled ? 1 : 0) + (s.middleRenderer.enabled ? 1 : 0) +
                                (s.farRenderer.enabled ? 1 : 0);
                    Say("detail " + i + " shows " + shown + " (" + count + " shown)");
                }
                for (int i = 0; i < optimizer.billboards.Length; ++i)
                {
                    SceneBillboard b = optimizer.billboards[i];
                    bool facing = b.transform.rotation != Quaternion.identity;
                    Say("billboard " + i + " " + (b.renderer.enabled ? "shown" : "hidden") +
                                      (facing ? ", turned" : ", unturned"));
                }
            }

            UILootStorage storage = (UILootStorage)FindObjectOfType(typeof(UILootStorage));
            Say("storage " +
                              (storage != null ? storage.GetComponentsInChildren<UILootStorageSlot>().Length + " slots"
                                  : "missing"));
            UILootEquipSlot weapon = (UILootEquipSlot)FindObjectOfType(typeof(UILootEquipSlot));
            Say("weapon slot shows '" +
                              (weapon != null && weapon.shownItem != null ? weapon.nameLabel.text : "") + "'");
            UISampleChat chat = (UISampleChat)FindObjectOfType(typeof(UISampleChat));
            Say("chat " +
                              (chat != null ? chat.historyList.entries.Count + " lines" : "missing"));
            Say("drag root " +
                              (UIDragRoot.rootTransform != null ? UIDragRoot.rootTransform.name : "none") + ", " +
                              FindObjectsOfType(typeof(UIDragItem)).Length + " items, " +
                              FindObjectsOfType(typeof(UIDropSurface)).Length + " surface");
        }

        private void ReportPeriphery()
        {
            Transform pressed = GameObject.Find("PressScale").transform.Find("Face");
            Say("pressed face at " + (pressed.localScale.x / 200f).ToString("0.00") + " of its size");
            LootEquipment equipment = GameObject.Find("RandomEquip").GetComponent<LootEquipment>();
            int equipped = 0;
            foreach (LootItem item in equipment.equipped ?? new LootItem[0])
                equipped += item != null ? 1 : 0;
            Say("random equip holds " + equipped + " item");
            UIImageSwapButton swap = (UIImageSwapButton)FindObjectOfType(typeof(UIImageSwapButton));
            Say("swap button shows " + swap.sprite.spriteName);
            UITextInput name = GameObject.Find("NameInput").GetComponent<UITextInput>();
            string typed = string.Empty;
            foreach (char ch in "john o'neil")
            {
                char kept = name.charFilter(typed, ch);
                if (kept != 0)
                    typed += kept;
            }
            Say("name input keeps '" + typed + "'");
            Transform spinner = GameObject.Find("Spinner").transform;
            Say("spinner " + (spinner.localRotation != Quaternion.identity ? "turned" : "still"));
            Transform trail = spinner.Find("Trail");
            Say("trail " + (trail.localPosition != new Vector3(1f, 0f, 0f) ? "lags" : "fixed"));
            Say("faded alpha " +
                              GameObject.Find("Faded").GetComponent<UIWidget>().alpha.ToString("0.00"));
            Color tint = GameObject.Find("Tinted").GetComponent<UIWidget>().color;
            Say("tinted " + tint.r.ToString("0.0") + " " + tint.g.ToString("0.0") + " " +
                              tint.b.ToString("0.0"));
            Say("faded " +
                              (GameObject.Find("Faded").transform.localRotation != Quaternion.identity ? "yawed"
                                                                                          : "upright"));
            UICameraPanForwarder pad = GameObject.Find("PanPad").GetComponent<UICameraPanForwarder>();
            Say("pan pad drives " +
                              (pad.panner != null && pad.panner.enabled ? pad.panner.name : "nothing"));
            Transform lookout = GameObject.Find("Lookout").transform;
            Say("lookout " + (lookout.rotation != Quaternion.identity ? "turned" : "unturned"));
        }

        private static void Say(string line)
        {
            Console.WriteLine("ToolkitSamplesProbe: " + line);
        }

        private static bool InUnit(Vector4 v)
        {
            return v.x >= 0f && v.x < 1f && v.y >= 0f && v.y < 1f && v.z >= 0f && v.z < 1f && v.w >= 0f && v.w < 1f;
        }

        private void Finish()
        {
            if (m_Fetch != null)
            {
                Texture2D t = m_Fetch.fetchedTexture;
                Say("fetched " + (t != null ? t.width + " x " + t.height : "nothing"));
            }
            if (m_Server != null)
            {
                m_Server.Dispose();
                m_Server = null;
            }
            Application.Quit();
            enabled = false;
        }
    }
}
