#pragma once
// Head-and-shoulders portraits of the story's characters, built from a description: the same
// description with `smiling` set gives the same face smiling.
#include "Canvas.h"

#include <cstdint>
#include <string>

enum class Headgear {
    Bald,
    ShortHair,
    LongHair,
    SpikyHair,
    SweptHair,
    OfficerCap,
    FlightHelmet,
    Hood,
    HornedHelm,
    Horns
};
enum class Backdrop { Command, Stars, Grid, Embers, Storm, Flames, Void };

// Extra features, combined as bits.
enum Feature : uint32_t {
    kBeard = 1 << 0,
    kMoustache = 1 << 1,
    kStubble = 1 << 2,
    kScar = 1 << 3,
    kMask = 1 << 4,
    kGlowingEyes = 1 << 5,
    kWarPaint = 1 << 6,
    kGoggles = 1 << 7,
    kLashes = 1 << 8,
    kEarring = 1 << 9,
    kWrinkles = 1 << 10,
    kEpaulettes = 1 << 11,
    kArmour = 1 << 12,
    kFangs = 1 << 13,
    kHarness = 1 << 14,
};

struct PortraitLook {
    std::string name;
    Colour skin, hair, iris, uniform, trim, backdropTop, backdropBottom, accent;
    Headgear headgear;
    Backdrop backdrop;
    float headWidth;  // half width of the head, in units
    float jaw;        // 0 pointed chin .. 1 square jaw
    float browAngle;  // radians; positive pulls the inner ends down into a scowl
    float browWeight; // thickness of the brows, in units
    float eyeOpen;    // 1 normal, less for narrow eyes
    float mouthWidth; // half width, in units
    float mouthCurve; // positive lifts the corners, negative turns them down
    uint32_t features;
    Vec3 light; // towards the key light: x right, y down, z to the viewer
    Colour keyLight;
    uint32_t seed;
};

// How the portrait sits in the picture: `zoom` enlarges about `focus` (a point of the portrait),
// which lands on the picture's centre.
struct PortraitFraming {
    float zoom = 1.15f;
    Vec2 focus = Vec2(0.5f, 0.5f);
    bool plainBackdrop = false;
};

void drawPortrait(Canvas& canvas, const PortraitLook& look, bool smiling,
                  const PortraitFraming& framing = {});

// Where an eye (side -1 left, 1 right) lands in the picture.
Vec2 portraitEye(const PortraitLook& look, const PortraitFraming& framing, int side);

// The cast, by name ("Syria", "Demine", "Pilot", ...). An unknown name gives the first entry.
const PortraitLook& character(const std::string& name);
