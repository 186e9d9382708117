#pragma once
// What the fighter tests share: a mission that flies a ship type, and the names the hit trace
// reports for the shots.
#include "ships/ShipTypes.h"
#include "world/Missions.h"

#include <string>

// The first mission that flies the type; 0 for none.
inline int missionFlying(const ShipType& type) {
    for (int number = FIRST_MISSION; number <= MISSION_COUNT; ++number) {
        if (std::string(findMission(number)->shipType) == type.name)
            return number;
    }
    return 0;
}

// "<prefix><weapon class>_<number>", numbered from 1.
inline std::string shotName(const char* prefix, int weaponClass, int number) {
    return prefix + std::to_string(weaponClass) + "_" + std::to_string(number);
}
