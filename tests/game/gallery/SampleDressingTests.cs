using NexilEngine;
using NUnit.Framework;

namespace GameTests.Gallery
{
    // How the sample data dresses the windows' pictures and buttons: which
    // sprites are picture places, that a frame keeps what it holds at its
    // size, which buttons take a caption, and that a window's backdrop takes
    // the taps that land on it.
    [TestFixture]
    public class SampleDressingTests
    {
        private const int FontSize = 26;
        private PrefabBuilder m_Build;

        [SetUp]
        public void MakeTheBuilder()
        {
            m_Build = new PrefabBuilder();
        }

        [TearDown]
        public void Forget()
        {
            NexilEngine.Object.DestroyImmediate(m_Build.Holder);
        }

        [TestCase("Icon", SampleIconPlaces.Place.Icon)]
        [TestCase("Icon2", SampleIconPlaces.Place.Icon)]
        [TestCase("HeroIcon", SampleIconPlaces.Place.Icon)]
        [TestCase("Portrait", SampleIconPlaces.Place.Icon)]
        [TestCase("PictureA", SampleIconPlaces.Place.Icon)]
        [TestCase("CostIcon1", SampleIconPlaces.Place.SmallIcon)]
        [TestCase("Frame", SampleIconPlaces.Place.Frame)]
        [TestCase("SlotFrame3", SampleIconPlaces.Place.Frame)]
        [TestCase("IconButton", SampleIconPlaces.Place.None)]
        [TestCase("StateIcon", SampleIconPlaces.Place.None)]
        [TestCase("RunningFrame", SampleIconPlaces.Place.None)]
        [TestCase("FrameLeft", SampleIconPlaces.Place.None)]
        public void APicturePlace_IsKnownByItsName(string name, SampleIconPlaces.Place place)
        {
            Assert.AreEqual(place, SampleIconPlaces.PlaceOf(name));
        }

        // A widget's size is its scale: a frame grown to a picture's size
        // keeps its icon and its count at the size and place they had.
        [Test]
        public void AFrameHoldingItsIcon_KeepsTheIconAndTheCountAtTheirOwnSizeAndPlace()
        {
            GameObject cell = m_Build.Root("Cell");
            UISpriteWidget frame = m_Build.Sprite(cell, "Frame", -100f, 0f);
            UISpriteWidget icon = m_Build.Sprite(frame.gameObject, "Icon", 0f, 0f);
            UITextWidget count = m_Build.Label(frame.gameObject, "Count", 30f, -30f);

            SampleResources.Dress(cell, null, null, FontSize);

            Assert.AreEqual(new Vector3(SampleIconPlaces.FrameSize, SampleIconPlaces.FrameSize, 1f), frame.transform.localScale);
            Assert.AreEqual(SampleIconPlaces.IconSize, icon.transform.lossyScale.x, 1e-3f);
            Assert.AreEqual(FontSize, count.transform.lossyScale.y, 1e-3f);
            Vector3 at = cell.transform.InverseTransformPoint(count.transform.position);
            Assert.AreEqual(-70f, at.x, 1e-3f);
            Assert.AreEqual(-30f, at.y, 1e-3f);
            Assert.Greater(icon.depth, frame.depth, "the icon over its frame");
            Assert.AreEqual(SampleIconPlaces.EmptyIcon, icon.spriteName);
        }

        // A mark the description names no picture for shows nothing until
        // its window names one; a mark the description names keeps its own.
        [Test]
        public void AnUnnamedMark_ShowsNothing_ANamedOneKeepsItsPicture()
        {
            GameObject cell = StagePrefabs.ActStageCell(m_Build);
            UISpriteWidget marker = cell.transform.Find("StateMarker").GetComponent<UISpriteWidget>();
            UISpriteWidget state = cell.transform.Find("State").GetComponent<UISpriteWidget>();
            // Unnamed, and as an unnamed sprite reads once its atlas resolved it.
            GameObject other = StagePrefabs.ActStageCell(m_Build);
            UISpriteWidget resolved = other.transform.Find("StateMarker").GetComponent<UISpriteWidget>();
            resolved.spriteName = SampleResources.PanelSprite;

            SampleResources.Dress(cell, null, null, FontSize);
            SampleResources.Dress(other, null, null, FontSize);

            Assert.AreEqual(SampleIconPlaces.EmptyIcon, marker.spriteName);
            Assert.AreEqual(SampleIconPlaces.EmptyIcon, resolved.spriteName);
            Assert.AreEqual(PveActStageCell.OpenSprite, state.spriteName);
            Assert.AreEqual(TextConst.starSprites[2], cell.transform.Find("Star0").GetComponent<UISpriteWidget>().spriteName);
        }

