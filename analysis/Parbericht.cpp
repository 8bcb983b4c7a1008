// The parameter report: which parameters it shows, the walk over the
// set blocks and channels, and the line layout.
#include "analysis/Parbericht.h"

#include "parameter/Aufzkatalog.h"
#include "parameter/Netzachsen.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Datum.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parinfo.h"
#include "parameter/Parnamen.h"
#include "parameter/Parwerttexte.h"
#include "parameter/Zeichensatz.h"
#include "parameter/Achsname.h"

#include <fmt/core.h>

namespace parbericht
{
namespace
{

// The texts stand in the order German, English, French; TXT picks the one to print.
constexpr Text3 txtOnline = {"Parameter-Ausdruck im On-Line Modus", "Parameters printed in On-Line Mode",
                             "Les paramètres ont été imprimés en mode On-Line"};
constexpr Text3 txtOffline = {"Parameter-Ausdruck im Off-Line Modus", "Parameters printed in Off-Line Mode",
                              "Les paramètres ont été imprimés en mode Off-Line"};
constexpr Text3 txtQm5 = {"QM5 1-Achsregler", "QM5 1-Axis controller", "QM5 Régulateur à 1 axe"};
constexpr Text3 txtQm4 = {"QM4 2-Achsregler", "QM4 2-Axis controller", "QM4 Régulateur à 2 axes"};
constexpr Text3 txtNetzkarte = {"Netzwerkkarte Typ", "Network card type", "Carte à réseau, type"};
constexpr Text3 txtSlave = {"Slave", "Slave", "Esclave"};
constexpr Text3 txtMaster = {"Master", "Master", "Maître"};
constexpr Text3 txtKnoten = {"Knoten Adresse", "Bus Node Adress", "Adresse Jonction"};
constexpr Text3 txtNetzId = {"Netz ID Nr.", "Net ID Nr.", "No. ID Réseau"};
constexpr Text3 txtFeldbus = {"Feldbus (externer Bus)", "Fieldbus (external bus)", "Fieldbus (bus externe)"};
constexpr Text3 txtNetzkonfig = {"Netzkonfiguration", "Network configuration", "Configuration de réseau"};
constexpr Text3 txtReglertyp = {"Achsreglertyp", "Axis Controller type", "Type du régulateur"};
constexpr Text3 txtAusDatei = {"Parameter aus Datei", "Parameter from file", "Paramètres du fichier"};
constexpr Text3 txtKeineDatei = {"Keine Quellendatei bekannt", "No known Source File",
                                 "Pas de fichier source connu"};
constexpr Text3 txtDruckdatum = {"Druckdatum [tt-mm-jjjj]", "Date of printing [dd-mm-yyyy]",
                                 "Date d'impression [jj-mm-aaaa]"};
constexpr Text3 txtZeit = {"Zeit", "Time", "Heure"};
constexpr Text3 txtProfile = {"Profile", "Profiles", "Profils"};
constexpr Text3 txtRegeldiff = {"Überwachung Regeldifferenz", "Checking regulation difference",
                                "Contrôle différence de régulation"};
constexpr Text3 txtGleichlauf = {"Überwachung Gleichlaufdiff.", "Monitoring synchronism", "Contrôle synchronisme"};
constexpr const char *PRODUKT = "VEXO QM4/QM5";
constexpr const char *VERSION = "1.8.0.8";
// 79 - 10 = 69 characters, so that the margin and the printed text together are as wide as a file
// line.
constexpr int DRUCK_BREITE = BERICHT_BREITE - DRUCK_RAND;

// Counts characters of UTF-8 text, not bytes: continuation bytes (binary 10xxxxxx) are passed
// over, so "é" with its two bytes counts as 1. The columns in DRUCK_ZEILE would shift on accented
// and umlaut texts if size() were used.
std::size_t zeichen(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

// s cut after n characters.
std::string_view kuerzen(std::string_view s, std::size_t n)
{
    // z counts the lead bytes seen so far. The cut falls just before the lead byte of character n
    // + 1, so a multi-byte character is not split; a text of n characters or fewer comes back
    // whole. The result is a view into s and lives no longer than the text behind it.
    std::size_t z = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && z++ == n) {
            return s.substr(0, i);
        }
    }
    return s;
}

bool zwischen(int p, int von, int bis)
{
    return p >= von && p <= bis;
}

// The keepers of a report: selection, set selectors, channel and profile.
struct BerichtSicherung {
    AuswahlSicherung auswahl;
    SatzwahlSicherung saetze;
    // Both are read when the object is built, so it has to exist before the walk changes them. The
    // destructor body writes them back first; the two keeper members are destroyed after it,
    // saetze before auswahl.
    int kanal = sigAufzKanal, profil = profilNr;
    ~BerichtSicherung()
    {
        sigAufzKanal = kanal;
        profilNr = profil;
    }
};

// The loop values of the set selectors while the report walks a block
// (-1 outside its block).
struct Saetze {
    // 0 is the first set and 1 the second; kanal runs on up to the last recording channel. A
    // selector still at -1 at the end of its block means that its heading was not accepted for the
    // report, and then the block is not repeated.
    int bus = -1, drIst = -1, regPar = -1, drRegPar = -1, kanal = -1;
};

// Builds the report for the slot that is current at construction. kopf, achse and profile send
// their lines through zeile; achse and profile set the selected axis and let gang walk a range of
// the parameter table. aus_ is a reference, so the output has to outlive the object.
class Bericht
{
  public:
    Bericht(int inDatei, const BerichtAusgabe &a) : inDatei_(inDatei), aus_(a), slot_(QM4_nummer) {}
    void kopf();
    void achse(int a);
    void profile();

