// What the main panel's status line shows: program, port, the link and
// network state, the current axis and the state word of the card.
#include "shell/Statuszeile.h"

#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "parameter/Achsname.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Messdaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

// The file's own names in a namespace of its own: others of the program
// use the same short names.
namespace statusanzeige
{
namespace
{

// Fields of the main panel's status line.
enum Feld : int {
    // The values index both the fields of the status line and the table of minimum widths, and the
    // fields stand from left to right in this order. A new field also needs a larger array and an
    // entry in mindestbreiten.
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

constexpr const char *txtProgramm = "VEXO-Status:";
constexpr const char *txtOnline = "ON-Line";
constexpr const char *txtOffline = "OFF-Line";
constexpr const char *txtNetzOnline = "Network ON-Line";
constexpr const char *txtNetzOffline = "Network OFF-Line";
constexpr const char *txtInkonsistenz = "Parameter inconsistency";
// Indexed by bit 6 times 2 plus bit 5 of the state word. The last entry is empty, so the field
// goes blank when both bits are set.
constexpr std::array<const char *, 4> txtFernbedienung = {"Remote", "Local", "Remote VEXO", ""};
constexpr const char *txtWarnung = "Warning";
constexpr const char *txtFehler = "Error";
constexpr const char *txtBereit = "Ready";
struct Regler {
    const char *text;
    int farbe;
};
constexpr std::array<Regler, 4> txtRegler = {
    {{"Init", SF_ROT}, {"Disabled", SF_ROT}, {"Hold", SF_GELB}, {"Active", SF_GRUEN}}};

void leeren(Feld f)
{
    WriteStatuszeile("", f, SF_SCHWARZ, SF_GRAU);
}

void schreiben(Feld f, std::string_view text, int hinterFarbe = SF_GRAU)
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
    // The range test must stand before the access, because QM4_nummer is the index. Without a
    // valid slot the card counts as off line.
    return QM4_nummer >= 0 && QM4_nummer < ANZ_KARTEN && onlineFlag[QM4_nummer] != '0';
}

void achseUndVerbindung()
{
    // Stays empty when nrAktA is out of range, which blanks the axis field instead of leaving the
    // previous axis on show.
    std::string label;
    if (nrAktA >= 0 && nrAktA < ANZ_NETZACHSEN)
        ACHSNAMEN_DARST(label, achsname[nrAktA].sv(), nrAktA, 0);
    schreiben(F_ACHSE, label);
    if (slotOnline()) {
        schreiben(F_KARTE, txtOnline, SF_GRUEN);
    } else {
        schreiben(F_KARTE, txtOffline, SF_ROT);
        // kartenzustand reports an inconsistency only while this character is '0', so with '2' it
        // stays quiet.
        statusZeichen[SZ_INKONSISTENZ] = '2';
        kartenzustandLeeren();
    }
    if (netzBetrieb)
        schreiben(F_NETZ, netzOnline ? txtNetzOnline : txtNetzOffline, netzOnline ? SF_GRUEN : SF_ROT);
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
    // Keeps the low 16 bits, so a negative status value brings no extra sign bits along.
    const unsigned wort = static_cast<unsigned>(qm4_status) & 0xFFFFU;
    // The message and the yellow field come only on the step from '0' to '1'. The field is not
    // cleared here when bit 15 drops; kartenzustandLeeren does that.
    if (bit(wort, 15) && statusZeichen[SZ_INKONSISTENZ] == '0') {
        MELDUNG_PARAMETER_INKONSISTENZ();
        statusZeichen[SZ_INKONSISTENZ] = '1';
        schreiben(F_INKONSISTENZ, txtInkonsistenz, SF_GELB);
    }
    // 0x0020 gives index 1, "Local"; 0x0040 gives index 2, "Remote VEXO"; 0x0060 gives index 3,
    // the blank text.
    schreiben(F_FERNBEDIENUNG, txtFernbedienung[(bit(wort, 6) ? 2U : 0U) + (bit(wort, 5) ? 1U : 0U)]);
    if (bit(wort, 4))
        schreiben(F_WARNUNG, txtWarnung, SF_GELB);
    else
        leeren(F_WARNUNG);
    if (bit(wort, 3))
        schreiben(F_BEREIT, txtFehler, SF_ROT);
    else
        schreiben(F_BEREIT, txtBereit, SF_GRUEN);
    // 0x0002 gives index 1, "Disabled", and 0x0006 gives index 3, "Active" on green.
    const Regler &r = txtRegler[(bit(wort, 2) ? 2U : 0U) + (bit(wort, 1) ? 1U : 0U)];
    schreiben(F_REGLER, r.text, r.farbe);
}

// The language for a while, put back when it ends.
class SprachSicherung
{
  public:
    SprachSicherung() = default;
    SprachSicherung(const SprachSicherung &) = delete;
    SprachSicherung &operator=(const SprachSicherung &) = delete;
    ~SprachSicherung() { sprache = alt_; }

