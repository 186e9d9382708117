#include "Pictures.h"

#include "Portrait.h"
#include "Scenes.h"

namespace {

const int kBoard = 512; // dialog-board pictures
const int kHud = 256;   // smiles, only ever seen in the small HUD frame

} // namespace

// The story names exactly these materials; each is one picture.
const std::vector<Picture>& boardPictures() {
    static const std::vector<Picture> table = {
        {"Tholm/Syria", "portrait_syria.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Syria"), false); }},
        {"Tholm/Iceblack", "portrait_iceblack.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Iceblack"), false); }},
        {"Tholm/Gas", "portrait_gas.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Gas"), false); }},
        {"Tholm/Furius", "portrait_furius.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Furius"), false); }},
        {"Tholm/Boss", "portrait_boss.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Boss"), false); }},
        {"Tholm/SyriaSmile", "portrait_syria_smile.png", kHud,
         [](Canvas& c) { drawPortrait(c, character("Syria"), true); }},
        {"Tholm/IceblackSmile", "portrait_iceblack_smile.png", kHud,
         [](Canvas& c) { drawPortrait(c, character("Iceblack"), true); }},
        {"Tholm/GasSmile", "portrait_gas_smile.png", kHud,
         [](Canvas& c) { drawPortrait(c, character("Gas"), true); }},
        {"Tholm/FuriusSmile", "portrait_furius_smile.png", kHud,
         [](Canvas& c) { drawPortrait(c, character("Furius"), true); }},
        {"Tholm/BossSmile", "portrait_boss_smile.png", kHud,
         [](Canvas& c) { drawPortrait(c, character("Boss"), true); }},
        {"Tholm/Demine", "portrait_demine.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Demine"), false); }},
        {"Tholm/Metra", "portrait_metra.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Metra"), false); }},
        {"Tholm/Raiden", "portrait_raiden.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Raiden"), false); }},
        {"Tholm/Sharad", "portrait_sharad.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Sharad"), false); }},
        {"Tholm/Pilot", "portrait_pilot.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Pilot"), false); }},
        {"Tholm/Wingman", "portrait_wingman.png", kBoard,
         [](Canvas& c) { drawPortrait(c, character("Wingman"), false); }},
        {"Tholm/RaptorPicture", "fighter_raptor.png", kBoard, drawRaptorPicture},
        {"Tholm/DominionPicture", "fighter_dominion.png", kBoard, drawDominionPicture},
        {"Tholm/JemcruiserPicture", "fighter_jemcruiser.png", kBoard, drawJemcruiserPicture},
        {"Tholm/Zedodovez", "place_zedodovez.png", kBoard, drawHomeWorld},
        {"Tholm/EnemyFleet", "place_enemy_fleet.png", kBoard, drawEnemyFleet},
        {"Tholm/StarMap", "place_star_map.png", kBoard, drawStarMap},
        {"Tholm/Alarm", "place_alarm.png", kBoard, drawAlarm},
        {"Tholm/Defeat", "place_defeat.png", kBoard, drawDefeat},
        {"Tholm/Victory", "place_victory.png", kBoard, drawVictory},
        {"Tholm/Presentation_1", "place_title.png", kBoard, drawTitleCard},
        {"Tholm/Intro1", "intro01.png", kBoard, drawIntroHomeSystem},
        {"Tholm/Intro2", "intro02.png", kBoard, drawIntroStationRing},
        {"Tholm/Intro3", "intro03.png", kBoard, drawIntroRift},
        {"Tholm/Intro4", "intro04.png", kBoard, drawIntroFirstAttack},
        {"Tholm/Intro5", "intro05.png", kBoard, drawIntroWarlord},
        {"Tholm/Intro6", "intro06.png", kBoard, drawIntroEmblem},
        {"Tholm/Intro7", "intro07.png", kBoard, drawIntroHangar},
        {"Tholm/Intro8", "intro08.png", kBoard, drawIntroLaunch},
        {"Tholm/Intro9", "intro09.png", kBoard, drawIntroBattle},
        {"Tholm/Intro10", "intro10.png", kBoard, drawIntroBurningMoon},
        {"Tholm/Intro11", "intro11.png", kBoard, drawIntroHelmet},
        {"Tholm/Intro12", "intro12.png", kBoard, drawIntroFleetSunrise},
    };
    return table;
}
