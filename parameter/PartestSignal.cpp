// Which signal type may sit on which input of the current card, which
// units a signal may use, double use of inputs, and whether the signal
// configuration fits card, firmware and controller type. Reports only.
#include "parameter/Partest.h"

#include "parameter/Netzachsen.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Kartenversion.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/PartestIntern.h"
#include "parameter/Parwerttexte.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace
{

// These two counts bound every row and column loop below. A signal type is the row number and an
// input the column number, both from 0, so the valid types are 0 to 14 and the valid inputs 0 to
// 10.
constexpr int ANZ_SIGNALTYPEN = 15;
constexpr int ANZ_EINGAENGE = 11;
constexpr int TYP_INKREMENTAL = 0;
constexpr int TYP_START_STOP = 3;
// Parameter numbers handed to PAR_NAME when a finding names the refused value. wertZeile also
// tells the pressure pair 63 and 64 apart from the rest, because those names get a set number.
constexpr int PAR_SOLL_TYP = 52, PAR_SOLL_EINGANG = 53;
constexpr int PAR_IST_TYP = 56, PAR_IST_EINGANG = 57;
constexpr int PAR_DRUCK_TYP = 63, PAR_DRUCK_EINGANG = 64;

// Class: 1 digital, 0 analog, -1 profile; digital kind -1 none.
struct SignalTyp {
    const char *name;
    int klasse;
    // Compared between the two axes of a pair: equal kinds may be combined whatever their bit
    // length, so SSI Gray/24 Bit and SSI Gray/13 Bit, both 1, fit together, while Gray (1) and
    // Binary (2) do not.
    int digitalArt;
};
// The position in this table is the signal type's number, and the matrix rows follow the same
// order. Moving an entry would break TYP_INKREMENTAL, TYP_START_STOP and TYP_PROFIL as well as the
// matrices; kartenMatrix also relies on the entries after Profile being the ones that need a newer
// version.
constexpr std::array<SignalTyp, ANZ_SIGNALTYPEN> signalTypen = {{
    {"Incremental", 1, 0},
    {"SSI Gray/24 Bit", 1, 1},
    {"SSI Binary/24 Bit", 1, 2},
    {"Start/Stop", 1, 3},
    {"0-5 VDC", 0, -1},
    {"0-10 VDC", 0, -1},
    {"+/-5 VDC", 0, -1},
    {"+/-10 VDC", 0, -1},
    {"0-20 mA", 0, -1},
    {"4-20 mA", 0, -1},
    {"Profile", -1, -1},
    {"SSI Gray/13 Bit", 1, 1},
    {"SSI Gray/25 Bit", 1, 1},
    {"SSI Binary/13 Bit", 1, 2},
    {"SSI Binary/25 Bit", 1, 2},
}};
constexpr int KLASSE_DIGITAL = 1;

// Rows of the input matrices: each signal type's admitted inputs.
constexpr SignalMatrix matrixAus(const std::array<const char *, ANZ_SIGNALTYPEN> &zeilen)
{
    // Evaluated at compile time for the constants below, so a row left out of the list would be a
    // null pointer and stop the build. Each character is copied as it is: the cells hold '0' and
    // '1', not the numbers 0 and 1.
    SignalMatrix m{};
    for (int t = 0; t < ANZ_SIGNALTYPEN; ++t) {
        for (int i = 0; i < ANZ_EINGAENGE; ++i) {
            m[t][i] = zeilen[t][i];
        }
    }
    return m;
}
// In these rows the character position is the input number from 0: POS admits inputs 8 and 9,
// SPANNUNG 0 and 2, STROM 1 and 3.
constexpr const char *KEINE = "00000000000";
constexpr const char *POS = "00000000110";
constexpr const char *SPANNUNG = "10100000000";
constexpr const char *STROM = "01010000000";
// As setpoint the voltage types 4 to 7, the current types 8 and 9 and Profile have inputs, Profile
// just input 10; the digital types have none.
constexpr SignalMatrix matrixSollwert =
    matrixAus({KEINE, KEINE, KEINE, KEINE, SPANNUNG, SPANNUNG, SPANNUNG, SPANNUNG, STROM, STROM,
               "00000000001", KEINE, KEINE, KEINE, KEINE});
// Start/Stop is empty here because its inputs depend on the card; kartenMatrix opens them for card
// type '4'.
constexpr SignalMatrix matrixIstwert = matrixAus(
    {POS, POS, POS, KEINE, SPANNUNG, SPANNUNG, SPANNUNG, SPANNUNG, STROM, STROM, KEINE, POS, POS, POS, POS});
// Pressure signals have four inputs for each analog kind: voltage 0, 2, 4 and 6, current 1, 3, 5
// and 7.
constexpr const char *DRUCK_SPANNUNG = "10101010000";
constexpr const char *DRUCK_STROM = "01010101000";
constexpr SignalMatrix matrixDruck =
    matrixAus({KEINE, KEINE, KEINE, KEINE, DRUCK_SPANNUNG, DRUCK_SPANNUNG, DRUCK_SPANNUNG, DRUCK_SPANNUNG,
               DRUCK_STROM, DRUCK_STROM, KEINE, KEINE, KEINE, KEINE, KEINE});
// Filled with the character '0' rather than zero bytes, because TEST_SIGTYP_EING refuses a cell by
// comparing it with '0'; a zero byte would count as admitted.
constexpr SignalMatrix matrixLeer = matrixAus({KEINE, KEINE, KEINE, KEINE, KEINE, KEINE, KEINE, KEINE, KEINE,
                                               KEINE, KEINE, KEINE, KEINE, KEINE, KEINE});

constexpr Text3 txtEinheit = {
    "Die Signaleinheit wird von der aktuellen Vexo/QM4/QM5 Version\nnicht unterstützt und wurde angepasst !",
    "The signal unity is not supported by the actual\nVexo/QM4/QM5 Version and has been modified !",
    "L'unité de signal n'est pas supportée par la version\nactuelle de Vexo/QM4/QM5 et a été modifiée !"};

constexpr Text3 txtSollEingang = {"Der Soll-Signaltyp stimmt nicht mit\ndem benutzten Eingang überein!",
                                  "The preset signaltype doesn't\nmatch the entry in use!",
                                  "Le type du signal de consigne\nne convient pas à l'entrée utilisée!"};
constexpr Text3 txtIstEingang = {"Der Ist-Signaltyp stimmt nicht mit\ndem benutzten Eingang überein!",
                                 "The actual value signal type doesn't\nmatch the entry in use!",
                                 "Le type du signal réel\nne convient pas à l'entrée utilisée!"};
constexpr Text3 txtDruckEingang = {"Der Druck-Signaltyp stimmt nicht mit\ndem benutzten Eingang überein!",
                                   "The pression signal type doesn't\nmatch the entry in use!",
                                   "Le type du signal de pression\nne convient pas à l'entrée utilisée!"};
constexpr Text3 txtMehrfach = {"Am gleichen Eingang ist mehr als ein Signal angeschlossen!",
                               "More than one signal is connected to the same entry!",
                               "Plusieurs signaux sont connectées à la même entrée!"};
constexpr Text3 txtSollIstGleich = {
    "Soll- und Ist-Signal sind am\ngleichen Eingang angeschlossen!",
    "Command and actual value are\nconnected to the same entry!",
    "La valeur réelle et la valeur de consigne\nsont connectées à la même entrée!"};
constexpr Text3 txtSollVerschieden = {
    "Die beiden Achsen verwenden unterschiedliche\nEingänge für den Sollwert!",
    "Both axes are using different entries\nfor the command value!",
    "Les deux axes utilisent des entrées\ndifférentes pour la valeur de consigne!"};
constexpr Text3 txtIstDruckGleich = {
    "Die beiden Achsen verwenden gleiche\nEingänge für den Positions- oder Druckistwert!",
    "Both axes are using common entries\nfor the position or pressure value!",
    "Les deux axes utilisent les mêmes\nentrées pour la valeur réelle\nde pression ou de position!"};
constexpr Text3 txtIstGleich = {"Die beiden Achsen verwenden gleiche\nEingänge für den Istwert!",
                                "Both axes are using common entries\nfor the actual value!",
                                "Les deux axes utilisent les mêmes\nentrées pour la valeur réelle!"};

constexpr Text3 txtInkrementalGleichlauf = {
    "Istwert Signaltyp 'Incremental' ist bei\nGleichlaufregelung nicht zulässig!",
    "Signal type 'Incremental' is not admitted as\nactual value in case of\ntwo axis synchronism !",
    "Le type de signal 'Incremental' n'est pas\npermis comme valeur réelle en cas \nd'asservissement de "
    "synchronisme !"};
constexpr Text3 txtSollwert = {"Sollwert", "Command value", "Valeur de consigne"};
constexpr Text3 txtIstwert = {"Istwert", "Actual value", "Valeur réelle"};
constexpr Text3 txtDruckIstwert = {"Druck-Istwert", "Pressure Actual value", "Pression Valeur réelle"};
constexpr Text3 txtTypNicht = {
    "Der gewählte Signaltyp wird\nvon der QM4/QM5 Karte/Vexo Software\nnicht unterstützt!",
    "The choosen signal type is not\nsupported by the QM4/QM5 controller",
    "Le type de signal choisi n'est pas\nsupporté par le régulateur d'axe\nou par le "
    "logiciel Vexo"};
constexpr Text3 txtEingangNicht = {
    "Der gewählte Eingang wird\nvon der QM4/QM5 Karte/Vexo Software\nnicht unterstützt!",
    "The choosen input is not\nsupported by the QM4/QM5 controller",
    "L'entrée choisie n'est pas\nsupportée par le régulateur d'axe\nni par le "
    "logiciel Vexo"};
constexpr Text3 txtLastdruck = {
    "Die Lastdruckbegrenzung wird von der\naktuellen QM4/QM5 Version nicht unterstützt !",
    "The load charge limitation is not supported\nby the actual QM4/QM5 Version !",
    "La limitation de pression de charge n'est pas\nsupportée par la version actuelle "
    "QM4/QM5 !"};
constexpr Text3 txtLastdruckAus = {
    "Die Lastdruckbegrenzung wurde deaktiviert !\nBitte programmieren Sie den Achsregler neu (Datei OnLine)",
    "The load charge limitation has been deactivated !\nPlease reprogram the axis controller (File On Line)",
    "La limitation de pression a été déactivée !\nVeuillez programmer le régulateur à nouveau (Fichier On "
    "Line)"};
constexpr Text3 txtProfilIst = {"Signaltyp 'Profil' ist als\nIstwert nicht zulässig!",
                                "Signal type 'Profile' is\nnot admitted as actual value!",
                                "Le type de signal 'Profil' n'est pas\npermis comme valeur réelle!"};
constexpr Text3 txtSollTypKonflikt = {
    "Sollwertkonflikt! Beide Achsen haben\nunterschiedlichen Sollwertsignaltyp.",
    "Command value conflict! Both axes have\ndifferent command signal types !",
    "Conflit sur la valeur de consigne! Les types de\nsignal de consigne sont différents pour les\ndeux "
    "axes."};
constexpr Text3 txtAnalogDigital = {
    "Die Istwerte der beiden Achsen sollten\nentweder beide analog oder beide digital sein!",
    "The actual value types of both axes should\nbe either analog or digital simultaneously!",
    "Les valeurs réelles des deux axes doivent être\nanalogiques ou digitales simultanément!"};
constexpr Text3 txtDigitalKombination = {"Ungültige Kombination der Istwert-Signaltypen",
                                         "Invalid combination of actual value types!",
                                         "Combinaison invalable des types de valeurs réelles!"};

// The one bounds check for the type table. Callers have to handle the null pointer that a type
// below 0 or above 14 gives.
const SignalTyp *signalTyp(int typ)
{
    return (typ >= 0 && typ < ANZ_SIGNALTYPEN) ? &signalTypen[static_cast<std::size_t>(typ)] : nullptr;
}

// -2 for a type outside the table, so that it matches no other class.
int klasseVon(int typ)
{
    const SignalTyp *t = signalTyp(typ);
    return t ? t->klasse : -2;
}

// The matrix of the signal kind on the card; false when the kind has no
// inputs to check on this card (load pressure away from card type '4').
bool kartenMatrix(SignalMatrix &m, int slot, int kind)
{
    const char kartentyp = kartentypNr[slot];
    // Starting from the empty matrix means that rows not copied below, and kinds without a case,
    // refuse every input.
    m = matrixLeer;
    switch (kind) {
    case SIGNAL_SOLL:
        m = matrixSollwert;
        break;
    case SIGNAL_IST:
        for (int t = 0; t < ANZ_SIGNALTYPEN; ++t) {
            // Rows 0 to 10 are copied for every version, rows 11 to 14 from version '8' on. With
            // version '7', SSI Gray/13 Bit (11) keeps its empty row and is refused as an actual
            // value. The version is one character and is compared by its character code.
            if (t <= TYP_PROFIL || versionNr[slot] >= '8') {
                m[t] = matrixIstwert[t];
            }
        }
        // Has to follow the copy loop, which would otherwise overwrite the Start/Stop row with its
        // empty template.
        if (kartentyp == '4') {
            m[TYP_START_STOP][8] = m[TYP_START_STOP][9] = '1';
        }
        break;
    case SIGNAL_DRUCK:
    case SIGNAL_DRUCK_SATZ0:
    case SIGNAL_DRUCK_SATZ1:
        // The false return makes TEST_SIGTYP_EING accept any type and input, so pressure settings
        // left over on another card type cause no finding.
        if (kartentyp != '4') {
            return false;
        }
        m = matrixDruck;
        break;
    default:
        // Kind 3, and any kind outside the list, admits nothing.
        return true;
    }
    // From version '4' on the admitted inputs are adjusted once more. This works on the finished
    // matrix, so it stays behind the switch; an unknown kind has already returned with the empty
    // matrix.
    if (versionNr[slot] > '3') {
        MATRIX_EINGAENGE_ANPASSEN(m);
    }
    return true;
}

// True when the type has no admitted input at all, which is how a type is found to be unsupported
// without knowing its input. The caller must have checked typ, since it indexes the row directly.
bool zeileLeer(const SignalMatrix &m, int typ)
{
    const auto &z = m[static_cast<std::size_t>(typ)];
    return std::find(z.begin(), z.begin() + ANZ_EINGAENGE, '1') == z.begin() + ANZ_EINGAENGE;
}

// Looks down one column: true when at least one signal type may use the input. It says nothing
// about whether another signal already occupies it. The caller checks the range of eingang.
bool eingangFrei(const SignalMatrix &m, int eingang)
{
    for (int t = 0; t < ANZ_SIGNALTYPEN; ++t) {
        if (m[t][eingang] == '1') {
            return true;
        }
    }
    return false;
}

// An incremental encoder may not close a synchronism loop on firmware
// before 1.8.0.5.
bool inkrementalImGleichlauf(int slot)
{
    char regler = reglertyp[slot][0];
    char netzRolle = hwKonfig[slot][12];
    // Card type '8' is exempt. Otherwise cCheckIncGleichlauf() must be nonzero and one sign of
    // synchronism is enough: controller type '1' or '2', network role '1' or '2', or a nonzero
    // netzBetrieb.
    return kartentypNr[slot] != '8' && cCheckIncGleichlauf() != 0 &&
           (regler == '1' || regler == '2' || netzRolle == '1' || netzRolle == '2' || netzBetrieb != 0);
}

// Inputs of one axis for the double-use check: setpoint, actual value and,
// on card type '4', the load-pressure inputs (the second from class '7').
std::vector<int> achsEingaenge(int slot, int n)
{
    std::vector<int> e = {sollBenEing[n], istBenEing[n]};
    if (kartentypNr[slot] == '4') {
        e.push_back(lastDrBenEing[n][0]);
        if (versionNr[slot] >= '7') {
            e.push_back(lastDrBenEing[n][1]);
        }
    }
    return e;
}

bool doppelt(const std::vector<int> &werte)
{
    int i = 0, j = 0;
    // The result 1 alone counts as a duplicate; i and j just satisfy the call and are not used
    // afterwards.
    return TEST_INT_ARRAY_DOPPEL(werte, static_cast<int>(werte.size()), 0, &i, &j) == 1;
}

// "; Setting range: AnaIn2, 4, 6, 8": the inputs a matrix row admits, the
// analog ones after the first by their number alone; empty for none.
std::string bereich(const SignalMatrix::value_type &zeile)
{
    std::string liste;
    bool analog = false;
    for (int e = 0; e < ANZ_EINGAENGE; ++e) {
        if (zeile[static_cast<std::size_t>(e)] == '1') {
            // The name is chosen before the flag is set, so the first analog input gets its full
            // name and later ones just their number from 1. For inputs 0 and 2 the list is the
            // name of input 0 followed by "3". Inputs 8 and up keep their full name.
            const std::string teil = analog && e <= 7 ? std::to_string(e + 1) : EINGANG_NAME(e);
            analog = analog || e <= 7;
            liste += liste.empty() ? teil : ", " + teil;
        }
    }
    return liste.empty() ? liste : fmt::format("; {} {}", TXT(txtEinstellbereich), liste);
}

// "<name>: <value>" of a signal's parameter, a pressure one with its set.
std::string wertZeile(int parNr, int satz, std::string wert, int zahl)
{
    const bool druck = parNr == PAR_DRUCK_TYP || parNr == PAR_DRUCK_EINGANG;
    // Sets are counted from 0 in the arrays and from 1 for the user, so satz 0 is shown as 1. For
    // the other parameters satz is ignored.
    const std::string name = druck ? fmt::format("{} {}", PAR_NAME(parNr), satz + 1) : PAR_NAME(parNr);
    // A value without a name is shown as its number: type 20 has an empty SIGNAL_TYP_NAME, so the
    // line ends in "20".
    return fmt::format("{}: {}", name, wert.empty() ? fmt::format("{}", zahl) : wert);
}

// Names a refused input and the inputs its signal type may use on the card.
std::string eingangsZeile(int slot, int parNr, int satz, int typ, int eingang, int kind)
{
    std::string zeile = wertZeile(parNr, satz, EINGANG_NAME(eingang), eingang);
    SignalMatrix m;
    // The order of the conditions matters: typ is checked before it serves as row index, and m has
    // no content until kartenMatrix has filled it. If either fails, the line names the value
    // without a range.
    if (typ >= 0 && typ < ANZ_SIGNALTYPEN && kartenMatrix(m, slot, kind)) {
        zeile += bereich(m[static_cast<std::size_t>(typ)]);
    }
    return zeile;
}

// The finding of the signals of one axis in Part A of the configuration
// check: 1 type, 2 input, 3 both not supported, 9 incremental in
// synchronism; the word naming the signal.
struct SignalBefund {
    int code = 0;
    // Points at one of the constant texts, which last for the whole program, so the finding may
    // outlive the Signal it was made from. It is set even when code is 0.
    const Text3 *signal = nullptr;
    std::string zeile; // names the value refused
};

// A signal of one axis: its word, the numbers of its type and input and,
// for a pressure signal, its set.
struct Signal {
    const Text3 &wort;
    int typPar, eingangPar, satz;
};

// Names a refused type (its parameter and value), or a refused input with
// the inputs the card has for any type.
std::string signalZeile(const Signal &s, int f, int typ, int eingang, int kind)
{
    // Just the pure type finding names the type. With code 2 or 3 the input is named, in line with
    // the message text TEST_SIGNAL_VERSION picks for these codes.
    if (f == 1) {
        return wertZeile(s.typPar, s.satz, SIGNAL_TYP_NAME(typ), typ);
    }
    std::string zeile = wertZeile(s.eingangPar, s.satz, EINGANG_NAME(eingang), eingang);
    SignalMatrix m;
    if (partestSlot() >= 0 && kartenMatrix(m, partestSlot(), kind)) {
        // Builds an artificial row that has '1' for each input some type may use, so that bereich
        // can print it like a real matrix row. The type is left out because it may itself be the
        // refused value.
        SignalMatrix::value_type alle{};
        for (int e = 0; e < ANZ_EINGAENGE; ++e) {
            alle[static_cast<std::size_t>(e)] = eingangFrei(m, e) ? '1' : '0';
        }
        zeile += bereich(alle);
    }
    return zeile;
}

// Probes type and input separately, each with -1 for the other. A supported type on a supported
// input that do not belong together therefore passes here; TEST_EINGAENGE checks the pair.
SignalBefund signalPruefen(int typ, int eingang, int kind, const Signal &s)
{
    int r = TEST_SIGTYP_EING(typ, -1, kind);
    // The synchronism rule is about actual values; a setpoint it hits is
    // just not supported.
    if (r == 2 && kind != SIGNAL_SOLL) {
        return {9, &s.wort, ""};
    }
    int f = r != 0 ? 1 : 0;
    // Adds the input finding to the type finding: 0 becomes 2 and 1 becomes 3. Example on version
    // '3': Start/Stop as setpoint has an empty row, giving 1, and input 8 is admitted for no
    // setpoint type, so the code is 3.
    if (TEST_SIGTYP_EING(-1, eingang, kind) != 0) {
        f = f == 1 ? 3 : 2;
    }
    return {f, &s.wort, f != 0 ? signalZeile(s, f, typ, eingang, kind) : ""};
}

// Checks setpoint, actual value and both pressure sets in this order and keeps the first finding;
// later signals are not looked at once a code is set.
SignalBefund achsSignale(int n)
{
    SignalBefund b =
        signalPruefen(sollSigTyp[n], sollBenEing[n], SIGNAL_SOLL, {txtSollwert, PAR_SOLL_TYP, PAR_SOLL_EINGANG, 0});
    if (b.code == 0) {
        b = signalPruefen(istSigTyp[n], istBenEing[n], SIGNAL_IST, {txtIstwert, PAR_IST_TYP, PAR_IST_EINGANG, 0});
    }
    for (int satz = 0; satz < 2 && b.code == 0; ++satz) {
        // The kind stays the same for both sets because kartenMatrix treats the pressure kinds
        // alike; satz in the Signal is what names the right set. Away from card type '4' these
        // calls return 0.
        b = signalPruefen(lastDrSigTyp[n][satz], lastDrBenEing[n][satz], SIGNAL_DRUCK_SATZ0,
                          {txtDruckIstwert, PAR_DRUCK_TYP, PAR_DRUCK_EINGANG, satz});
    }
    return b;
}

// The setpoint of a synchronism pair is one signal for both axes; the
// actual values must be read alike.
int achsPaarPruefen(int slot, int showMessage)
{
    int k = partestNetzAchse(0);
    // The pair is taken as network axes k and k + 1, so the second index must also lie inside the
    // arrays. With fewer than two controlled axes there is nothing to compare.
    if (partestAchsen(slot) != 2 || k < 0 || k + 1 >= ANZ_NETZACHSEN) {
        return 0;
    }
    if (sollSigTyp[k] != sollSigTyp[k + 1] && kartentypNr[slot] != '8') {
        if (showMessage) {
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), txtSollTypKonflikt);
        }
        return 6;
    }
    // Compares the class, not the type: 0-10 VDC and 4-20 mA are both analog and pass, while 0-10
    // VDC with an SSI type gives 7.
    if (klasseVon(istSigTyp[k]) != klasseVon(istSigTyp[k + 1])) {
        if (showMessage) {
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), txtAnalogDigital);
        }
        return 7;
    }
    const SignalTyp *a = signalTyp(istSigTyp[k]), *b = signalTyp(istSigTyp[k + 1]);
    // Two types outside the table both have class -2 and get past the comparison above, hence the
    // null checks. The class of b needs no test, as it equals that of a here. Incremental (0) with
    // SSI Binary (2) gives 8.
    if (a && b && a->klasse == KLASSE_DIGITAL && a->digitalArt != b->digitalArt) {
        if (showMessage) {
            std::string text = TXT(txtDigitalKombination);
            for (int achse = 0; achse < 2; ++achse) {
                // One line of text and one line per axis make three, the most a message may have;
                // a longer heading would exceed MELDUNG_ZEILEN.
                text = fmt::format("{}\n  {}: {}", text, ACHS_TITEL(k + achse, achse),
                                   SIGNAL_TYP_NAME(istSigTyp[k + achse]));
            }
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), text);
        }
        return 8;
    }
    return 0;
}

} // namespace

