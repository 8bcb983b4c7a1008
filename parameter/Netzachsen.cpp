// Network axis tables, their look-ups and the axis labels.
#include "parameter/Netzachsen.h"

#include "parameter/Achsname.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Parzeiger.h"
#include "parameter/Texte.h"
#include "parameter/Textwert.h"

#include <fmt/core.h>

namespace
{

// Two axes for each of the 16 slots. The tables store a number as the character '0' plus its
// value, so slot 10 is ':' and not a digit. The marks '.' (nothing assigned) and '/' (not in use,
// or no axis) lie below '0' and cannot clash with a number.
constexpr int ANZ_ACHSEN = 32;
constexpr int ANZ_SLOTS = 16;
constexpr std::string_view DEFAULT_NAME = "<<DEFAULT>>";
constexpr std::size_t NAME_LAENGE = 19;

constexpr Text3 txtKeinMaster = {
    "Keine Master-Reglerkarte gefunden\nBitte schalten Sie den Netzbetrieb aus\n(Menü 'Datei_Netz')",
    "No Master regulation card found\nPlease switch off network\n(Menu 'File_Network')",
    "Pas de carte-maître trouvée\nVeuillez supprimer le service réseau\n(Menu 'Fichier_Réseau')"};

// Without a network just the card QM4_nummer counts, whatever role is stored for it.
bool nimmtTeil(int slot)
{
    if (netzBetrieb == 0) {
        return slot == QM4_nummer;
    }
    char rolle = netzKonfig[slot];
    return rolle == '1' || rolle == '2' || rolle == '3';
}

// Numbers the axes in slot order and returns how many are active. If slots 0 and 3 take part, slot
// 0 gets axes 0 and 1, and slot 3 gets 2 and 3.
int tabellenNeuBauen()
{
    netzachseKarte.fill('.');
    netzachseTeilachse.fill('.');
    karteErsteNetzachse.fill('/');
    int naechste = 0, anzahl = 0;
    // The loop goes on only while there is room for both axes of a card.
    for (int slot = 0; slot < ANZ_SLOTS && naechste + 1 < ANZ_ACHSEN; ++slot) {
        if (!nimmtTeil(slot)) {
            continue;
        }
        karteErsteNetzachse[slot] = static_cast<char>('0' + naechste);
        // An inactive axis uses up its number too. So the axis on the card is always the network
        // axis minus the first one of that card.
        for (int k = 0; k < 2; ++k, ++naechste) {
            netzachseKarte[naechste] = static_cast<char>('0' + slot);
            if (achsAktiv[slot] & (1 << k)) {
                netzachseTeilachse[naechste] = static_cast<char>('0' + k);
                ++anzahl;
            } else {
                netzachseTeilachse[naechste] = '/';
            }
        }
        if (netzBetrieb == 0) {
            break;
        }
    }
    return anzahl;
}

// The state and role tag of mode 1: "o-o" on line, "o/o" off line; "[M]"
// master, "[N]" active node, "[  ]" anything else or a card too old to
// take part in a network.
std::string zustandUndRolle(int slot)
{
    std::string s = onlineFlag[slot] != '0' ? "o-o" : "o/o";
    char rolle = versionNr[slot] < '9' ? '0' : netzKonfig[slot];
    s += rolle == '3' ? "[M]" : (rolle == '2' ? "[N]" : "[  ]");
    return s;
}

} // namespace

// Returns 1 for an active axis, 0 for one not in use and -1 for an unassigned number. On 0
// achseAufKarte is left unset, on -1 all outputs are; null pointers are allowed. With neuBauen it
// rebuilds the tables and returns the count of active axes instead.
int QM4_NR_ACHS_NR(int *karte, int *achseAufKarte, short *ersteNetzachse, int netzAchse, int neuBauen)
{
    if (neuBauen) {
        return tabellenNeuBauen();
    }
    if (netzAchse < 0 || netzAchse >= ANZ_ACHSEN || netzachseKarte[netzAchse] == '.') {
        return -1;
    }
    int slot = netzachseKarte[netzAchse] - '0';
    if (karte) {
        *karte = slot;
    }
    if (ersteNetzachse) {
        *ersteNetzachse = static_cast<short>(karteErsteNetzachse[slot] - '0');
    }
    char teil = netzachseTeilachse[netzAchse];
    if (teil == '/') {
        return 0;
    }
    if (achseAufKarte) {
        *achseAufKarte = teil - '0';
    }
    return 1;
}

