/*
 * Builds the end-of-mission card's text and puts it on the debrief overlay. debriefText formats a
 * title, a difficulty line and four newline-separated columns (captions, this flight's figures,
 * bests, beaten marks), one row per figure in MissionFigure order, so row i lines up across all
 * four. figureShown turns a raw value into its shown form, and thisFlight makes the two exceptions
 * for this flight's column. Debrief::open keeps the records file up to date on a win, writes the
 * trace line, then sets every element's caption; show only toggles the overlay.
 */
#include "flow/Debrief.h"

#include "base/Trace.h"

#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <cstdio>

static const char* const DEBRIEF_OVERLAY = "Tholm/DebriefOverlay";
static const char* const NOT_MEASURED = "\u2013"; // an en dash: no bolt fired, or no record known
static const int32_t TENTHS_PER_MINUTE = 600;

// Format strings for one language; words is indexed 0 for Italian and 1 for English, the same
// index the captions and difficulty captions use.
struct DebriefWords {
    const char* won; // "%d": the mission
    const char* lost;
    const char* difficulty; // "%s": the level
    const char* thisFlight;
    const char* best;
    const char* beaten;
    const char* missilesOf; // "%d of %d"
    const char* footer;
};

// clang-format off
static const DebriefWords words[2] = {
    {"Missione %d compiuta", "Missione %d fallita", "Difficoltà: %s", "Questo volo", "Record", "nuovo!",
     "%d su %d", "Clic o Invio per continuare"},
    {"Mission %d accomplished", "Mission %d failed", "Difficulty: %s", "This flight", "Best", "new!",
     "%d of %d", "Click or Return to go on"},
};

// Rows must follow the MissionFigure order, since they are read by the figure's index from 0 to
// FIGURE_COUNT.
static const char* const figureCaptions[FIGURE_COUNT][2] = {
    /* FIGURE_TIME */               {"Tempo di volo",          "Time flown"},
    /* FIGURE_ENEMIES_BY_PLAYER */  {"Abbattuti da te",        "Destroyed by you"},
    /* FIGURE_ENEMIES_BY_WINGMAN */ {"Abbattuti dal gregario", "By your wingman"},
    /* FIGURE_BOLTS_FIRED */        {"Colpi sparati",          "Bolts fired"},
    /* FIGURE_BOLTS_HIT */          {"Colpi a segno",          "Bolts on target"},
    /* FIGURE_ACCURACY */           {"Precisione",             "Accuracy"},
    /* FIGURE_MISSILES_HIT */       {"Missili a segno",        "Missiles on target"},
    /* FIGURE_HULL */               {"Scafo rimasto",          "Hull left"},
};
// clang-format on

// A figure as the card shows it: "2:23.4", "7", "29%".
static std::string figureShown(MissionFigure figure, int32_t value) {
    char text[32];
    switch (figure) {
    case FIGURE_TIME:
        // The value counts tenths: 1434 gives 1434 / 600 = 2 minutes, 234 / 10 = 23 seconds and 4
        // tenths, shown as "2:23.4".
        std::snprintf(text, sizeof text, "%d:%02d.%d", value / TENTHS_PER_MINUTE,
                      value % TENTHS_PER_MINUTE / 10, value % 10);
        return text;
    case FIGURE_ACCURACY:
    case FIGURE_HULL:
        return std::to_string(value) + "%";
    default:
        return std::to_string(value);
    }
}

// This flight's figure: the accuracy of no bolt is none, and the missiles show how many left.
static std::string thisFlight(MissionFigure figure, const MissionFigures& figures, const MissionStats& stats,
                              const DebriefWords& say) {
    // A flight with no bolt fired shows the dash instead of a computed accuracy; only this
    // flight's column does this, the best column goes by the records.
    if (figure == FIGURE_ACCURACY && stats.boltsFired == 0)
        return NOT_MEASURED;
    // The missiles row ignores the counted figure and shows hits out of fired, e.g. "3 of 5".
    if (figure == FIGURE_MISSILES_HIT) {
        char text[32];
        std::snprintf(text, sizeof text, say.missilesOf, stats.missilesHit, stats.missilesFired);
        return text;
    }
    return figureShown(figure, figures.value[figure]);
}