// An unknown type gives an empty string, not null, so the result can go straight into a
// std::string; wertZeile then shows the number instead.
const char *SIGNAL_TYP_NAME(int signalType)
{
    const SignalTyp *t = signalTyp(signalType);
    return t ? t->name : "";
}

// Returns 0 for admitted, 1 for refused and 2 for incremental in synchronism. An argument of -1
// means any: with type -1 the input is checked alone, with input -1 the type alone. With no
// current card everything is refused.
int TEST_SIGTYP_EING(int signalType, int input, int signalKind)
{
    int slot = partestSlot();
    if (slot < 0) {
        return 1;
    }
    SignalMatrix m;
    if (!kartenMatrix(m, slot, signalKind)) {
        // Comes before the range test, so a kind that is not checked on this card passes even with
        // a type or input outside the tables.
        return 0;
    }
    // A type or an input outside its table is admitted nowhere.
    if (signalType < -1 || signalType >= ANZ_SIGNALTYPEN || input < -1 || input >= ANZ_EINGAENGE) {
        return 1;
    }
    if (signalType == -1) {
        return (input == -1 || eingangFrei(m, input)) ? 0 : 1;
    }
    // Tested before the input is looked at and for each kind that has a matrix, so the caller
    // decides what 2 means: signalPruefen turns it into 1 for a setpoint, and TEST_EINGAENGE lets
    // it pass for an actual value.
    if (signalType == TYP_INKREMENTAL && inkrementalImGleichlauf(slot)) {
        return 2;
    }
    if (input == -1) {
        return zeileLeer(m, signalType) ? 1 : 0;
    }
    // Example on version '3': 0-5 VDC as actual value uses the row "10100000000", so input 2
    // returns 0 and input 1 returns 1.
    return m[signalType][input] == '0' ? 1 : 0;
}

