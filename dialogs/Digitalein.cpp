// The digital I/O dialog: forces each digital input and output of the
// current card on or off, or leaves it free; every change goes to the card
// at once, OK makes the card store it, Cancel puts the images back.
#include "communication/Achsliste.h"
#include "communication/Achswechsel.h"
#include "communication/Befehle.h"
#include "communication/Befehlsenden.h"
#include "communication/Gruppelesen.h"
#include "communication/Gruppesenden.h"
#include "communication/Linkglobals.h"
#include "communication/Werttext.h"
#include "dialogs/Dialogtexte.h"
#include "dialogs/Digitallogik.h"
#include "dialogs/Kartenbefehl.h"
#include "dialogs/Konfig.h"
#include "parameter/EingabeFenster.h"
#include "parameter/Kartendaten.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/Ui.h"
#include "resources/zuordnung.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace digitalein
{
namespace
{

// K carries the inputs and M the outputs. In both groups the number for reading is 16 above the
// one for writing: 201 and 217, 203 and 219.
constexpr int GRUPPE_K_SCHREIBEN = 201, GRUPPE_K_LESEN = 217;
constexpr int GRUPPE_M_SCHREIBEN = 203, GRUPPE_M_LESEN = 219;
constexpr int FARBE_GRUEN = 0x00A000, FARBE_ROT = 0xFF0000, FARBE_FREI = 0x000000;

constexpr Text3 txtTitel = {"Digitale E/A setzen", "Set digital I/O", "Placer E/S digitales"};
constexpr Text3 txtEingaenge = {"Digitale Eingänge", "Digital Inputs", "Entrées digitales"};
constexpr Text3 txtAusgaenge = {"Digitale Ausgänge", "Digital Outputs", "Sorties digitales"};
// The index is at once the ring value of a switch and, with '0' added, its character in the image:
// 0 off, 1 on, 2 free.
constexpr std::array<Text3, 3> txtZustand = {
    {{"aus", "off", "arrêt"}, {"ein", "on", "marche"}, {"frei", "free", "libre"}}};
constexpr Text3 txtErzwungen = {
    "Einige Digitale Ein- oder Ausgänge sind auf einen festen\nWert gesetzt. Dies könnte das "
    "Achsreglerverhalten\nbeinflussen.",
    "Some digital Inputs or Outputs are set to a fixed value\nThis may influence the axis controller behaviour.",
    "Quelques entrées/sorties digitales sont mises à une valeur fixe\nCeci pourrait influencer le comportement "
    "du régulateur d'axe."};

// The controls of one of the two panels.
struct DigeaPanel {
    // ein0 and aus0 are the ids of the first switches. The code reaches switch i as ein0 + i, so
    // the ids of a row must be consecutive in the resource.
    int id, ein0, anzEin, aus0, anzAus, achse, ok, abbr, text, text2, deko, deko2;
};
constexpr DigeaPanel panelKlein = {P_DIGEA,         P_DIGEA_DE_0,     18, P_DIGEA_DA_0, 6,
                                   P_DIGEA_ACHSE,   P_DIGEA_OK_TASTE, P_DIGEA_ABBR_TASTE,
                                   P_DIGEA_TEXTMSG, P_DIGEA_TEXTMSG_2, P_DIGEA_DECORATION,
                                   P_DIGEA_DECORATION_2};
constexpr DigeaPanel panelGross = {P_DIGEA_1,         P_DIGEA_1_DE_0,     28, P_DIGEA_1_DA_0, 18,
                                   P_DIGEA_1_ACHSE,   P_DIGEA_1_OK_TASTE, P_DIGEA_1_ABBR_TASTE,
                                   P_DIGEA_1_TEXTMSG, P_DIGEA_1_TEXTMSG_2, P_DIGEA_1_DECORATION,
                                   P_DIGEA_1_DECORATION_2};

std::size_t slot()
{
    // A negative QM4_nummer turns into a very large index here, which is why DIGEA_TEST compares
    // the slot with ANZ_KARTEN before it uses it.
    return std::size_t(QM4_nummer);
}

// A character of an image; the text grows with free ones up to it.
void bildSetzen(Text<32> &bild, int i, char c)
{
    // Edits a copy and writes it back whole. With the image "01", i = 4 and c = '1', the copy
    // grows to "01222" and ends as "01221".
    std::string s(bild.sv());
    if (s.size() <= std::size_t(i))
        s.resize(std::size_t(i) + 1, '2');
    s[std::size_t(i)] = c;
    bild = s;
}

char bildZeichen(const Text<32> &bild, int i)
{
    const std::string_view s = bild.sv();
    // A position beyond the end reads as free, so a short or empty image needs no padding before
    // it is shown or compared.
    return std::size_t(i) < s.size() ? s[std::size_t(i)] : '2';
}

void gesendetMerken()
{
    // Runs after the images were read or put back, for both write groups; flags and letzte only
    // receive results that nobody here needs.
    std::array<int, ANZ_WERTE> flags{};
    int letzte = 0;
    for (int befehl : {GRUPPE_K_SCHREIBEN, GRUPPE_M_SCHREIBEN})
        SENDEWERT_VERSIONEN(&befehl, flags, &letzte, 1);
}

// One opening of the dialog. ausfuehren reads the card, loads a panel and turns the event loop
// until ok or abbruch clears offen. The edits live in the global images digEin and digAus of the
// slot, not in the class; the class holds what is needed to undo them and to know which cards were
// touched.
class DigitalDialog
{
  public:
    void ausfuehren();

  private:
    void karteLesen();
    void beschriften();
    void schalterZeigen();
    void schalterFaerben(int ctrl, int wert);
    void achsWechsel();
    bool schalter(int ctrl);
    void ok();
    void andereZuruecksetzen();
    void abbruch();

    // Chosen once, when the dialog opens; an axis change keeps the loaded panel, so code that
    // walks the switches has to respect its size.
    const DigeaPanel *p = &panelKlein;
    int panel = 0;
    bool offen = true;
    std::string kopieEin, kopieAus; // the current card's images as read
    // Set at each read of a card, from the images just read; ok asks about forced values only when
    // this is false.
    bool erzwungenBeimEintritt = false;
    // The onlineFlag last seen by the loop; a difference makes it rebuild the axis list.
    ProKarte<char> online{};
    // Each slot's images as first read in this opening: OK marks the slots
    // whose images differ from them.
    std::array<std::optional<std::pair<std::string, std::string>>, ANZ_KARTEN> gelesen;
    // The cards that got a write: OK stores and Cancel reloads each of them.
    ProKarte<bool> geschrieben{};
};

void DigitalDialog::karteLesen()
{
    // Both groups must be read first, because everything below works on the images of the current
    // slot.
    WERTE_LESEN(GRUPPE_K_LESEN, 1, 0, 0);
    WERTE_LESEN(GRUPPE_M_LESEN, 1, 0, 0);
    kopieEin.clear();
    kopieAus.clear();
    // Copies exactly as many characters as the card has inputs, with '2' for missing ones, so the
    // length of the copy equals the input count.
    for (int i = 0; i < anzDigEin[slot()]; ++i)
        kopieEin.push_back(bildZeichen(digEin[slot()], i));
    for (int i = 0; i < anzDigAus[slot()]; ++i)
        kopieAus.push_back(bildZeichen(digAus[slot()], i));
    // Judged before the copies may be replaced below, so it describes the card as it is now and
    // not as it was first read.
    erzwungenBeimEintritt = DIGEA_ERZWUNGEN(kopieEin, int(kopieEin.size()), kopieAus, int(kopieAus.size())) != 0;
    // Back on a card edited earlier in this opening: Cancel goes back to
    // its images of then, not to the edits read again.
    if (gelesen[slot()])
        std::tie(kopieEin, kopieAus) = *gelesen[slot()];
    else
        gelesen[slot()] = std::pair{kopieEin, kopieAus};
    gesendetMerken();
}

void DigitalDialog::beschriften()
{
    SetPanelAttribute(panel, Attr::Title, TXT(txtTitel));
    if (netzBetrieb) {
        SetCtrlAttribute(panel, p->achse, Attr::Visible, 1);
        SetCtrlAttribute(panel, p->achse, Attr::Label, TXT(txtAchse));
        ACHSLISTE(panel, p->achse, 1);
        SetCtrlVal(panel, p->achse, nrAktA);
    } else {
        SetCtrlAttribute(panel, p->achse, Attr::Visible, 0);
    }
    SetCtrlAttribute(panel, p->ok, Attr::Label, TXT(txtOk));
    SetCtrlAttribute(panel, p->abbr, Attr::Label, TXT(txtAbbrechen));
    SetCtrlVal(panel, p->text, TXT(txtEingaenge));
    SetCtrlVal(panel, p->text2, TXT(txtAusgaenge));
    // Fills the state texts of all switches in a row but shows only those the card has. With 18
    // switches and 16 inputs, the last two are hidden. An axis change runs this again, so it must
    // be able to show them again too.
    const auto zeigen = [this](int erstes, int anzahl, int sichtbar) {
        for (int i = 0; i < anzahl; ++i) {
            const int c = erstes + i;
            for (int z = 0; z < 3; ++z)
                ReplaceListItem(panel, c, z, TXT(txtZustand[std::size_t(z)]), z);
            SetCtrlAttribute(panel, c, Attr::Visible, i < sichtbar ? 1 : 0);
        }
    };
    zeigen(p->ein0, p->anzEin, anzDigEin[slot()]);
    zeigen(p->aus0, p->anzAus, anzDigAus[slot()]);
}

// Forced on green, forced off red, free in the panel's colours.
void DigitalDialog::schalterFaerben(int ctrl, int wert)
{
    if (wert == 1)
        SetCtrlAttribute(panel, ctrl, Attr::TextColour, FARBE_GRUEN);
    else if (wert == 0)
        SetCtrlAttribute(panel, ctrl, Attr::TextColour, FARBE_ROT);
    else
        SetCtrlAttribute(panel, ctrl, Attr::TextColour, FARBE_FREI);
}

void DigitalDialog::schalterZeigen()
{
    // The smaller of the two counts keeps the loop inside both the panel's row of switches and the
    // card's inputs.
    for (int i = 0; i < std::min(p->anzEin, anzDigEin[slot()]); ++i) {
        // The character becomes the ring value: '2' - '0' gives 2, free.
        const int w = bildZeichen(digEin[slot()], i) - '0';
        SetCtrlVal(panel, p->ein0 + i, w);
        schalterFaerben(p->ein0 + i, w);
    }
    for (int i = 0; i < std::min(p->anzAus, anzDigAus[slot()]); ++i) {
        const int w = bildZeichen(digAus[slot()], i) - '0';
        SetCtrlVal(panel, p->aus0 + i, w);
        schalterFaerben(p->aus0 + i, w);
    }
}

void DigitalDialog::ausfuehren()
{
    // Finds the card of the current axis first, since slot() and with it every image access
    // depends on QM4_nummer.
    QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0);
    karteLesen();
    online = onlineFlag;
    // Comes after the read and before the load: the card type decides which panel, and so which
    // control ids, the rest of the dialog uses.
    p = kartentypNr[slot()] == '4' ? &panelGross : &panelKlein;
    panel = LoadPanel(0, "zuordnung.uir", p->id);
    if (panel <= 0)
        return;
    beschriften();
    schalterZeigen();
    SetActiveCtrl(panel, p->ein0);
    FENSTER_GROESSE(panel, 80, -1, -1, 0);
    InstallPopup(panel);
    while (offen) {
        if (online != onlineFlag && netzBetrieb) {
            online = onlineFlag;
            ACHSLISTE(panel, p->achse, 1);
            SetCtrlVal(panel, p->achse, nrAktA);
        }
        int ep = 0, ctrl = 0;
        // Only commits on this panel go further; after any other event the turn starts again with
        // the check of the online state.
        if (GetUserEvent(1, &ep, &ctrl) != EV_COMMIT || ep != panel)
            continue;
        if (ctrl == p->achse)
            achsWechsel();
        else if (ctrl == p->ok)
            ok();
        else if (ctrl == p->abbr)
            abbruch();
        else
            schalter(ctrl);
    }
    DiscardPanel(panel);
}

void DigitalDialog::achsWechsel()
{
    int neu = nrAktA;
    GetCtrlVal(panel, p->achse, &neu);
    if (neu == nrAktA)
        return;
    // Kept so that a failed lookup can put axis, slot and ring back as they were.
    const int alteAchse = nrAktA, alteKarte = QM4_nummer;
    nrAktA = neu;
    if (QM4_NR_ACHS_NR(&QM4_nummer, &nrAktiveAchse, nullptr, nrAktA, 0) < 0) {
        nrAktA = alteAchse;
        QM4_nummer = alteKarte;
        SetCtrlVal(panel, p->achse, nrAktA);
        return;
    }
    ACHSE_ANWAEHLEN();
    // Another axis of the same card shares its images, so nothing has to be read or drawn again.
    if (QM4_nummer == alteKarte)
        return;
    // The read comes first because captions and switches are drawn from the counts and images of
    // the new slot.
    karteLesen();
    beschriften();
    schalterZeigen();
}

bool DigitalDialog::schalter(int ctrl)
{
    int wert = 2;
    // The id gives the input: ein0 + 20 is input 20, provided the card has that many. Controls
    // outside both rows fall through to false.
    if (ctrl >= p->ein0 && ctrl < p->ein0 + std::min(p->anzEin, anzDigEin[slot()])) {
        const int i = ctrl - p->ein0;
        GetCtrlVal(panel, ctrl, &wert);
        // The image must be changed before the send, which gets only the group and the byte code
        // and no value.
        bildSetzen(digEin[slot()], i, char('0' + wert));
        schalterFaerben(ctrl, wert);
        // Marked before the send and whatever its result, so that Cancel also reloads a card whose
        // write failed.
        geschrieben[slot()] = true;
        WERTE_SENDEN(GRUPPE_K_SCHREIBEN, 1, DIGEIN_CODE(i));
        return true;
    }
    if (ctrl >= p->aus0 && ctrl < p->aus0 + std::min(p->anzAus, anzDigAus[slot()])) {
        const int i = ctrl - p->aus0;
        GetCtrlVal(panel, ctrl, &wert);
        bildSetzen(digAus[slot()], i, char('0' + wert));
        schalterFaerben(ctrl, wert);
        geschrieben[slot()] = true;
        // DIGAUS_CODE picks the value that holds the output: output 5 goes with ' ', output 6 with
        // '!'.
        WERTE_SENDEN(GRUPPE_M_SCHREIBEN, 1, DIGAUS_CODE(i));
        return true;
    }
    return false;
}

void DigitalDialog::ok()
{
    int erzwungen = 0;
    // Asks only when the card had nothing forced at its read and has now. If the user declines,
    // the dialog stays open with nothing stored or marked.
    if (!erzwungenBeimEintritt && DIGEA_TEST(2, &erzwungen) == 0)
        return;
    BEFEHL_AN_KARTEN(SAVE_TO_EEPROM, 1, geschrieben);
    RemovePopup(panel);
    // The card shown is marked whether or not an image changed; a card
    // edited earlier through the axis ring only when its images differ.
    datenGeaendert[slot()] = '1';
    for (std::size_t k = 0; k < gelesen.size(); ++k)
        if (gelesen[k] && (DIGEA_ANDERS(digEin[k].sv(), gelesen[k]->first, anzDigEin[k]) ||
                           DIGEA_ANDERS(digAus[k].sv(), gelesen[k]->second, anzDigAus[k])))
            datenGeaendert[k] = '1';
    offen = false;
}

// The images of the other cards written to as first read; their reload
// sends the input image first.
void DigitalDialog::andereZuruecksetzen()
{
    // The current slot is left out because abbruch has already put it back from kopieEin and
    // kopieAus.
    for (std::size_t k = 0; k < gelesen.size(); ++k)
        if (k != slot() && geschrieben[k] && gelesen[k]) {
            for (int i = 0; i < int(gelesen[k]->first.size()); ++i)
                bildSetzen(digEin[k], i, gelesen[k]->first[std::size_t(i)]);
            for (int i = 0; i < int(gelesen[k]->second.size()); ++i)
                bildSetzen(digAus[k], i, gelesen[k]->second[std::size_t(i)]);
        }
}

void DigitalDialog::abbruch()
{
    bool warErzwungen = false;
    for (int i = 0; i < int(kopieEin.size()); ++i) {
        // The edited character has to be looked at before the next line overwrites it.
        warErzwungen |= bildZeichen(digEin[slot()], i) != '2';
        bildSetzen(digEin[slot()], i, kopieEin[std::size_t(i)]);
    }
    for (int i = 0; i < int(kopieAus.size()); ++i) {
        warErzwungen |= bildZeichen(digAus[slot()], i) != '2';
        bildSetzen(digAus[slot()], i, kopieAus[std::size_t(i)]);
    }
    int erzwungen = 0;
    // Tells the user when the restored images force something although the edited ones did not.
    // With '2' on show and '1' in the copy, the notice appears.
    if (!warErzwungen)
        DIGEA_TEST(1, &erzwungen);
    // All images must be back before the reload below, which sends from them.
    andereZuruecksetzen();
    BEFEHL_AN_KARTEN(LOAD_FROM_EEPROM, 0, geschrieben);
    gesendetMerken();
    RemovePopup(panel);
    offen = false;
}

} // namespace
} // namespace digitalein

int DIGEA_TEST(int mode, int *forced)
{
    const std::size_t k = digitalein::slot();
    // A slot outside the table counts as having nothing forced.
    const int f = k < ANZ_KARTEN ? DIGEA_ERZWUNGEN(digEin[k].sv(), anzDigEin[k], digAus[k].sv(), anzDigAus[k]) : 0;
    if (forced)
        *forced = f;
    if (f == 0)
        return 1;
    // Mode 1 only informs and returns 1. Any other mode asks, and 0 then means that the user does
    // not want to go on.
    if (mode == 1) {
        MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(digitalein::txtErzwungen), sprache);
        return 1;
    }
    return MELDUNGS_FENSTER(1, 4, 0, TXT(txtMeldungsTitel), TXT(digitalein::txtErzwungen), sprache) == 2 ? 1
                                                                                                         : 0;
}

void DIGITALEIN()
{
    // A new object for each opening, so the first-read images and the write marks start empty.
    digitalein::DigitalDialog dialog;
    dialog.ausfuehren();
}
