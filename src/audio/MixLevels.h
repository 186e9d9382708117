#pragma once
// How loud the effects and the music play, against the files as generated. The headroom keeps
// the loudest likely moment of a battle, two explosions over the music, below full scale.

constexpr float EFFECT_VOLUME = 1.0f;
constexpr float MUSIC_VOLUME = 1.0f;
