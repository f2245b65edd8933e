using System.Collections.Generic;
using NexilEngine;

namespace GameTests.Framework.UI
{
    // A window that writes down every hook, state change and frame update it
    // gets, in order. Its type is a field of the prefab.
    public class RecordingWindow : BaseWindow
    {
        public int windowType;
        // Shared by every window of a test, so that the order across windows shows.
        public static readonly List<string> Calls = new List<string>();

        public override EnumUIType GetUIType()
        {
            return (EnumUIType)windowType;
        }

        // Subscribed before the base wakes, to see the states Awake sets.
        protected override void Awake()
        {
            StateChanged += delegate(object sender, EnumObjectState newState, EnumObjectState oldState)
            {
                Record("state " + (int)oldState + ">" + (int)newState);
            };
            Record("Awake");
            base.Awake();
        }

        protected override void OnBeforeShow()
        {
            Record("OnBeforeShow");
        }

        protected override void OnAfterShow()
        {
            Record("OnAfterShow");
        }

        protected override void OnBeforeHide()
        {
            Record("OnBeforeHide");
            base.OnBeforeHide();
        }

        protected override void OnAfterHide()
        {
            Record("OnAfterHide");
        }

        protected override void OnShowFinished()
        {
            Record("OnShowFinished");
        }

        public override void SetShown(object data)
        {
            Record("SetShown " + data);
            base.SetShown(data);
        }

        public override void OnUpdate(float deltaTime)
        {
            Record("OnUpdate " + deltaTime.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }

        private void Record(string call)
        {
            Calls.Add(windowType + ":" + call);
        }
    }
}
