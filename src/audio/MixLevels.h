#pragma once
// How loud the effects and the music play, against the files as generated.
//
// SDL_mixer sums the sounds in 16 bits and clips what goes over, before the sound layer's
// limiter sees the mix. So the sounds are mixed low, with room for several explosions at once
// over the music, and MIX_GAIN raises the mix afterwards, in front of the limiter that keeps
// the peaks under full scale. What the player hears is the product: the music a little under
// its files' level, the effects well above it, their loudest moments held down by the limiter.

constexpr float MIX_GAIN = 6.0f;
constexpr float MUSIC_VOLUME = 0.9f / MIX_GAIN;
constexpr float EFFECT_VOLUME = 1.45f / MIX_GAIN;
