using System;
using System.Collections.Generic;

namespace NexilEngine
{
    // The operations a text editor runs, by key or by call.
    public enum TextEditOp
    {
        CaretLeft = 0,
        CaretRight = 1,
        CaretUp = 2,
        CaretDown = 3,
        CaretLineHome = 4,
        CaretLineEnd = 5,
        CaretTextHome = 6,
        CaretTextEnd = 7,
        CaretPageUp = 8,
        CaretPageDown = 9,
        CaretVisualLineHome = 10,
        CaretVisualLineEnd = 11,
        CaretWordBack = 12,
        CaretWordAhead = 13,
        CaretParagraphAhead = 14,
        CaretParagraphBack = 15,
        CaretNextWordStart = 16,
        CaretPrevWordEnd = 17,
        ExtendLeft = 18,
        ExtendRight = 19,
        ExtendUp = 20,
        ExtendDown = 21,
        ExtendTextHome = 22,
        ExtendTextEnd = 23,
        ExtendPageUp = 24,
        ExtendPageDown = 25,
        GrowToVisualLineHome = 26,
        GrowToVisualLineEnd = 27,
        ExtendVisualLineHome = 28,
        ExtendVisualLineEnd = 29,
        ExtendWordBack = 30,
        ExtendWordAhead = 31,
        ExtendPrevWordEnd = 32,
        ExtendNextWordStart = 33,
        ExtendParagraphBack = 34,
        ExtendParagraphAhead = 35,
        EraseAhead = 36,
        EraseBack = 37,
        EraseWordBack = 38,
        EraseWordAhead = 39,
        EraseLineBack = 40,
        ClipCut = 41,
        ClipCopy = 42,
        ClipPaste = 43,
        SelectEverything = 44,
        SelectNothing = 45,
    }

    // What a drag selection snaps to while unit drag is on.
    public enum DragUnit : byte
    {
        ByWord = 0,
        ByParagraph = 1,
    }

    // The editing state behind one text field: the text, the cursor and the
    // selection (indices in UTF-16 units), the scroll of the text inside the
    // field, the focus, the drag selection and a drop marker. It measures and
    // draws through the field's style; GUI passes on the main thread only.
    public class TextEditor
    {
        // The classes of characters that word moves step over; 2 is never produced.
        private enum CharClass
        {
            WordChar = 0,
            PunctChar = 1,
            SpaceChar = 3,
        }

        private const string kUnimplementedOp = "Unimplemented: ";
        private const float kVisualLineReach = 5000f;
        private const float kLineStep = 5f;

        // The on-screen keyboard the text field opened for this editor; the editor never reads it.
        public TouchScreenKeyboard keyboardRef;
        public GUIContent textContent;
        public GUIStyle textStyle;
        public string backupText;
        public int cursorIndex;
        public int selectIndex;
        public int controlId;
        public Rect fieldRect;
        public bool isMultiline;
        public bool caretPixelsValid;
        // Copy and cut do nothing while set.
        public bool isPassword;
        public bool hasFocus;
        public Vector2 scrollPos;
        public bool heightDirty;
        public Vector2 caretPixel;
        public Vector2 selectPixel;
        public bool unitDrag;
        public int unitDragOrigin;
        public DragUnit unitDragKind;
        public bool justSelectedWord;
        // -1 while there is no drop marker.
        public int dropIndex;
        public int backupCursor;
        public int backupSelect;

        // Key events to operations, built on the first key any editor handles.
        private static Dictionary<Event, TextEditOp> keyTable;

        public TextEditor()
        {
            textContent = new GUIContent();
            textStyle = GUIStyle.none;
            scrollPos = Vector2.zero;
            dropIndex = -1;
        }

        private string Text
        {
            get { return textContent.text; }
            set { textContent.text = value; }
        }

        private int Lower
        {
            get { return Math.Min(cursorIndex, selectIndex); }
        }

        private int Higher
        {
            get { return Math.Max(cursorIndex, selectIndex); }
        }

        private void SetBoth(int index)
        {
            cursorIndex = index;
            selectIndex = index;
        }

        // --- Keys