  private:
    // The status of the output is dropped here, so a failed line does not end the report.
    void zeile(std::string_view z) { DRUCK_ZEILE(z, inDatei_, aus_); }
    void paar(std::string_view links, std::string_view rechts) { zeile(fmt::format("{}: {}", links, rechts)); }
    void gang(int von, int bis, int a, bool achsBlock);
    int schritt(int i, int a, bool achsBlock);
    void parameterZeile(int p, int a);
    std::string wertText(int p, int typ, const void *adr, int element);
    std::string einheit(int p);
    void saetzeSetzen() const;

    int inDatei_;
    const BerichtAusgabe &aus_;
    int slot_;
    int netzAchse_ = -1;
    Saetze s_;
    AufzKatalog katalog_{};
};

// Prints the identity of the card from the characters of its hardware configuration. hwKonfig and
// onlineFlag hold characters, hence the comparisons with '0', '1' and so on, not with numbers.
void Bericht::kopf()
{
    const auto &hw = hwKonfig[slot_];
    zeile(fmt::format("{}, Version {}. {}", PRODUKT, VERSION,
                      TXT(onlineFlag[slot_] != '0' ? txtOnline : txtOffline)));
    // Any other character gives an empty text, which DRUCK_ZEILE turns into a line of blanks.
    zeile(hw[10] == '1' ? TXT(txtQm5) : hw[10] == '2' ? TXT(txtQm4) : "");
    if (hw[12] == '1' || hw[12] == '2') {
        paar(TXT(txtNetzkarte), TXT(hw[12] == '1' ? txtSlave : txtMaster));
        zeile(fmt::format(" {}: {}", TXT(txtKnoten), b_adresse[slot_][0]));
        zeile(fmt::format(" {}: {}", TXT(txtNetzId), b_netzID[slot_]));
    }
    // The fieldbus has its own node address at index 1; index 0 above is that of the network card.
    if (hw[9] == 'B' || hw[9] == 'C') {
        paar(TXT(txtFeldbus), hw[9] == 'B' ? "Profibus DP" : "CAN Open");
        zeile(fmt::format(" {}: {}", TXT(txtKnoten), b_adresse[slot_][1]));
    }
    if (netzBetrieb) {
        paar(TXT(txtNetzkonfig), netzKonfig.sv());
    }
    paar(TXT(txtReglertyp), kartentyp[slot_].leer() ? std::string_view("Standard") : kartentyp[slot_].sv());
    paar(TXT(txtAusDatei), par_datei[slot_] == "noname" ? std::string_view(TXT(txtKeineDatei)) : par_datei[slot_]);
    std::string datum, zeit, tagZuerst;
    DATE_TIME(datum, zeit);
    MAKE_DATE(tagZuerst, datum);
    paar(TXT(txtDruckdatum), tagZuerst);
    paar(TXT(txtZeit), zeit);
}

// Prints one axis of the card. a counts on the card, n is the matching network axis, under which
// names and per-axis settings are stored; both are needed further down. The walk starts at table
// index 7, which is a position in parNummern and not a parameter number.
void Bericht::achse(int a)
{
    const int n = NR_NETZ_ACHSE(slot_, a, 0);
    // An axis without a network axis has no values to show.
    if (n < 0 || n >= ANZ_NETZACHSEN) {
        return;
    }
    // parameterZeile hands no axis on to its lookups, so the selected axis has to be in these
    // globals before gang starts.
    nrAktiveAchse = a;
    nrAktA = netzAchse_ = n;
    zeile(" ");
    std::string name, achsName(achsname[n].sv());
    // A language outside 0 to 2 falls back to the first name function, so the table is not indexed
    // out of range.
    selectParName[static_cast<std::size_t>(sprache >= 0 && sprache <= 2 ? sprache : 0)](name, 4, 0);
    // The marker stands for an axis without a name of its own; a default name is built from slot,
    // axis and network mode.
    if (achsName == "<<DEFAULT>>") {
        ACHS_NAME_DEFAULT(achsName, slot_, a, netzBetrieb);
    }
    paar(name, kuerzen(achsName, 19));
    zeile(std::string(76, '='));
    // wertText and einheit look signals up in katalog_, so it has to be filled before the walk
    // reaches the recording parameters.
    LESE_AUFZ_TYPEN(katalog_);
    gang(7, ANZ_PARAMETER - 1, a, true);
}

// Prints a block for each record of each motion profile. The first loop looks for a list with at
// least one real record, so that no lone heading appears when all profiles are empty.
void Bericht::profile()
{
    bool etwas = false;
    for (const Sequenz *kopf : profilListe) {
        etwas = etwas || (kopf != nullptr && !SEQUENZ_ENDE(kopf));
    }
    if (!etwas) {
        return;
    }
    zeile(" ");
    zeile(TXT(txtProfile));
    const int von = PAR_INDEX(181), bis = PAR_INDEX(190);
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        int k = 0;
        // A list ends at a null pointer or at its end record. The bound on k also stops a list
        // that has neither, after MAX_SEQUENZEN + 1 records.
        for (const Sequenz *s = profilListe[p]; s != nullptr && !SEQUENZ_ENDE(s) && k <= MAX_SEQUENZEN;
             s = s->naechste, ++k) {
            // parameterZeile takes the values 185 to 190 from this copy and the numbers 182 and
            // 183 from profilNr and seqNr, so all three have to be set before gang.
            sequenz = *s;
            profilNr = p;
            seqNr = k;
            const int achse = profilAchse[p] == 1 ? 1 : 0;
            const int n = NR_NETZ_ACHSE(slot_, achse, 0);
            nrAktiveAchse = achse;
            nrAktA = netzAchse_ = n;
            zeile(std::string(76, '='));
            // achsBlock is false, otherwise schritt would skip 181 to 190 here as it does in the
            // axis block.
            gang(von, bis, achse, false);
        }
    }
}

