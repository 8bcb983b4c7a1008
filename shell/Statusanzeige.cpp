// What the main panel's status line shows: program, port, the link and
// network state, the current axis and the state word of the card.
#include "shell/Statuszeile.h"

#include "communication/Linkglobals.h"
#include "parameter/Netzachsen.h"
#include "communication/Spaeter.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"

#include <fmt/format.h>

#include <string>

namespace
{

// Fields of the main panel's status line.
enum Feld : int {
    F_PROGRAMM,
    F_PORT,
    F_KARTE,
    F_NETZ,
    F_INKONSISTENZ,
    F_ACHSE,
    F_LEER_1,
    F_LEER_2,
    F_FERNBEDIENUNG,
    F_WARNUNG,
    F_REGLER,
    F_BEREIT,
};

void leeren(Feld f)
{
    WriteStatuszeile("", f, SF_SCHWARZ, SF_GRAU);
}

void schreibenStatusanzeige(Feld f, std::string_view text, int hinterFarbe = SF_GRAU)
{
    WriteStatuszeile(text, f, SF_SCHWARZ, hinterFarbe);
}

void kartenzustandLeeren()
{
    for (Feld f : {F_INKONSISTENZ, F_FERNBEDIENUNG, F_WARNUNG, F_REGLER, F_BEREIT, F_LEER_2, F_LEER_1})
        leeren(f);
}

bool slotOnline()
{
    return QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[QM4_nummer] != '0';
}

void achseUndVerbindung()
{
    std::string label;
    if (nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN)
        ACHSNAMEN_DARST(label, achsname[nrAktA].sv(), nrAktA, 0);
    schreibenStatusanzeige(F_ACHSE, label);
    if (slotOnline()) {
        schreibenStatusanzeige(F_KARTE, "ON-Line", SF_GRUEN);
    } else {
        schreibenStatusanzeige(F_KARTE, "OFF-Line", SF_ROT);
        statusZeichen[SZ_INKONSISTENZ] = '2';
        kartenzustandLeeren();
    }
    if (netzBetrieb)
        schreibenStatusanzeige(F_NETZ, netzOnline ? "Network ON-Line" : "Network OFF-Line",
                               netzOnline ? SF_GRUEN : SF_ROT);
    else
        leeren(F_NETZ);
}

bool bit(unsigned wort, int i)
{
    return (wort >> i) & 1U;
}

// The card's state word: parameters changed over the bus (noted once),
// remote or local, warning, controller state, ready or error.
void kartenzustand()
{
    const unsigned wort = static_cast<unsigned>(qm4_status) & 0xFFFFU;
    if (bit(wort, 15) && statusZeichen[SZ_INKONSISTENZ] == '0') {
        MELDUNG_PARAMETER_INKONSISTENZ();
        statusZeichen[SZ_INKONSISTENZ] = '1';
        schreibenStatusanzeige(F_INKONSISTENZ, "Parameter inconsistency", SF_GELB);
    }
    static constexpr const char *fernbedienung[] = {"Remote", "Local", "Remote VEXO", ""};
    schreibenStatusanzeige(F_FERNBEDIENUNG, fernbedienung[(bit(wort, 6) ? 2 : 0) + (bit(wort, 5) ? 1 : 0)]);
    if (bit(wort, 4))
        schreibenStatusanzeige(F_WARNUNG, "Warning", SF_GELB);
    else
        leeren(F_WARNUNG);
    if (bit(wort, 3))
        schreibenStatusanzeige(F_BEREIT, "Error", SF_ROT);
    else
        schreibenStatusanzeige(F_BEREIT, "Ready", SF_GRUEN);
    struct Regler {
        const char *text;
        int farbe;
    };
    static constexpr Regler regler[] = {
        {"Init", SF_ROT}, {"Disabled", SF_ROT}, {"Hold", SF_GELB}, {"Active", SF_GRUEN}};
    const Regler &r = regler[(bit(wort, 2) ? 2 : 0) + (bit(wort, 1) ? 1 : 0)];
    schreibenStatusanzeige(F_REGLER, r.text, r.farbe);
}

} // namespace

int VEXO_STATUS_ANZEIGE(int teil)
{
    HAUPT_TITEL();
    if (teil == 0) {
        schreibenStatusanzeige(F_PROGRAMM, "VEXO-Status:");
        leeren(F_BEREIT);
        leeren(F_LEER_1);
        leeren(F_LEER_2);
    }
    if (teil == 0 || teil == 1)
        achseUndVerbindung();
    if (teil >= 0 && teil <= 2)
        schreibenStatusanzeige(F_PORT, fmt::format("COM {}", comPort));
    if (teil == 0 || teil == 3) {
        if (slotOnline() && versionNr[QM4_nummer] >= ';')
            kartenzustand();
        else
            kartenzustandLeeren();
    }
    return teil;
}

int writeStatusLine(std::string_view text, int stil)
{
    static constexpr int textFarben[] = {UiRgb(0, 0, 0), UiRgb(0, 0, 160), UiRgb(160, 0, 0)};
    const int ctrl = MAINPANEL_STATUS_ZEILE;
    SetCtrlAttribute(panel_MAINPANEL, ctrl, Attr::TextColour,
                     textFarben[(stil == 1 || stil == 2) ? stil : 0]);
    InsertTextBoxLine(panel_MAINPANEL, ctrl, -1, fmt::format("  {}", text));
    DisplayPanel(panel_MAINPANEL);
    return 0;
}
