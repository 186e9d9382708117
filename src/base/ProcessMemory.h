#pragma once
// How much memory the game holds, as the system counts it: what a campaign that leaks would grow.

// The resident set of this process in kilobytes, or 0 where the system does not say.
long residentKilobytes();
