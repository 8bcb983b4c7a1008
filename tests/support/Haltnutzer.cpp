/*
 * Plays a user who stops a moving axis, and measures how long the axis takes to stand. Two
 * watchers run side by side: a Qt timer in the program's own loop presses, confirms messages and
 * ends the case, while a thread looks only for the axis standing, so a blocked loop cannot delay
 * the measurement. They share the atomics druck_, stand_ and fertig_. LIVE_HALT runs a whole case:
 * it fails the line, starts the watch, clicks the start, and checks the result once the window has
 * closed and the thread is joined.
 */
#include "tests/support/Haltnutzer.h"

#include "communication/Befehle.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "platform/UiProbe.h"
#include "shell/Shelldienste.h"
#include "shell/Zeitgeber.h"
#include "tests/support/Testfrist.h"
#include "tests/support/UiHarness.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <fmt/core.h>

#include <chrono>
#include <cstdio>

namespace
{

// Seconds on a clock of the test's own: the program's clock reads count
// as work of its loop.
double jetzt()
{
    using Uhr = std::chrono::steady_clock;
    // Fixed at the first call, so times are 0 or more and -1 is free to mean "not yet" in druck_
    // and stand_.
    static const Uhr::time_point anfang = Uhr::now();
    return std::chrono::duration<double>(Uhr::now() - anfang).count();
}

// The OK of a message (kind 0) is its No button.
constexpr const char *MELDUNG_OK_TASTE = "TASTE_NEIN";

// The main window's timer, ticking as often as the test needs it.
bool imStatusPoll = false;
// Marks the time spent inside TimerCallback. If that waits for the card and the loop turns
// meanwhile, a tick of the watch sees the flag and can tell the poll's wait from that of another
// write.
int StatusPoll(int panel, int ctrl, int event, void *data, int d1, int d2)
{
    imStatusPoll = true;
    const int r = TimerCallback(panel, ctrl, event, data, d1, d2);
    imStatusPoll = false;
    return r;
}

// Runs StatusPoll every 0.25 s for as long as the object lives. Built with false it makes no
// panel, and panel_ stays 0 for the destructor.
class Zeitgeber
{
  public:
    explicit Zeitgeber(bool an)
    {
        if (!an)
            return;
        statusAbfrageAus = 0;
        statusZeichen[SZ_ABFRAGE_ERLAUBT] = '1';
        panel_ = NewPanel(0, "Zeitgeber", 0, 0, 10, 10);
        const int t = NewCtrl(panel_, CTRL_TIMER, "", 0, 0);
        SetCtrlAttribute(panel_, t, Attr::Interval, 0.25);
        InstallCtrlCallback(panel_, t, StatusPoll, nullptr);
    }
    ~Zeitgeber()
    {
        if (panel_ > 0)
            DiscardPanel(panel_);
    }
    Zeitgeber(const Zeitgeber &) = delete;
    Zeitgeber &operator=(const Zeitgeber &) = delete;

  private:
    int panel_ = 0;
};

} // namespace

void Haltnutzer::beginnen(Rolle rolle, double grenze)
{
    // The old thread must be joined first: it reads rolle_, and assigning to a std::thread that is
    // still joinable ends the program.
    anhalten();
    rolle_ = std::move(rolle);
    grenze_ = grenze;
    druck_ = stand_ = -1;
    fertig_ = false;
    bestaetigt_ = 0;
    // The window under test; another popup on top after the press counts as a message.
    fenster_ = TopPopup();
    wache_.setInterval(2);
    // Each call connects anew; without this a second case would tick twice per timeout.
    QObject::disconnect(&wache_, nullptr, nullptr, nullptr);
    QObject::connect(&wache_, &QTimer::timeout, [this] { tick(); });
    wache_.start();
    uhr_ = std::thread([this] { uhr(); });
}

void Haltnutzer::anhalten()
{
    // Must precede the join: before a press, this flag is the only way out of the loop in uhr.
    fertig_ = true;
    wache_.stop();
    if (uhr_.joinable())
        uhr_.join();
}