  private:
    // Read when the object is made, so the object must exist before sprache is changed.
    int alt_ = sprache;
};

// The widest default axis label of every language (slot and axis shown).
std::string breitesterAchsname()
{
    SprachSicherung sicherung;
    std::string breitester;
    // The global language itself is the loop counter and stands at 3 after the last pass, which is
    // no language; sicherung puts the old value back on return.
    for (sprache = 0; sprache < 3; ++sprache) {
        std::string name;
        ACHS_NAME_DEFAULT(name, ANZ_KARTEN - 1, 1, 1);
        if (MeasureText(name).width > MeasureText(breitester).width)
            breitester = name;
    }
    return breitester;
}

// Pixels a field needs to show text whole: its blanks, the 2 pixels the
// fitting leaves and the 2 its right neighbour's frame covers.
int feldBedarf(std::initializer_list<std::string_view> texte)
{
    // The blanks must match those WriteStatuszeile adds. A text that measures 60 pixels with them
    // needs 64: the fitting accepts up to 62 in such a field.
    int bedarf = 0;
    for (std::string_view t : texte)
        bedarf = std::max(bedarf, MeasureText(fmt::format(" {} ", t)).width + 4);
    return bedarf;
}

int mindestbreiten()
{
    std::array<int, 12> bedarf{};
    bedarf[F_PROGRAMM] = feldBedarf({txtProgramm});
    bedarf[F_PORT] = feldBedarf({"COM 8"});
    bedarf[F_KARTE] = feldBedarf({txtOnline, txtOffline});
    bedarf[F_NETZ] = feldBedarf({txtNetzOnline, txtNetzOffline});
    bedarf[F_INKONSISTENZ] = feldBedarf({txtInkonsistenz});
    bedarf[F_ACHSE] = feldBedarf({breitesterAchsname()});
    bedarf[F_LEER_1] = bedarf[F_LEER_2] = feldBedarf({""});
    // The fourth state is blank and needs no room of its own, so it is left out.
    bedarf[F_FERNBEDIENUNG] = feldBedarf({txtFernbedienung[0], txtFernbedienung[1], txtFernbedienung[2]});
    bedarf[F_WARNUNG] = feldBedarf({txtWarnung});
    bedarf[F_REGLER] = feldBedarf({txtRegler[0].text, txtRegler[1].text, txtRegler[2].text, txtRegler[3].text});
    bedarf[F_BEREIT] = feldBedarf({txtBereit, txtFehler});
    return MindestbreitenStatuszeile(bedarf);
}

int anzeigen(int teil)
{
    // The title is redrawn for every teil, even one outside 0 to 3. Part 1 blanks the card-state
    // fields of an offline card but does not fill them for an online one; that takes part 0 or 3.
    HAUPT_TITEL();
    if (teil == 0) {
        schreiben(F_PROGRAMM, txtProgramm);
        leeren(F_BEREIT);
        leeren(F_LEER_1);
        leeren(F_LEER_2);
    }
    if (teil == 0 || teil == 1)
        achseUndVerbindung();
    if (teil >= 0 && teil <= 2)
        schreiben(F_PORT, fmt::format("COM {}", comPort));
    if (teil == 0 || teil == 3) {
        // slotOnline has to come first, since it proves QM4_nummer valid as an index. The version
        // is compared by character code, and a card below ';' gets blank state fields.
        if (slotOnline() && versionNr[QM4_nummer] >= ';')
            kartenzustand();
        else
            kartenzustandLeeren();
    }
    return teil;
}

} // namespace
} // namespace statusanzeige

int STATUSZEILE_MINDESTBREITEN()
{
    return statusanzeige::mindestbreiten();
}

int VEXO_STATUS_ANZEIGE(int teil)
{
    return statusanzeige::anzeigen(teil);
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