        // Runs the operation bound to the key event; the numeric-pad modifier
        // does not count, and the event keeps its modifiers.
        public bool HandleKey(Event e)
        {
            if (keyTable == null)
                BuildKeyTable();
            EventModifierFlags saved = e.modifiers;
            e.modifiers &= ~EventModifierFlags.ModNumericPad;
            TextEditOp op;
            bool bound = keyTable.TryGetValue(e, out op);
            e.modifiers = saved;
            if (!bound)
                return false;
            RunOp(op);
            ScrollToCaret();
            return true;
        }

        private static void BindKey(string description, TextEditOp op)
        {
            keyTable[Event.EventFromKeyDescription(description)] = op;
        }

        // The bindings of every platform, then the desktop set of the platforms
        // 0, 1, 3 and 4 or the other set of every other platform (this device's).
        private static void BuildKeyTable()
        {
            keyTable = new Dictionary<Event, TextEditOp>();
            BindKey("left", TextEditOp.CaretLeft);
            BindKey("right", TextEditOp.CaretRight);
            BindKey("up", TextEditOp.CaretUp);
            BindKey("down", TextEditOp.CaretDown);
            BindKey("#left", TextEditOp.ExtendLeft);
            BindKey("#right", TextEditOp.ExtendRight);
            BindKey("#up", TextEditOp.ExtendUp);
            BindKey("#down", TextEditOp.ExtendDown);
            BindKey("delete", TextEditOp.EraseAhead);
            BindKey("backspace", TextEditOp.EraseBack);
            BindKey("#backspace", TextEditOp.EraseBack);
            int platform = (int)Application.platform;
            if (platform == 0 || platform == 1 || platform == 3 || platform == 4)
                BindDesktopKeys();
            else
                BindDeviceKeys();
        }

        private static void BindDesktopKeys()
        {
            BindKey("%left", TextEditOp.CaretVisualLineHome);
            BindKey("%right", TextEditOp.CaretVisualLineEnd);
            BindKey("&left", TextEditOp.CaretWordBack);
            BindKey("&right", TextEditOp.CaretWordAhead);
            BindKey("&up", TextEditOp.CaretParagraphBack);
            BindKey("&down", TextEditOp.CaretParagraphAhead);
            BindKey("^left", TextEditOp.CaretVisualLineHome);
            BindKey("^right", TextEditOp.CaretVisualLineEnd);
            BindKey("%up", TextEditOp.CaretTextHome);
            BindKey("%down", TextEditOp.CaretTextEnd);
            BindKey("#home", TextEditOp.ExtendTextHome);
            BindKey("#end", TextEditOp.ExtendTextEnd);
            BindKey("#^left", TextEditOp.GrowToVisualLineHome);
            BindKey("#^right", TextEditOp.GrowToVisualLineEnd);
            BindKey("#^up", TextEditOp.ExtendParagraphBack);
            BindKey("#^down", TextEditOp.ExtendParagraphAhead);
            BindKey("#&left", TextEditOp.ExtendWordBack);
            BindKey("#&right", TextEditOp.ExtendWordAhead);
            BindKey("#&up", TextEditOp.ExtendParagraphBack);
            BindKey("#&down", TextEditOp.ExtendParagraphAhead);
            BindKey("#%left", TextEditOp.GrowToVisualLineHome);
            BindKey("#%right", TextEditOp.GrowToVisualLineEnd);
            BindKey("#%up", TextEditOp.ExtendTextHome);
            BindKey("#%down", TextEditOp.ExtendTextEnd);
            BindKey("%a", TextEditOp.SelectEverything);
            BindKey("%x", TextEditOp.ClipCut);
            BindKey("%c", TextEditOp.ClipCopy);
            BindKey("%v", TextEditOp.ClipPaste);
            BindKey("^d", TextEditOp.EraseAhead);
            BindKey("^h", TextEditOp.EraseBack);
            BindKey("^b", TextEditOp.CaretLeft);
            BindKey("^f", TextEditOp.CaretRight);
            BindKey("^a", TextEditOp.CaretLineHome);
            BindKey("^e", TextEditOp.CaretLineEnd);
            BindKey("&delete", TextEditOp.EraseWordAhead);
            BindKey("&backspace", TextEditOp.EraseWordBack);
            BindKey("%backspace", TextEditOp.EraseLineBack);
        }