// The selectors in force for the value of the block being walked.
void Bericht::saetzeSetzen() const
{
    // Outside its block a selector is -1, and the parameters are then read from set 0.
    b_busWahl = s_.bus < 0 ? 0 : s_.bus;
    drIstGruppe = s_.drIst < 0 ? 0 : s_.drIst;
    regParGruppe = s_.regPar < 0 ? 0 : s_.regPar;
    drRegParGruppe = s_.drRegPar < 0 ? 0 : s_.drRegPar;
    sigAufzKanal = s_.kanal < 0 ? 0 : s_.kanal;
}

// Walks the table from von to bis. The selectors start at -1, so nothing is carried over from the
// axis or record before. schritt may return a smaller index to repeat a block; the loop's ++i is
// then added to it, and a negative index ends the walk.
void Bericht::gang(int von, int bis, int a, bool achsBlock)
{
    s_ = Saetze{};
    for (int i = von; i >= 0 && i <= bis; ++i) {
        i = schritt(i, a, achsBlock);
    }
}

// One index of the walk; the index to go on from (a set block goes back
// to its selector for its second set).
int Bericht::schritt(int i, int a, bool achsBlock)
{
    const int p = parNummern[static_cast<std::size_t>(i)];
    const char version = versionNr[slot_];
    const char kt = kartentypNr[slot_];
    // 98 gets its heading from version '9' on, the same condition under which SELECT_PAR_PRINT
    // lets 98 itself through.
    if (achsBlock && (p == 93 || (p == 98 && version >= '9'))) {
        const bool regeldiff = (reglertyp[slot_][a] == '0' || reglertyp[slot_][a] == '3') && netzBetrieb == 0;
        zeile(fmt::format("-->{}", TXT(regeldiff ? txtRegeldiff : txtGleichlauf)));
    }
    // The profile parameters have no single value per axis; profile() prints them record by
    // record.
    if (achsBlock && zwischen(p, 181, 190)) {
        return i;
    }
    // Has to come before SELECT_PAR_PRINT, which reads b_busWahl to decide on 9 and 10.
    saetzeSetzen();
    if (SELECT_PAR_PRINT(p, slot_, a, netzAchse_)) {
        const bool druckGruppe23 = kt == '2' || kt == '3';
        // A selector's heading shows the set it has just stepped to.
        switch (p) {
        // The selector 8 steps without a line of its own; the next index puts the new value into
        // force.
        case 8: ++s_.bus; break;
        case 61:
            ++s_.drIst;
            saetzeSetzen();
            // Card types '2' and '3' step through the block without its heading, and the default
            // branch drops the lines of the second pass, so their values appear once.
            if (!druckGruppe23) {
                parameterZeile(p, a);
            }
            break;
        case 71: ++s_.regPar; saetzeSetzen(); parameterZeile(p, a); break;
        case 201: ++s_.drRegPar; saetzeSetzen(); parameterZeile(p, a); break;
        case 172: ++s_.kanal; saetzeSetzen(); parameterZeile(p, a); break;
        default:
            if (!(druckGruppe23 && s_.drIst == 1)) {
                parameterZeile(p, a);
            }
            break;
        }
    }
    // Called at the last parameter of a set block. At 12 with s_.bus 0 it returns PAR_INDEX(8) -
    // 1, gang adds 1, and parameter 8 steps the selector to 1. At 12 again, the 1 becomes -1 and
    // the walk goes on. A selector that was not stepped is -1 and passes straight through, so a
    // refused block cannot loop.
    auto zurueck = [&](int &sel, int selektorNr) {
        if (sel == 0) {
            return PAR_INDEX(selektorNr) - 1;
        }
        if (sel == 1) {
            sel = -1;
        }
        return i;
    };
    // Stands outside the print test on purpose: 12 is itself not printed but still has to close
    // its block.
    switch (p) {
    case 12: return zurueck(s_.bus, 8);
    case 67: return zurueck(s_.drIst, 61);
    case 78: return zurueck(s_.regPar, 71);
    case 209: return zurueck(s_.drRegPar, 201);
    case 175:
        // The channel block is walked once per recording channel: with six channels, 0 to 4 go
        // back to 172 and 5 ends the block. On axis 1 the heading 172 is refused, kanal stays -1
        // and nothing is repeated.
        if (s_.kanal >= 0 && s_.kanal < ANZ_AUFZ_KANAELE - 1) {
            return PAR_INDEX(172) - 1;
        }
        s_.kanal = -1;
        return i;
    default: return i;
    }
}