void Haltnutzer::beenden()
{
    anhalten();
    // The watch's last look may have come just before the stand.
    if (gedrueckt() && !gestanden() && jetzt() - druck_ <= grenze_ && rolle_.steht())
        stand_ = jetzt();
}

// From the press on, until the axis stands or the limit passed.
void Haltnutzer::uhr()
{
    while (!fertig_) {
        if (druck_ >= 0 && rolle_.steht()) {
            stand_ = jetzt();
            return;
        }
        if (druck_ >= 0 && jetzt() - druck_ > grenze_)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// One look about every 2 ms: wait for the moment to press, then confirm messages until the axis
// stands or the limit passes.
void Haltnutzer::tick()
{
    if (fertig_)
        return;
    if (!gedrueckt()) {
        if (rolle_.wartet()) {
            // The press is noted on two clocks, the card's for comparing log entries and the
            // test's for the duration. Both come before halt, so that the bytes it sends and the
            // time it takes count as after the press.
            druckAufKarte_ = karte_.logTime();
            druck_ = jetzt();
            rolle_.halt();
        }
        return;
    }
    // A stop that failed ends the case too, otherwise the window would stay open and the test
    // would hang.
    if (gestanden() || jetzt() - druck_ > grenze_) {
        ende();
        return;
    }
    bestaetigen();
}

// A message on top of the window after the press is confirmed, as a user
// who wants the axis stopped would.
void Haltnutzer::bestaetigen()
{
    const int oben = TopPopup();
    if (oben == 0 || oben == fenster_)
        return;
    const int ok = FindCtrlByName(oben, MELDUNG_OK_TASTE);
    if (ok > 0 && UserCommit(oben, ok) == 1)
        ++bestaetigt_;
}

void Haltnutzer::antwortBleibtAus(emu::Fault fehlt)
{
    karte_.clearLog();
    karte_.setFaults({fehlt});
}

void Haltnutzer::langsam(double latenz)
{
    karte_.clearLog();
    karte_.setLatency(latenz);
}

// Leaves the log alone, as pruefen still reads it after the window has closed.
void Haltnutzer::heilen()
{
    karte_.clearFaults();
    karte_.setLatency(0);
}

// Walks back from the newest entry to the last byte in either direction, passing over entries that
// are neither. A byte to the PC means the card has answered; an empty log means nothing is owed.
bool Haltnutzer::karteSchuldet(int anfrage) const
{
    const std::vector<emu::LogEntry> log = karte_.log();
    for (auto e = log.rbegin(); e != log.rend(); ++e) {
        if (e->dir == emu::LogEntry::Dir::ToPc)
            return false;
        if (e->dir == emu::LogEntry::Dir::FromPc)
            return anfrage < 0 || e->byte == anfrage;
    }
    return false;
}

// With A8, A2 and then befehl logged after the press, this gives "A8 A2". If befehl did not
// arrive, it lists all the bytes received since the press.
std::string Haltnutzer::vorDemBefehl(int befehl) const
{
    std::string bytes;
    for (const emu::LogEntry &e : karte_.log()) {
        if (e.dir != emu::LogEntry::Dir::FromPc || e.time < druckAufKarte_)
            continue;
        if (e.byte == befehl)
            break;
        bytes += fmt::format("{}{:02X}", bytes.empty() ? "" : " ", e.byte);
    }
    return bytes;
}

void Haltnutzer::pruefen(const char *fall, int befehl, double zeitlimit) const
{
    EXPECT_EQ(uitest::PendingAnswers(), 0);
    // Leftover answers would otherwise be played into the next window.
    uitest::ClearAnswers();
    EXPECT_TRUE(gedrueckt()) << "the user stopped while the program waited";
    EXPECT_TRUE(gestanden()) << "the stop reached the card";
    std::fprintf(stderr, "%s: %.3f s from the press to the stop\n", fall, sekunden());
    EXPECT_EQ(vorDemBefehl(befehl), "A8 A2") << "the work under way ends at the press: the frame broken, the stop's "
                                                "transfer opened";
    // Without a stop sekunden() is -1 and passes here; the check of gestanden() above is the one
    // that fails then.
    EXPECT_LT(sekunden(), zeitlimit) << "no wait for the card's time-out";
    int resync = 0;
    for (const emu::LogEntry &e : karte_.log())
        resync += e.dir == emu::LogEntry::Dir::FromPc && e.byte == RESYNC_LEERLAUF ? 1 : 0;
    EXPECT_EQ(resync, 0) << "no resynchronisation";
    EXPECT_EQ(bestaetigt(), 0) << "no message came up";
    EXPECT_EQ(onlineFlag[0], '1') << "the card stays on line";
}

void Haltnutzer::ende()
{
    // Set before danach runs: should closing the window turn the event loop, a tick in there
    // returns at once and danach is not run twice.
    fertig_ = true;
    wache_.stop();
    if (rolle_.danach)
        rolle_.danach();
}

void LIVE_HALT(Haltnutzer &nutzer, const Haltfall &f, const Livefenster &w, double zeitlimit)
{
    constexpr double LATENZ = 0.2;
    uitest::ClearShownWindows();
    std::vector<uitest::Answer> a = w.vorher;
    // The watch has to run before the start is clicked, because the click may not return until the
    // write it sets off has ended. The stop is then given from a tick within that wait.
    a.push_back(uitest::Do([&](int p) {
        if (f.langsam)
            nutzer.langsam(LATENZ);
        else
            nutzer.antwortBleibtAus({.kind = emu::FaultKind::NoEcho,
                                     .byte = ERSTER_BYTE_CODE,
                                     .command = w.befehl,
                                     .on = emu::FaultTarget::Text});
        // The press waits for three things at once: the axis moves, the last byte on the line came
        // from the PC, and the status poll is running or not as the case asks. The inner functions
        // copy p, since they run after this answer's parameter may be gone.
        nutzer.beginnen({[&] { return w.bewegt() && nutzer.karteSchuldet() && imStatusPoll == f.statusPoll; },
                         [&f, &w, p] {
                             if (f.escape)
                                 UserKey(p, "Escape");
                             else
                                 MausKlick(p, w.knopf);
                         },
                         w.steht,
                         [&, p] {
                             // Healed first, so that whatever closing the window sends meets a
                             // card that answers. Escape already closes the window; after the
                             // button it still needs its Close.
                             nutzer.heilen();
                             if (!f.escape)
                                 UserCommit(p, w.schliessen);
                         }},
                        TESTFRIST(60));
        if (w.vorbereiten)
            w.vorbereiten(p);
        MausKlick(p, w.knopf);
    }));
    uitest::ScriptAnswers(a);
    const Zeitgeber zeitgeber(f.statusPoll);
    EXPECT_EQ(w.zeigen(), 1);
    // Joins the watch's thread, so stand_ is settled before pruefen reads it.
    nutzer.beenden();
    nutzer.pruefen(f.name, w.befehl, zeitlimit);
}

int MausKlick(int panel, int ctrl)
{
    QWidget *flaeche = PanelWidget(panel);
    if (!flaeche)
        return 0;
    const int links = uitest::CtrlInt(panel, ctrl, Attr::Left), oben = uitest::CtrlInt(panel, ctrl, Attr::Top);
    const int breite = uitest::CtrlInt(panel, ctrl, Attr::Width), hoehe = uitest::CtrlInt(panel, ctrl, Attr::Height);
    // Left 20 and width 80 give x = 60. The click goes to the widget found at that point, so a
    // control covered by another does not receive it, just as with a real mouse.
    QWidget *w = flaeche->childAt(links + breite / 2, oben + hoehe / 2);
    if (!w)
        return 0;
    const QPointF mitte(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(mitte);
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
    // The buttons argument is the state after the event: left held at the press, none at the
    // release.
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &los);
    return 1;
}
