using System;

namespace NexilEngine
{
    // Sliders and scrollbars: a scrollbar is a slider whose thumb is as long
    // as what it scrolls shows, between two step buttons that repeat while held.
    public partial class GUI
    {
        // The names a scrollbar's styles take after its own style's name.
        private const string kThumbSuffix = "thumb";
        private const string kLeftButtonSuffix = "leftbutton";
        private const string kRightButtonSuffix = "rightbutton";
        private const string kUpButtonSuffix = "upbutton";
        private const string kDownButtonSuffix = "downbutton";
        // A step button's first press steps at once, then after this, then at every repeat.
        private const double kFirstStepMilliseconds = 250;
        private const double kStepRepeatMilliseconds = 30;

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
        {
            return HorizontalSlider(position, value, leftValue, rightValue, s_Skin.hSliderStyle,
                                    s_Skin.hSliderThumbStyle);
        }

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue,
                                             GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0f, leftValue, rightValue, slider, thumb, true,
                          GUIUtility.GetControlID(sliderHint, 0, position));
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
        {
            return VerticalSlider(position, value, topValue, bottomValue, s_Skin.vSliderStyle,
                                  s_Skin.vSliderThumbStyle);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue,
                                           GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0f, topValue, bottomValue, slider, thumb, false,
                          GUIUtility.GetControlID(sliderHint, 0, position));
        }

        public static float Slider(Rect position, float value, float size, float start, float end, GUIStyle slider,
                                   GUIStyle thumb, bool horiz, int id)
        {
            GUIUtility.CheckOnGUI();
            return new SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue,
                                                float rightValue)
        {
            return ScrollbarCore(position, value, size, leftValue, rightValue, s_Skin.hScrollbarStyle,
                                 s_Skin.hScrollbarThumbStyle, s_Skin.hScrollbarLeftStyle, s_Skin.hScrollbarRightStyle,
                                 true);
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue,
                                                float rightValue, GUIStyle style)
        {
            return NamedScrollbar(position, value, size, leftValue, rightValue, style, true);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue,
                                              float bottomValue)
        {
            return ScrollbarCore(position, value, size, topValue, bottomValue, s_Skin.vScrollbarStyle,
                                 s_Skin.vScrollbarThumbStyle, s_Skin.vScrollbarUpStyle, s_Skin.vScrollbarDownStyle,
                                 false);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue,
                                              float bottomValue, GUIStyle style)
        {
            return NamedScrollbar(position, value, size, topValue, bottomValue, style, false);
        }

        // The thumb and the step buttons are the current skin's styles named
        // after the style (a missing one warns and draws as the error style).
        private static float NamedScrollbar(Rect position, float value, float size, float start, float end,
                                            GUIStyle style, bool horiz)
        {
            string name = style.name;
            return ScrollbarCore(position, value, size, start, end, style, s_Skin.GetStyle(name + kThumbSuffix),
                                 s_Skin.GetStyle(name + (horiz ? kLeftButtonSuffix : kUpButtonSuffix)),
                                 s_Skin.GetStyle(name + (horiz ? kRightButtonSuffix : kDownButtonSuffix)), horiz);
        }

        // The track between the step buttons (each as long as its style's
        // fixed size), clamped to [start, end - size] either way round.
        internal static float ScrollbarCore(Rect position, float value, float size, float start, float end,
                                            GUIStyle slider, GUIStyle thumb, GUIStyle firstButton,
                                            GUIStyle secondButton, bool horiz)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(sliderHint, 2, position);
            Rect track, first, second;
            if (horiz)
            {
                float a = firstButton.fixedWidth;
                float b = secondButton.fixedWidth;
                track = new Rect(position.x + a, position.y, position.width - a - b, position.height);
                first = new Rect(position.x, position.y, a, position.height);
                second = new Rect(position.xMax - b, position.y, b, position.height);
            }
            else
            {
                float a = firstButton.fixedHeight;
                float b = secondButton.fixedHeight;
                track = new Rect(position.x, position.y + a, position.width, position.height - a - b);
                first = new Rect(position.x, position.y, position.width, a);
                second = new Rect(position.x, position.yMax - b, position.width, b);
            }
            value = Slider(track, value, size, start, end, slider, thumb, horiz, id);
            bool wasPointerUp = Event.current.type == EventKind.PointerUp;
            // Not-a-number ends count as a reversed range.
            float sign = start < end ? 1f : -1f;
            if (ScrollStepButton(id, first, firstButton))
                value -= scrollStep * sign;
            if (ScrollStepButton(id, second, secondButton))
                value += scrollStep * sign;
            // A release that a step button took ends its repeat.
            if (wasPointerUp && Event.current.type == EventKind.Consumed)
                stepButtonOwner = 0;
            return start < end ? Mathf.Clamp(value, start, end - size) : Mathf.Clamp(value, end, start - size);
        }

        // True when the held button steps now: at its first press, then after
        // the first delay, then at most once a repeat while Paint events come.
        internal static bool ScrollStepButton(int scrollerID, Rect position, GUIStyle style)
        {
            if (!RepeatButtonCore(position, GUIContent.none, style, 2))
                return false;
            bool firstPress = stepButtonOwner != scrollerID;
            stepButtonOwner = scrollerID;
            DateTime time = now;
            if (firstPress)
            {
                nextStepTime = time.AddMilliseconds(kFirstStepMilliseconds);
                return true;
            }
            if (time < nextStepTime)
                return false;
            nextStepTime = time.AddMilliseconds(kStepRepeatMilliseconds);
            return true;
        }
    }
}
