// The link's prescribed pauses at a fifth of their length for the life of
// the guard, for tests about what a pause is for (the card given time, the
// rest of an answer dropped), not about how long it lasts. The emulator
// answers at once, so a fifth still leaves it far more than it needs.
#pragma once

#include "platform/Pausenmass.h"
#include "platform/Serial.h"
#include "platform/Zeit.h"

class KurzePausen
{
  public:
    explicit KurzePausen(double faktor = 0.2) : vorher_(DelayScale()) { SetDelayScale(faktor); }
    ~KurzePausen() { SetDelayScale(vorher_); }
    KurzePausen(const KurzePausen &) = delete;
    KurzePausen &operator=(const KurzePausen &) = delete;

  private:
    double vorher_;
};

// The program's clock at a fraction of real time for the life of the guard,
// for tests about what a rest of the user's input is for: each scripted
// step must come within the rest, and a loaded machine may hold a test
// back longer than that between two of them.
class LangsameUhr
{
  public:
    explicit LangsameUhr(double faktor) { SetClockScale(faktor); }
    ~LangsameUhr() { SetClockScale(1.0); }
    LangsameUhr(const LangsameUhr &) = delete;
    LangsameUhr &operator=(const LangsameUhr &) = delete;
};

// Seconds since construction as they would have passed at the real
// pauses: a bound on how long something takes still holds it to them.
class EchteDauer
{
  public:
    EchteDauer() : start_(Timer()), pausen_(DelayRequested()) {}
    double sekunden() const { return Timer() - start_ + (DelayRequested() - pausen_) * (1.0 - DelayScale()); }

  private:
    double start_;
    double pausen_;
};

// Seconds since construction by the link's own rules: the pauses asked for
// at their real length and the time-outs that ran out. A road's bound on
// its waits holds on a loaded machine too, where the answers' way (the
// scheduler's, not the program's) can stretch the wall time many times.
class VorgeschriebeneDauer
{
  public:
    VorgeschriebeneDauer() : pausen_(DelayRequested()), zeitueberschreitungen_(ComTimeoutSeconds()) {}
    double sekunden() const
    {
        return DelayRequested() - pausen_ + ComTimeoutSeconds() - zeitueberschreitungen_;
    }

  private:
    double pausen_;
    double zeitueberschreitungen_;
};