// The units of 174, 175 and 178 depend on the signal that a channel records, so they come from the
// catalogue. 178 is the trigger level and follows the trigger channel, the other two follow the
// channel being walked.
std::string Bericht::einheit(int p)
{
    std::string auswahl, einh;
    if (p == 174 || p == 175 || p == 178) {
        AUFZ_ZUSATZ_EINH_TEXT(auswahl, einh, katalog_, p == 178 ? trigKanal : sigAufzKanal);
        if (p == 174) {
            const std::size_t klammer = einh.find(']');
            // The scale is per division: "[mm]" becomes "[mm/Div]", and a unit without brackets
            // such as "mm" gets them and also becomes "[mm/Div]".
            einh = klammer == std::string::npos ? "[" + einh + "/Div]" : einh.substr(0, klammer) + "/Div]";
        }
        return einh;
    }
    SELECT_PAR_EINH(einh, p, 1);
    return einh;
}

// Turns the value at adr into text according to typ; adr must not be null and must point to a
// value of that type. For characters and integers a selection text goes before the bare value.
std::string Bericht::wertText(int p, int typ, const void *adr, int element)
{
    std::string text;
    switch (typ) {
    case TYP_ZEICHEN:
        if (SELECT_PAR_TEXT(text, p, element)) {
            return text;
        }
        return std::string(1, *static_cast<const char *>(adr));
    case TYP_INT: {
        const int wert = *static_cast<const int *>(adr);
        if (SELECT_PAR_TEXT(text, p, element)) {
            return text;
        }
        if (p == 173) {
            std::string auswahl, einh;
            // 173 holds a signal code. Its catalogue row gives the group text and, where there is
            // one, the sub-selection after a comma; a code without a row prints as empty.
            for (const auto &zeile : katalog_) {
                if (zeile.code == wert) {
                    AUFZ_ZUSATZ_EINH_TEXT(auswahl, einh, katalog_, sigAufzKanal);
                    return auswahl.empty() ? std::string(AUFZ_AUSWAHL_TEXT(zeile.gruppe))
                                           : fmt::format("{}, {}", AUFZ_AUSWAHL_TEXT(zeile.gruppe), auswahl);
                }
            }
            return "";
        }
        // These integers count tenths: 125 prints as 12.5.
        if (p >= 40 && p <= 42) {
            return fmt::format("{:.1f}", wert / 10.0);
        }
        return fmt::format("{}", wert);
    }
    case TYP_DOUBLE: {
        const double wert = *static_cast<const double *>(adr);
        if (p == 55 || p == 59) {
            return fmt::format("{:.8f}", wert);
        }
        return p == 68 ? fmt::format("{:.2f} : 1", wert) : fmt::format("{:.2f}", wert);
    }
    default:
        return std::string(textLesen(static_cast<const char *>(adr), 32));
    }
}