        private static void BindDeviceKeys()
        {
            BindKey("home", TextEditOp.CaretVisualLineHome);
            BindKey("end", TextEditOp.CaretVisualLineEnd);
            BindKey("^left", TextEditOp.CaretWordBack);
            BindKey("^right", TextEditOp.CaretWordAhead);
            BindKey("%up", TextEditOp.CaretParagraphBack);
            BindKey("%down", TextEditOp.CaretParagraphAhead);
            BindKey("%left", TextEditOp.CaretPrevWordEnd);
            BindKey("%right", TextEditOp.CaretNextWordStart);
            BindKey("^up", TextEditOp.CaretParagraphBack);
            BindKey("^down", TextEditOp.CaretParagraphAhead);
            BindKey("#^left", TextEditOp.ExtendPrevWordEnd);
            BindKey("#^right", TextEditOp.ExtendNextWordStart);
            BindKey("#^up", TextEditOp.ExtendParagraphBack);
            BindKey("#^down", TextEditOp.ExtendParagraphAhead);
            BindKey("#home", TextEditOp.ExtendVisualLineHome);
            BindKey("#end", TextEditOp.ExtendVisualLineEnd);
            BindKey("^delete", TextEditOp.EraseWordAhead);
            BindKey("^backspace", TextEditOp.EraseWordBack);
            BindKey("%backspace", TextEditOp.EraseLineBack);
            BindKey("^a", TextEditOp.SelectEverything);
            BindKey("^x", TextEditOp.ClipCut);
            BindKey("^c", TextEditOp.ClipCopy);
            BindKey("^v", TextEditOp.ClipPaste);
            BindKey("#delete", TextEditOp.ClipCut);
            BindKey("^insert", TextEditOp.ClipCopy);
            BindKey("#insert", TextEditOp.ClipPaste);
        }

        // --- Operations

        // The operation's answer; operations without one answer false, and
        // the page moves and unknown values are logged.
        public bool RunOp(TextEditOp operation)
        {
            switch (operation)
            {
                case TextEditOp.CaretLeft: CaretLeft(); break;
                case TextEditOp.CaretRight: CaretRight(); break;
                case TextEditOp.CaretUp: CaretUp(); break;
                case TextEditOp.CaretDown: CaretDown(); break;
                case TextEditOp.CaretLineHome:
                    SetBoth(LastLineFeedAtOrBefore(Lower - 1) + 1);
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretLineEnd:
                    SetBoth(LineFeedOrEnd(Higher));
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretTextHome:
                    SetBoth(0);
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretTextEnd:
                    SetBoth(Text.Length);
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretVisualLineHome:
                    SetBoth(VisualLineHome(Lower));
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretVisualLineEnd:
                    SetBoth(VisualLineEnd(Higher));
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretWordBack: CaretWordBack(); break;
                case TextEditOp.CaretWordAhead: CaretWordAhead(); break;
                case TextEditOp.CaretParagraphAhead:
                    cursorIndex = Higher;
                    if (cursorIndex < Text.Length)
                        SetBoth(LineFeedOrEnd(cursorIndex + 1));
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretParagraphBack:
                    cursorIndex = Lower;
                    SetBoth(cursorIndex >= 2 ? LastLineFeedAtOrBefore(cursorIndex - 2) + 1 : 0);
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretNextWordStart:
                    ForgetCaretPixels();
                    if (HasRange())
                        CaretRight();
                    else
                        SetBoth(NextWordStart(cursorIndex));
                    ScrollToCaret();
                    break;
                case TextEditOp.CaretPrevWordEnd:
                    ForgetCaretPixels();
                    if (HasRange())
                        CaretLeft();
                    else
                        SetBoth(PrevWordEnd(cursorIndex));
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendLeft:
                    if (justSelectedWord && cursorIndex > selectIndex)
                        SwapIndices();
                    justSelectedWord = false;
                    cursorIndex = Math.Max(cursorIndex - 1, 0);
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendRight:
                    if (justSelectedWord && cursorIndex < selectIndex)
                        SwapIndices();
                    justSelectedWord = false;
                    cursorIndex = Math.Min(cursorIndex + 1, Text.Length);
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendUp:
                    RefreshCaretPixels();
                    cursorIndex = IndexAt(caretPixel - new Vector2(0f, 1f));
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendDown:
                    RefreshCaretPixels();
                    cursorIndex = IndexAt(caretPixel + new Vector2(0f, textStyle.lineHeight + kLineStep));
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendTextHome:
                    cursorIndex = 0;
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendTextEnd:
                    cursorIndex = Text.Length;
                    ScrollToCaret();
                    break;
                case TextEditOp.GrowToVisualLineHome: GrowToVisualLine(true); break;
                case TextEditOp.GrowToVisualLineEnd: GrowToVisualLine(false); break;
                case TextEditOp.ExtendVisualLineHome:
                    ForgetCaretPixels();
                    cursorIndex = VisualLineHome(cursorIndex);
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendVisualLineEnd:
                    ForgetCaretPixels();
                    cursorIndex = VisualLineEnd(cursorIndex);
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendWordBack: ExtendByWord(false); break;
                case TextEditOp.ExtendWordAhead: ExtendByWord(true); break;
                case TextEditOp.ExtendPrevWordEnd:
                    ForgetCaretPixels();
                    cursorIndex = PrevWordEnd(cursorIndex);
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendNextWordStart:
                    ForgetCaretPixels();
                    cursorIndex = NextWordStart(cursorIndex);
                    ScrollToCaret();
                    break;
                case TextEditOp.ExtendParagraphBack: ExtendParagraphBack(); break;
                case TextEditOp.ExtendParagraphAhead: ExtendParagraphAhead(); break;
                case TextEditOp.EraseAhead: return EraseAhead();
                case TextEditOp.EraseBack: return EraseBack();
                case TextEditOp.EraseWordBack:
                    if (HasRange())
                        return EraseSelection();
                    return EraseBackTo(PrevWordEnd(cursorIndex));
                case TextEditOp.EraseWordAhead: return EraseWordAhead();
                case TextEditOp.EraseLineBack:
                    if (HasRange())
                        return EraseSelection();
                    return EraseBackTo(LastLineFeedAtOrBefore(cursorIndex - 1) + 1);
                case TextEditOp.ClipCut:
                    if (isPassword)
                        return false;
                    ClipCopy();
                    return EraseSelection();
                case TextEditOp.ClipCopy: ClipCopy(); break;
                case TextEditOp.ClipPaste:
                    {
                        string buffer = GUIUtility.systemCopyBuffer;
                        if (string.IsNullOrEmpty(buffer))
                            return false;
                        ReplaceSelectionWith(buffer);
                        return true;
                    }
                case TextEditOp.SelectEverything: SelectEverything(); break;
                case TextEditOp.SelectNothing: SelectNothing(); break;
                default:
                    Debug.Log(kUnimplementedOp + operation);
                    break;
            }
            return false;
        }

