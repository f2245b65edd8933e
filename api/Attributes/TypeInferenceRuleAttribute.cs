using System;

namespace NexilEngine
{
    // Carries a type inference rule as text; an enumeration value is stored by its name.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class TypeInferenceRuleAttribute : Attribute
    {
        private readonly string m_Rule;

        public TypeInferenceRuleAttribute(TypeInferenceRules rule) : this(rule.ToString())
        {
        }

        public TypeInferenceRuleAttribute(string rule)
        {
            m_Rule = rule;
        }

        public override string ToString()
        {
            return m_Rule;
        }
    }
}
