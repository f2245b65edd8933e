#include "Classes/App/PlayThroughChecks.h"

#include "Runtime/foundation/logging/Logging.h"

#include <sstream>

namespace PlayThrough
{
namespace
{
constexpr const char* kProbeCheck = "probe";
// The probe's name of the floating tip among the windows.
constexpr const char* kTipWindow = "Tip";

// A fault's text with its numbers left out: the same fault seen again at a
// place a pixel on (a pulsing button), or in another row of a list, is the
// same fault.
std::string WithoutNumbers(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c < '0' || c > '9')
            out += c;
    return out;
}
} // namespace

void RunFaults::Start(const std::string& run, KnownFaults known)
{
    m_Run = run;
    m_Known = std::move(known);
    m_Memory = CheckMemory{};
    m_Found.clear();
    m_Checked.clear();
    m_Labels.clear();
}

bool RunFaults::Add(Fault fault)
{
    for (FoundFault& found : m_Found)
    {
        const Fault& seen = found.fault;
        if (seen.check == fault.check && seen.window == fault.window && seen.where == fault.where &&
            WithoutNumbers(seen.text) == WithoutNumbers(fault.text))
        {
            ++found.count;
            return false;
        }
    }
    FoundFault found;
    found.fault = fault;
    if (const KnownFault* known = m_Known.Match(m_Run, fault))
    {
        found.knownOrigin = known->origin;
        found.issue = known->issue;
    }
    PrintConsole("Road %s: %s %s at step '%s' (%s)\n", m_Run.c_str(), found.knownOrigin.empty() ? "NEW" : "known",
                 DescribeFault(fault).c_str(), fault.step.c_str(), fault.origin.c_str());
    m_Found.push_back(found);
    return true;
}

size_t RunFaults::Check(bool acted, const std::string& step, const std::string& origin)
{
    const std::string answer = AskProbe(CheckQuestion(acted, m_Memory, m_KeepLabels));
    std::vector<Fault> faults;
    std::vector<std::string> labels;
    size_t fresh = 0;
    if (ReadCheckAnswer(answer, m_Memory, faults, &labels))
    {
        m_Labels.insert(labels.begin(), labels.end());
        std::istringstream windows(m_Memory.windows);
        for (std::string window; std::getline(windows, window, ',');)
            m_Checked.insert(window);
        for (Fault& fault : faults)
        {
            fault.step = step;
            fault.origin = origin;
            fresh += Add(fault) ? 1 : 0;
        }
    }
    else
    {
        fresh += Add(Fault{kProbeCheck, {}, {}, "the checks could not run: " + answer, step, origin}) ? 1 : 0;
    }
    // A logged fault is the topmost window's, the floating tip aside: the
    // window a person is in.
    std::string top;
    std::istringstream up(m_Memory.windows);
    while (std::getline(up, top, ',') && top == kTipWindow)
        top.clear();
    for (const std::string& logged : TakeLoggedFaults())
        fresh += Add(Fault{kLogCheck, top, {}, logged, step, origin}) ? 1 : 0;
    return fresh;
}
} // namespace PlayThrough
