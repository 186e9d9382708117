/*
 * Holds the table of dialog-board pictures, plus helpers that gather every picture into one list
 * and make a blank canvas for any entry. Each entry pairs an engine material name with an output
 * file, a square size, a blend look and a draw function. Portrait entries wrap drawPortrait with a
 * character name and a smile flag; the rest name drawing functions directly. allPictures joins
 * this table with the HUD and effect tables. canvasFor makes the surface a draw function paints
 * into, choosing transparency and alpha output by the look.
 */
#include "Pictures.h"

#include "Portrait.h"
#include "Scenes.h"

namespace {

// Side length in pixels for full board pictures; every board entry here is square.
const int kBoard = 512; // dialog-board pictures
const int kHud = 256;   // smiles, only ever seen in the small HUD frame

} // namespace

// The story names exactly these materials; each is one picture.
const std::vector<Picture>& boardPictures() {
    // A function-local static, built on the first call and kept for the program's life, so the
    // returned reference stays valid. The lambdas capture nothing, and each draw looks its
    // character up by name again. The five smile entries reuse their characters with the smile
    // flag set and the smaller kHud size.
    static const std::vector<Picture> table = {
        {"Tholm/Syria", "portrait_syria.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Syria"), false); }},
        {"Tholm/Iceblack", "portrait_iceblack.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Iceblack"), false); }},
        {"Tholm/Gas", "portrait_gas.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Gas"), false); }},
        {"Tholm/Furius", "portrait_furius.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Furius"), false); }},
        {"Tholm/Boss", "portrait_boss.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Boss"), false); }},
        {"Tholm/SyriaSmile", "portrait_syria_smile.png", kHud, kHud, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Syria"), true); }},
        {"Tholm/IceblackSmile", "portrait_iceblack_smile.png", kHud, kHud, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Iceblack"), true); }},
        {"Tholm/GasSmile", "portrait_gas_smile.png", kHud, kHud, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Gas"), true); }},
        {"Tholm/FuriusSmile", "portrait_furius_smile.png", kHud, kHud, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Furius"), true); }},
        {"Tholm/BossSmile", "portrait_boss_smile.png", kHud, kHud, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Boss"), true); }},
        {"Tholm/Demine", "portrait_demine.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Demine"), false); }},
        {"Tholm/Metra", "portrait_metra.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Metra"), false); }},
        {"Tholm/Raiden", "portrait_raiden.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Raiden"), false); }},
        {"Tholm/Sharad", "portrait_sharad.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Sharad"), false); }},
        {"Tholm/Pilot", "portrait_pilot.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Pilot"), false); }},
        {"Tholm/Wingman", "portrait_wingman.png", kBoard, kBoard, PictureLook::Opaque,
         [](Canvas& c) { drawPortrait(c, character("Wingman"), false); }},
        {"Tholm/RaptorPicture", "fighter_raptor.png", kBoard, kBoard, PictureLook::Opaque, drawRaptorPicture},
        {"Tholm/DominionPicture", "fighter_dominion.png", kBoard, kBoard, PictureLook::Opaque,
         drawDominionPicture},
        {"Tholm/JemcruiserPicture", "fighter_jemcruiser.png", kBoard, kBoard, PictureLook::Opaque,
         drawJemcruiserPicture},
        {"Tholm/Zedodovez", "place_zedodovez.png", kBoard, kBoard, PictureLook::Opaque, drawHomeWorld},
        {"Tholm/EnemyFleet", "place_enemy_fleet.png", kBoard, kBoard, PictureLook::Opaque, drawEnemyFleet},
        {"Tholm/StarMap", "place_star_map.png", kBoard, kBoard, PictureLook::Opaque, drawStarMap},
        {"Tholm/Alarm", "place_alarm.png", kBoard, kBoard, PictureLook::Opaque, drawAlarm},
        {"Tholm/Defeat", "place_defeat.png", kBoard, kBoard, PictureLook::Opaque, drawDefeat},
        {"Tholm/Victory", "place_victory.png", kBoard, kBoard, PictureLook::Opaque, drawVictory},
        {"Tholm/Presentation_1", "place_title.png", kBoard, kBoard, PictureLook::Opaque, drawTitleCard},
        {"Tholm/Intro1", "intro01.png", kBoard, kBoard, PictureLook::Opaque, drawIntroHomeSystem},
        {"Tholm/Intro2", "intro02.png", kBoard, kBoard, PictureLook::Opaque, drawIntroStationRing},
        {"Tholm/Intro3", "intro03.png", kBoard, kBoard, PictureLook::Opaque, drawIntroRift},
        {"Tholm/Intro4", "intro04.png", kBoard, kBoard, PictureLook::Opaque, drawIntroFirstAttack},
        {"Tholm/Intro5", "intro05.png", kBoard, kBoard, PictureLook::Opaque, drawIntroWarlord},
        {"Tholm/Intro6", "intro06.png", kBoard, kBoard, PictureLook::Opaque, drawIntroEmblem},
        {"Tholm/Intro7", "intro07.png", kBoard, kBoard, PictureLook::Opaque, drawIntroHangar},
        {"Tholm/Intro8", "intro08.png", kBoard, kBoard, PictureLook::Opaque, drawIntroLaunch},
        {"Tholm/Intro9", "intro09.png", kBoard, kBoard, PictureLook::Opaque, drawIntroBattle},
        {"Tholm/Intro10", "intro10.png", kBoard, kBoard, PictureLook::Opaque, drawIntroBurningMoon},
        {"Tholm/Intro11", "intro11.png", kBoard, kBoard, PictureLook::Opaque, drawIntroHelmet},
        {"Tholm/Intro12", "intro12.png", kBoard, kBoard, PictureLook::Opaque, drawIntroFleetSunrise},
    };
    return table;
}

// Returns a fresh copy on each call: the board table first, then the HUD and effect tables
// appended in that order. Callers may change or reorder it without touching the tables it came
// from.
std::vector<Picture> allPictures() {
    std::vector<Picture> pictures = boardPictures();
    // The braced list holds pointers, so the loop walks both tables without copying either vector
    // first.
    for (const auto* group : {&hudPictures(), &effectPictures()})
        pictures.insert(pictures.end(), group->begin(), group->end());
    return pictures;
}

Canvas canvasFor(const Picture& picture) {
    // Opaque pictures get a canvas without alpha, and every other look gets one with it. Overlay
    // keeps the alpha output the canvas starts with, while Glow and Blast switch to premultiplied
    // below.
    Canvas canvas(picture.width, picture.height, picture.look != PictureLook::Opaque);
    // Light that is added must fade to black where it fades out, not just to transparent.
    if (picture.look == PictureLook::Glow || picture.look == PictureLook::Blast)
        canvas.alphaOutput = AlphaOutput::Premultiplied;
    return canvas;
}
