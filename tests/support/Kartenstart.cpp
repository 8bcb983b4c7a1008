/*
 * Brings the program and an emulated card to the state from which a start-up test begins.
 * VORGABEN_AUF_KARTE opens the port, fills slot 0 from the card's own spec, reads the card's scale
 * constants and writes the defaults for both axes, then closes the port and resets the globals.
 * START_AUSGANGSLAGE names the port in the environment but does not open it. Kartenstart runs them
 * in that order, because the first changes link globals that the second puts back to their start
 * values.
 */
#include "tests/support/Kartenstart.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "communication/Serhand.h"
#include "communication/Status.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Kartenprogramm.h"
#include "shell/Slotvorgaben.h"
#include "shell/Statuszeile.h"
#include "shell/Vexo.h"
#include "tests/support/Dialogschritte.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/KartenStrecke.h"
#include "tests/support/LinkFixture.h"

#include <algorithm>
#include <cstdlib>

emu::EmulatorSettings MODELLKARTE(emu::CardSpec spec, bool paced)
{
    emu::EmulatorSettings s = EmulatorPort::unpaced();
    s.pace = paced;
    s.model = std::move(spec);
    return s;
}

emu::EmulatorSettings MODELLNETZ(std::vector<int> netzIds, emu::CardSpec spec)
{
    emu::EmulatorSettings s = MODELLKARTE(std::move(spec));
    s.netzIds = std::move(netzIds);
    return s;
}

namespace
{

// The identification as the card-link fixture sets it up.
struct Identifikation : KartenStrecke {
    using KartenStrecke::alsIdentifiziert;
};

// Sends the current parameter values to both axes of the card in slot QM4_nummer and stops at the
// first failure: -1 if the axis change fails, otherwise the result of the failed write.
int achsenSchreiben()
{
    for (int achse : {0, 1}) {
        nrAktA = NR_NETZ_ACHSE(QM4_nummer, achse, 0);
        if (ACHS_WECHSEL(0) < 0)
            return -1;
        if (int r = WERTE_SENDEN(PARA_GRP_A_TO_MC, ALLE_GRUPPEN, 0); r != 0)
            return r;
        // The second load-pressure set behind its selector; an older card
        // has one set only, which a write of the second would overwrite.
        if (kommStufe[QM4_nummer] < '7')
            continue;
        // While drIstGruppe is 1, the selector 0x2A goes out first and then group D, which so
        // lands in the second set. The selector is sent once more with drIstGruppe back at 0, so
        // that the card does not stay on the second set.
        drIstGruppe = 1;
        int r = WERTE_SENDEN(PARA_GRP_D_TO_MC, 1, 0x2A);
        if (r == 0)
            r = WERTE_SENDEN(PARA_GRP_D_TO_MC, 1, 0);
        // Reset before the result is looked at, so a failed write does not leave the second set
        // chosen in the program.
        drIstGruppe = 0;
        if (r == 0)
            r = WERTE_SENDEN(PARA_GRP_D_TO_MC, 1, 0x2A);
        if (r != 0)
            return r;
    }
    return 0;
}

} // namespace

int VORGABEN_AUF_KARTE(EmulatorPort &link)
{
    AUSGANGSLAGE();
    if (int r = LINK_AUSGANGSLAGE(link, 0.3); r != 0)
        return r;
    int r = 0;
    // The slot is filled from the spec of the card actually wired, so this works for whatever
    // model the settings chose.
    link.emu.withCard(emu::Emulator::WIRED, [&](emu::Card &c) {
        if (auto *m = dynamic_cast<emu::ModelCard *>(&c))
            Identifikation::alsIdentifiziert(m->spec(), 0);
    });
    INIT_NETZ_ACHSEN();
    DEFAULT_WERTE();
    // Scaled values go out by the card's own scale constants.
    if (r = WERTE_LESEN(CONFIG_TO_PC, 1, 0, 0); r != 0)
        return r;
    // Both axes are marked present and active (3 has a bit for each) before the network axes are
    // rebuilt, since achsenSchreiben asks NR_NETZ_ACHSE for axis 0 and axis 1.
    achsAnzahl[0] = 2;
    achsAktiv[0] = 3;
    INIT_NETZ_ACHSEN();
    r = achsenSchreiben();
    // Runs after a failed write too; r keeps the result while the port is closed and the globals
    // are reset.
    OPEN_COM(0);
    AUSGANGSLAGE();
    gewaehlteKarte = gewaehlteAchse = -1;
    // Drops the bytes of this preparation, so that later counts and log checks see only the test's
    // own traffic.
    link.emu.clearLog();
    return r;
}

void START_AUSGANGSLAGE(const EmulatorPort &link, double timeout)
{
    AUSGANGSLAGE();
    ::setenv("VEXO_COM1", link.anschluss().c_str(), 1);
    kommTimeout = timeout;
    modemVerbindung = -1;
    modemModus = 0;
    uebertragungsModus = 0;
    netzBetrieb = netzOnline = 0;
    for (std::size_t i = 0; i < 7; ++i)
        statusZeichen[i] = statusZeichenStart[i];
    gewaehlteKarte = gewaehlteAchse = -1;
    datenGeaendert.fill('0');
    achsGelesen.fill(0);
}

Kartenstart::Kartenstart(emu::EmulatorSettings settings) : link(std::move(settings)) {}

void Kartenstart::SetUp()
{
    UiTest::SetUp();
    // Windows shown while the card was being filled are cleared next, so that meldungen() begins
    // with those of the test.
    ASSERT_EQ(VORGABEN_AUF_KARTE(link), 0);
    uitest::ClearShownWindows();
    START_AUSGANGSLAGE(link);
    daten.schreiben("1201\n1\n1\n"); // English, two axes, 9600 baud, COM 1
}

void Kartenstart::TearDown()
{
    OPEN_COM(0);
    ::unsetenv("VEXO_COM1");
    // The port must be closed and its environment entry gone before the next test, which has an
    // emulator of its own.
    AUSGANGSLAGE();
    UiTest::TearDown();
}

std::string Kartenstart::feld(int i) const
{
    return uitest::CtrlText(panel_MAINPANEL, STATUSZEILE_FELD(i));
}

std::vector<std::string> Kartenstart::meldungen() const
{
    std::vector<std::string> m;
    // Windows with a negative kind are not messages or questions and are left out.
    for (const auto &w : uitest::ShownWindows())
        if (w.kind >= 0)
            m.push_back(w.text);
    return m;
}

std::string Kartenstart::alleMeldungen() const
{
    std::string s;
    for (const auto &m : meldungen())
        s += "[" + m + "] ";
    return s;
}

int Kartenstart::received(int byte) const
{
    const std::string in = link.emu.fromPc();
    return static_cast<int>(std::count(in.begin(), in.end(), static_cast<char>(byte)));
}

void Kartenstart::gelesenUndOffLine()
{
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    // The answer has to be queued before the call, which shows its window and takes the answer
    // before it returns.
    uitest::ScriptAnswers({uitest::JA});
    ASSERT_EQ(ACHSR_NEU_JA_NEIN_1(), 2);
    ASSERT_EQ(onlineFlag[0], '0');
    uitest::ClearShownWindows();
    link.emu.clearLog();
}
