// The write of a whole parameter set into the current card: the plan
// (which axes, what goes with the first one) and its steps, then the store
// in the card's EEPROM.
#include "shell/Kartenprogramm.h"

#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Fehlerregel.h"
#include "communication/Gruppesenden.h"
#include "communication/Nachabbruch.h"
#include "communication/Profiluebertragung.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Texte.h"
#include "platform/Ui.h"
#include "profiles/Profilhinweis.h"
#include "shell/Kartenlink.h"
#include "shell/KartenlinkIntern.h"
#include "shell/Zeitgeber.h"

#include <optional>

namespace kartenparametrieren
{
namespace
{

constexpr int CODE_ACHSNAME = 0x23;  // parameter information: the axis name
constexpr int CODE_VORGABE = 0x20;   // preset: both valve currents and the magnet release
constexpr int LINK_FEHLER = 1;
constexpr int ABGEBROCHEN = 2;

constexpr Text3 txtInternerBusHinweis = {
    "Bitte setzen Sie, wenn erwünscht, die\ninternen Busparameter unter dem Menü\n'Hilfe_Bus intern'",
    "Please change the internal bus parameter\nin the menu 'Help_Internal Bus', if needed.",
    "Veuillez, si désiré, modifier les paramètres de\nbus interne sous le menu 'Aide_Bus interne'"};
constexpr Text3 txtTelegrammHinweis = {
    "Bitte setzen Sie, wenn erwünscht, den\nTelegrammtyp unter dem Menü\n'Hilfe_Bus extern' (nicht im "
    "Netzbetrieb)",
    "Please change the telegram type, if needed,\nin the menu 'Help_External Bus' (not in network mode)",
    "Veuillez, si désiré, modifier le type de\ntélégramme sous le menu 'Aide_Bus externe'\n(pas en mode "
    "réseau)"};

void hinweis(const Text3 &text)
{
    MELDUNGS_FENSTER(0, 3, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

// Puts the current axis back and selects it again on the card: by
// zurueck() where the write's result depends on it, else on the way out.
class AchsSicherung
{
  public:
    AchsSicherung() = default;
    ~AchsSicherung()
    {
        if (!zurueck_)
            zurueck();
    }
    AchsSicherung(const AchsSicherung &) = delete;
    AchsSicherung &operator=(const AchsSicherung &) = delete;
    // 0, or 1 when the card did not confirm the axis (told and broken off).
    int zurueck()
    {
        zurueck_ = true;
        nrAktiveAchse = achse_;
        nrAktA = netzAchse_;
        return kartenlink::achseAnwaehlen();
    }

  private:
    int achse_ = nrAktiveAchse;
    int netzAchse_ = nrAktA;
    bool zurueck_ = false;
};

// The internal bus: a network card gets its bus choice and reads back its
// address and network ID.
int internerBusZurueck()
{
    const int r = kartenlink::lesen({10, 9});
    if (r == 0 && !netzOnline)
        hinweis(txtInternerBusHinweis);
    return r;
}

// The external fieldbus written: the bus chosen with its values sent, then
// what the card makes of them read back. Without a bus the PC's set shows
// none at all, the telegram type included.
void keinExternerBus(int slot)
{
    b_adresse[slot][kartenlink::BUS_EXTERN] = -1;
    b_baudRate[slot][kartenlink::BUS_EXTERN] = 1;
    b_telTyp[static_cast<std::size_t>(nrAktA)][kartenlink::BUS_EXTERN] = 0;
}

int textBusSchreiben()
{
    const int r = kartenlink::senden({10, 8});
    return r != 0 ? r : kartenlink::lesen({17, 16, 15, 14, 13});
}

int kennBusSchreiben(char busArt)
{
    int r = busArt == 'C' ? kartenlink::senden({10, 8, 11}) : kartenlink::senden({10, 8});
    if (r == 0 && busArt == 'B') {
        r = kartenlink::lesen({12});
        if (r == 0)
            hinweis(txtTelegrammHinweis);
    }
    return r;
}

constexpr kartenlink::ExternerBusWeg externerBusSchreiben = {textBusSchreiben, kennBusSchreiben,
                                                             keinExternerBus, keinExternerBus};

// Profiles go with the card's first axis in modes 0 and 3, except to a
// network slave whose role keeps them. An empty store counts as written.
int profileSchreiben(const kartenlink::Lage &l)
{
    if (uebertragungsModus != 0 && uebertragungsModus != 3)
        return 0;
    if (netzBetrieb && netzKonfig[static_cast<std::size_t>(l.slot)] == '2')
        return 0;
    const int p = UEBERTRAGUNG_PROFILE(1);
    return p == -1 ? 0 : p;
}

int ersteAchseDazu(const kartenlink::Lage &l)
{
    int r = kartenlink::internerBus(l, internerBusZurueck);
    if (r == 0)
        r = kartenlink::externerBus(l, externerBusSchreiben);
    if (r == 0)
        r = profileSchreiben(l);
    return r;
}

// One axis: selected, its name, the valve preset (no current, magnet
// released), every write group, then what the first axis brings.
int achseSchreiben(int slot, int achse)
{
    const bool erste = achsGelesen[slot] == 0;
    nrAktiveAchse = achse;
    nrAktA = NR_NETZ_ACHSE(slot, achse, 0);
    if (nrAktA < 0)
        return LINK_FEHLER;
    if (kartenlink::achseAnwaehlen() != 0)
        return LINK_FEHLER;
    int r = WERTE_SENDEN(PARAM_INFO_TO_MC, 1, CODE_ACHSNAME);
    if (r == 0) {
        const auto n = static_cast<std::size_t>(nrAktA);
        stromAsend[n] = 0;
        stromBsend[n] = 0;
        magfrei[n] = 1;
        r = WERTE_SENDEN(PRESET_TO_MC, 3, CODE_VORGABE);
    }
    if (r == 0)
        r = WERTE_SENDEN(PARA_GRP_A_TO_MC, ALLE_GRUPPEN, 0);
    if (r == 0 && erste)
        r = ersteAchseDazu(kartenlink::lageVon(slot));
    if (r == 0)
        achsGelesen[slot] = static_cast<short>(achsGelesen[slot] | (1 << achse));
    return r;
}

int achsenSchreiben(int slot)
{
    int r = 0;
    for (int a = 0; a < anzHwAchsen[slot] && r == 0; ++a)
        if (kartenlink::bit(achsAktiv[slot], a) && !kartenlink::bit(achsGelesen[slot], a))
            r = achseSchreiben(slot, a);
    return r;
}

// The store in the EEPROM with the file record; a store that did not go
// through leaves the card holding an unsaved set, so the write failed.
int speichern()
{
    MELDUNG_SAVE_TO_EEPROM(1);
    const int r = BEFEHL_SENDEN(SAVE_TO_EEPROM, 1);
    MELDUNG_SAVE_TO_EEPROM(0);
    return r == 0 ? 0 : LINK_FEHLER;
}

// A card that drops off during the write (its transfers then find it off
// line) has not been written: only a card off line from the start counts
// as nothing to do.
int ergebnis(int r, int nachTypwechsel)
{
    if (r == 0 && nachTypwechsel == 0)
        return 0;
    return r == ABGEBROCHEN ? ABGEBROCHEN : 1;
}

} // namespace
} // namespace kartenparametrieren

int ACHSREGLER_PARAMETRIEREN(int nachTypwechsel)
{
    const int slot = QM4_nummer;
    if (slot < 0 || slot >= ANZ_KARTEN)
        return 1;
    // Declared before the axis guard: a Cancel's re-selection goes under it.
    std::optional<NachAbbruch> nachAbbruch;
    kartenparametrieren::AchsSicherung sicherung;
    SanduhrZustand sanduhr;
    AbfrageSperre sperre;
    nrAktiveAchse = 0;
    datNeuLesen[static_cast<std::size_t>(slot)] = '0';
    nrAktA = NR_NETZ_ACHSE(slot, 0, 0);
    if (onlineFlag[slot] != '1')
        return 0;
    int r = achsGelesen[slot] == 0 ? SKALIERUNG_LESEN() : 0;
    if (r == 0 && nachTypwechsel == 0)
        kartenlink::statusNeu(slot);
    if (r == 0)
        r = kartenparametrieren::achsenSchreiben(slot);
    if (r == 0 && nachTypwechsel == 0)
        r = kartenparametrieren::speichern();
    if (r == kartenparametrieren::ABGEBROCHEN)
        nachAbbruch.emplace();
    if (const int a = sicherung.zurueck(); r == 0)
        r = a;
    return kartenparametrieren::ergebnis(r, nachTypwechsel);
}
