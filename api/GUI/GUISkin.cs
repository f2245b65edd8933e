using System;
using System.Collections;
using System.Collections.Generic;

namespace NexilEngine
{
    // The font, the twenty standard styles of the GUI controls, named custom
    // styles and the text-editing settings, as one asset. Controls take their
    // default styles from the current skin's slots; composite controls find
    // styles by name (the slot names, case-insensitively, then the custom
    // styles' own names, a later name replacing an earlier one).
    [Serializable]
    public sealed class GUISkin : ScriptableObject, IEnumerable
    {
        [SerializeField]
        private Font m_Font;
        [SerializeField]
        private GUIStyle m_Box;
        [SerializeField]
        private GUIStyle m_Button;
        [SerializeField]
        private GUIStyle m_Toggle;
        [SerializeField]
        private GUIStyle m_Label;
        [SerializeField]
        private GUIStyle m_TextField;
        [SerializeField]
        private GUIStyle m_TextArea;
        [SerializeField]
        private GUIStyle m_Window;
        [SerializeField]
        private GUIStyle m_HSlider;
        [SerializeField]
        private GUIStyle m_HSliderThumb;
        [SerializeField]
        private GUIStyle m_VSlider;
        [SerializeField]
        private GUIStyle m_VSliderThumb;
        [SerializeField]
        private GUIStyle m_HScrollbar;
        [SerializeField]
        private GUIStyle m_HScrollbarThumb;
        [SerializeField]
        private GUIStyle m_HScrollbarLeft;
        [SerializeField]
        private GUIStyle m_HScrollbarRight;
        [SerializeField]
        private GUIStyle m_VScrollbar;
        [SerializeField]
        private GUIStyle m_VScrollbarThumb;
        [SerializeField]
        private GUIStyle m_VScrollbarUp;
        [SerializeField]
        private GUIStyle m_VScrollbarDown;
        [SerializeField]
        private GUIStyle m_ScrollView;
        [SerializeField]
        private GUIStyle[] m_CustomStyles = new GUIStyle[1];
        [SerializeField]
        private GUISettings m_Settings = new GUISettings();

        private Dictionary<string, GUIStyle> m_Styles;

        internal static GUISkin current;
        // Called after a skin became current; nothing sets it here.
        internal static Action skinChanged;
        private static GUIStyle s_Error;

        public GUISkin()
        {
        }

        internal void OnEnable()
        {
            Apply();
        }

        public Font font
        {
            get { return m_Font; }
            set
            {
                m_Font = value;
                if (current == this)
                    GUIStyle.SetDefaultFont(m_Font);
                Apply();
            }
        }

        public GUIStyle boxStyle
        {
            get { return m_Box; }
            set
            {
                m_Box = value;
                Apply();
            }
        }

        public GUIStyle buttonStyle
        {
            get { return m_Button; }
            set
            {
                m_Button = value;
                Apply();
            }
        }

        public GUIStyle toggleStyle
        {
            get { return m_Toggle; }
            set
            {
                m_Toggle = value;
                Apply();
            }
        }

        public GUIStyle labelStyle
        {
            get { return m_Label; }
            set
            {
                m_Label = value;
                Apply();
            }
        }

        public GUIStyle textFieldStyle
        {
            get { return m_TextField; }
            set
            {
                m_TextField = value;
                Apply();
            }
        }

        public GUIStyle textAreaStyle
        {
            get { return m_TextArea; }
            set
            {
                m_TextArea = value;
                Apply();
            }
        }

        public GUIStyle windowStyle
        {
            get { return m_Window; }
            set
            {
                m_Window = value;
                Apply();
            }
        }

        public GUIStyle hSliderStyle
        {
            get { return m_HSlider; }
            set
            {
                m_HSlider = value;
                Apply();
            }
        }

        public GUIStyle hSliderThumbStyle
        {
            get { return m_HSliderThumb; }
            set
            {
                m_HSliderThumb = value;
                Apply();
            }
        }

        public GUIStyle vSliderStyle
        {
            get { return m_VSlider; }
            set
            {
                m_VSlider = value;
                Apply();
            }
        }

        public GUIStyle vSliderThumbStyle
        {
            get { return m_VSliderThumb; }
            set
            {
                m_VSliderThumb = value;
                Apply();
            }
        }

        public GUIStyle hScrollbarStyle
        {
            get { return m_HScrollbar; }
            set
            {
                m_HScrollbar = value;
                Apply();
            }
        }

        public GUIStyle hScrollbarThumbStyle
        {
            get { return m_HScrollbarThumb; }
            set
            {
                m_HScrollbarThumb = value;
                Apply();
            }
        }

        public GUIStyle hScrollbarLeftStyle
        {
            get { return m_HScrollbarLeft; }
            set
            {
                m_HScrollbarLeft = value;
                Apply();
            }
        }