        // A row lower than a picture takes a smaller one, that fits it.
        [Test]
        public void APictureInALowRow_FitsTheRow()
        {
            GameObject row = m_Build.Root("Row");
            row.AddComponent<BoxCollider>().size = new Vector3(600f, 64f, 1f);
            UISpriteWidget frame = m_Build.Sprite(row, "Frame", -250f, 0f);
            UISpriteWidget picture = m_Build.Sprite(row, "Picture", -250f, 0f);

            SampleResources.Dress(row, null, null, FontSize);

            Assert.LessOrEqual(frame.transform.localScale.y, 64f - SampleIconPlaces.RowMargin);
            Assert.Less(picture.transform.localScale.y, frame.transform.localScale.y);
        }

        private static Transform Caption(GameObject button)
        {
            return button.transform.Find(SampleResources.CaptionName);
        }

        [Test]
        public void AButton_TakesItsCaption_UnlessItShowsALabelOrAPictureOfItsOwnOrIsAWholeRow()
        {
            BaseWindow window = m_Build.Window<RecordingWindow>("CaptionWindow");
            GameObject root = window.rootWidget.gameObject;
            // A count on a dot in the corner says something else.
            GameObject counted = m_Build.Button(root, "Close", -200f, 0f, 90f, 90f);
            m_Build.Label(m_Build.Sprite(counted, "Dot", 30f, 30f).gameObject, "Count", 0f, 0f, "3");
            // A label in the middle is the button's own caption.
            GameObject labelled = m_Build.Button(root, "Close", 0f, 200f, 90f, 90f);
            m_Build.Label(labelled, "Text", 0f, 0f, "Go on");
            // A slot's button under its icon shows the picture.
            GameObject slot = m_Build.Button(root, "Close", 200f, 0f, 90f, 90f);
            m_Build.Sprite(root, "Icon", 200f, 0f);

            SampleResources.Dress(window.gameObject, null, null, FontSize);

            Assert.IsNotNull(Caption(counted), "a corner's count");
            Assert.IsNull(Caption(labelled), "its own label");
            Assert.IsNull(Caption(slot), "under an icon");
            Assert.AreEqual(SampleIconPlaces.EmptyFrame, slot.transform.Find(SampleResources.FaceName)
                                                             .GetComponent<UISpriteWidget>().spriteName);
            float size = Caption(counted).localScale.x;
            Assert.GreaterOrEqual(size, SampleResources.MinimumCaptionSize);
            Assert.LessOrEqual(size * SampleResources.LetterWidth * "Close".Length, 90f - SampleResources.CaptionMargin + 1e-3f);

            GameObject cell = m_Build.Root("Cell");
            GameObject whole = m_Build.Button(cell, "Close", 0f, 0f, 600f, 96f);
            SampleResources.Dress(cell, null, null, FontSize);
            Assert.IsNull(Caption(whole), "a cell's whole row");
        }