int TEST_SIGTYP_EINHEIT(int unit, int signalKind, int showMessage)
{
    int slot = partestSlot();
    if (slot < 0) {
        return 0;
    }
    // The position is the unit's number and '1' means it may be used. It stays empty for a kind
    // without units, and the size test below then refuses every unit.
    std::string_view verfuegbar;
    switch (signalKind) {
    case SIGNAL_SOLL:
    case SIGNAL_IST:
        // "01110" admits units 1 to 3; card type '5' with a version other than '1' also has 0 and
        // 4.
        verfuegbar = (kartentypNr[slot] == '5' && versionNr[slot] != '1') ? "11111" : "01110";
        break;
    case SIGNAL_DRUCK:
    case SIGNAL_DRUCK_SATZ0:
    case SIGNAL_DRUCK_SATZ1:
        verfuegbar = "111111";
        break;
    default:
        break; // a kind without units
    }
    bool da = unit >= 0 && unit < static_cast<int>(verfuegbar.size()) && verfuegbar[unit] == '1';
    if (da) {
        return 0;
    }
    if (showMessage) {
        // The unit is passed in without an axis, so the title names the active axis from the
        // globals.
        BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, ACHS_TITEL(nrAktA, nrAktiveAchse), txtEinheit);
    }
    return 1;
}

