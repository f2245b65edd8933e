/*
 * Holds the 2D physics settings and turns them into values the running simulation can use. Reset
 * fills the fields with defaults and CheckConsistency forces stored ones into range. Gravity
 * reaches the world in AwakeAfterLoad, while both Reset and AwakeAfterLoad end in
 * ApplySolverSettings. That method rebuilds the shared s_Tuning, hands the velocity threshold to
 * existing fixtures and logs which values Box2D does not take. Only the class set-up and clean-up
 * start and stop the world, so the other methods must cope with there being none.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include "Runtime/Physics2D/Physics2DMath.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>

namespace
{
// One range serves all ten tuning fields, in the units the settings store, so angles are limited
// in degrees before they are converted. The lower bound keeps the limits above zero.
constexpr float kMinTuning = 0.0001f;
constexpr float kMaxTuning = 1000000.0f;

// Main thread only; written while no step runs.
Physics2DSolverTuning s_Tuning;
// The library's own values are reported once per process.
bool s_ReportedKeptValues = false;

// The library's build constants, in the order of Physics2DSolverTuning.
struct KeptValue
{
    const char* name;
    // A pointer to member, so one loop can compare each field without naming it.
    float Physics2DSolverTuning::*field;
    float library;
};

// A new field of Physics2DSolverTuning that Box2D fixes at build time needs a row here, or a
// differing value goes unreported. The velocity threshold has no row because fixtures do accept
// it.
const KeptValue kKeptValues[] = {
    {"maximum linear correction", &Physics2DSolverTuning::maxLinearCorrection, b2_maxLinearCorrection},
    {"maximum angular correction", &Physics2DSolverTuning::maxAngularCorrection, b2_maxAngularCorrection},
    {"maximum translation", &Physics2DSolverTuning::maxTranslation, b2_maxTranslation},
    {"maximum rotation", &Physics2DSolverTuning::maxRotation, b2_maxRotation},
    {"Baumgarte scale", &Physics2DSolverTuning::baumgarte, b2_baumgarte},
    {"time-of-impact Baumgarte scale", &Physics2DSolverTuning::toiBaumgarte, b2_toiBaumgarte},
    {"time to sleep", &Physics2DSolverTuning::timeToSleep, b2_timeToSleep},
    {"linear sleep tolerance", &Physics2DSolverTuning::linearSleepTolerance, b2_linearSleepTolerance},
    {"angular sleep tolerance", &Physics2DSolverTuning::angularSleepTolerance, b2_angularSleepTolerance},
};

// Exact equality would fail on the rounding of the degree conversion. The tolerance is 1e-6 for
// library values up to 1 and grows with them above that: for 100 it is 0.0001.
bool SameValue(float a, float b)
{
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(b));
}

// The second argument is the field's own default and has to match the value Reset gives that
// field.
float ClampTuning(float value, float defaultValue)
{
    return ClampOr(value, kMinTuning, kMaxTuning, defaultValue);
}
} // namespace

const Physics2DSolverTuning& GetPhysics2DSolverTuning()
{
    return s_Tuning;
}

std::vector<std::string> ValuesTheLibraryKeeps(const Physics2DSolverTuning& tuning)
{
    std::vector<std::string> kept;
    for (const KeptValue& value : kKeptValues)
        if (!SameValue(tuning.*value.field, value.library))
            kept.push_back(value.name);
    return kept;
}

Physics2DSettings* GetPhysics2DSettingsPtr()
{
    return static_cast<Physics2DSettings*>(GetManagerFromSlotIfExists(ManagerContext::kPhysics2DSettings));
}

Physics2DSettings::Physics2DSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Inside the constructor this runs this class's Reset, which ends in ApplySolverSettings.
    // Constructing a settings object therefore already replaces the shared tuning with the
    // defaults.
    Reset();
}

Physics2DSettings::~Physics2DSettings() = default;

void Physics2DSettings::InitializeClass()
{
    InitializePhysics2D();
}

void Physics2DSettings::CleanupClass()
{
    CleanupPhysics2D();
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_DeleteStopsCallbacks = true;
    // A set bit means that two layers collide, so full rows let every pair collide. The 32 rows
    // must exist, as GetIgnoreLayerCollision indexes them without checking the size.
    m_LayerCollisionMatrix.assign(kLayerCount, 0xFFFFFFFFu);
    // Publishes the tuning only; the default gravity set above is not sent to the world from here.
    ApplySolverSettings();
}

// Repairs the fields alone and publishes nothing; the world sees the repaired values once
// AwakeAfterLoad or ApplySolverSettings runs.
void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // At least one iteration of each kind is kept; there is no upper limit, so a large count
    // simply costs more time per step.
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    m_VelocityThreshold = ClampTuning(m_VelocityThreshold, 1.0f);
    m_MaxLinearCorrection = ClampTuning(m_MaxLinearCorrection, 0.2f);
    m_MaxAngularCorrection = ClampTuning(m_MaxAngularCorrection, 8.0f);
    m_MaxTranslationSpeed = ClampTuning(m_MaxTranslationSpeed, 100.0f);
    m_MaxRotationSpeed = ClampTuning(m_MaxRotationSpeed, 360.0f);
    m_BaumgarteScale = ClampTuning(m_BaumgarteScale, 0.2f);
    m_BaumgarteTimeOfImpactScale = ClampTuning(m_BaumgarteTimeOfImpactScale, 0.75f);
    m_TimeToSleep = ClampTuning(m_TimeToSleep, 0.5f);
    m_LinearSleepTolerance = ClampTuning(m_LinearSleepTolerance, 0.01f);
    m_AngularSleepTolerance = ClampTuning(m_AngularSleepTolerance, 2.0f);
    // A non-finite gravity would poison every body of the world.
    if (!IsFinite2(m_Gravity.x, m_Gravity.y))
        m_Gravity = Vector2f(0.0f, -9.81f);
}

void Physics2DSettings::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    if (b2World* world = GetPhysics2DWorld())
    {
        world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
        // Box2D does not simulate sleeping bodies, so one at rest would ignore the new gravity
        // until something touched it. Only dynamic bodies with a non-zero gravity scale respond to
        // gravity, so the rest stay asleep, and with zero gravity nobody is woken.
        if (m_Gravity.x != 0.0f || m_Gravity.y != 0.0f)
            for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
                if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
                    body->SetAwake(true);
    }
    // Stands outside the world check because the shared tuning must be refreshed even when there
    // is no world yet.
    ApplySolverSettings();
}

// Const because it changes no setting, yet it does write s_Tuning, the fixtures of the world and
// the report flag. The tuning is built in full in a local and then assigned in one go.
void Physics2DSettings::ApplySolverSettings() const
{
    Physics2DSolverTuning tuning;
    tuning.velocityThreshold = m_VelocityThreshold;
    tuning.maxLinearCorrection = m_MaxLinearCorrection;
    // The three angular values are stored in degrees and used in radians: 8 degrees become about
    // 0.14, and the 360 of the rotation limit below about 6.28.
    tuning.maxAngularCorrection = m_MaxAngularCorrection * kDegreesToRadians2D;
    tuning.maxTranslation = m_MaxTranslationSpeed;
    tuning.maxRotation = m_MaxRotationSpeed * kDegreesToRadians2D;
    tuning.baumgarte = m_BaumgarteScale;
    tuning.toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    tuning.timeToSleep = m_TimeToSleep;
    tuning.linearSleepTolerance = m_LinearSleepTolerance;
    tuning.angularSleepTolerance = m_AngularSleepTolerance * kDegreesToRadians2D;
    s_Tuning = tuning;

    // The one value the library reads per fixture.
    if (b2World* world = GetPhysics2DWorld())
        for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
                fixture->SetRestitutionThreshold(tuning.velocityThreshold);

    // The comparison runs on each call but the message appears once. While everything matches, the
    // flag stays false, so a mismatch that turns up later is still reported.
    const std::vector<std::string> kept = ValuesTheLibraryKeeps(tuning);
    if (kept.empty() || s_ReportedKeptValues)
        return;
    // Set before logging; later calls stay silent even if a different set of values then differs.
    s_ReportedKeptValues = true;
    std::string names;
    for (const std::string& name : kept)
        names += (names.empty() ? "" : ", ") + name;
    LogString(FormatString("The 2D physics library keeps its own %s; the settings' values for them are not applied.",
                           names.c_str())
                  .c_str(),
              0, __FILE__, __LINE__, kLogModeLog);
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount)
    {
        LogString(
            FormatString("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1)
                .c_str(),
            0, __FILE__, __LINE__, kLogModeError);
        return false;
    }
    // Row layer1, bit layer2: if row 3 is 0xFFFFFFDF, bit 5 is clear and the pair (3, 5) is
    // ignored. Only layer1's row is read, so a pair has to be stored in both rows for the argument
    // order not to matter.
    return (m_LayerCollisionMatrix[size_t(layer1)] & (1u << layer2)) == 0;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Physics2DSettings)