        // A row that is only read lies on a plate at its touch box's size and
        // has no button face; a row that is tapped keeps its face.
        [Test]
        public void ARowOnItsPlate_HasNoButtonFace_ATappedRowKeepsIts()
        {
            GameObject read = m_Build.Root("ReadRow");
            BoxCollider readBox = read.AddComponent<BoxCollider>();
            readBox.size = new Vector3(540f, 85f, 1f);
            UISpriteWidget plate = m_Build.RowPlate(read);
            m_Build.Label(read, "Title", -200f, 0f, "First place");
            GameObject tapped = m_Build.Root("TappedRow");
            tapped.AddComponent<BoxCollider>().size = new Vector3(540f, 85f, 1f);

            SampleResources.Dress(read, null, null, FontSize);
            SampleResources.Dress(tapped, null, null, FontSize);

            Assert.IsNull(read.transform.Find(SampleResources.FaceName), "a read row's face");
            Assert.AreEqual(SampleResources.PanelSprite, plate.spriteName);
            Assert.AreEqual(new Vector3(540f, 85f, 1f), plate.transform.localScale);
            Assert.Less(plate.depth, read.transform.Find("Title").GetComponent<UITextWidget>().depth, "behind its title");
            Transform face = tapped.transform.Find(SampleResources.FaceName);
            Assert.IsNotNull(face, "a tapped row's face");
            Assert.AreEqual(SampleResources.ButtonSprite, face.GetComponent<UISpriteWidget>().spriteName);
        }

        // A name in its grade's colour on a row's orange face gets a dark
        // outline, whether the row's button holds the name or lies beside it
        // as the row's own child; a label beside a small button, or past the
        // row button's box, lies on no face and keeps none.
        [Test]
        public void ALabelOnARowsFace_IsOutlined_OneBesideASmallButtonIsNot()
        {
            GameObject row = m_Build.Root("BagRow");
            m_Build.Button(row, "Button", 0f, 0f, 600f, 96f);
            UITextWidget beside = m_Build.LeftLabel(row, "Name", -195f, 22f, "Herb");
            UITextWidget past = m_Build.Label(row, "Below", 0f, -80f, "Below the row");
            GameObject held = m_Build.Root("HeldRow");
            GameObject button = m_Build.Button(held, "Row", 0f, 0f, 600f, 96f);
            UITextWidget inside = m_Build.Label(button, "Name", -150f, 20f, "Crystal");
            GameObject small = m_Build.Root("SmallRow");
            m_Build.Button(small, "Use", 240f, 0f, 100f, 60f);
            UITextWidget nearSmall = m_Build.Label(small, "Name", 240f, 0f, "Rose");

            foreach (GameObject template in new[] { row, held, small })
                SampleResources.Dress(template, null, null, FontSize);

            Assert.AreEqual(UITextWidget.UITextEffect.Outline, beside.effect, "beside the row's button");
            Assert.AreEqual(SampleResources.FaceTextOutline, beside.effectTint);
            Assert.AreEqual(UITextWidget.UITextEffect.Outline, inside.effect, "inside the row's button");
            Assert.AreEqual(UITextWidget.UITextEffect.NoEffect, past.effect, "past the row's box");
            Assert.AreEqual(UITextWidget.UITextEffect.NoEffect, nearSmall.effect, "beside a small button");
        }

        // A tick box on a tapped row reads as a box, not as another face of
        // the row; a tab, a toggle without a mark, keeps the button's face.
        [Test]
        public void ATickBox_IsAnEmptyFrameItsMarkFills_ATabKeepsItsFace()
        {
            GameObject row = m_Build.Root("TickRow");
            m_Build.Button(row, "Row", 0f, 0f, 600f, 90f);
            UIToggleBox tick = m_Build.Toggle(row, "Tick", 250f, 0f, false);
            tick.checkMark = m_Build.Sprite(tick.gameObject, "Mark", 0f, 0f, ItemPrefabs.TickSprite);
            UIToggleBox tab = m_Build.Toggle(row, "Tab", -250f, 0f, false);

            SampleResources.Dress(row, null, null, FontSize);

            Assert.AreEqual(SampleIconPlaces.EmptyFrame, tick.transform.Find(SampleResources.FaceName).GetComponent<UISpriteWidget>().spriteName);
            Assert.AreEqual(ItemPrefabs.TickSprite, ((UISpriteWidget)tick.checkMark).spriteName);
            Assert.AreEqual(SampleResources.ButtonSprite, tab.transform.Find(SampleResources.FaceName).GetComponent<UISpriteWidget>().spriteName);
        }

