// The fieldbus node window's Send and Read buttons, its notice after a
// change, and the question for the external bus of an offline card.
#include "shell/Busknoten.h"
#include "shell/BusknotenIntern.h"

#include "communication/Abbruch.h"
#include "communication/Linkglobals.h"
#include "communication/Serhand.h"
#include "communication/Verbindung.h"
#include "parameter/Auswahlsicherung.h"
#include "parameter/Meldfenster.h"
#include "parameter/Netzachsen.h"
#include "platform/Ui.h"
#include "resources/hilfe.h"
#include "shell/Kartenidentitaet.h"
#include "shell/Kartenlink.h"

#include <string>

namespace busknotensenden
{
namespace
{

// BUSKNOTEN_MITTEILUNG joins the notice from this text, txtOfflineZuerst when asked for, and
// txtIdNotieren. The later parts begin with two line breaks, which set them off as paragraphs.
constexpr Text3 txtNeustart = {
    "Wenn der angeschlossene Achsregler Teil eines Netzwerks ist,\nso sollten Sie nach Abschluss Ihrer "
    "Änderungen\ndas Netzwerk neu starten (ausschalten, einschalten).",
    "If the connected axis regulator is part of a network,\nthen after terminating your changes,\nyou have to "
    "restart the network (switch off, on ).",
    "Si le régulateur connecté fait partie d'un réseau,\naprès avoir terminé vos modifications,\nil faut "
    "redémarrer le réseau (mettre hors circuit, démarrer)."};
constexpr Text3 txtOfflineZuerst = {
    "\n\nVorgehend schalten Sie VEXO bitte in\nOffLine Modus (Menü 'Datei_On Line/Off Line').",
    "\n\nPlease first change VEXO into mode\nOff Line (menu 'File_On Line/Off Line').",
    "\n\nAuparavant veuillez changer VEXO en\nmode Off Line (menu 'Fichier_On Line/Off Line')."};
constexpr Text3 txtIdNotieren = {
    "\n\nWurde eine Netz ID Nr. geändert, so notieren Sie bitte\ndie neuen Werte, schliessen Sie Vexo an das "
    "Master-QM4 an,\nund prüfen oder korrigieren Sie im Netzbetrieb Modus\ndie Netzkonfiguration (Menü "
    "'Konfiguration_Netz')",
    "\n\nIf you made any changes in the Net ID Nr.,\nplease note the new values. Connect VEXO to\nthe Master QM4 "
    "and verify or correct in network service mode\nthe network configuration (Menu 'Configuration_Network').",
    "\n\nSi un No. ID Réseau a été changé, veuillez noter\nles nouvelles valeurs, connecter VEXO à l'QM4 Maître, "
    "et\nvérifier ou corriger, en mode réseau,\nla configuration réseau (menu 'Configuration_Réseau')"};
// Shown when einrichten fails at any step, including when the ID read back differs from the one
// sent.
constexpr Text3 txtIdFehlgeschlagen = {"Die Änderung der ZOR-CAN ID Nummer\nist fehlgeschlagen !",
                                       "The setting of ZOR-CAN ID-Number failed !",
                                       "La modification du numéro ZOR-CAN QM4-ID\nn'a pas réussite !"};
// Only for a master whose network ID is out of range. A slave's bad ID, or a bad address on
// either, gives txtReglerUngueltig.
constexpr Text3 txtMasterIdUngueltig = {
    "Der angeschlossene Master weist eine\nungültige Netz-ID auf ! Bitte nehmen\nSie mit Ihrem Händler Kontakt auf.",
    "The connected master has an invalid network ID\nPlease contact your distributor.",
    "Le régulateur 'maître' connecté possède\nun numéro QM4-ID invalable !\nVeuillez contacter votre distributeur."};
constexpr Text3 txtReglerUngueltig = {
    "Der angeschlossene Regler weist eine ungültige Netz-ID\noder eine ungültige ZOR-CAN Adresse auf !\nBitte "
    "korrigieren Sie und senden Sie noch einmal.",
    "The connected regulator has an invalid network ID\nor an invalid ZOR-CAN network adress !\nPlease justify and "
    "send again.",
    "Le régulateur connecté possède un numéro QM4-ID\nou une adresse ZOR-CAN invalable !\nVeuillez les ajuster et "
    "retransmettre."};
constexpr Text3 txtExternFrage = {
    "In der aktuellen Hardwarekonfiguration ist\nkein externer Bus definiert.\nMöchten Sie einen externen Bus "
    "definieren ?",
    "The actual hardwareconfiguration doesn't\nprovide a bus port. Do you want to define one ?",
    "La configuration de matériel actuelle n'a pas pourvue\nun port bus. Voulez-vous en spécifier ?"};
constexpr Text3 txtBitteWaehlen = {"Bitte wählen Sie...", "Please choose...", "Veuillez choisir..."};
constexpr Text3 txtExternTyp = {"Bustyp externer Bus", "Bus type external bus", "Type de bus externe"};

// The same upper limits as feldGeaendert allows for entry; lesenSchritt also uses them to replace
// values out of range.
constexpr int MAX_NETZ_ID = 15, MAX_ADRESSE = 255;

// The last external bus chosen: 1 Profibus DP, 2 CAN Open.
int externeWahl = 1;

std::size_t slot()
{
    return static_cast<std::size_t>(QM4_nummer);
}

void warnen(const Text3 &t)
{
    MELDUNGS_FENSTER(0, 4, 1, TXT(txtMeldungsTitel), TXT(t), sprache);
}

// The card wired to the PC, connected for the time of a button. Its
// identity is the PC's only while the button runs.
struct Verbunden {
    bool online = false;
    bool master = false;
    // '/' comes directly before '0' in the character set, so until verbinden fills it in, it ranks
    // below all digits.
    char stufe = '/';
};

Verbunden verbinden()
{
    Verbunden v;
    const std::size_t s = slot();
    const int r = VERBINDUNG_HERSTELLEN();
    // Kept in v because einrichten and lesenSchritt write it back to kommStufe before their
    // transfers.
    v.stufe = kommStufe[s];
    // Character 12 of the hardware configuration counts only from level '8' on; below that a card
    // is not taken for a master here.
    v.master = v.stufe >= '8' && hwKonfig[s][12] == '2';
    onlineFlag[s] = r == 0 ? '1' : '0';
    // Result 8 also counts as connected, after OPEN_COM, and makes the card a master whatever
    // character 12 says.
    if (r == 8) {
        OPEN_COM(1);
        onlineFlag[s] = '1';
        v.master = true;
    }
    v.online = onlineFlag[s] == '1';
    return v;
}

// The connected card's role for the rules; '0' when it has no internal bus.
char rolleVon(const Verbunden &v)
{
    // Level and character must both fit, otherwise the answer is '0'. If they do, v.master
    // decides: after result 8 a card with '1' at character 12 is still treated as '2'.
    const char r = hwKonfig[slot()][12];
    if (v.stufe < '8' || (r != '1' && r != '2'))
        return '0';
    return v.master ? '2' : '1';
}

bool einrichten(Busfenster &f, const Verbunden &v, char rolle)
{
    const std::size_t s = slot();
    kommStufe[s] = v.stufe;
    // A master is sent its network ID but no address; other cards get both.
    if (v.master ? BUSKNOTEN_AUSWAHL({PARAM_BUSWAHL, PARAM_NETZ_ID}, 1) != 0
                 : BUSKNOTEN_AUSWAHL({PARAM_BUSWAHL, PARAM_NETZ_ID, PARAM_ADRESSE}, 1) != 0)
        return false;
    // For a master, SELECT_QM4_DIRECT must also succeed before the check below; a slave skips this
    // step.
    if (rolle == '2' && SELECT_QM4_DIRECT(0) != 0)
        return false;
    // Shares its mark with feldGeaendert, so the notice appears once per window whichever of the
    // two comes first. It comes without the off-line hint, as Send is offered only off line.
    if (!f.mitgeteilt) {
        f.mitgeteilt = true;
        BUSKNOTEN_MITTEILUNG(f.meldPanel, 0);
    }
    // The ID sent is remembered, then PARAM_KNOTEN_NR is read and QM4_nummer compared with it:
    // with 5 sent, 5 means success and 0 failure. A read result of 1 fails at once.
    const int id = b_netzID[s];
    const AuswahlSicherung auswahl;
    if (BUSKNOTEN_AUSWAHL({PARAM_KNOTEN_NR}, 0) == 1)
        return false;
    // The comparison is evaluated before auswahl is destroyed, so it sees QM4_nummer as the read
    // left it.
    return QM4_nummer == id;
}

void sendenSchritt(Busfenster &f, const Verbunden &v)
{
    if (!v.online)
        return;
    const char rolle = rolleVon(v);
    // Role '0' means there is nothing to send; the test is called only to show the rule that is
    // broken.
    if (rolle == '0') {
        BUSKNOTEN_TEST(PRUEFE_ADRESSE, '0');
        return;
    }
    // Both checks come before the first transfer, so a refused value does not reach the card.
    if (BUSKNOTEN_TEST(PRUEFE_ADRESSE, rolle) != 0 || BUSKNOTEN_TEST(PRUEFE_NETZ_ID, rolle) != 0)
        return;
    // beenden reads this mark to decide whether OK and Cancel must reconnect the card; each Send
    // that gets this far sets it anew.
    f.eingerichtet = einrichten(f, v, rolle);
    if (!f.eingerichtet)
        warnen(txtIdFehlgeschlagen);
}

void lesenSchritt(Busfenster &f, const Verbunden &v)
{
    if (!v.online)
        return;
    const std::size_t s = slot();
    const char rolle = rolleVon(v);
    if (rolle == '0') {
        BUSKNOTEN_TEST(PRUEFE_ADRESSE, '0');
        return;
    }
    kommStufe[s] = v.stufe;
    // The bus choice is sent before the two values are read, and the read is skipped when that
    // fails, leaving the slot's values alone.
    if (BUSKNOTEN_AUSWAHL({PARAM_BUSWAHL}, 1) != 0 || BUSKNOTEN_AUSWAHL({PARAM_NETZ_ID, PARAM_ADRESSE}, 0) != 0)
        return;
    bool fehler = false;
    // An ID outside 0 to 15 is replaced by 15, so 20 becomes 15. A master gets its own message and
    // fehler stays false, so its rule check can still follow.
    if (b_netzID[s] < 0 || b_netzID[s] > MAX_NETZ_ID) {
        b_netzID[s] = MAX_NETZ_ID;
        if (v.master)
            warnen(txtMasterIdUngueltig);
        else
            fehler = true;
    }
    // Index 0 is the internal bus, the only one the two buttons are offered for. An address of 300
    // becomes 255 and counts as an error.
    int &adresse = b_adresse[s][0];
    if (adresse < 0 || adresse > MAX_ADRESSE) {
        adresse = MAX_ADRESSE;
        fehler = true;
    }
    // The rules are checked only when no replacement was reported as an error, so the user does
    // not get two messages for the same values.
    if (fehler)
        warnen(txtReglerUngueltig);
    else
        BUSKNOTEN_TEST(PRUEFE_ADRESSE, rolle);
    (void)f;
}

// Steps 1, 2 and 4 of both buttons around the step of each: the slot's
// identity and the selection as they were, the card off line again.
template <class Schritt> void mitKarte(Busfenster &f, int taste, Schritt schritt)
{
    // Dimmed while the card is connected, so the button cannot be pressed again during its own
    // work.
    SetCtrlAttribute(f.panel, taste, Attr::Dimmed, 1);
    {
        // The inner block sets the order: the link is closed first, then the destructors put back
        // identity and selection, and only then do the lines below read QM4_nummer.
        const AuswahlSicherung auswahl;
        const KartenIdentitaetSicherung identitaet(QM4_nummer);
        const Verbunden v = verbinden();
        schritt(f, v);
        // Runs whatever the step did, even when it gave up early or the connection failed.
        KOMM_ABBRUCH_WAHL(1);
    }
    SetCtrlAttribute(f.panel, taste, Attr::Dimmed, 0);
    // The chosen card, its axis and the network-wide axis number are derived again from the
    // restored globals.
    gewaehlteKarte = QM4_nummer;
    gewaehlteAchse = nrAktiveAchse;
    nrAktA = NR_NETZ_ACHSE(QM4_nummer, nrAktiveAchse, 0);
}

} // namespace
} // namespace busknotensenden

