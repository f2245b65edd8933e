using System;
using System.Runtime.CompilerServices;

namespace NexilEngine.Internal
{
    // The default of an optional parameter, as text, for documentation tools.
    [Serializable]
    [AttributeUsage(AttributeTargets.Parameter | AttributeTargets.GenericParameter)]
    public class DefaultValueAttribute : Attribute
    {
        private object m_DefaultValue;

        public DefaultValueAttribute(string value)
        {
            m_DefaultValue = value;
        }

        public object Value
        {
            get { return m_DefaultValue; }
        }

        public override bool Equals(object obj)
        {
            DefaultValueAttribute other = obj as DefaultValueAttribute;
            if (other == null)
                return false;
            if (m_DefaultValue == null)
                return other.Value == null;
            return m_DefaultValue.Equals(other.Value);
        }

        public override int GetHashCode()
        {
            if (m_DefaultValue == null)
                return RuntimeHelpers.GetHashCode(this);
            return m_DefaultValue.GetHashCode();
        }
    }
}