        // Over another window, a tap beside the buttons lands on the
        // backdrop, behind them and behind a screen-wide shade of the
        // window; a part's backdrop takes none.
        [Test]
        public void AWindowsBackdrop_TakesTheTapsBehindItsButtons()
        {
            BaseWindow window = m_Build.Window<RecordingWindow>("BackdropWindow");
            // A shade over the whole screen that closes the window, as a result window has.
            GameObject shade = m_Build.Button(window.rootWidget.gameObject, "Shade", 0f, 0f,
                                              SampleResources.ScreenWidth, SampleResources.ScreenHeight);
            UISpriteWidget backdrop = m_Build.Sprite(window.rootWidget.gameObject, "Background", 0f, 0f);
            GameObject part = m_Build.Root("Part");
            UISpriteWidget partBackdrop = m_Build.Sprite(part, "Background", 0f, 0f);

            SampleResources.Dress(window.gameObject, null, null, FontSize);
            SampleResources.Dress(part, null, null, FontSize);

            BoxCollider box = backdrop.GetComponent<BoxCollider>();
            Assert.IsNotNull(box);
            Assert.AreEqual(new Vector3(SampleResources.ScreenWidth, SampleResources.ScreenHeight, 1f), backdrop.transform.localScale);
            Assert.Greater(box.center.z, 0f, "further from the camera than the buttons");
            Assert.Greater(box.center.z, shade.GetComponent<BoxCollider>().center.z, "behind the screen-wide shade too");
            Assert.IsNull(partBackdrop.GetComponent<BoxCollider>());
        }

        // Each row: a window with a screen-wide shade, and a button of its own
        // beside it. A tap on the button meets the button first, and nothing
        // at the same distance: a shade's touch box at the buttons' depth
        // leaves the physics' order of equal hits to decide, and at times the
        // shade takes the tap (the server list's Close, a moment after it
        // opened, before the shade's box stood behind).
        public static readonly object[] ShadedButtons =
        {
            new object[] { "the server list", "ServerListWindow", "Close" },
            new object[] { "the message box", "MessageBox", "Close" },
            new object[] { "the message box", "MessageBox", "OkPair" },
        };

        [TestCaseSource("ShadedButtons")]
        public void ATapOnAButtonBesideAScreenWideShade_MeetsTheButtonAlone(string what, string template, string button)
        {
            GameObject window = template == "MessageBox" ? CommonPrefabs.MessageBox(m_Build) : LoginPrefabs.ServerListWindow(m_Build);
            SampleResources.Dress(window, null, null, FontSize);
            Transform target = null;
            foreach (Transform t in window.GetComponentsInChildren<Transform>(true))
                target = t.name == button ? t : target;
            Assert.IsNotNull(target, what + ": its " + button);
            BoxCollider shade = null;
            foreach (BoxCollider box in window.GetComponentsInChildren<BoxCollider>(true))
            {
                if (box.size.x >= SampleResources.ScreenWidth && box.size.y >= SampleResources.ScreenHeight)
                    shade = box;
            }
            Assert.IsNotNull(shade, what + ": its screen-wide shade");

            // Along the camera's view (+z): the shade's near face lies past
            // the button's far face, so no ray meets both at one distance.
            float buttonFar = FaceZ(target.GetComponent<BoxCollider>(), 0.5f);
            float shadeNear = FaceZ(shade, -0.5f);
            Assert.Greater(shadeNear - buttonFar, 0.01f, what + ": the shade's touch box against the " + button + "'s");
        }

        // The world z of the box's face on the side (-0.5 near, 0.5 far).
        private static float FaceZ(BoxCollider box, float side)
        {
            return box.transform.TransformPoint(box.center + new Vector3(0f, 0f, box.size.z * side)).z;
        }

