// The live-window fixture and its scripted steps.
#include "tests/support/Livestrecke.h"

#include "emulator/Fault.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

using namespace uitest;

void Livestrecke::SetUp()
{
    // The base class comes first: it opens the port and resets the globals, which would undo the
    // language and axis chosen below. The log is cleared last to drop the bytes of that opening.
    KartenStrecke::SetUp();
    sprache = 0;
    nrAktA = 0;
    nrAktiveAchse = 0;
    link.emu.clearLog();
}

void Livestrecke::TearDown()
{
    sprache = 0;
    KartenStrecke::TearDown();
}

void Livestrecke::messwert(int slot, std::string text)
{
    link.emu.setMeasured(emu::Emulator::WIRED, 0, 0xE0, slot, std::move(text));
}

void Livestrecke::verstummen()
{
    emu::Fault f;
    f.kind = emu::FaultKind::Silence;
    // With -1 the fault does not wear off after a number of answers.
    f.times = -1;
    link.emu.addFault(f);
}

std::vector<Answer> Livestrecke::runden(int n, const std::string &panel)
{
    // The action does nothing; taking the answer is what uses up one turn.
    const Answer runde = panel.empty() ? Do([](int) {}) : Do([](int) {}).On(panel);
    return std::vector<Answer>(static_cast<std::size_t>(n), runde);
}

std::vector<Answer> Livestrecke::meldungenBestaetigen(int n)
{
    return std::vector<Answer>(static_cast<std::size_t>(n), Do([](int p) {
                                   // Looked up at each turn, since the panel on top may have no
                                   // such button; the answer is then used up without a click.
                                   const int ok = FindCtrlByName(p, MELDUNG_OK);
                                   if (ok > 0)
                                       UserCommit(p, ok);
                               }));
}

void Livestrecke::anhaengen(std::vector<Answer> &a, const std::vector<Answer> &b)
{
    a.insert(a.end(), b.begin(), b.end());
}

double Livestrecke::zahl(int panel, int ctrl)
{
    // The caller sees this -1 if GetCtrlVal stores nothing.
    double d = -1;
    GetCtrlVal(panel, ctrl, &d);
    return d;
}

int Livestrecke::ganzzahl(int panel, int ctrl, int vorgabe)
{
    int v = vorgabe;
    GetCtrlVal(panel, ctrl, &v);
    return v;
}

bool Livestrecke::gezeigt(std::string_view text)
{
    for (const ShownWindow &w : ShownWindows())
        if (w.text == text)
            return true;
    return false;
}
