// Writes the game's own tables that the end-to-end tests check the running game against, as
// JSON, so that no test keeps a copy of them. Usage: game_tables OUT.json
#include "flow/Demo.h"
#include "story/IntroTimeline.h"

#include <cstdio>

static void writeIntroduction(FILE* out) {
    std::fprintf(
        out, "  \"introduction\": {\n    \"finished\": %d,\n    \"holdSeconds\": %g,\n    \"stages\": [\n",
        INTRO_FINISHED, static_cast<double>(INTRO_HOLD_SECONDS));
    for (int row = 0; row < INTRO_STAGE_COUNT; ++row) {
        const IntroStage& stage = introStages[row];
        std::fprintf(out, "      {\"stage\": %d, \"from\": %u, \"to\": %u, \"next\": %d}%s\n", stage.stage,
                     stage.from, stage.to, stage.next, row + 1 < INTRO_STAGE_COUNT ? "," : "");
    }
    std::fprintf(out, "    ]\n  },\n");
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.json\n", argv[0]);
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "{\n");
    writeIntroduction(out);
    std::fprintf(out, "  \"demoIdleSeconds\": %g\n", DEMO_IDLE_SECONDS);
    std::fprintf(out, "}\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