        // A tip stands over whatever window is open: its text on a plate that
        // follows the text's size and lies under it (without one, a tip over
        // a window's buttons read into their captions); a part's background
        // that follows nothing stays clear.
        [Test]
        public void ATip_StandsOnAPlateUnderItsText_APartsBackgroundStaysClear()
        {
            GameObject tip = CommonPrefabs.Tip(m_Build);
            GameObject part = m_Build.Root("Part");
            UISpriteWidget partBackdrop = m_Build.Sprite(part, "Background", 0f, 0f);

            SampleResources.Dress(tip, null, null, FontSize);
            SampleResources.Dress(part, null, null, FontSize);

            TipView view = tip.GetComponent<TipView>();
            UISpriteWidget plate = tip.transform.Find("Background").GetComponent<UISpriteWidget>();
            Assert.AreEqual(SampleResources.PanelSprite, plate.spriteName);
            Assert.AreEqual(1f, plate.color.a, "the plate shows");
            Assert.Less(plate.depth, view.tipLabel.depth, "under the text");
            UIStretchToArea follows = plate.GetComponent<UIStretchToArea>();
            Assert.AreSame(view.tipLabel, follows.widgetContainer);
            Assert.Greater(follows.relativeSize.x, 1f, "wider than the text");
            Assert.Greater(follows.relativeSize.y, 1f, "taller than the text");
            Assert.AreEqual(0f, partBackdrop.color.a);
        }

        // The network wait holds every tap while a request is out, and shows
        // nothing but its late spinner: its blocker is clear where another
        // window's screen-wide shade darkens what lies under it.
        [Test]
        public void TheNetworkWaitsBlocker_TakesEveryTap_AndIsClear()
        {
            GameObject wait = CommonPrefabs.DelayedRevealWindow(m_Build);
            BaseWindow window = m_Build.Window<RecordingWindow>("ShadeWindow");
            GameObject shade = m_Build.Button(window.rootWidget.gameObject, CommonPrefabs.WaitBlockerName, 0f, 0f,
                                              SampleResources.ScreenWidth, SampleResources.ScreenHeight);

            SampleResources.Dress(wait, null, null, FontSize);
            SampleResources.Dress(window.gameObject, null, null, FontSize);

            GameObject blocker = wait.GetComponent<DelayedRevealWindow>().unusedWidget;
            BoxCollider box = blocker.GetComponent<BoxCollider>();
            Assert.IsNotNull(box, "the blocker takes taps");
            Assert.GreaterOrEqual(box.size.x, SampleResources.ScreenWidth);
            Assert.GreaterOrEqual(box.size.y, SampleResources.ScreenHeight);
            Assert.AreEqual(0f, blocker.transform.Find(SampleResources.FaceName).GetComponent<UISpriteWidget>().color.a);
            Assert.Greater(shade.transform.Find(SampleResources.FaceName).GetComponent<UISpriteWidget>().color.a, 0f,
                           "a shade of the same name in another window darkens");
        }

        // A dialog over another window stands on a plate round its buttons
        // and texts (a caption that ends at its place runs left of it), over
        // the shade and under the buttons' faces; a dialog that lays its own
        // plate keeps it alone, and one whose layout fills only when it opens
        // gets none, its size not known yet.
        [Test]
        public void ADialogOverAnother_StandsOnAPlateRoundItsContent()
        {
            BaseWindow dialog = m_Build.Window<RecordingWindow>("Dialog");
            GameObject root = dialog.rootWidget.gameObject;
            UISpriteWidget backdrop = m_Build.Sprite(root, "Background", 0f, 0f);
            m_Build.Button(root, "Close", 260f, 300f, 60f, 60f);
            GameObject ok = m_Build.Button(root, "Ok", 0f, -200f, 180f, 70f);
            UITextWidget caption = m_Build.RightLabel(root, "AccountHint", -180f, 100f, "Account");

            BaseWindow own = m_Build.Window<RecordingWindow>("OwnPlate");
            m_Build.Sprite(own.rootWidget.gameObject, "Background", 0f, 0f);
            UISpriteWidget ownPlate = m_Build.Sprite(own.rootWidget.gameObject, SampleResources.PlateName, 0f, 0f, "panel", 400f);
            m_Build.Button(own.rootWidget.gameObject, "Close", 260f, 300f, 60f, 60f);

            BaseWindow filled = m_Build.Window<RecordingWindow>("Filled");
            m_Build.Sprite(filled.rootWidget.gameObject, "Background", 0f, 0f);
            m_Build.Button(filled.rootWidget.gameObject, "Close", 260f, 300f, 60f, 60f);
            m_Build.Child(filled.rootWidget.gameObject, "Content", 0f, 40f).AddComponent<UITableLayout>();

            foreach (BaseWindow window in new[] { dialog, own, filled })
                SampleResources.Dress(window.gameObject, null, null, FontSize);

            Transform plate = root.transform.Find(SampleResources.PlateName);
            Assert.IsNotNull(plate, "the dialog's plate");
            float margin = SampleResources.PlateMargin;
            Assert.AreEqual(330f + margin, plate.localPosition.y + plate.localScale.y * 0.5f, 1e-3f, "top: the close button's");
            Assert.AreEqual(-235f - margin, plate.localPosition.y - plate.localScale.y * 0.5f, 1e-3f, "bottom: the button's");
            float captionLeft = 180f + caption.text.Length * SampleResources.LetterWidth * FontSize;
            Assert.AreEqual(2f * (captionLeft + margin), plate.localScale.x, 1e-3f, "across: the caption's left end");
            Assert.AreEqual(0f, plate.localPosition.x);
            int plateDepth = plate.GetComponent<UISpriteWidget>().depth;
            Assert.Greater(plateDepth, backdrop.depth, "over the shade");
            Assert.Less(plateDepth, ok.transform.Find(SampleResources.FaceName).GetComponent<UISpriteWidget>().depth, "under the faces");

            int ownPlates = 0;
            foreach (Transform child in own.rootWidget.transform)
                ownPlates += child.name == SampleResources.PlateName ? 1 : 0;
            Assert.AreEqual(1, ownPlates);
            Assert.AreEqual(new Vector3(400f, 400f, 1f), ownPlate.transform.localScale);
            Assert.IsNull(filled.rootWidget.transform.Find(SampleResources.PlateName));
        }

