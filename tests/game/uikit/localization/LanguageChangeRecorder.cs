using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UIKit
{
    // Records every language change it hears as "message:language", in one
    // journal for all recorders.
    public class LanguageChangeRecorder : MonoBehaviour
    {
        public static readonly List<string> Journal = new List<string>();

        public void OnLanguageChanged(UILocalization table)
        {
            Journal.Add(UILocalization.LanguageChangedMessage + ":" + table.activeLanguage);
        }
    }
}