// Prints parameter p for the axis and sets now selected. 131 and 151 become one line per input or
// output instead; the other parameters give a single line, with an empty value when
// SELECT_PAR_INFO returns no address.
void Bericht::parameterZeile(int p, int a)
{
    const auto name = selectParName[static_cast<std::size_t>(sprache >= 0 && sprache <= 2 ? sprache : 0)];
    const std::string einh = einheit(p);
    const bool kopfzeile = p == 61 || p == 71 || p == 172 || p == 201;
    if (p == 131 || p == 151) {
        // Card type '4' has 26 inputs and 14 outputs, the others 18 and 6.
        const int anzahl = p == 131 ? (kartentypNr[slot_] == '4' ? 26 : 18) : (kartentypNr[slot_] == '4' ? 14 : 6);
        const auto &bild = p == 131 ? digEin[slot_] : digAus[slot_];
        for (int e = 0; e < anzahl; ++e) {
            std::string n;
            name(n, p, e);
            zeile(fmt::format("{} {}: {}", n, einh, std::string(1, bild[static_cast<std::size_t>(e)])));
        }
        return;
    }
    // Profile and record numbers print from 1.
    const int profil = profilNr, satz = seqNr;
    profilNr += 1;
    seqNr += 1;
    int typ = -1;
    const void *adr = SELECT_PAR_INFO(&typ, nullptr, nullptr, p, 0);
    std::string wert;
    if (p == 182 || p == 183) {
        wert = fmt::format("{}", p == 182 ? profilNr : seqNr);
    } else if (zwischen(p, 185, 190)) {
        // p - 185 is the index, so 185 gives sollPos and 189 stopZeit. 190 would run past the end
        // and is handled apart.
        const double werte[5] = {sequenz.sollPos, sequenz.geschw, sequenz.beschl, sequenz.verz, sequenz.stopZeit};
        std::string t;
        wert = p == 190 ? (SELECT_PAR_TEXT(t, p, 0) ? t : fmt::format("{}", sequenz.seqAusg))
                        : fmt::format("{:.2f}", werte[p - 185]);
    } else if (adr != nullptr) {
        wert = wertText(p, typ, adr, 0);
    }
    // A record prints several lines, so without this the numbers would climb by one from line to
    // line.
    profilNr = profil;
    seqNr = satz;
    std::string n;
    name(n, p, 0);
    zeile(fmt::format("{}{} {}: {}", kopfzeile ? "-->" : "", n, einh, wert));
    (void)a;
}

} // namespace
} // namespace parbericht

