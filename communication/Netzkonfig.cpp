// The validity rules of the network configuration with their warnings,
// and the acceptance of an edited configuration.
#include "communication/Netzkonfig.h"

#include "communication/Achswechsel.h"
#include "communication/Linkglobals.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldungen.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"

#include <algorithm>
#include <array>

namespace
{

// ROLLEN is also the index of the mode character, since the roles fill indices 0 to 15.
constexpr std::size_t LAENGE = 17;
constexpr std::size_t ROLLEN = 16;
constexpr char MASTER = '3';
constexpr char FEHLER = '4';
constexpr char MITTELWERT = '2';
constexpr int ICON_INFO = 3;
constexpr int ICON_WARNUNG = 4;

// The warnings by result 1..6.
constexpr std::array<Text3, 6> txtRegeln = {{
    {"Die Netzwerkparameter sind ungültig !", "The network parameters are invalid !",
     "Les paramètres de réseau sont invalables !"},
    {"Die Netzkonfiguration enthält mehr als ein Master !",
     "The network configuration contains more as one master !",
     "Plusieurs maîtres dans la configuration réseau !"},
    {"Die Netzkonfiguration enthält keinen Master !",
     "The network configuration doesn't contain any master !",
     "Pas de maître dans la configuration réseau !"},
    {"Die Netzkonfiguration enthält keinen Master\nauf der Position ID-Nr. gleich Null !",
     "The network configuration doesn't contain a master\non position ID-Nr. zero !",
     "Pas de maître dans la configuration réseau\nà la position du id-no. zéro !"},
    {"Das Netzwerk ist fehlerhaft !", "Error in network !", "Le réseau est défectueux !"},
    {"Diese Vexo Version unterstützt lediglich\n'Netz-Gleichlauf Mittelwert' !",
     "The actual Vexo version supports only\n'Network synchronism average value' !",
     "La version actuelle de Vexo ne soutient que\n'Synchronisme par réseau, val. moyenne' !"},
}};

constexpr Text3 txtNetzZuerstAus = {
    "Bitte schalten Sie zuerst die Netzverbindung aus\n(Menü 'Datei_Netz')",
    "Please first switch off network connection,\n(Menu 'File_Network').",
    "Veuillez d'abord interrompre la connexion\nréseau (menu 'Fichier_Réseau')"};

// The first broken rule decides the result, so the order of the tests matters. Sixteen '0'
// followed by '2' gives 3, although no master stands at ID 0 either.
int regelVerletzt(std::string_view k)
{
    // The length has to be tested first: on a shorter text the || keeps k.begin() + ROLLEN from
    // being formed, and the accesses to k[0] and k[ROLLEN] below rely on it. The mode character is
    // not range-checked here.
    if (k.size() != LAENGE ||
        std::any_of(k.begin(), k.begin() + ROLLEN, [](char c) { return c < '0' || c > FEHLER; }))
        return NETZKONFIG_UNGUELTIG;
    const auto master = std::count(k.begin(), k.begin() + ROLLEN, MASTER);
    if (master > 1)
        return NETZKONFIG_MEHRERE_MASTER;
    if (master == 0)
        return NETZKONFIG_KEIN_MASTER;
    if (k[0] != MASTER)
        return NETZKONFIG_MASTER_NICHT_0;
    // find looks at all 17 characters, so a mode of '4' ends here with 5 and does not reach the
    // mode test.
    if (k.find(FEHLER) != std::string_view::npos)
        return NETZKONFIG_FEHLERHAFT;
    if (k[ROLLEN] != MITTELWERT)
        return NETZKONFIG_MODUS;
    return NETZKONFIG_GUELTIG;
}

void melden(const Text3 &text, int icon)
{
    MELDUNGS_FENSTER(0, icon, 1, TXT(txtMeldungsTitel), TXT(text), sprache);
}

// The card at network ID id takes part in the network (it has network axes).
bool nimmtTeil(std::string_view k, std::size_t id)
{
    // Roles '1', '2' and '3' count, '0' and '4' do not. An ID past the end of the text counts as
    // not taking part, so an empty old text can be compared too.
    return id < k.size() && k[id] >= '1' && k[id] <= MASTER;
}

// Looks only at taking part, not at the role itself: '0' to '1' at one ID is a change, '1' to '2'
// is none. The mode character is ignored.
bool teilnahmeGeaendert(std::string_view neu, std::string_view alt)
{
    for (std::size_t id = 0; id < ROLLEN; ++id)
        if (nimmtTeil(neu, id) != nimmtTeil(alt, id))
            return true;
    return false;
}

// Needs both: the network connection switched on and at least one slot whose flag is not '0'.
bool karteImNetzOnline()
{
    return netzOnline != 0 &&
           std::any_of(onlineFlag.begin(), onlineFlag.end(), [](char c) { return c != '0'; });
}

} // namespace

int TEST_NETZ_KONFIG(std::string_view config, int showMessage)
{
    const int r = regelVerletzt(config);
    // Results 1 to 6 pick entries 0 to 5 of txtRegeln, so a new rule needs its text at the
    // matching place.
    if (r != NETZKONFIG_GUELTIG && showMessage)
        melden(txtRegeln[static_cast<std::size_t>(r - 1)], ICON_WARNUNG);
    return r;
}

int NETZ_KONFIG_AENDERN(std::string &newConfig, std::string_view oldConfig, int showMessage)
{
    const int t = TEST_NETZ_KONFIG(newConfig, showMessage);
    bool angenommen = t != NETZKONFIG_UNGUELTIG && t != NETZKONFIG_FEHLERHAFT;
    // Tested only for a text that passed the rules, so at most one of the two refusals applies.
    // Its message appears even when showMessage is 0.
    if (angenommen && karteImNetzOnline() && teilnahmeGeaendert(newConfig, oldConfig)) {
        melden(txtNetzZuerstAus, ICON_INFO);
        angenommen = false;
    }
    if (!angenommen) {
        newConfig = std::string(oldConfig);
        return -1;
    }
    // INIT_NETZ_ACHSEN gets no argument, so the new text is stored before the call.
    netzKonfig = newConfig;
    // Renumbered first, so that network axis 0 is addressed by the new numbering.
    INIT_NETZ_ACHSEN();
    nrAktA = 0;
    ACHS_WECHSEL(0);
    return 1;
}