// Returns 0 for no finding, 1 or 2 for the axis that uses an input twice, 3 when the two setpoint
// inputs differ and 4 when the axes share an input for their measured values. TEST_EINGAENGE picks
// its text and title from these numbers.
int TEST_EING_DOPPEL()
{
    int slot = partestSlot();
    int k = partestNetzAchse(0);
    if (slot < 0 || k < 0) {
        return 0;
    }
    int befund = 0;
    partestJedeAchse([&](int a, int n) {
        if (doppelt(achsEingaenge(slot, n))) {
            befund = a + 1;
        }
        return befund != 0;
    });
    // The comparison between axes needs two controlled axes, a card type other than '8' and a
    // second network axis inside the arrays. A finding within one axis takes precedence.
    if (befund != 0 || partestAchsen(slot) != 2 || kartentypNr[slot] == '8' || k + 1 >= ANZ_NETZACHSEN) {
        return befund;
    }
    // Equal setpoint inputs are required from here on, which is why the list below may hold the
    // setpoint of the first axis alone.
    if (sollBenEing[k] != sollBenEing[k + 1]) {
        return 3;
    }
    if (kartentypNr[slot] == '4') {
        // Both axes share the one setpoint input, so it counts once.
        std::vector<int> alle = {sollBenEing[k],         istBenEing[k],     lastDrBenEing[k][0],
                                 lastDrBenEing[k][1],    istBenEing[k + 1], lastDrBenEing[k + 1][0],
                                 lastDrBenEing[k + 1][1]};
        return doppelt(alle) ? 4 : 0;
    }
    return istBenEing[k] == istBenEing[k + 1] ? 4 : 0;
}