        private void SwapIndices()
        {
            int cursor = cursorIndex;
            cursorIndex = selectIndex;
            selectIndex = cursor;
        }

        private void CaretLeft()
        {
            if (HasRange())
                SetBoth(Lower);
            else
                SetBoth(Math.Max(cursorIndex - 1, 0));
            ForgetCaretPixels();
            ScrollToCaret();
        }

        private void CaretRight()
        {
            ForgetCaretPixels();
            if (HasRange())
            {
                SetBoth(Higher);
            }
            else
            {
                cursorIndex++;
                SyncFocusAndClamp();
                selectIndex = cursorIndex;
            }
            ScrollToCaret();
        }

        private void CaretUp()
        {
            SetBoth(Higher);
            RefreshCaretPixels();
            SetBoth(IndexAt(caretPixel - new Vector2(0f, 1f)));
            if (cursorIndex <= 0)
                ForgetCaretPixels();
            ScrollToCaret();
        }

        private void CaretDown()
        {
            SetBoth(Lower);
            RefreshCaretPixels();
            SetBoth(IndexAt(caretPixel + new Vector2(0f, textStyle.lineHeight + kLineStep)));
            if (cursorIndex == Text.Length)
                ForgetCaretPixels();
            ScrollToCaret();
        }

        // The drop marker stays.
        private void CaretWordBack()
        {
            cursorIndex = Lower;
            SetBoth(PrevWordBreak(cursorIndex));
            ScrollToCaret();
        }

        private void CaretWordAhead()
        {
            cursorIndex = Higher;
            SetBoth(NextWordBreak(cursorIndex));
            ForgetCaretPixels();
            ScrollToCaret();
        }

        private void GrowToVisualLine(bool home)
        {
            ForgetCaretPixels();
            bool alreadyGrowing = home ? cursorIndex < selectIndex : cursorIndex > selectIndex;
            if (alreadyGrowing)
            {
                cursorIndex = home ? VisualLineHome(cursorIndex) : VisualLineEnd(cursorIndex);
            }
            else
            {
                int cursor = cursorIndex;
                cursorIndex = home ? VisualLineHome(selectIndex) : VisualLineEnd(selectIndex);
                selectIndex = cursor;
            }
            ScrollToCaret();
        }