DebriefText debriefText(const MissionResult& result, const MissionRecords* records, bool english) {
    const DebriefWords& say = words[english ? 1 : 0];
    const MissionFigures figures = figuresOf(result.stats);
    DebriefText card;
    char line[128];
    std::snprintf(line, sizeof line, result.won ? say.won : say.lost, result.missionNumber);
    card.title = line;
    std::snprintf(line, sizeof line, say.difficulty,
                  difficultyLevel(result.difficulty).caption[english ? 1 : 0]);
    card.difficulty = line;
    // Each column opens with a header line; captions and marks get a blank one so their rows stay
    // level with the figures and bests.
    card.captions = "\n";
    card.figures = std::string(say.thisFlight) + "\n";
    // Without records (a lost mission) the best column stays empty and only the marks' blank
    // header line remains.
    card.bests = records ? std::string(say.best) + "\n" : "";
    card.marks = "\n";
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        const MissionFigure figure = static_cast<MissionFigure>(i);
        card.captions += std::string(figureCaptions[i][english ? 1 : 0]) + "\n";
        card.figures += thisFlight(figure, figures, result.stats, say) + "\n";
        if (!records)
            continue;
        // A best needs both a readable records file and a value known for that figure; otherwise
        // the dash shows and no beaten mark is given.
        const bool known = records->readable && records->known[i];
        card.bests += (known ? figureShown(figure, records->best[i]) : NOT_MEASURED) + std::string("\n");
        card.marks += std::string(known && records->beaten[i] ? say.beaten : "") + "\n";
    }
    card.footer = say.footer;
    return card;
}

// One trace line per debrief: figures flagged as tenths are written divided by 10 (1434 becomes
// 143.4), and the beaten figures' names are joined by commas with none before the first.
static void traceDebrief(const MissionResult& result, const MissionFigures& figures,
                         const MissionRecords& records) {
    if (!traceEnabled())
        return;
    TraceLine line("debrief");
    line.field("missionNumber", result.missionNumber)
        .field("won", result.won)
        .field("difficulty", difficultyLevel(result.difficulty).name);
    std::string beaten;
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        const FigureRow& row = missionFigures[i];
        if (row.tenths)
            line.field(row.name, figures.value[i] / 10.0);
        else
            line.field(row.name, figures.value[i]);
        if (records.beaten[i])
            beaten += (beaten.empty() ? "" : ",") + std::string(row.name);
    }
    line.field("missilesFired", result.stats.missilesFired).field("records", beaten);
}

static Ogre::OverlayElement* element(const char* name) {
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

// Elements are looked up by their overlay names; the overlay starts hidden so the card only
// appears once show(true) is called.
Debrief::Debrief()
    : overlay(Ogre::OverlayManager::getSingleton().getByName(DEBRIEF_OVERLAY)),
      title(element("Tholm/DebriefTitle")), difficulty(element("Tholm/DebriefDifficulty")),
      captions(element("Tholm/DebriefCaptions")), figures(element("Tholm/DebriefFigures")),
      bests(element("Tholm/DebriefBests")), marks(element("Tholm/DebriefMarks")),
      footer(element("Tholm/DebriefFooter")) {
    overlay->hide();
}

void Debrief::open(const MissionResult& mission, bool english, const std::string& recordsFile) {
    result = mission;
    // Reset first, so a lost mission leaves no earlier mission's records in the public member.
    records = MissionRecords();
    const MissionFigures counted = figuresOf(result.stats);
    // Only a won mission is measured against and written into the records file.
    if (result.won)
        records =
            keepRecords(recordsFile, result.missionNumber, difficultyLevel(result.difficulty).name, counted);
    traceDebrief(result, counted, records);
    // A loss passes null, so its card has no bests or marks.
    const DebriefText card = debriefText(result, result.won ? &records : nullptr, english);
    title->setCaption(card.title);
    difficulty->setCaption(card.difficulty);
    captions->setCaption(card.captions);
    figures->setCaption(card.figures);
    bests->setCaption(card.bests);
    marks->setCaption(card.marks);
    footer->setCaption(card.footer);
}

void Debrief::show(bool shown) {
    if (shown)
        overlay->show();
    else
        overlay->hide();
}
