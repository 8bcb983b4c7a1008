// The parameter file reader: the parse of a file of any version class into
// what it holds, and the taking over of the values into the current slot.
#include "parameter/Pardatei.h"

#include "parameter/Auswahlsicherung.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parinfo.h"
#include "parameter/Zeichensatz.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{

// Widths kept of the lines.
constexpr std::size_t B_VERSION = 6, B_DATUM = 10, B_ZEIT = 8, B_KARTENTYP = 15, B_HW = 16, B_NETZ = 17,
                      B_TEXT = 30, B_WERT = 99, B_SONST = 259;
// The axis name is cut to 19 bytes and an image text to 32 positions, the text lengths which the
// dictionary rows of parameters 4, 131 and 151 state.
constexpr std::size_t ACHSNAME_ZEICHEN = 19, BILD_ZEICHEN = 32;

// Works on a view of the caller's text and copies nothing. Blanks and tabs go; another control
// character left at the end makes the number readers below refuse the line.
std::string_view ohneRand(std::string_view s)
{
    const auto leer = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && leer(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && leer(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A decimal integer alone on its line ("010" is ten); none otherwise.
bool ganzLesen(std::string_view s, int &wert)
{
    s = ohneRand(s);
    // from_chars takes a minus sign but no plus sign, so a leading plus is dropped first.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    int v = 0;
    auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    // The end pointer must reach the end of the line: "12 3" stops after 12 and is refused, as is
    // a number too large for int. wert keeps its old content then.
    if (s.empty() || fehler != std::errc() || ende != s.data() + s.size()) {
        return false;
    }
    wert = v;
    return true;
}

// A finite number alone on its line, in the C locale's form.
bool zahlLesen(std::string_view s, double &wert)
{
    s = ohneRand(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    double v = 0.0;
    auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan" without an error, so the result is checked for being
    // finite as well.
    if (s.empty() || fehler != std::errc() || ende != s.data() + s.size() || !std::isfinite(v)) {
        return false;
    }
    wert = v;
    return true;
}

// The steps must run in the order kopf, block 0, block 1, profile. The lines carry no parameter
// numbers, so a value is known only by its place, and the class read by kopf decides which places
// exist.
class Leser
{
  public:
    Leser(ZeilenQuelle &q, ParDateiInhalt &i) : quelle_(q), inhalt_(i) {}

    // The next line; false at the end of the file or on a read error.
    bool zeile(std::string &z, std::size_t breite)
    {
        const int r = quelle_.lesen(z, breite);
        if (r == ZEILE_FEHLER) {
            inhalt_.leseFehler = true;
        }
        // A negative result ends the reading. The plain end of the file and a read error look
        // alike to the callers; leseFehler keeps them apart.
        return r >= 0;
    }
    // A header text: false (damage) when it is missing.
    bool text(std::string &ziel, std::size_t breite)
    {
        std::string z;
        if (!zeile(z, breite)) {
            inhalt_.beschaedigt = true;
            return false;
        }
        ziel = WINDOWS_ZU_UTF8(z);
        return true;
    }
    // A number line as a value of block: false at the end of the file; a
    // line that does not scan is damage and left out.
    bool wert(ParDateiBlock &block, int nummer, int element, int typ)
    {
        std::string z;
        if (!zeile(z, typ == TYP_TEXT || typ == TYP_ZEICHEN ? B_WERT : B_SONST)) {
            inhalt_.beschaedigt = true;
            return false;
        }
        ParDateiWert w{nummer, element, {}, 0, 0.0};
        bool gut = true;
        switch (typ) {
        case TYP_INT:
            gut = ganzLesen(z, w.ganz);
            break;
        case TYP_DOUBLE:
            gut = zahlLesen(z, w.zahl);
            break;
        case TYP_ZEICHEN:
            // A character line must hold exactly one character. An empty line or "AB" becomes "#",
            // which does not count as damage.
            w.text = z.size() == 1 ? z : std::string("#");
            break;
        default:
            w.text = z;
            break;
        }
        if (gut) {
            block.werte.push_back(std::move(w));
        } else {
            // The line is used up although its value is left out, so the next line still meets its
            // own parameter. The slot keeps its former value, as the taking over sets only what
            // werte lists.
            inhalt_.beschaedigt = true;
        }
        return true;
    }

    bool kopf(bool &fremd, bool &version);
    bool block(int achse);
    void profile();

  private:
    bool festeWerte(ParDateiBlock &b, int achse);
    bool werteGang(ParDateiBlock &b, int achse);

    ZeilenQuelle &quelle_;
    ParDateiInhalt &inhalt_;
};

// True only when every header line was there. fremd and version tell the caller why the walk
// stopped before the date line.
bool Leser::kopf(bool &fremd, bool &version)
{
    std::string z;
    if (!zeile(z, B_SONST) || !PRODUKT_ZEILE_GUELTIG(z)) {
        fremd = true;
        return false;
    }
    inhalt_.produkt = z;
    if (!zeile(z, B_VERSION)) {
        z.clear();
    }
    inhalt_.version = WINDOWS_ZU_UTF8(z);
    const int k = PAR_DATEI_VERSION_NUMMER(z);
    // A class above the own one is refused because the order of its lines is not known here.
    if (k < 0 || k > EIGENE_DATEI_KLASSE) {
        version = true;
        return false;
    }
    inhalt_.klasse = k;
    // The chain stops at the first missing line, so no later field is filled from a wrong line.
    bool gut = text(inhalt_.datum, B_DATUM) && text(inhalt_.zeit, B_ZEIT) && text(inhalt_.name, B_SONST);
    inhalt_.nameGelesen = gut && !inhalt_.name.empty();
    // An empty name is damage, yet gut stays true and the rest of the header is still read.
    if (gut && inhalt_.name.empty()) {
        inhalt_.beschaedigt = true;
    }
    gut = gut && text(inhalt_.kartentyp, B_KARTENTYP);
    // These lines exist by class: class 2 has neither, class 5 only the hardware line, class 9
    // both. Asking for a line the class lacks would shift all that follow.
    inhalt_.hatHwKonfig = k >= 3;
    inhalt_.hatNetzKonfig = k >= 9;
    gut = gut && (!inhalt_.hatHwKonfig || text(inhalt_.hwKonfig, B_HW));
    gut = gut && (!inhalt_.hatNetzKonfig || text(inhalt_.netzKonfig, B_NETZ));
    gut = gut && text(inhalt_.bearbeiter, B_TEXT);
    for (auto &b : inhalt_.bemerkungen) {
        gut = gut && text(b, B_TEXT);
    }
    return gut;
}

// Network ID, bus addresses, baud rates, telegram types, controller type.
bool Leser::festeWerte(ParDateiBlock &b, int achse)
{
    const int k = inhalt_.klasse;
    if (achse == 0 && k >= 8 && !wert(b, 9, 0, TYP_INT)) {
        return false;
    }
    // Class 2 holds the bus address in both axis blocks, later classes only in the first. With
    // class 8 the first block has eight lines here (9, twice 10, twice 11, twice 12, then 18) and
    // the second has three (twice 12, then 18).
    if (k == 2 || (k >= 3 && achse == 0)) {
        const int zeilen = k >= 8 ? 2 : 1;
        for (int e = 0; e < zeilen; ++e) {
            if (!wert(b, 10, e, TYP_INT)) {
                return false;
            }
        }
        // One line sets both buses; a bus without an address (-1) gets 1.
        if (zeilen == 1 && !b.werte.empty() && b.werte.back().nummer == 10) {
            // A class 5 file with the address 7 gives 7 for element 0 and for element 1. If the
            // line did not scan, there is no entry to copy and neither element is set.
            b.werte.push_back({10, 1, {}, b.werte.back().ganz, 0.0});
        }
        for (auto &w : b.werte) {
            if (w.nummer == 10 && w.ganz == -1) {
                w.ganz = 1;
            }
        }
    }
    for (int p : {11, 12}) {
        if (k >= 8 && (p == 12 || achse == 0) && !(wert(b, p, 0, TYP_INT) && wert(b, p, 1, TYP_INT))) {
            return false;
        }
    }
    std::string z;
    // Read directly and not through wert, which would turn a line of several characters into "#";
    // here the first character counts.
    if (!zeile(z, B_WERT)) {
        inhalt_.beschaedigt = true;
        return false;
    }
    if (z.empty()) {
        inhalt_.beschaedigt = true;
    } else {
        b.werte.push_back({18, 0, z.substr(0, 1), 0, 0.0});
    }
    return true;
}

// The values from parameter 19 on, in the order of the file's class.
bool Leser::werteGang(ParDateiBlock &b, int achse)
{
    // The order is arranged in a local copy, so this walk does not write to parNummern itself.
    std::array<std::int16_t, 139> reihenfolge = parNummern;
    LADEWERT_VERSIONEN(inhalt_.klasse, reihenfolge);
    const auto start = std::find(reihenfolge.begin(), reihenfolge.end(), 18);
    // Starts behind 18, since festeWerte has used up the lines up to there, and ends at the first
    // number above 209. Without an 18 in the order, nothing is read.
    for (auto it = start == reihenfolge.end() ? start : start + 1; it != reihenfolge.end() && *it <= 209; ++it) {
        const int p = *it;
        // Stands before the load check so that the flag is set even when the class has no line for
        // parameter 98.
        if (p == 98 && inhalt_.klasse < EIGENE_DATEI_KLASSE) {
            b.grobGrenzePruefen = true;
        }
        int maxElement = 0;
        // A parameter the class or axis does not have takes no line from the file.
        if (!SELECT_PAR_LADEN(p, achse, inhalt_.klasse, nullptr, &maxElement, nullptr)) {
            continue;
        }
        const ParEintrag *e = PAR_EINTRAG(p);
        for (int el = 0; el <= maxElement; ++el) {
            // Element -1 marks a text that stands whole on one line; otherwise a text comes as one
            // line for each position. wertSetzen tells the two apart by the sign.
            const int element = e->typ == TYP_TEXT && maxElement == 0 ? -1 : el;
            if (!wert(b, p, element, e->typ)) {
                return false;
            }
        }
    }
    return true;
}

bool Leser::block(int achse)
{
    ParDateiBlock &b = inhalt_.bloecke[static_cast<std::size_t>(achse)];
    std::string z;
    if (!zeile(z, B_SONST)) {
        inhalt_.beschaedigt = true;
        return false;
    }
    // Set as soon as the name line is read, so a block that breaks off later is still taken over
    // with the values it has.
    b.vorhanden = true;
    if (z.empty()) {
        inhalt_.beschaedigt = true;
    } else {
        // Cut before the conversion, which can make several bytes of one character.
        b.achsname = WINDOWS_ZU_UTF8(z.substr(0, ACHSNAME_ZEICHEN));
    }
    return festeWerte(b, achse) && werteGang(b, achse);
}

// A profile is an axis line, then sets of six lines each, closed by a line "E". On damage the
// profile begun is kept with its complete sets, and reading stops.
void Leser::profile()
{
    std::size_t saetze = 0;
    std::string z;
    for (int p = 0; p < ANZ_PROFILE; ++p) {
        if (!zeile(z, B_SONST)) {
            // A file may end before the first profile; once one has been read, all ANZ_PROFILE are
            // expected. The plain assignment loses nothing, as the caller comes here only with
            // beschaedigt still false.
            inhalt_.beschaedigt = p > 0 || inhalt_.leseFehler;
            return;
        }
        ParDateiProfil profil;
        if (!ganzLesen(z, profil.achse) || profil.achse < 0 || profil.achse > 1) {
            profil.achse = 0;
            inhalt_.profile.push_back(profil);
            inhalt_.beschaedigt = true;
            return;
        }
        for (;;) {
            if (!zeile(z, B_SONST)) {
                inhalt_.beschaedigt = true;
                inhalt_.profile.push_back(std::move(profil));
                return;
            }
            if (z == "E") {
                break;
            }
            Sequenz s;
            bool gut = zahlLesen(z, s.sollPos);
            double *felder[4] = {&s.geschw, &s.beschl, &s.verz, &s.stopZeit};
            for (double *f : felder) {
                // After the first bad field no further line is read, and the incomplete set is not
                // stored.
                gut = gut && zeile(z, B_SONST) && zahlLesen(z, *f);
            }
            int ausgang = 0;
            gut = gut && zeile(z, B_SONST) && ganzLesen(z, ausgang);
            s.seqAusg = ausgang;
            if (!gut) {
                inhalt_.beschaedigt = true;
                inhalt_.profile.push_back(std::move(profil));
                return;
            }
            profil.saetze.push_back(s);
            // Beyond what the store holds the rest of the file is not read.
            if (++saetze > static_cast<std::size_t>(MAX_SEQUENZEN)) {
                // saetze counts over all profiles together. The set that exceeds the limit is
                // stored too, so the total can reach MAX_SEQUENZEN + 1, and beschaedigt is not
                // set.
                inhalt_.profile.push_back(std::move(profil));
                return;
            }
        }
        inhalt_.profile.push_back(std::move(profil));
    }
}

// Keeps the selectors and the recording channel of a walk (not the
// trigger channel, which is a value the file sets).
struct WahlSicherung {
    AuswahlSicherung auswahl;
    // Copied when the object is made, so it must exist before the first value is set: the
    // dictionary names these variables as the storage of parameters 61, 71, 201, 8 and 172.
    int drIst = drIstGruppe, regPar = regParGruppe, drRegPar = drRegParGruppe, bus = b_busWahl,
        kanal = sigAufzKanal;
    ~WahlSicherung()
    {
        drIstGruppe = drIst;
        regParGruppe = regPar;
        drRegParGruppe = drRegPar;
        b_busWahl = bus;
        sigAufzKanal = kanal;
    }
};

void wertSetzen(const ParDateiWert &w)
{
    if (w.element < 0) {
        int typ = -1;
        char *bild = static_cast<char *>(const_cast<void *>(PARDATEI_WERT(&typ, w.nummer, 0)));
        if (bild != nullptr) {
            textSetzen(bild, BILD_ZEICHEN, std::string_view(w.text).substr(0, BILD_ZEICHEN));
        }
        return;
    }
    int typ = -1;
    void *adr = const_cast<void *>(PARDATEI_WERT(&typ, w.nummer, w.element));
    if (adr == nullptr) {
        return;
    }
    switch (typ) {
    case TYP_INT:
        *static_cast<int *>(adr) = w.ganz;
        break;
    case TYP_DOUBLE:
        *static_cast<double *>(adr) = w.zahl;
        break;
    case TYP_ZEICHEN:
        *static_cast<char *>(adr) = w.text.empty() ? '#' : w.text[0];
        break;
    default:
        // An image position from the line's first character.
        if (!w.text.empty() && w.element < static_cast<int>(BILD_ZEICHEN)) {
            // adr is the start of the image here, with the element as offset. An empty line leaves
            // its position as it was.
            static_cast<char *>(adr)[w.element] = w.text[0];
        }
        break;
    }
}

} // namespace

int PARDATEI_LESEN(ZeilenQuelle &quelle, ParDateiInhalt &inhalt, bool nurKopf)
{
    inhalt = ParDateiInhalt{};
    Leser leser(quelle, inhalt);
    bool fremd = false, version = false;
    const bool kopfGanz = leser.kopf(fremd, version);
    if (fremd) {
        return PARSE_FREMD;
    }
    if (version) {
        return PARSE_VERSION;
    }
    if (nurKopf) {
        return PARSE_KOPF;
    }
    // The result of the second block is not needed, since beschaedigt already records a failure.
    if (kopfGanz && leser.block(0)) {
        leser.block(1);
    }
    // After damage it is uncertain which line comes next, so no profiles are looked for.
    if (!inhalt.beschaedigt) {
        leser.profile();
    }
    if (inhalt.leseFehler) {
        inhalt.beschaedigt = true;
    }
    return PARSE_GANZ;
}

void PARDATEI_BLOCK_UEBERNEHMEN(const ParDateiBlock &block, int achse, int netzAchse)
{
    if (!block.vorhanden || netzAchse < 0 || netzAchse >= ANZ_NETZACHSEN) {
        return;
    }
    // Must stand before the two selectors are changed. PARDATEI_WERT gets no axis, so the values
    // go by the current selection; the card slot is not chosen here.
    WahlSicherung wahl;
    nrAktiveAchse = achse;
    nrAktA = netzAchse;
    if (!block.achsname.empty()) {
        achsname[netzAchse] = block.achsname;
    }
    for (const auto &w : block.werte) {
        wertSetzen(w);
    }
    // Older files hold no coarse following-error limit: never below the fine one.
    if (block.grobGrenzePruefen && schlFehl[netzAchse] > schlFehlGrob[netzAchse]) {
        // Done after all values are set, because both limits may come from the block. Fine 5.0
        // with coarse 2.0 gives coarse 5.0.
        schlFehlGrob[netzAchse] = schlFehl[netzAchse];
    }
}
