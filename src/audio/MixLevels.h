#pragma once
// How loud the effects and the music play, against the files as generated. The headroom keeps
// the loudest likely moment of a battle, two explosions over the music, below full scale.

constexpr float EFFECT_VOLUME = 0.4f;
constexpr float MUSIC_VOLUME = 0.25f;
