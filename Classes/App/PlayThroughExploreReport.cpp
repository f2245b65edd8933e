/*
 * Turns the ExplorePlan, with its states and widgets, and the ExploreOutcome, with verdict and
 * faults, into a text report and a web page. The explorer's Finish calls WriteExploreReport once
 * the outcome is filled in; each document is built whole as a string and then written. Both
 * builders open with ExploreVerdictLine and walk the plan's nodes in the same order, sharing the
 * wording helpers so that a state reads alike in both. The helpers return plain text, which the
 * page builder must escape through Html. Plan and outcome are only read, and nothing is kept
 * between calls.
 */
#include "Classes/App/PlayThroughExploreReport.h"

#include "Runtime/foundation/files/PathNames.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace PlayThrough
{
namespace
{
// The page links to this name in a literal of its own, so a change here needs one in
// ExploreIndexHtml too.
constexpr const char* kReportFile = "report.txt";
constexpr const char* kIndexFile = "index.html";

// With one decimal, or none.
std::string Number(double value, bool tenths)
{
    // snprintf bounds the write to the buffer and rounds: 37.46 gives "37.5" with tenths and "37"
    // without.
    char text[64];
    std::snprintf(text, sizeof text, tenths ? "%.1f" : "%.0f", value);
    return text;
}

std::string StateName(int node)
{
    // Ids count from 0 and readers from 1, so node 0 is "#1"; the page's section anchors add the
    // same 1.
    return "#" + std::to_string(node + 1);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string TypeName(int type)
{
    // A negative type belongs to a window without a number of its own, such as the message box,
    // which the screen reader gives as -1.
    return type >= 0 ? "Window" + std::to_string(type) : "no type";
}

// How the state was first reached, in words.
std::string ReachedBy(const ExplorePlan& plan, const ExploreNode& node)
{
    // A negative from marks a state no tap led to. Otherwise from and fromWidget are used as
    // positions without a check, so both must point into the plan's nodes and that node's widgets.
    if (node.from < 0)
        return "where the exploration began";
    const ExploreWidget& widget = plan.Nodes()[size_t(node.from)].widgets[size_t(node.fromWidget)];
    return "by a tap of " + widget.target.path +
           (widget.target.caption.empty() ? "" : " " + Quoted(widget.target.caption)) + " in " + StateName(node.from);
}

std::string Standing(const ExploreNode& node)
{
    // The order of these tests decides the wording when several hold: a state after a self-playing
    // window says so first, and one that could not be reached again gives that reason even if it
    // is also marked explored.
    if (node.afterPlay)
        return "looked at, not explored: it came after a window that plays by itself";
    if (!node.unreached.empty())
        return "not reached again: " + node.unreached;
    if (node.explored)
        return "explored";
    return "not explored: the exploration ended first";
}

// What the tap did, with the state it led to.
std::string Did(const ExploreWidget& widget)
{
    std::string did = widget.did;
    // A negative led means no state to name; with led 4 the text ends in " -> #5".
    if (widget.led >= 0)
        did += " -> " + StateName(widget.led);
    return did;
}

std::string Html(const std::string& text)
{
    // Working character by character keeps the ampersands it writes from being escaped again.
    // Bytes of multi-byte UTF-8 characters go through the default case unchanged, which fits the
    // charset the page declares.
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        // Needed because escaped text also lands inside double-quoted attributes (href, src, alt),
        // where a bare quote would end the value early.
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

struct Counts
{
    // Holds just the fates that occur; a fate no widget has is absent, not zero.
    std::map<WidgetFate, int> fates;
};

Counts Count(const ExplorePlan& plan)
{
    Counts counts;
    for (const ExploreNode& node : plan.Nodes())
        for (const ExploreWidget& widget : node.widgets)
            ++counts.fates[widget.fate];
    return counts;
}
} // namespace

size_t CatalogReached(const ExplorePlan& plan, const ExploreOutcome& outcome)
{
    size_t reached = 0;
    // Goes by the catalog's entries, so a type that was seen but is not in the catalog, like -1
    // for a popup, does not raise the number.
    for (const auto& entry : outcome.catalog)
        reached += plan.TypesSeen().count(entry.first);
    return reached;
}

std::string ExploreVerdictLine(const ExplorePlan& plan, const ExploreOutcome& outcome)
{
    const size_t reached = CatalogReached(plan, outcome);
    // An empty catalog, as when the probe could not give it, would divide zero by zero; it counts
    // as 0% instead. With 45 of 120 windows the share is 37.5.
    const double share = outcome.catalog.empty() ? 0.0 : 100.0 * double(reached) / double(outcome.catalog.size());
    return "Explorer " + outcome.verdict + ": " + std::to_string(reached) + " of the catalog's " +
           std::to_string(outcome.catalog.size()) + " windows reached (" + Number(share, true) + "%), " +
           std::to_string(plan.Nodes().size()) + " window states, " + std::to_string(plan.Steps()) + " acts in " +
           Number(outcome.seconds, true) + " s";
}

std::string ExploreReportText(const ExplorePlan& plan, const ExploreOutcome& outcome)
{
    const Counts counts = Count(plan);
    auto fate = [&](WidgetFate f) {
        // Looked up with find because the map is const and a fate without widgets has no entry;
        // that reads as 0.
        const auto found = counts.fates.find(f);
        return found == counts.fates.end() ? 0 : found->second;
    };
    std::ostringstream text;
    text << ExploreVerdictLine(plan, outcome) << "\n";
    text << "  The way in: " << outcome.wayIn << " (way-in/report.txt)\n";
    text << "  It ended: " << outcome.ending << "\n";
    // Zero stands for "no bound" in both budgets, which is also what ReadExploreOptions yields for
    // a missing or negative switch.
    text << "  Budget: " << (outcome.budget.steps > 0 ? std::to_string(outcome.budget.steps) + " acts" : "no bound of acts")
         << ", " << (outcome.budget.seconds > 0.0 ? Number(outcome.budget.seconds, false) + " s" : "no bound of time")
         << "; at most " << outcome.budget.statesPerWindow << " states of a window, " << outcome.budget.likeRows
         << " rows of a list\n";
    text << "  Acts: " << plan.Taps(ExploreAct::Purpose::kExplore) << " taps of widgets, "
         << plan.Taps(ExploreAct::Purpose::kBack) << " ways back, " << plan.Taps(ExploreAct::Purpose::kReplay)
         << " taps on the way back to a state, " << plan.Resets() << " resets through the window manager\n";
    text << "  Widgets: " << fate(WidgetFate::kTapped) << " tapped, " << fate(WidgetFate::kSkipped)
         << " skipped by rule, " << fate(WidgetFate::kLike) << " like rows left, " << fate(WidgetFate::kCovered)
         << " out of a tap's reach, " << fate(WidgetFate::kGone) << " gone, " << fate(WidgetFate::kUntapped)
         << " not tapped (their state not reached again or the exploration ended)\n";

    std::vector<std::string> reached;
    std::vector<std::string> missed;
    // The conditional yields one of the two vectors itself, not a copy, so push_back fills the
    // chosen list. Both keep the catalog's order.
    for (const auto& entry : outcome.catalog)
        (plan.TypesSeen().count(entry.first) ? reached : missed)
            .push_back(TypeName(entry.first) + " " + entry.second);
    text << "\nWindows of the catalog reached (" << reached.size() << "):\n";
    for (const std::string& line : reached)
        text << "  " << line << "\n";
    text << "\nWindows of the catalog never reached (" << missed.size() << "):\n";
    for (const std::string& line : missed)
        text << "  " << line << "\n";

    text << "\nWindow states, in the order explored:\n";
    for (const ExploreNode& node : plan.Nodes())
    {
        text << StateName(node.id) << " " << node.window << " (" << TypeName(node.type) << "), "
             << (node.shot.empty() ? "no screenshot" : node.shot) << "\n";
        text << "   windows up: ";
        // The stack runs from the topmost window down, so "A < B" says that A lies over B.
        for (size_t i = 0; i < node.stack.size(); ++i)
            text << (i ? " < " : "") << node.stack[i];
        text << "\n   reached " << ReachedBy(plan, node) << "; " << Standing(node) << "\n";
        for (size_t i = 0; i < node.widgets.size(); ++i)
        {
            const ExploreWidget& widget = node.widgets[i];
            // Pads one-digit numbers so that the fates line up up to widget 99.
            text << "   " << (i + 1 < 10 ? " " : "") << i + 1 << " " << WidgetFateName(widget.fate) << " "
                 << widget.target.path;
            if (!widget.target.caption.empty())
                text << " " << Quoted(widget.target.caption);
            if (!widget.target.handler.empty())
                text << " (" << widget.target.handler << ")";
            // Only a tapped widget has a result and a settling time to tell; for the other fates
            // the note, if there is one, gives the reason. The effect lines below do not depend on
            // the fate: each appears when its field holds something.
            if (widget.fate == WidgetFate::kTapped)
                text << ": " << Did(widget) << "; " << Number(widget.effects.seconds, true) << " s";
            else if (!widget.note.empty())
                text << ": " << widget.note;
            text << "\n";
            for (const std::string& request : widget.effects.requests)
                text << "        sent " << request << "\n";
            if (!widget.effects.tip.empty())
                text << "        tip " << Quoted(widget.effects.tip) << "\n";
            if (!widget.effects.box.empty())
                text << "        message " << Quoted(widget.effects.box) << "\n";
            if (!widget.effects.played.empty())
                text << "        " << widget.effects.played << " played\n";
            for (const std::string& fault : widget.effects.faults)
                text << "        fault " << fault << "\n";
        }
    }

    text << "\nSkipped by rule (a tap that ends the session, leaves the game or pays real money, and the windows "
            "that play by themselves):\n";
    // These widgets were already listed under their states; this second pass gathers them so that
    // the rules' effect can be checked in one place.
    for (const ExploreNode& node : plan.Nodes())
        for (const ExploreWidget& widget : node.widgets)
            if (widget.fate == WidgetFate::kSkipped)
                text << "  " << StateName(node.id) << " " << node.window << " " << widget.target.path
                     << (widget.target.caption.empty() ? "" : " " + Quoted(widget.target.caption)) << ": " << widget.note
                     << "\n";

    text << "\n";
    AppendFaults(text, outcome.faults, outcome.fixed, outcome.unreached, false);
    return text.str();
}

// The page leaves out the budget, the act and widget totals and the listed faults in windows not
// reached; its link to report.txt leads to the budget and totals.
std::string ExploreIndexHtml(const ExplorePlan& plan, const ExploreOutcome& outcome)
{
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Explorer</title>\n"
            "<style>body{font-family:sans-serif;margin:1em}section{display:flex;gap:1em;margin:1em 0;"
            "border-top:1px solid #ccc;padding-top:1em}img{width:225px;height:400px;border:1px solid #888}"
            "table{border-collapse:collapse;font-size:13px}td{padding:2px 6px;vertical-align:top;"
            "border-bottom:1px solid #eee}.new{color:#b00}.fate{color:#666}small{color:#555}</style></head><body>\n";
    html << "<h1>" << Html(ExploreVerdictLine(plan, outcome)) << "</h1>\n";
    html << "<p>The way in: " << Html(outcome.wayIn) << " (<a href=\"way-in/report.txt\">its report</a>). It ended: "
         << Html(outcome.ending) << ". <a href=\"report.txt\">report.txt</a></p>\n";
    html << "<h2>Faults</h2>\n<ul>\n";
    // An empty knownOrigin marks a new fault, shown in red; a known one adds its issue. Fixed
    // entries below are red as well, because Finish fails the run for either.
    for (const FoundFault& found : outcome.faults)
        html << "<li" << (found.knownOrigin.empty() ? " class=\"new\">NEW " : ">known ") << Html(DescribeFault(found.fault))
             << " <small>at " << Html(found.fault.step)
             << (found.knownOrigin.empty() ? "" : ", issue " + Html(found.issue)) << "</small></li>\n";
    for (const std::string& fixed : outcome.fixed)
        html << "<li class=\"new\">FIXED " << Html(fixed) << "</li>\n";
    html << "</ul>\n<h2>Window states</h2>\n";
    for (const ExploreNode& node : plan.Nodes())
    {
        // The id must be built just as the "#s" links further down are: a widget with led 4 links
        // to "#s5", the section of the node whose id is 4.
        html << "<section id=\"s" << node.id + 1 << "\"><div>";
        // The shot's name serves as a relative link, so it has to be a path as seen from the
        // folder of index.html. Without a shot the left column stays empty.
        if (!node.shot.empty())
            html << "<a href=\"" << Html(node.shot) << "\"><img src=\"" << Html(node.shot) << "\" alt=\""
                 << Html(node.window) << "\"></a>";
        html << "</div><div><h3>" << StateName(node.id) << " " << Html(node.window) << " <small>("
             << TypeName(node.type) << ")</small></h3>\n<p><small>Up: ";
        for (size_t i = 0; i < node.stack.size(); ++i)
            html << (i ? " &lt; " : "") << Html(node.stack[i]);
        html << ". Reached " << Html(ReachedBy(plan, node)) << "; " << Html(Standing(node)) << ".</small></p>\n<table>\n";
        for (const ExploreWidget& widget : node.widgets)
        {
            html << "<tr><td class=\"fate\">" << WidgetFateName(widget.fate) << "</td><td>" << Html(widget.target.path);
            if (!widget.target.caption.empty())
                html << "<br><b>" << Html(widget.target.caption) << "</b>";
            html << "</td><td>";
            if (widget.fate == WidgetFate::kTapped)
            {
                // Did is not used here: its " -> #5" would be plain text, while the page needs a
                // link, whose tags Html would escape.
                html << Html(widget.did);
                if (widget.led >= 0)
                    html << " <a href=\"#s" << widget.led + 1 << "\">" << StateName(widget.led) << "</a>";
            }
            else
            {
                html << Html(widget.note);
            }
            for (const std::string& request : widget.effects.requests)
                html << "<br><small>sent " << Html(request) << "</small>";
            if (!widget.effects.tip.empty())
                html << "<br><small>tip " << Html(Quoted(widget.effects.tip)) << "</small>";
            if (!widget.effects.box.empty())
                html << "<br><small>message " << Html(Quoted(widget.effects.box)) << "</small>";
            for (const std::string& fault : widget.effects.faults)
                html << "<br><small class=\"new\">" << Html(fault) << "</small>";
            html << "</td></tr>\n";
        }
        html << "</table></div></section>\n";
    }
    html << "<h2>Windows of the catalog never reached</h2>\n<p>";
    // Cleared after the first window printed, not the first looked at, so reached windows skipped
    // at the start leave no stray comma.
    bool first = true;
    for (const auto& entry : outcome.catalog)
    {
        if (plan.TypesSeen().count(entry.first))
            continue;
        html << (first ? "" : ", ") << TypeName(entry.first) << " " << Html(entry.second);
        first = false;
    }
    html << "</p>\n</body></html>\n";
    return html.str();
}

void WriteExploreReport(const std::string& folder, const ExplorePlan& plan, const ExploreOutcome& outcome)
{
    // Each stream is a temporary, so its file is flushed and closed at the end of the statement,
    // before Finish shuts the shell down. Earlier files of these names are overwritten. A stream
    // that cannot open drops its text without an error, so the folder must exist; StartExplorer
    // and ExplorerWayInFailed create it beforehand.
    std::ofstream(AppendPathName(folder, kReportFile)) << ExploreReportText(plan, outcome);
    std::ofstream(AppendPathName(folder, kIndexFile)) << ExploreIndexHtml(plan, outcome);
}
} // namespace PlayThrough
