using System;
using System.Collections.Generic;
using System.Xml;

namespace GameTests.Framework
{
    // A receiver that records the notifications it is handed and what it read
    // from its configuration element. Like the request command, it requires a
    // "code" attribute: an element without one fails its parse.
    internal class RecordingCommand : CommandBase
    {
        public readonly List<Notification> executed = new List<Notification>();
        public int code;
        public int parses;

        protected override void OnExecute(Notification notification)
        {
            executed.Add(notification);
        }

        protected override void OnParse(XmlElement element)
        {
            parses++;
            if (!element.HasAttribute("code"))
                throw new FormatException("a command needs its code");
            code = ParseInt(element.GetAttribute("code"));
        }
    }
}