void BUSKNOTEN_SENDEN(Busfenster &f)
{
    busknotensenden::mitKarte(f, P_BUSINFO_SENDEN_TASTE, busknotensenden::sendenSchritt);
}

void BUSKNOTEN_LESEN(Busfenster &f)
{
    busknotensenden::mitKarte(f, P_BUSINFO_LESEN_TASTE, busknotensenden::lesenSchritt);
    // Reading may have replaced the slot's values, so the fields are filled again; the layout
    // stays as it is.
    BUSKNOTEN_INFO_BESCHR(f, 2);
}

int BUSKNOTEN_MITTEILUNG(int panel, int offlineHint)
{
    SetPanelAttribute(panel, Attr::Height, 290);
    SetPanelAttribute(panel, Attr::Width, 510);
    SetPanelAttribute(panel, Attr::Title, TXT(txtMeldungsTitel));
    // At 560 the Esc button lies outside the panel's width of 510, so it exists but is not
    // visible.
    SetCtrlAttribute(panel, P_MELD_OK_ESC_TASTE, Attr::Left, 560);
    SetCtrlAttribute(panel, P_MELD_OK_OK_TASTE, Attr::Top, 240);
    int breite = 0;
    GetCtrlAttribute(panel, P_MELD_OK_OK_TASTE, Attr::Width, &breite);
    // Centres the button: a width of 90 gives a left edge of 210.
    SetCtrlAttribute(panel, P_MELD_OK_OK_TASTE, Attr::Left, (510 - breite) / 2);
    SetCtrlAttribute(panel, P_MELD_OK_OK_TASTE, Attr::Label, TXT(txtOk));
    std::string text = TXT(busknotensenden::txtNeustart);
    if (offlineHint)
        text += TXT(busknotensenden::txtOfflineZuerst);
    text += TXT(busknotensenden::txtIdNotieren);
    SetCtrlVal(panel, P_MELD_OK_TEXTMSG, text);
    InstallPopup(panel);
    SetActiveCtrl(panel, P_MELD_OK_OK_TASTE);
    int p = 0, c = 0;
    // Waits for the first event of any kind. Meanwhile the focus is returned to OK whenever it
    // lands on the Esc button outside the panel.
    while (GetUserEvent(0, &p, &c) == EV_NONE) {
        if (GetActiveCtrl(panel) == P_MELD_OK_ESC_TASTE)
            SetActiveCtrl(panel, P_MELD_OK_OK_TASTE);
    }
    return RemovePopup(panel);
}

int AUSWAHL_BUS_EXTERN()
{
    // Only answer 2 goes on to the choice; any other ends with 0.
    if (MELDUNGS_FENSTER(2, 3, 1, TXT(txtBestaetigungsTitel), TXT(busknotensenden::txtExternFrage),
                         sprache) != 2)
        return 0;
    // The remembered choice is preselected in the list, so it must be one of the two values
    // offered.
    if (busknotensenden::externeWahl != 1 && busknotensenden::externeWahl != 2)
        busknotensenden::externeWahl = 1;
    static const char *const namen[] = {"Profibus DP", "CAN Open"};
    // Runs parallel to namen: the entry at a position returns the value at the same position, and
    // the count of 2 passed below must match both arrays.
    static const int werte[] = {1, 2};
    // Works on a copy, so a cancelled choice leaves the remembered one untouched for the next
    // question.
    int wahl = busknotensenden::externeWahl;
    if (AUSWAHL_FENSTER_1(&wahl, 1, 0, TXT(busknotensenden::txtBitteWaehlen),
                          TXT(busknotensenden::txtExternTyp), "11", namen, werte, 2, sprache) < 0)
        return 0;
    busknotensenden::externeWahl = wahl;
    return wahl;
}