// Splits the line at its first colon and pads the left part with blanks; further colons, as in a
// time or a ratio, stay in the value. Lengths are counted in characters.
int DRUCK_ZEILE(std::string_view zeile, int inDatei, const BerichtAusgabe &ausgabe)
{
    if (!ausgabe) {
        return -1;
    }
    const std::string_view z = parbericht::kuerzen(zeile, BERICHT_BREITE);
    const std::size_t doppelpunkt = z.find(':');
    const std::string_view links = z.substr(0, doppelpunkt == std::string_view::npos ? z.size() : doppelpunkt);
    const std::string_view rechts = doppelpunkt == std::string_view::npos ? std::string_view() : z.substr(doppelpunkt);
    const int grenze = inDatei ? BERICHT_BREITE : parbericht::DRUCK_BREITE;
    // The colon moves left when the value would not fit: on the printer a right part of 42
    // characters gives min(38, 69 - 42) = 27, so the left part is padded to 26. If the left part
    // is already that long, nothing is padded and the colon follows it directly.
    const int spalte = std::min(BERICHT_DOPPELPUNKT, grenze - static_cast<int>(parbericht::zeichen(rechts)));
    std::string fertig(links);
    const int linksLaenge = static_cast<int>(parbericht::zeichen(links));
    if (linksLaenge < spalte - 1) {
        fertig.append(static_cast<std::size_t>(spalte - linksLaenge - 1), ' ');
    }
    fertig += rechts;
    if (inDatei) {
        return ausgabe(fertig);
    }
    // The text was cut to 79 at first, so it has to be cut again to the 69 left beside the margin.
    return ausgabe(std::string(DRUCK_RAND, ' ') +
                   std::string(parbericht::kuerzen(fertig, parbericht::DRUCK_BREITE)));
}

// Decides by card type, firmware version and hardware characters. Single numbers are settled in
// the switch, ranges after it. The answer for 9 and 10 also depends on b_busWahl, which the caller
// has to set first.
int SELECT_PAR_PRINT(int p, int slot, int a, int n)
{
    if (slot < 0 || slot >= ANZ_KARTEN) {
        return 0;
    }
    const char version = versionNr[slot];
    const char kt = kartentypNr[slot];
    const auto &hw = hwKonfig[slot];
    const bool last = regzufkt[slot][0] != '0';
    const bool netzKarte = hw[12] == '1' || hw[12] == '2';
    // Guards the per-axis arrays below; n may be -1 when there is no network axis.
    const bool achsGut = n >= 0 && n < ANZ_NETZACHSEN;
    const bool kt23Last = (kt == '2' || kt == '3') && last;
    switch (p) {
    case 1: case 8: return 1;
    case 9: return b_busWahl == 0 && a == 0 && version >= '9' && netzKarte;
    case 10:
        // 10 appears in both bus sets: set 1 needs a fieldbus with an address, set 0 a network
        // card.
        if (b_busWahl == 1) {
            return a == 0 && version >= '2' && b_adresse[slot][1] != -1 && (hw[9] == 'B' || hw[9] == 'C');
        }
        return a == 0 && version >= '9' && netzKarte;
    case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 19: case 21: case 22: case 23:
    case 76: case 95: case 96: case 171: case 181: case 184: case 351:
        return 0;
    case 40: case 41: case 42: case 43: return version >= '8' && (hw[4] == '2' || hw[5] == '2');
    case 55: return achsGut && sollSigTyp[n] != 10;
    case 68: return achsGut && lastDrMessart[n] != 0 && kt23Last;
    case 69: return kt23Last;
    case 71: return version >= '4';
    case 77: case 78: return kt == '3' && last;
    case 98: case 99: return version >= '9';
    case 111: return kt == '2' && last;
    case 131: case 151: return a == 0;
    default: break;
    }
    if (parbericht::zwischen(p, 61, 67)) {
        return kt == '4' || kt23Last;
    }
    // 32 to 35 and 36 to 37 exclude each other by valve type. Without a valid network axis the
    // type is unknown and both ranges are shown.
    if (parbericht::zwischen(p, 32, 35)) {
        return !(achsGut && ventiltyp[n] > '0');
    }
    if (parbericht::zwischen(p, 36, 37)) {
        return !(achsGut && ventiltyp[n] <= '0');
    }
    // The recording belongs to the card, so it is shown once, with axis 0.
    if (parbericht::zwischen(p, 172, 179)) {
        return a == 0 && version >= '2';
    }
    if (parbericht::zwischen(p, 201, 209)) {
        return version >= '5' && (kt == '4' || kt == '5');
    }
    return p < 301 ? 1 : 0;
}

int DRUCKEN(int inDatei, const BerichtAusgabe &ausgabe)
{
    if (!ausgabe || QM4_nummer < 0 || QM4_nummer >= ANZ_KARTEN) {
        return -1;
    }
    // Built after the checks and before the first change to a selection, and destroyed after
    // bericht, so the old selection returns on every way out from here.
    parbericht::BerichtSicherung sicherung;
    parbericht::Bericht bericht(inDatei, ausgabe);
    bericht.kopf();
    for (int a = 0; a < achsAnzahl[QM4_nummer] && a < 2; ++a) {
        bericht.achse(a);
    }
    bericht.profile();
    return 0;
}