// The way back from card and axis to the network axis. Its rebuild reads the tables of
// QM4_NR_ACHS_NR, so those must be rebuilt first.
int NR_NETZ_ACHSE(int karte, int achseAufKarte, int neuBauen)
{
    if (neuBauen) {
        karteNetzachse.fill('/');
        for (int a = 0; a < ANZ_ACHSEN; ++a) {
            int slot = -1;
            short erste = 0;
            if (QM4_NR_ACHS_NR(&slot, nullptr, &erste, a, 0) >= 0 && slot >= 0 && slot < ANZ_SLOTS) {
                karteNetzachse[slot] = static_cast<char>('0' + erste);
            }
        }
        return 0;
    }
    // A slot or axis from a card or a file must not index past the tables.
    if (karte < 0 || karte >= ANZ_SLOTS || achseAufKarte < 0 || achseAufKarte > 1) {
        return -1;
    }
    if (karteNetzachse[karte] == '/' || anzHwAchsen[karte] < 1) {
        return -1;
    }
    // With first axis 2 in slot 3, axis 1 gives 3. Whether that axis is active is not checked
    // here.
    return karteNetzachse[karte] - '0' + achseAufKarte;
}

// The order matters: the second table is derived from the first ones.
int INIT_NETZ_ACHSEN()
{
    QM4_NR_ACHS_NR(nullptr, nullptr, nullptr, 0, 1);
    NR_NETZ_ACHSE(0, 0, 1);
    return INIT_PAR_ZEIGER();
}

// Returns the master's first network axis, or -1 without a network, -2 if no slot is master (with
// a message) and -3 if the tables do not agree. masterKarte stays untouched on the first of these
// and becomes -1 on the second.
int NR_MASTER_ACHSE_0(int *masterKarte)
{
    if (netzBetrieb == 0) {
        return -1;
    }
    int master = -1;
    for (int slot = 0; slot < ANZ_SLOTS; ++slot) {
        if (netzKonfig[slot] == '3') {
            master = slot;
            break;
        }
    }
    if (masterKarte) {
        *masterKarte = master;
    }
    if (master < 0) {
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(txtKeinMaster), sprache);
        return -2;
    }
    int a = NR_NETZ_ACHSE(master, 0, 0);
    if (a < 0) {
        return -3;
    }
    // Looks the axis up in the other direction as well, so tables that do not match each other are
    // noticed.
    int slot = -1;
    short erste = -1;
    if (QM4_NR_ACHS_NR(&slot, nullptr, &erste, a, 0) < 0 || slot != master || erste != a) {
        return -3;
    }
    return a;
}

// Returns 1 for an unassigned axis, whose label is then the bare name, else 0. The prefix of modes
// other than 0 appears only in network operation, such as "#3 " before the name.
int ACHSNAMEN_DARST(std::string &out, std::string_view achsName, int netzAchse, int modus)
{
    int slot = -1;
    short erste = 0;
    if (QM4_NR_ACHS_NR(&slot, nullptr, &erste, netzAchse, 0) < 0) {
        out = UTF8_ZEICHEN(achsName, NAME_LAENGE);
        return 1;
    }
    std::string name;
    if (achsName == DEFAULT_NAME) {
        ACHS_NAME_DEFAULT(name, slot, netzAchse - erste, netzBetrieb);
    } else {
        name = UTF8_ZEICHEN(achsName, NAME_LAENGE);
    }
    if (netzBetrieb == 0 || modus == 0) {
        out = name;
    } else if (modus == 1) {
        out = zustandUndRolle(slot) + "   " + name;
    } else {
        out = fmt::format("#{} {}", slot, name);
    }
    return 0;
}

// Inactive axes are left out, so a position in the list is not an axis number. With axes 0 and 2
// active the second entry carries 2.
std::vector<AchsListenEintrag> ACHSLISTE_EINTRAEGE(int labelModus)
{
    std::vector<AchsListenEintrag> liste;
    for (int a = 0; a < ANZ_ACHSEN; ++a) {
        int achse = 0;
        if (QM4_NR_ACHS_NR(nullptr, &achse, nullptr, a, 0) != 1) {
            continue;
        }
        AchsListenEintrag e{{}, a};
        ACHSNAMEN_DARST(e.text, achsname[a].sv(), a, labelModus);
        liste.push_back(std::move(e));
    }
    return liste;
}

// Both globals are set together after the checks, so a result of -1 leaves the old card and axis
// addressed.
int ACHSE_ADRESSIEREN()
{
    int karte = QM4_nummer, achse = nrAktiveAchse;
    short erste = 0;
    const int gefunden = nrAktA < 0 ? -1 : QM4_NR_ACHS_NR(&karte, &achse, &erste, nrAktA, 0);
    if (gefunden < 0 || karte < 0 || karte >= ANZ_KARTEN)
        return -1;
    if (gefunden == 0) // an axis not in use keeps its place on the card
        achse = nrAktA - erste;
    QM4_nummer = karte;
    nrAktiveAchse = achse;
    return 0;
}