// Returns 2 for a setpoint and 3 for an actual or pressure value on an input that does not suit
// its type. If each signal fits, double use is checked and its result 1 to 4 is returned as 3 to
// 6, so 3 can come from either stage.
int TEST_EINGAENGE(int showMessage)
{
    int slot = partestSlot();
    if (slot < 0) {
        return 0;
    }
    int befund = 0;
    const Text3 *text = nullptr;
    std::string zeile;
    int titelAchse = 0;
    partestJedeAchse([&](int a, int n) {
        // Set before the tests, so that when the walk stops at a finding it still holds the axis
        // for the title.
        titelAchse = a;
        if (TEST_SIGTYP_EING(sollSigTyp[n], sollBenEing[n], SIGNAL_SOLL) != 0) {
            befund = 2;
            text = &txtSollEingang;
            zeile = eingangsZeile(slot, PAR_SOLL_EINGANG, 0, sollSigTyp[n], sollBenEing[n], SIGNAL_SOLL);
        } else if (TEST_SIGTYP_EING(istSigTyp[n], istBenEing[n], SIGNAL_IST) == 1) {
            befund = 3;
            text = &txtIstEingang;
            zeile = eingangsZeile(slot, PAR_IST_EINGANG, 0, istSigTyp[n], istBenEing[n], SIGNAL_IST);
        } else if (kartentypNr[slot] == '4') {
            for (int satz = 0; satz < 2 && befund == 0; ++satz) {
                int kind = satz == 0 ? SIGNAL_DRUCK_SATZ0 : SIGNAL_DRUCK_SATZ1;
                if (TEST_SIGTYP_EING(lastDrSigTyp[n][satz], lastDrBenEing[n][satz], kind) == 1) {
                    befund = 3;
                    text = &txtDruckEingang;
                    zeile = eingangsZeile(slot, PAR_DRUCK_EINGANG, satz, lastDrSigTyp[n][satz],
                                          lastDrBenEing[n][satz], kind);
                }
            }
        }
        return befund != 0;
    });
    bool achsTitel = true;
    if (befund == 0) {
        int d = TEST_EING_DOPPEL();
        befund = d == 0 ? 0 : d + 2;
        achsTitel = d == 1 || d == 2;
        // Results 1 and 2 become axis 0 and 1. For the other results the value is not used, as
        // achsTitel is false and the general title is shown.
        titelAchse = d - 1;
        bool typ4 = kartentypNr[slot] == '4';
        if (achsTitel) {
            text = typ4 ? &txtMehrfach : &txtSollIstGleich;
        } else if (d == 3) {
            text = &txtSollVerschieden;
        } else if (d == 4) {
            text = typ4 ? &txtIstDruckGleich : &txtIstGleich;
        }
    }
    if (befund != 0 && showMessage && text != nullptr) {
        std::string titel =
            achsTitel ? ACHS_TITEL(partestNetzAchse(titelAchse), titelAchse) : TXT(txtMeldungsTitel);
        // For double use zeile is still empty, and MIT_ZEILE then returns the text alone.
        BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, titel, MIT_ZEILE(TXT(*text), zeile));
    }
    return befund;
}

