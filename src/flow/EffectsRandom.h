#pragma once
// Particle effects draw from a generator of their own. Left on rand(), every spark a blast throws
// would shift the game's own draws (the wingman's chance shots, the invaders' evasion), and the
// engine updates its particle systems in an order that changes from run to run, so a recorded
// run would not replay to the same battle.

// Points the engine's random draws at the effects' generator; safe to call again.
void separateEffectsRandom();