        // A word move of the cursor alone; moving back over the selection's
        // start (or ahead over its end) stops at the other end.
        private void ExtendByWord(bool ahead)
        {
            ForgetCaretPixels();
            int select = selectIndex;
            bool past = ahead ? cursorIndex < selectIndex : cursorIndex > selectIndex;
            selectIndex = cursorIndex;
            if (ahead)
                CaretWordAhead();
            else
                CaretWordBack();
            selectIndex = select;
            if (past)
                cursorIndex = ahead ? Math.Min(cursorIndex, selectIndex) : Math.Max(cursorIndex, selectIndex);
            ScrollToCaret();
        }

        private void ExtendParagraphBack()
        {
            ForgetCaretPixels();
            bool ahead = cursorIndex > selectIndex;
            if (cursorIndex >= 2)
            {
                cursorIndex = LastLineFeedAtOrBefore(cursorIndex - 2) + 1;
                if (ahead && cursorIndex < selectIndex)
                    cursorIndex = selectIndex;
            }
            else
            {
                SetBoth(0);
            }
            ScrollToCaret();
        }

        private void ExtendParagraphAhead()
        {
            ForgetCaretPixels();
            bool behind = cursorIndex < selectIndex;
            if (cursorIndex < Text.Length)
            {
                cursorIndex = LineFeedOrEnd(cursorIndex + 1);
                if (behind && cursorIndex > selectIndex)
                    cursorIndex = selectIndex;
            }
            ScrollToCaret();
        }

        private bool EraseAhead()
        {
            if (HasRange())
                return EraseSelection();
            if (cursorIndex >= Text.Length)
                return false;
            Text = Text.Remove(cursorIndex, 1);
            return true;
        }

        private bool EraseBack()
        {
            if (HasRange())
                return EraseSelection();
            if (cursorIndex <= 0)
                return false;
            Text = Text.Remove(cursorIndex - 1, 1);
            SetBoth(cursorIndex - 1);
            ForgetCaretPixels();
            return true;
        }

        // Removes from start up to the cursor, which moves there.
        private bool EraseBackTo(int start)
        {
            if (start == cursorIndex)
                return false;
            Text = Text.Remove(start, cursorIndex - start);
            SetBoth(start);
            return true;
        }

        private bool EraseWordAhead()
        {
            if (HasRange())
                return EraseSelection();
            int end = NextWordStart(cursorIndex);
            if (cursorIndex >= Text.Length)
                return false;
            Text = Text.Remove(cursorIndex, end - cursorIndex);
            return true;
        }

        private void ClipCopy()
        {
            if (!HasRange() || isPassword)
                return;
            GUIUtility.systemCopyBuffer = Text.Substring(Lower, Higher - Lower);
        }

        public void TypeChar(char c)
        {
            ReplaceSelectionWith(c.ToString());
        }

        public void ReplaceSelectionWith(string replace)
        {
            EraseSelection();
            Text = Text.Insert(cursorIndex, replace);
            SetBoth(cursorIndex + replace.Length);
            ForgetCaretPixels();
            ScrollToCaret();
            heightDirty = true;
        }

        public bool EraseSelection()
        {
            ClampDown();
            if (cursorIndex == selectIndex)
                return false;
            int lower = Lower;
            Text = Text.Substring(0, lower) + Text.Substring(Higher);
            SetBoth(lower);
            ForgetCaretPixels();
            return true;
        }

        private void ClampDown()
        {
            int length = Text.Length;
            if (cursorIndex > length)
                cursorIndex = length;
            if (selectIndex > length)
                selectIndex = length;
        }

        public bool HasRange()
        {
            return cursorIndex != selectIndex;
        }

        public string RangeText()
        {
            ClampDown();
            if (cursorIndex == selectIndex)
                return string.Empty;
            return Text.Substring(Lower, Higher - Lower);
        }

        public bool ClipboardHasText()
        {
            return GUIUtility.systemCopyBuffer.Length != 0;
        }

        public void SelectEverything()
        {
            cursorIndex = 0;
            selectIndex = Text.Length;
            ForgetCaretPixels();
        }