        // Round a list the window fills, the plate ends a margin under the
        // rows it holds (the list's clip, off its place, is sized for many
        // more), and under the clip when they overfill it; it starts over the
        // close button above the list. Rows without touch boxes of their own
        // leave it as it was.
        [Test]
        public void ADialogsPlateRoundAList_EndsUnderTheRowsItHolds()
        {
            BaseWindow dialog = m_Build.Window<RecordingWindow>("ListDialog");
            GameObject root = dialog.rootWidget.gameObject;
            m_Build.Sprite(root, "Background", 0f, 0f);
            m_Build.Button(root, "Close", 280f, 420f, 60f, 60f);
            ScrollArea list = m_Build.Scroll(root, "Rewards", 0f, 360f, new Vector4(0f, -350f, 620f, 700f));

            SampleResources.Dress(dialog.gameObject, null, null, FontSize);

            Transform plate = root.transform.Find(SampleResources.PlateName);
            Assert.IsNotNull(plate);
            float margin = SampleResources.PlateMargin;
            Assert.AreEqual(-340f - margin, Bottom(plate), 1e-3f, "as described: the clip's bottom, round its own centre");
            DialogPlateFit fit = plate.GetComponent<DialogPlateFit>();
            Assert.IsNotNull(fit);
            Assert.AreSame(list.content.transform, fit.rows);

            for (int i = 0; i < 2; i++)
                Row(list.content, -50f - 100f * i, true);
            Assert.IsTrue(fit.Fit());
            Assert.AreEqual(450f + margin, Top(plate), 1e-3f, "the close button's top");
            Assert.AreEqual(360f - 200f - margin, Bottom(plate), 1e-3f, "two rows");

            for (int i = 2; i < 9; i++)
                Row(list.content, -50f - 100f * i, true);
            fit.Fit();
            Assert.AreEqual(-340f - margin, Bottom(plate), 1e-3f, "rows past the clip: the clip's bottom");

            foreach (Transform row in list.content.transform)
                row.gameObject.SetActive(false);
            Row(list.content, -50f, false);
            Vector3 before = plate.localScale;
            Assert.IsFalse(fit.Fit(), "a row without its touch box");
            Assert.AreEqual(before, plate.localScale);
        }

