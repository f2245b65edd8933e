using System;

namespace NexilEngine
{
    // Editor menu placement of a component; read by no code of the player.
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = false)]
    public sealed class AddComponentMenu : Attribute
    {
        internal string m_AddComponentMenu;
        internal int m_Ordering;

        public AddComponentMenu(string menuName)
        {
            m_AddComponentMenu = menuName;
            m_Ordering = 0;
        }
    }
}