// The checks run in a fixed order and the first finding is returned: the signals of each axis (1,
// 2, 3 or 9), the load pressure limitation (4), a profile as actual value (5), then the comparison
// of both axes (6 to 8).
int TEST_SIGNAL_VERSION(int showMessage)
{
    int slot = partestSlot();
    if (slot < 0) {
        return 0;
    }
    SignalBefund befund;
    int befundAchse = 0;
    partestJedeAchse([&](int a, int n) {
        // Overwritten for each axis; since the walk stops at the first nonzero code, the finding
        // and befundAchse belong together afterwards.
        befund = achsSignale(n);
        befundAchse = a;
        return befund.code != 0;
    });
    if (befund.code == 9) {
        if (showMessage) {
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), txtInkrementalGleichlauf);
        }
        return 9;
    }
    if (befund.code != 0) {
        if (showMessage) {
            // Code 3, type and input both refused, is reported with the input text, matching the
            // line that signalZeile built.
            std::string text = std::string(TXT(*befund.signal)) + ":" + " " +
                               TXT(befund.code == 1 ? txtTypNicht : txtEingangNicht);
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, ACHS_TITEL(partestNetzAchse(befundAchse), befundAchse),
                          MIT_ZEILE(text, befund.zeile));
        }
        return befund.code;
    }
    // Shown whatever showMessage says: on line the function is switched off.
    if (regzufkt[slot][0] == '1' && TEST_ZUSATZFUNKTION(0, 0) != 0) {
        BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, TXT(txtMeldungsTitel), txtLastdruck);
        if (onlineFlag[slot] != '0') {
            // Changes the shared configuration, so the next call no longer meets the condition
            // above and goes on to the later checks. This call still returns 4.
            regzufkt[slot][0] = '0';
            BEFUND_ZEIGEN(0, SYMBOL_INFO, 1, TXT(txtMeldungsTitel), txtLastdruckAus);
        }
        return 4;
    }
    int profil = 0;
    partestJedeAchse([&](int a, int n) {
        if (istSigTyp[n] != TYP_PROFIL) {
            return false;
        }
        if (showMessage) {
            BEFUND_ZEIGEN(0, SYMBOL_WARNUNG, 1, ACHS_TITEL(n, a), txtProfilIst);
        }
        profil = 5;
        return true;
    });
    // The pair is compared last, after each axis has passed by itself, so its messages concern
    // just the combination.
    return profil != 0 ? profil : achsPaarPruefen(slot, showMessage);
}