        // A badge or dot holding only its count is a red dot with the count
        // on it, readable and at the badge's place; one that holds something
        // else, names its own picture or is no badge stays as described.
        [Test]
        public void ABadgeHoldingItsCount_IsARedDotUnderTheCount_OthersKeepTheirLook()
        {
            GameObject root = m_Build.Root("Window");
            UISpriteWidget badge = m_Build.Sprite(root, "EliteBadge", 40f, 440f);
            UITextWidget count = m_Build.Label(badge.gameObject, "Count", 0f, 0f);
            UISpriteWidget dot = m_Build.Sprite(root, "Dot", -40f, 440f);
            UITextWidget dotCount = m_Build.Label(dot.gameObject, "Count", 0f, 0f);
            // As an unnamed sprite reads once its atlas resolved it.
            dot.spriteName = SampleResources.PanelSprite;
            UISpriteWidget named = m_Build.Sprite(root, "OfferBadge", 0f, 0f, "star_full");
            m_Build.Label(named.gameObject, "Count", 0f, 0f);
            UISpriteWidget holdsPicture = m_Build.Sprite(root, "GiftBadge", 0f, -100f);
            m_Build.Sprite(holdsPicture.gameObject, "Mark", 0f, 0f);
            UISpriteWidget plate = m_Build.Sprite(root, "TitlePlate", 0f, 200f);
            m_Build.Label(plate.gameObject, "Title", 0f, 0f);

            SampleResources.Dress(root, null, null, FontSize);

            foreach (UISpriteWidget counted in new[] { badge, dot })
            {
                Assert.AreEqual(SampleResources.CountDotSprite, counted.spriteName, counted.name);
                Assert.AreEqual(SampleResources.CountDotSize, counted.transform.localScale.x, 1e-3f, counted.name);
            }
            Assert.AreEqual(SampleResources.CountDotTextSize, count.transform.lossyScale.y, 1e-3f, "two digits fit the dot");
            Vector3 at = root.transform.InverseTransformPoint(count.transform.position);
            Assert.AreEqual(40f, at.x, 1e-3f);
            Assert.AreEqual(440f, at.y, 1e-3f);
            Assert.AreEqual(-40f, root.transform.InverseTransformPoint(dotCount.transform.position).x, 1e-3f);
            Assert.Greater(count.depth, badge.depth, "the count over its dot");
            Assert.AreEqual("star_full", named.spriteName);
            Assert.AreNotEqual(SampleResources.CountDotSprite, holdsPicture.spriteName);
            Assert.AreNotEqual(SampleResources.CountDotSprite, plate.spriteName, "no badge by its name");
        }

        // The squad's tab strip is a clipped panel of its own over the
        // window's panel, and each panel draws its pictures in one call
        // queued by the greatest depth in it: a tab's pictures no higher
        // than the detail panel's marks left the strip under the window's
        // plate.
        [Test]
        public void APositionTabsPictures_StandOverEveryPictureOfTheSquadsDetailPanel()
        {
            GameObject part = SquadPrefabs.SquadCarouselPart(m_Build);
            GameObject tab = SquadPrefabs.PositionTabCell(m_Build);
            SampleResources.Dress(part, null, null, FontSize);
            SampleResources.Dress(tab, null, null, FontSize);
            SampleResources.Place(part, SquadWindow.CarouselPartPath);
            SampleResources.Place(tab, PositionTabCell.PrefabPath);

            // The strip brings its tabs to the window's layer: within a
            // layer is what counts.
            int partHighest = int.MinValue;
            foreach (UISpriteWidget sprite in part.GetComponentsInChildren<UISpriteWidget>(true))
                partHighest = System.Math.Max(partHighest, sprite.depth % SampleResources.DepthsPerLevel);
            foreach (UISpriteWidget sprite in tab.GetComponentsInChildren<UISpriteWidget>(true))
                Assert.Greater(sprite.depth % SampleResources.DepthsPerLevel, partHighest, sprite.name);
        }

        private GameObject Row(GameObject content, float y, bool touchBox)
        {
            GameObject row = m_Build.Child(content, "Row", 0f, y);
            if (touchBox)
                row.AddComponent<BoxCollider>().size = new Vector3(600f, 100f, 1f);
            return row;
        }

        private static float Top(Transform plate)
        {
            return plate.localPosition.y + plate.localScale.y * 0.5f;
        }

        private static float Bottom(Transform plate)
        {
            return plate.localPosition.y - plate.localScale.y * 0.5f;
        }
    }
}