        public GUIStyle hScrollbarRightStyle
        {
            get { return m_HScrollbarRight; }
            set
            {
                m_HScrollbarRight = value;
                Apply();
            }
        }

        public GUIStyle vScrollbarStyle
        {
            get { return m_VScrollbar; }
            set
            {
                m_VScrollbar = value;
                Apply();
            }
        }

        public GUIStyle vScrollbarThumbStyle
        {
            get { return m_VScrollbarThumb; }
            set
            {
                m_VScrollbarThumb = value;
                Apply();
            }
        }

        public GUIStyle vScrollbarUpStyle
        {
            get { return m_VScrollbarUp; }
            set
            {
                m_VScrollbarUp = value;
                Apply();
            }
        }

        public GUIStyle vScrollbarDownStyle
        {
            get { return m_VScrollbarDown; }
            set
            {
                m_VScrollbarDown = value;
                Apply();
            }
        }

        public GUIStyle scrollViewStyle
        {
            get { return m_ScrollView; }
            set
            {
                m_ScrollView = value;
                Apply();
            }
        }

        public GUIStyle[] customStyles
        {
            get { return m_CustomStyles; }
            set
            {
                m_CustomStyles = value;
                Apply();
            }
        }

        public GUISettings settings
        {
            get { return m_Settings; }
        }

        // What an unknown style name answers: it stretches in height and draws red text.
        internal static GUIStyle error
        {
            get
            {
                if (s_Error == null)
                    s_Error = new GUIStyle();
                return s_Error;
            }
        }

        internal void Apply()
        {
            if (m_CustomStyles == null)
                Debug.Log("The skin's custom styles are null: only its standard styles are found.");
            BuildStyleCache();
        }

        private void Enter(ref GUIStyle slot, string name)
        {
            if (slot == null)
                slot = new GUIStyle();
            slot.name = name;
            m_Styles[name] = slot;
        }

        private void BuildStyleCache()
        {
            m_Styles = new Dictionary<string, GUIStyle>(StringComparer.OrdinalIgnoreCase);
            Enter(ref m_Box, "box");
            Enter(ref m_Button, "button");
            Enter(ref m_Toggle, "toggle");
            Enter(ref m_Label, "label");
            Enter(ref m_Window, "window");
            Enter(ref m_TextField, "textfield");
            Enter(ref m_TextArea, "textarea");
            Enter(ref m_HSlider, "horizontalslider");
            Enter(ref m_HSliderThumb, "horizontalsliderthumb");
            Enter(ref m_VSlider, "verticalslider");
            Enter(ref m_VSliderThumb, "verticalsliderthumb");
            Enter(ref m_HScrollbar, "horizontalscrollbar");
            Enter(ref m_HScrollbarThumb, "horizontalscrollbarthumb");
            Enter(ref m_HScrollbarLeft, "horizontalscrollbarleftbutton");
            Enter(ref m_HScrollbarRight, "horizontalscrollbarrightbutton");
            Enter(ref m_VScrollbar, "verticalscrollbar");
            Enter(ref m_VScrollbarThumb, "verticalscrollbarthumb");
            Enter(ref m_VScrollbarUp, "verticalscrollbarupbutton");
            Enter(ref m_VScrollbarDown, "verticalscrollbardownbutton");
            Enter(ref m_ScrollView, "scrollview");
            if (m_CustomStyles != null)
            {
                for (int i = 0; i < m_CustomStyles.Length; ++i)
                {
                    GUIStyle style = m_CustomStyles[i];
                    if (style != null)
                        m_Styles[style.name] = style;
                }
            }
            error.stretchHeight = true;
            error.normal.textColor = Color.red;
        }

        // The style of that name, ignoring case; null when there is none.
        public GUIStyle FindStyle(string styleName)
        {
            if (this == null)
            {
                Debug.LogError("The skin was destroyed: no style can be found in it.");
                return null;
            }
            if (m_Styles == null)
                BuildStyleCache();
            GUIStyle style;
            return m_Styles.TryGetValue(styleName, out style) ? style : null;
        }

        // The style of that name; the error style, with a warning, when there is none.
        public GUIStyle GetStyle(string styleName)
        {
            GUIStyle style = FindStyle(styleName);
            if (style != null)
                return style;
            Event current = Event.current;
            Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " +
                             (current != null ? current.type.ToString() : "outside a GUI event"));
            return error;
        }

        internal void MakeCurrent()
        {
            current = this;
            GUIStyle.SetDefaultFont(font);
            if (skinChanged != null)
                skinChanged();
        }

        public IEnumerator GetEnumerator()
        {
            if (m_Styles == null)
                BuildStyleCache();
            return m_Styles.Values.GetEnumerator();
        }
    }
}