        public void SelectNothing()
        {
            selectIndex = cursorIndex;
            ForgetCaretPixels();
        }

        // --- Focus

        public void GainFocus()
        {
            if (isMultiline)
                SetBoth(0);
            else
                SelectEverything();
            hasFocus = true;
        }

        public void LoseFocus()
        {
            hasFocus = false;
            scrollPos = Vector2.zero;
        }

        // Focus follows the keyboard control; the indices and the drop marker
        // are kept inside the text.
        public void SyncFocusAndClamp()
        {
            int keyboardControl = GUIUtility.keyboardControl;
            if (hasFocus && controlId != keyboardControl)
                LoseFocus();
            if (!hasFocus && controlId == keyboardControl)
                GainFocus();
            int length = Text.Length;
            cursorIndex = Mathf.Clamp(cursorIndex, 0, length);
            selectIndex = Mathf.Clamp(selectIndex, 0, length);
            if (dropIndex > length)
                dropIndex = length;
        }

        // --- Pixels and the pointer

        public void ForgetCaretPixels()
        {
            caretPixelsValid = false;
            dropIndex = -1;
        }

        // The flag is left clear, so the pixels are measured on every call.
        public void RefreshCaretPixels()
        {
            if (caretPixelsValid)
                return;
            caretPixel = textStyle.GetCursorPixelPosition(fieldRect, textContent, cursorIndex);
            selectPixel = textStyle.GetCursorPixelPosition(fieldRect, textContent, selectIndex);
            caretPixelsValid = false;
        }

        private int IndexAt(Vector2 point)
        {
            return textStyle.GetCursorStringIndex(fieldRect, textContent, point);
        }

        public void PlaceCaretAt(Vector2 cursorPosition)
        {
            selectIndex = IndexAt(cursorPosition + scrollPos);
            if (!Event.current.hasShift)
                cursorIndex = selectIndex;
            SyncFocusAndClamp();
            ScrollToCaret();
        }

        public void PlaceDropMarkerAt(Vector2 cursorPosition)
        {
            dropIndex = IndexAt(cursorPosition + scrollPos);
            SyncFocusAndClamp();
            ScrollToCaret();
        }

        public bool IsPointInRange(Vector2 cursorPosition)
        {
            int index = IndexAt(cursorPosition + scrollPos);
            return index > Lower && index < Higher;
        }

        public void BeginUnitDrag(bool on)
        {
            unitDrag = on;
            unitDragOrigin = cursorIndex;
        }

        public void SetDragUnit(DragUnit unit)
        {
            unitDragKind = unit;
        }

        public void DragSelectTo(Vector2 cursorPosition)
        {
            int index = IndexAt(cursorPosition + scrollPos);
            int length = Text.Length;
            if (!unitDrag)
            {
                cursorIndex = index;
            }
            else if (unitDragKind == DragUnit.ByWord)
            {
                if (index < unitDragOrigin)
                {
                    cursorIndex = ScanClassRun(index, -1);
                    selectIndex = ScanClassRun(unitDragOrigin, 1);
                }
                else
                {
                    index = Math.Min(index, length - 1);
                    cursorIndex = ScanClassRun(index, 1);
                    selectIndex = ScanClassRun(unitDragOrigin - 1, -1);
                }
            }
            else if (index < unitDragOrigin)
            {
                cursorIndex = index <= 0 ? 0 : LastLineFeedAtOrBefore(index - 2) + 1;
                // The line feed that ends the paragraph the drag started in;
                // the text's start when the first paragraph has none.
                selectIndex = Math.Max(LastLineFeedAtOrBefore(unitDragOrigin), 0);
            }
            else
            {
                cursorIndex = index < length ? ForwardLineFeedOrEnd(index + 1) : length;
                selectIndex = LastLineFeedAtOrBefore(unitDragOrigin - 2) + 1;
            }
            ScrollToCaret();
        }

        private int ForwardLineFeedOrEnd(int start)
        {
            int found = start < Text.Length ? Text.IndexOf('\n', start) : -1;
            return found < 0 ? Text.Length : found + 1;
        }

