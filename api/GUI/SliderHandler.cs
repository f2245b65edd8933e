using System;

namespace NexilEngine
{
    // A slider's drag in progress, kept per control ID: where the pointer and
    // the value were when it began.
    internal sealed class SliderDragState
    {
        public float dragStartPointer;
        public float dragStartValue;
        public bool dragging;
    }

    // One slider or scrollbar call: a track over a value range with a thumb
    // (as long as `size` in value units, 0 for a plain slider) that the pointer
    // drags or pages along. Made for the call and dropped; the drag lives in
    // the control's SliderDragState and the repeat timer in GUI's statics.
    internal struct SliderHandler
    {
        // A thumb is grabbed anywhere in at least this many pixels about it.
        private const float kMinimumHitSize = 12f;
        // A trough press first pages at once, then after this, then at every repeat.
        private const double kFirstRepeatMilliseconds = 250;
        private const double kRepeatMilliseconds = 30;
        // A page is this much of the thumb.
        private const float kPageFraction = 0.9f;

        private readonly Rect position;
        private readonly float currentValue;
        private readonly float size;
        private readonly float start;
        private readonly float end;
        private readonly GUIStyle sliderStyle;
        private readonly GUIStyle thumbStyle;
        private readonly bool horizontal;
        private readonly int controlId;

        public SliderHandler(Rect position, float currentValue, float size, float start, float end,
                             GUIStyle sliderStyle, GUIStyle thumbStyle, bool horizontal, int controlId)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.sliderStyle = sliderStyle;
            this.thumbStyle = thumbStyle;
            this.horizontal = horizontal;
            this.controlId = controlId;
        }

        public float Handle()
        {
            if (sliderStyle == null || thumbStyle == null)
                return currentValue;
            switch (CurrentEvent.GetTypeForControl(controlId))
            {
                case EventKind.PointerDown:
                    return OnPointerDown();
                case EventKind.PointerDrag:
                    return OnPointerDrag();
                case EventKind.PointerUp:
                    return OnPointerUp();
                case EventKind.Paint:
                    return OnPaint();
                default:
                    return currentValue;
            }
        }

        private float OnPointerDown()
        {
            if (!position.Contains(CurrentEvent.mousePosition) || IsEmptyRange())
                return currentValue;
            GUI.troughSide = 0;
            GUIUtility.hotControl = controlId;
            CurrentEvent.Use();
            // Grabbing the thumb does not move it.
            if (ThumbHitRect().Contains(CurrentEvent.mousePosition))
            {
                BeginDrag(ClampedValue());
                return currentValue;
            }
            GUI.changed = true;
            if (PagesOnTroughClick())
            {
                State().dragging = false;
                GUI.nextStepTime = GUI.now.AddMilliseconds(kFirstRepeatMilliseconds);
                GUI.troughSide = TroughSideOfPointer();
                return PageStepValue();
            }
            // The thumb jumps to the pointer and is dragged on from there.
            float value = ValueAtPointer();
            BeginDrag(value);
            return ClampValue(value);
        }

        private float OnPointerDrag()
        {
            if (GUIUtility.hotControl != controlId)
                return currentValue;
            SliderDragState state = State();
            if (!state.dragging)
                return currentValue;
            GUI.changed = true;
            CurrentEvent.Use();
            return ClampValue(state.dragStartValue + (PointerOffset() - state.dragStartPointer) / PixelsPerValue());
        }

        private float OnPointerUp()
        {
            if (GUIUtility.hotControl == controlId)
            {
                CurrentEvent.Use();
                GUIUtility.hotControl = 0;
            }
            return currentValue;
        }

        private float OnPaint()
        {
            sliderStyle.Draw(position, GUIContent.none, controlId);
            thumbStyle.Draw(ThumbRect(), GUIContent.none, controlId);
            if (GUIUtility.hotControl != controlId || !position.Contains(CurrentEvent.mousePosition) || IsEmptyRange())
                return currentValue;
            if (ThumbRect().Contains(CurrentEvent.mousePosition))
            {
                // A trough press whose pages have reached the pointer ends.
                if (GUI.troughSide != 0)
                    GUIUtility.hotControl = 0;
                return currentValue;
            }
            DateTime now = GUI.now;
            if (now < GUI.nextStepTime || TroughSideOfPointer() != GUI.troughSide)
                return currentValue;
            GUI.nextStepTime = now.AddMilliseconds(kRepeatMilliseconds);
            if (!PagesOnTroughClick())
                return ClampedValue();
            State().dragging = false;
            GUI.changed = true;
            return PageStepValue();
        }

