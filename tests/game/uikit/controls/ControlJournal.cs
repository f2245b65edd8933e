using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

namespace GameTests.UIKit
{
    // Writes the messages the toolkit's controls send into one journal shared
    // by all recorders and the tests' callbacks, as "object.Message(argument)".
    public class ControlJournal : MonoBehaviour
    {
        public static readonly List<string> Entries = new List<string>();

        public static void Write(string who, string what, object argument)
        {
            string text = argument is float ? ((float)argument).ToString(CultureInfo.InvariantCulture)
                                             : argument != null ? argument.ToString() : "null";
            Entries.Add(who + "." + what + "(" + text + ")");
        }

        void OnRecord(object argument)
        {
            Write(name, "OnRecord", argument is Object ? ((Object)argument).name : argument);
        }

        void OnToggleState(bool state)
        {
            Write(name, "OnToggleState", state);
        }

        void OnSliderChange(float value)
        {
            Write(name, "OnSliderChange", value);
        }

        void OnOptionPicked(string option)
        {
            Write(name, "OnOptionPicked", option);
        }
    }
}