        public void SelectWordAtCaret()
        {
            ForgetCaretPixels();
            selectIndex = cursorIndex;
            int length = Text.Length;
            if (length == 0)
                return;
            if (cursorIndex >= length)
                cursorIndex = length - 1;
            if (selectIndex >= length)
                selectIndex--;
            if (cursorIndex < selectIndex)
            {
                cursorIndex = ScanClassRun(cursorIndex, -1);
                selectIndex = ScanClassRun(selectIndex, 1);
            }
            else
            {
                cursorIndex = ScanClassRun(cursorIndex, 1);
                selectIndex = ScanClassRun(selectIndex, -1);
            }
            justSelectedWord = true;
            ScrollToCaret();
        }

        public void SelectParagraphAtCaret()
        {
            ForgetCaretPixels();
            if (cursorIndex < Text.Length)
                cursorIndex = ForwardLineFeedOrEnd(cursorIndex);
            if (selectIndex != 0)
                selectIndex = LastLineFeedAtOrBefore(selectIndex - 1) + 1;
            ScrollToCaret();
        }

        // Moves the selected text to the drop marker, which the caret takes.
        public void DropSelectionAtMarker()
        {
            if (dropIndex == -1)
                return;
            int marker = dropIndex;
            string moved = RangeText();
            Text = Text.Insert(marker, moved);
            if (marker < cursorIndex)
            {
                cursorIndex += moved.Length;
                selectIndex += moved.Length;
            }
            EraseSelection();
            SetBoth(marker);
            ForgetCaretPixels();
            ScrollToCaret();
        }

        // --- Scrolling

        // Scrolls the text inside the field so that the caret shows; the
        // scroll never goes above the text's top.
        public void ScrollToCaret()
        {
            Vector2 caret = textStyle.GetCursorPixelPosition(new Rect(0f, 0f, fieldRect.width, fieldRect.height),
                                                             textContent, cursorIndex);
            caretPixel = caret;
            RectOffset padding = textStyle.padding;
            Rect inner = padding.Remove(fieldRect);
            double contentWidth = textStyle.CalcSize(textContent).x;
            double contentHeight = textStyle.CalcHeight(textContent, fieldRect.width);
            double lineHeight = textStyle.lineHeight;
            double x = scrollPos.x;
            double y = scrollPos.y;
            double caretX = caret.x;
            double caretY = caret.y;
            if (contentWidth < fieldRect.width)
            {
                x = 0;
            }
            else
            {
                if (x + inner.width < caretX + 1)
                    x = caretX - inner.width;
                if (caretX < x + padding.left)
                    x = caretX - padding.left;
            }
            if (contentHeight < inner.height)
            {
                y = 0;
            }
            else
            {
                if (y + inner.height + padding.top < caretY + lineHeight)
                    y = caretY - inner.height - padding.top + lineHeight;
                if (caretY < y + padding.top)
                    y = caretY - padding.top;
            }
            if (y > 0 && contentHeight - y < inner.height)
                y = contentHeight - inner.height - padding.top - padding.bottom;
            if (y < 0)
                y = 0;
            scrollPos = new Vector2((float)x, (float)y);
        }

        public bool ScrollToCaretIfDirty()
        {
            if (heightDirty)
            {
                ScrollToCaret();
                heightDirty = false;
            }
            return false;
        }

        // --- Drawing

        // Draws the field with the display text (the field's own or a masked
        // one), the selection or the input method's composition, and the drop marker.
        public void DrawWithCaret(string displayText)
        {
            string kept = textContent.text;
            int caret = cursorIndex;
            string composition = Input.compositionString;
            bool composing = !string.IsNullOrEmpty(composition);
            if (composing)
            {
                int before = Math.Min(cursorIndex, displayText.Length);
                int after = Math.Min(selectIndex, displayText.Length);
                textContent.text = displayText.Substring(0, before) + composition + displayText.Substring(after);
                caret += composition.Length;
            }
            else
            {
                textContent.text = displayText;
            }
            caretPixel = textStyle.GetCursorPixelPosition(new Rect(0f, 0f, fieldRect.width, fieldRect.height),
                                                          textContent, caret);
            Vector2 contentOffset = textStyle.contentOffset;
            textStyle.contentOffset = contentOffset - scrollPos;
            textStyle.Internal_clipOffset = scrollPos;
            Input.compositionCursorPos =
                caretPixel + new Vector2(fieldRect.x, fieldRect.y + textStyle.lineHeight) - scrollPos;
            if (composing)
                textStyle.DrawWithTextSelection(fieldRect, textContent, controlId, cursorIndex,
                                                cursorIndex + composition.Length, true);
            else
                textStyle.DrawWithTextSelection(fieldRect, textContent, controlId, cursorIndex, selectIndex);
            if (dropIndex != -1)
                textStyle.DrawCursor(fieldRect, textContent, controlId, dropIndex);
            textStyle.contentOffset = contentOffset;
            textStyle.Internal_clipOffset = Vector2.zero;
            textContent.text = kept;
        }

