/*
 * Drives the legacy particle emitter, animator and renderer from scripts and compares the settings
 * and particles they read back with literal text. The fixture registers the native classes behind
 * them; the scenarios do the work on the managed side.
 */
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "tests/bindings/BindingsTestFixture.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace
{
class LegacyParticleBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Renderer::ClassRegistrationStub();
        ParticleEmitter::ClassRegistrationStub();
        EllipsoidParticleEmitter::ClassRegistrationStub();
        ParticleAnimator::ClassRegistrationStub();
        ParticleRenderer::ClassRegistrationStub();
    }
};

TEST_F(LegacyParticleBindings, EmitterSettings_RangesKeptAtZeroOrAbove_TheRestAsSet)
{
    // The first four values are negative settings held at 0, whereas -1 and -30 pass through
    // because those settings may be negative.
    EXPECT_EQ(Call("LegacyParticleScenarios", "EmitterSettings"),
              "0 | 0 | 0 | 0 | -1 | -30 | 4 | (1.0, 2.0, 3.0) | (0.0, -1.0, 0.0) | (0.5, 0.0, 0.0) | False | False | "
              "True");
}

TEST_F(LegacyParticleBindings, Particles_CrossAsSixtyByteRecordsInDegrees_EmitOfNoneOrLessAddsNothing)
{
    // The particle without life is dropped and the next takes its place.
    EXPECT_EQ(Call("LegacyParticleScenarios", "EmittingAndCopying"), "60 | 0 | 3 | 3 | 2 | (2.0, 0.0, 0.0) | 90 | 0.5 | 2");
}

TEST_F(LegacyParticleBindings, AssigningMoreThanTheEmitterHolds_KeepsTheFirst16250_AndSaysSo)
{
    // The capture must exist before the call, as the message is logged while the script assigns
    // its particles.
    LogCapture log;
    EXPECT_EQ(Call("LegacyParticleScenarios", "AssigningTooMany"), "16250 | 16249");
    EXPECT_EQ(log.CountOf("You are assigning more than 16250 particles"), 1);
}

TEST_F(LegacyParticleBindings, AnimatorAndRenderer_ReadBack_ADestroyedEmitterRaises)
{
    const std::string result = Call("LegacyParticleScenarios", "AnimatorRendererAndADestroyedEmitter");
    // The part after the last " | " is the exception's text. It is cut off here and searched for
    // the type name alone, so the wording of the message does not matter.
    EXPECT_EQ(result.substr(0, result.rfind(" | ")), "(0.0, 9.0, 0.0) | (1.0, 1.0, 1.0) | 3.5 | True");
    EXPECT_NE(result.find("System.NullReferenceException"), std::string::npos) << result;
}
} // namespace
