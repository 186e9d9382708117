#pragma once
// The marks the HUD lays over the flight, by name: the overlay elements the game moves, the
// pictures they wear and the scale of the steering mark. The game places them, picturegen draws
// their pictures and the HUD pilot reads them back, all by these names.

// Invaders marked at once; any more fly unmarked.
const int MARKED_ENEMY_LIMIT = 16;

// The pools the HUD makes for the invaders, numbered from 0: "Tholm/Bracket3" with its range
// caption "Tholm/Bracket3/Range", and "Tholm/EdgeArrow3".
const char* const BRACKET_ELEMENT_PREFIX = "Tholm/Bracket";
const char* const BRACKET_RANGE_SUFFIX = "/Range";
const char* const EDGE_ARROW_ELEMENT_PREFIX = "Tholm/EdgeArrow";

// The single marks, laid out in mission.overlay. Each element's centre is the point it marks.
const char* const GUN_MARK_ELEMENT = "Tholm/GunMark";
const char* const LEAD_MARK_ELEMENT = "Tholm/LeadMark";
const char* const STEER_MARK_ELEMENT = "Tholm/SteerMark";
const char* const STEER_TRAIL_ELEMENTS[] = {"Tholm/SteerTrail1", "Tholm/SteerTrail2"};
const int STEER_TRAIL_COUNT = sizeof STEER_TRAIL_ELEMENTS / sizeof STEER_TRAIL_ELEMENTS[0];
const char* const FRIEND_MARK_ELEMENT = "Tholm/FriendMark";
const char* const WAVE_PLATE_ELEMENT = "Tholm/WavePlate";
const char* const WAVE_LINE_ELEMENT = "Tholm/WaveLine";
const char* const HIT_FLASH_ELEMENT = "Tholm/HitFlash";

// A bracket's corners: an invader, the one the lead mark is on, and the same for the enemy
// commander's own ship.
enum BracketLook {
    BRACKET_ENEMY,
    BRACKET_ENEMY_TARGET,
    BRACKET_BOSS,
    BRACKET_BOSS_TARGET,
    BRACKET_LOOK_COUNT
};
const char* const bracketMaterials[BRACKET_LOOK_COUNT] = {
    "Tholm/Bracket",
    "Tholm/BracketTarget",
    "Tholm/BracketBoss",
    "Tholm/BracketBossTarget",
};

// The edge arrows point one of EDGE_ARROW_DIRECTIONS ways, clockwise from straight up:
// "Tholm/EnemyArrow0" points up, "Tholm/EnemyArrow4" right; the commander's are "Tholm/BossArrowN".
const int EDGE_ARROW_DIRECTIONS = 16;
const char* const ENEMY_ARROW_MATERIAL_PREFIX = "Tholm/EnemyArrow";
const char* const BOSS_ARROW_MATERIAL_PREFIX = "Tholm/BossArrow";

// The hit flash fades through these pictures, "Tholm/HitFlash1" faintest.
const int HIT_FLASH_LEVELS = 6;
const char* const HIT_FLASH_MATERIAL_PREFIX = "Tholm/HitFlash";

// The steering mark stands off the centre of the view by the mouse's turn rates, this many HUD
// units for a rate of 1 (left for a left turn, up for nose up), and stops at the reach.
const float STEER_MARK_UNITS_PER_RATE = 1800.0f;
const float STEER_MARK_REACH = 4000.0f;
