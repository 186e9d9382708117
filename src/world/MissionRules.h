#pragma once
// The rules of a mission's fight that belong to neither a ship nor the HUD: when the wingman fires
// beside the player, when a cut-scene's flight brings the next wave out, and the wingman's
// manoeuvre cycle.
class PartnerShip;

// The wingman fires only while the player does, by chance: about one step in twenty for lasers
// and one in 125 for missiles, each a draw of the game's dice (the laser's first).
void wingmanJoinsFire(PartnerShip& wingman);

// The next wave comes out in this window of the cut-scene flight; a step that jumps over it
// brings nothing out, and the looping flight goes round again.
bool waveComesOutAt(float flightSeconds);

// The wingman steers in the last part of each cycle and picks a new formation point at its end.
struct WingmanCycle {
    void step(float dt, PartnerShip& wingman);

    float seconds = 0; // into the cycle
};
