#pragma once
// Where the game reads the time. The real clock runs by itself; a manual clock stands still
// until its owner advances it, so tests (and a loop of fixed steps) decide what time it is.

class Clock {
public:
    virtual ~Clock();
    // Seconds since some fixed start; never less than an earlier reading.
    virtual double seconds() const = 0;
};

class SteadyClock : public Clock {
public:
    double seconds() const override;
};

class ManualClock : public Clock {
public:
    double seconds() const override { return now; }
    void advance(double elapsedSeconds) { now += elapsedSeconds; }

private:
    double now = 0;
};

// The one real clock, for whoever is handed no other.
const Clock& steadyClock();
