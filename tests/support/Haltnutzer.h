// The user who stops a moving axis while the program waits for the card:
// a timer that watches the card, gives the stop (a click or a key) the
// moment the program waits for an answer and confirms any message that
// comes up then; a watch of its own takes the time from the press until
// the axis stands, whether the program looks at its windows or not.
#pragma once

#include "emulator/Emulator.h"
#include "tests/support/UiHarness.h"

#include <QTimer>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class Haltnutzer
{
  public:
    explicit Haltnutzer(emu::Emulator &karte) : karte_(karte) {}
    ~Haltnutzer() { anhalten(); }
    Haltnutzer(const Haltnutzer &) = delete;
    Haltnutzer &operator=(const Haltnutzer &) = delete;

    // What the user watches and does: wartet, the program waits for the
    // card now; halt, the stop; steht, the card's axis stands; danach,
    // once it stands (or the limit passed): what ends the window. steht
    // is asked from the watch's thread: it may only look at the card.
    struct Rolle {
        std::function<bool()> wartet;
        std::function<void()> halt;
        std::function<bool()> steht;
        std::function<void()> danach;
    };
    // Watches from now on; the stop counts as not taken after grenze seconds.
    void beginnen(Rolle rolle, double grenze);
    // Stops watching (the window has closed).
    void beenden();
    bool gedrueckt() const { return druck_ >= 0; }
    bool gestanden() const { return stand_ >= 0; }
    // Seconds from the press to the axis standing; -1 when it did not.
    double sekunden() const { return gestanden() ? stand_ - druck_ : -1.0; }
    // Messages the user confirmed after the press.
    int bestaetigt() const { return bestaetigt_; }

    // The line fails from now on (the card's log starts anew): the answer
    // of the fault stays out, or every answer starts latenz seconds late.
    void antwortBleibtAus(emu::Fault fehlt);
    void langsam(double latenz);
    void heilen();

    // The card owes the program an answer: the last byte on the line came
    // from the PC (and was anfrage, unless -1).
    bool karteSchuldet(int anfrage = -1) const;
    // The bytes the card received after the press up to the first befehl,
    // as "A8 A2": what went to it before the stop's frame.
    std::string vorDemBefehl(int befehl) const;

    // What every stop must show once the window closed: the script used
    // up, the stop given and standing within the link's time-out, nothing
    // sent before the stop's frame (write command befehl) but the break of
    // the frame the card was left in, no resynchronisation, no message, the
    // card of slot 0 on line.
    void pruefen(const char *fall, int befehl, double zeitlimit) const;

  private:
    void anhalten();
    void tick();
    void bestaetigen();
    void ende();
    void uhr();
    emu::Emulator &karte_;
    Rolle rolle_;
    QTimer wache_;
    std::thread uhr_;
    double grenze_ = 0, druckAufKarte_ = 0;
    std::atomic<double> druck_ = -1, stand_ = -1;
    std::atomic<bool> fertig_ = false;
    int fenster_ = 0, bestaetigt_ = 0;
};

// A stop in a live window that moves the card by one write: the start is
// a click on a button, then the line fails the start's write (the echo of
// its value stays out, or every answer comes late), and while the card
// moves the user stops it (the same button again, or the window's Close by
// Escape); the window then closes. On a slow line the stop may come while
// the main window's status poll waits for the card.
struct Haltfall {
    const char *name;
    bool escape;
    bool langsam;    // a slow line, else the echo lost
    bool statusPoll; // the polls run, and the stop comes during one
};
inline constexpr Haltfall HALTFAELLE[] = {
    {"the button again, echo lost", false, false, false},
    {"Escape, echo lost", true, false, false},
    {"the button again, slow line", false, true, false},
    {"the button again during the status poll, slow line", false, true, true},
};
struct Livefenster {
    int knopf = 0;      // starts and stops
    int schliessen = 0; // closes the window
    int befehl = 0;     // the write command that moves the card
    std::vector<uitest::Answer> vorher;         // the answers before the window shows
    std::function<void(int panel)> vorbereiten; // before the start, on the window
    std::function<bool()> bewegt, steht;       // what the card does (from any thread)
    std::function<int()> zeigen;               // runs the window
};
// Runs the case (the link's time-out zeitlimit) and checks it with pruefen.
void LIVE_HALT(Haltnutzer &nutzer, const Haltfall &f, const Livefenster &w, double zeitlimit);

// A click of the left mouse button on a control, as the window system
// delivers it: press and release at its middle. 1 when the control is there.
int MausKlick(int panel, int ctrl);