        // --- Undo of one step

        public void Backup()
        {
            backupText = Text;
            backupCursor = cursorIndex;
            backupSelect = selectIndex;
        }

        public void Restore()
        {
            Text = backupText;
            cursorIndex = backupCursor;
            selectIndex = backupSelect;
            ScrollToCaret();
        }

        // --- Lines

        public int VisualLineHome(int index)
        {
            Vector2 point = textStyle.GetCursorPixelPosition(fieldRect, textContent, index);
            point.x = 0f;
            return IndexAt(point);
        }

        public int VisualLineEnd(int index)
        {
            Vector2 point = textStyle.GetCursorPixelPosition(fieldRect, textContent, index);
            point.x += kVisualLineReach;
            return IndexAt(point);
        }

        // The last line feed at or before the index, -1 without one; an
        // index past the text searches from its last unit.
        private int LastLineFeedAtOrBefore(int index)
        {
            int length = Text.Length;
            if (index < 0 || length == 0)
                return -1;
            return Text.LastIndexOf('\n', Math.Min(index, length - 1));
        }

        // The first line feed at or after the index, else the text's end.
        private int LineFeedOrEnd(int index)
        {
            int found = index < Text.Length ? Text.IndexOf('\n', index) : -1;
            return found < 0 ? Text.Length : found;
        }

        // --- Words

        private static CharClass ClassOf(char c)
        {
            if (char.IsWhiteSpace(c))
                return CharClass.SpaceChar;
            if (char.IsLetterOrDigit(c) || c == '\'')
                return CharClass.WordChar;
            return CharClass.PunctChar;
        }

        private static bool IsWordChar(char c)
        {
            return ClassOf(c) == CharClass.WordChar;
        }

        // Past the non-word characters and then the word at the index.
        public int NextWordBreak(int index)
        {
            string text = Text;
            while (index < text.Length && !IsWordChar(text[index]))
                index++;
            while (index < text.Length && IsWordChar(text[index]))
                index++;
            return index;
        }

        // Back to the start of the word before the index.
        public int PrevWordBreak(int index)
        {
            string text = Text;
            index--;
            while (index > 0 && !IsWordChar(text[index]))
                index--;
            while (index >= 0 && IsWordChar(text[index]))
                index--;
            return index + 1;
        }

        // Past the run of one class at the index and the spaces after it; a
        // tab or line feed is a step of its own, other white space none.
        public int NextWordStart(int index)
        {
            string text = Text;
            int length = text.Length;
            if (index >= length)
                return index;
            char c = text[index];
            CharClass kind = ClassOf(c);
            if (kind != CharClass.SpaceChar)
            {
                index++;
                while (index < length && ClassOf(text[index]) == kind)
                    index++;
            }
            else if (c == '\t' || c == '\n')
            {
                return index + 1;
            }
            if (index == length)
                return index;
            if (text[index] == ' ')
            {
                while (index < length && char.IsWhiteSpace(text[index]))
                    index++;
            }
            return index;
        }

        // Back over the spaces and then the run of one class before the index.
        public int PrevWordEnd(int index)
        {
            if (index <= 0)
                return 0;
            string text = Text;
            index--;
            while (index > 0 && text[index] == ' ')
                index--;
            CharClass kind = ClassOf(text[index]);
            if (kind != CharClass.SpaceChar)
            {
                while (index > 0 && ClassOf(text[index - 1]) == kind)
                    index--;
            }
            return index;
        }

        // The end (direction 1) or the start (direction -1) of the run of one
        // class that holds the index.
        private int ScanClassRun(int index, int direction)
        {
            string text = Text;
            int length = text.Length;
            if (index < 0 || index >= length)
                return index;
            CharClass kind = ClassOf(text[index]);
            while (true)
            {
                index += direction;
                if (index < 0)
                    return 0;
                if (index >= length)
                    return length;
                if (ClassOf(text[index]) != kind)
                    break;
            }
            return direction == 1 ? index : index + 1;
        }
    }
}