        private static Event CurrentEvent
        {
            get { return Event.current; }
        }

        private SliderDragState State()
        {
            return (SliderDragState)GUIUtility.GetControlState(typeof(SliderDragState), controlId);
        }

        private void BeginDrag(float value)
        {
            SliderDragState state = State();
            state.dragStartPointer = PointerOffset();
            state.dragStartValue = value;
            state.dragging = true;
        }

        internal float ThumbSize()
        {
            float fixedSize = horizontal ? thumbStyle.fixedWidth : thumbStyle.fixedHeight;
            if (fixedSize != 0f)
                return fixedSize;
            return horizontal ? thumbStyle.padding.horizontal : thumbStyle.padding.vertical;
        }

        // Negative when end < start.
        internal float PixelsPerValue()
        {
            float extent = horizontal ? position.width : position.height;
            float padding = horizontal ? sliderStyle.padding.horizontal : sliderStyle.padding.vertical;
            return (extent - padding - ThumbSize()) / (end - start);
        }

        private float MinValue()
        {
            return Mathf.Min(start, end);
        }

        private float MaxValue()
        {
            return Mathf.Max(start, end) - size;
        }

        private float ClampValue(float value)
        {
            return Mathf.Clamp(value, MinValue(), MaxValue());
        }

        private float ClampedValue()
        {
            return ClampValue(currentValue);
        }

        // With an empty range the thumb stands at the track's start.
        internal Rect ThumbRect()
        {
            float pixels = IsEmptyRange() ? 0f : PixelsPerValue();
            float value = ClampedValue();
            RectOffset padding = sliderStyle.padding;
            float along;
            float length;
            if (start < end)
            {
                along = (value - start) * pixels + AxisOrigin() + (horizontal ? padding.left : padding.top);
                length = size * pixels + ThumbSize();
            }
            else
            {
                along = (value + size - start) * pixels + AxisOrigin() + (horizontal ? padding.left : padding.top);
                length = size * -pixels + ThumbSize();
            }
            if (horizontal)
                return new Rect(along, position.y + padding.top, length, position.height - padding.vertical);
            return new Rect(position.x + padding.left, along, position.width - padding.horizontal, length);
        }

        internal Rect ThumbHitRect()
        {
            Rect rect = ThumbRect();
            if (rect.width < kMinimumHitSize)
            {
                rect.x -= (kMinimumHitSize - rect.width) * 0.5f;
                rect.width = kMinimumHitSize;
            }
            if (rect.height < kMinimumHitSize)
            {
                rect.y -= (kMinimumHitSize - rect.height) * 0.5f;
                rect.height = kMinimumHitSize;
            }
            return rect;
        }

        private float AxisOrigin()
        {
            return horizontal ? position.x : position.y;
        }

        private float PointerOffset()
        {
            Vector2 pointer = CurrentEvent.mousePosition;
            return (horizontal ? pointer.x : pointer.y) - AxisOrigin();
        }

        // The value that centres the thumb on the pointer.
        private float ValueAtPointer()
        {
            Rect thumb = ThumbRect();
            float thumbLength = horizontal ? thumb.width : thumb.height;
            return (PointerOffset() - thumbLength * 0.5f) / PixelsPerValue() + start - size * 0.5f;
        }

        private float PageBoundary()
        {
            Rect thumb = ThumbRect();
            return (horizontal ? thumb.x + thumb.width : thumb.y + thumb.height) - AxisOrigin();
        }

        private float PageStepValue()
        {
            float sign = start > end ? -1f : 1f;
            if (PointerOffset() > PageBoundary())
                return ClampValue(currentValue + size * sign * kPageFraction);
            return ClampValue(currentValue - size * sign * kPageFraction);
        }

        private int TroughSideOfPointer()
        {
            Vector2 pointer = CurrentEvent.mousePosition;
            Rect thumb = ThumbRect();
            return (horizontal ? pointer.x > thumb.x : pointer.y > thumb.y) ? 1 : -1;
        }

        private bool PagesOnTroughClick()
        {
            return size != 0f && GUI.usePageScrollbars;
        }

        private bool IsEmptyRange()
        {
            return start == end;
        }
    }
}
