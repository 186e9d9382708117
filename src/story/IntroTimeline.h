#pragma once
// When the introduction's pictures change, keyed to the position of its music. The game steps
// through these stages and the music generator starts a new section at each change, so the
// pictures and the music read the same table. Plain data: the generator compiles it too.

constexpr int INTRO_FINISHED = 90000;
constexpr unsigned ANY_LATER_POSITION = 0xffffffffu;
// The last picture stays this long after the last stage, then the first briefing follows.
constexpr float INTRO_HOLD_SECONDS = 9.0f;

// From `stage`, when the music position lies in [from, to] milliseconds, go to `next` and show
// the next scene. Each row's `from` is where its picture appears.
struct IntroStage {
    int stage;
    unsigned from;
    unsigned to;
    int next;
};

// clang-format off
inline constexpr IntroStage introStages[] = {
    {0,       0,    999,  3},
    {3,    6000,  13999,  4},
    {4,   14000,  22999,  5},
    {5,   23000,  31999,  6},
    {6,   32000,  40499,  7},
    {7,   40500,  44999,  8},
    {8,   45000,  50999,  9},
    {9,   51000,  66999, 10},
    {10,  67000,  82999, 11},
    {11,  83000,  91999, 12},
    {12,  92000, 108999, 13},
    {13, 109000, 111999, 14},
    {14, 112000, ANY_LATER_POSITION, INTRO_FINISHED},
};
// clang-format on

constexpr int INTRO_STAGE_COUNT = sizeof(introStages) / sizeof(introStages[0]);
