// Every parameter and configuration dialog (off line but the scaling aid)
// in German, English and French, alone and in a network on its master and
// on a node: a screenshot of each (dialogbild_<name>[_master|_knoten]_
// <de|en|fr>.png), and on it no text cut or drawn over
// another, none reaching out of the window, no ring item cut, no frame
// left empty and no picture without its drawing; and each caption's
// letter, pressed with Alt, brings the focus to its control.
#include "communication/Linkglobals.h"
#include "dialogs/Konfig.h"
#include "dialogs/Paramet.h"
#include "dialogs/Signale.h"
#include "parameter/Kartendaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "platform/UiProbe.h"
#include "tests/support/Dialogstrecke.h"
#include "tests/support/Kartenstart.h"
#include "tests/support/Tastenbuchstaben.h"
#include "tests/support/Textbreite.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

using namespace uitest;

namespace
{

struct Dialogbild {
    const char *name;
    void (*dialog)();
    const char *abbr;                  // the control that closes it
    std::function<void()> lage;        // the state it is opened in
    std::vector<Answer> vorher;        // what the user does before the look
    emu::CardSpec karte = emu::cardSpec("QM4KK", ';');
};

// The frames without a control inside and the pictures without an image.
std::vector<std::string> leereRahmenImBild(int p)
{
    struct Feld {
        int id, typ;
        QRect r;
    };
    std::vector<Feld> sichtbar;
    for (int id = 2; id < 400; ++id) {
        int typ = 0, v = 0;
        if (GetCtrlAttribute(p, id, Attr::CtrlType, &typ) < 0)
            continue;
        if (GetCtrlAttribute(p, id, Attr::Visible, &v) < 0 || !v)
            continue;
        sichtbar.push_back({id, typ,
                            QRect(CtrlInt(p, id, Attr::Left), CtrlInt(p, id, Attr::Top), CtrlInt(p, id, Attr::Width),
                                  CtrlInt(p, id, Attr::Height))});
    }
    std::vector<std::string> leer;
    for (const Feld &f : sichtbar) {
        std::string name;
        GetCtrlAttribute(p, f.id, Attr::ConstantName, &name);
        // A decoration a few pixels thin is a dividing line, no frame.
        if (f.typ == CTRL_DECORATION && f.r.width() > 4 && f.r.height() > 4) {
            bool inhalt = false;
            for (const Feld &g : sichtbar)
                inhalt = inhalt || (g.typ != CTRL_DECORATION && f.r.contains(g.r.center()));
            if (!inhalt)
                leer.push_back(name + " is an empty frame");
        } else if (f.typ == CTRL_PICTURE) {
            bool bild = false;
            for (const QLabel *l : PanelWidget(p)->findChildren<QLabel *>())
                bild = bild || (l->property("vexoCtrl").toInt() == f.id && !l->pixmap().isNull());
            if (!bild)
                leer.push_back(name + " shows no picture");
        }
    }
    return leer;
}

// The captions above fields whose text is wider or higher than the
// caption the panel gives it.
std::vector<std::string> abgeschnitteneBeschriftungen(int p)
{
    std::vector<std::string> cut;
    QWidget *flaeche = PanelWidget(p);
    for (const QLabel *l : flaeche->findChildren<QLabel *>()) {
        if (l->property("vexoCtrl").isValid() || l->parentWidget() != flaeche || !l->isVisibleTo(flaeche) ||
            l->text().isEmpty())
            continue;
        const QRect noetig = l->fontMetrics().boundingRect(QRect(), int(l->alignment()), l->text());
        if (noetig.width() > l->width() || noetig.height() > l->height())
            cut.push_back("caption \"" + l->text().toStdString() + "\" needs " + std::to_string(noetig.width()) +
                          "x" + std::to_string(noetig.height()));
    }
    return cut;
}

std::vector<std::string> bildFehler(int p)
{
    std::vector<std::string> alle = textFehler(p);
    for (auto *f : {&ausserhalbTexte, &abgeschnitteneRinge, &leereRahmenImBild, &abgeschnitteneBeschriftungen})
        for (std::string &s : f(p))
            alle.push_back(std::move(s));
    return alle;
}

// Signals each card type takes without adjusting them: voltage inputs of
// their own for the actual values, the load pressure on current inputs;
// the same on each card of a network (its two network axes).
void signaleOhneAnpassung()
{
    for (std::size_t n = 0; n < 6; ++n) {
        const std::size_t a = n % 2;
        wegEinheit[n] = 1;
        sollSigTyp[n] = 7;
        sollBenEing[n] = 0;
        sollAufl[n] = 0.1;
        istSigTyp[n] = 5;
        istBenEing[n] = int(2 + 2 * a);
        istAufl[n] = 0.1;
        lastDrEinheit[n] = 0;
        lastDrMessart[n] = 0;
        lastDrZylV[n] = 1;
        for (std::size_t s = 0; s < 2; ++s) {
            lastDrSigTyp[n][s] = 9;
            lastDrBenEing[n][s] = a == 0 ? int(1 + 2 * s) : int(6 + s);
            lastDrAufl[n][s] = 1;
        }
    }
}

std::vector<Answer> dazu(std::vector<Answer> a, const std::vector<Answer> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Dialogbild dialogbilder[] = {
    {"ventilparameter", VENTPAR, "ABBR_TASTE", [] { ventiltyp[0] = '0'; }, {}},
    {"ventilparameter_schnittstelle", VENTPAR, "ABBR_TASTE", [] { ventiltyp[0] = '1'; }, {}},
    {"regelparameter", REGPAR, "ABBR_TASTE", {}, {}},
    {"compliance", COMPPAR, "ABBR_TASTE", {}, {}},
    {"druckregler", DR_REGPAR, "ABBR_TASTE", {}, {}},
    {"antrieb_allgemein", ANTRIEB_ALLG, "ABBR_TASTE", {}, {}},
    {"antrieb_allgemein_alt", ANTRIEB_ALLG, "ABBR_TASTE", [] { versionNr[0] = '8'; }, {}},
    {"antrieb_begrenzungen", ANTRIEB_BEGRENZ, "ABBR_TASTE", {}, {}},
    {"joystick", JOYST_PAR, "ABBR_TASTE", {}, {}},
    {"netzkonfiguration", NETZ_KONFIGURATION, "ABBR_TASTE", {}, {}},
    {"netzkonfiguration_verbunden", NETZ_KONFIGURATION, "ABBR_TASTE",
     [] {
         netzBetrieb = netzOnline = 1;
         netzKonfig = "32200000000000002";
     },
     {}},
    {"reglertyp_lage", REGLERTYP, "ABBR_TASTE", [] { reglertyp[0] = {'0', '0'}; }, {}},
    {"reglertyp_gleichlauf", REGLERTYP, "ABBR_TASTE",
     [] {
         reglertyp[0] = {'2', '2'};
         achsAnzahl[0] = 2;
         achsAktiv[0] = 3;
         INIT_NETZ_ACHSEN();
     },
     {}},
    // The pressure controller is the type of the pressure card.
    {"reglertyp_druck", REGLERTYP, "ABBR_TASTE", [] { reglertyp[0] = {'3', '3'}; }, {},
     emu::cardSpec("QM4KL", ';')},
    {"reglertyp_compliance", REGLERTYP, "ABBR_TASTE", [] { reglertyp[0] = {'0', '0'}; }, {},
     emu::cardSpec("QM4RR", ';')},
    {"ventiltyp_proportional", VENTILTYP, "ABBR_TASTE", [] { ventiltyp[0] = '0'; }, {}},
    {"ventiltyp_schnittstelle", VENTILTYP, "ABBR_TASTE", [] { ventiltyp[0] = '1'; }, {}},
    {"achsnamen", ACHSWAHL, "ABBR_TASTE", {}, {}},
    {"digitalein", DIGITALEIN, "ABBR_TASTE", {}, {}},
    {"sprache", SPRACHWAHL, "ABBR_TASTE", {}, {}},
    {"schnittstelle", KONFIG_COM, "ABBR_TASTE", {}, {}},
    {"signale_sollwert", SOLLISTKONF, "ABBR_TASTE", signaleOhneAnpassung, {}, spannungseingaenge()},
    {"signale_istwert", SOLLISTKONF, "ABBR_TASTE", signaleOhneAnpassung, {PickIndex("SIGART", 1), ruhen()},
     spannungseingaenge()},
    {"signale_lastdruck", SOLLISTKONF, "ABBR_TASTE",
     [] {
         signaleOhneAnpassung();
         regzufkt[0][0] = '1';
     },
     {PickIndex("SIGART", 2), ruhen()}, emu::cardSpec("QM4RR", ';')},
    // Only on line: the axis goes into open loop while the aid is open.
    {"skalierhilfe", [] { SKALIERUNGSHILFE(); }, "ABBR_TASTE",
     [] {
         signaleOhneAnpassung();
         onlineFlag[0] = '1';
     },
     {FRAGE_OK}, spannungseingaenge()},
};

// The captions whose letter the Parts give a button of the same dialog
// too: Alt and the letter presses the button.
struct Ueberschneidung {
    const char *dialog;
    int sprache; // -1 every language
    const char *befund;
};
const Ueberschneidung ueberschneidungen[] = {
    {"joystick", -1, "OFFSET: Alt+O is OK_TASTE's"},   // "Mittelstellung\n__Offset" beside "__OK"
    {"joystick", 1, "KABTEST: Alt+C is ABBR_TASTE's"}, // "__Cable signal monitoring" beside "__Cancel"
};

std::vector<std::string> ueberschneidungenVon(std::string_view dialog, int sprache)
{
    std::vector<std::string> b;
    for (const Ueberschneidung &u : ueberschneidungen)
        if (dialog == u.dialog && (u.sprache < 0 || u.sprache == sprache))
            b.push_back(u.befund);
    std::sort(b.begin(), b.end());
    return b;
}

// Where a dialog is opened: alone, or in a network on line through its
// master with the current axis on the master or on a node behind it.
enum class Netz { ohne, master, knoten };

struct Bildfall {
    Dialogbild bild;
    Netz netz = Netz::ohne;
};

constexpr int KNOTEN = 2;

emu::EmulatorSettings einstellungen(const Bildfall &f)
{
    return f.netz == Netz::ohne ? MODELLKARTE(f.bild.karte) : MODELLNETZ({0, KNOTEN, 5}, f.bild.karte);
}

class Dialogbilder : public Dialogstrecke, public ::testing::WithParamInterface<Bildfall>
{
  protected:
    Dialogbilder() : Dialogstrecke(einstellungen(GetParam())) {}
    void SetUp() override
    {
        Dialogstrecke::SetUp();
        // The fonts the program draws with measure the captions, as on screen.
        SetTextMeasurer({});
        onlineFlag[0] = '0';
        for (std::size_t n = 0; n < 6; ++n)
            istSigTyp[n] = 5; // an analog actual value: the scaling aid's case
        vorher = {versionNr[0],  ventiltyp,    reglertyp[0],    regzufkt[0],
                  achsAnzahl[0], achsAktiv[0], regzufkt[KNOTEN]};
        const Netz netz = GetParam().netz;
        if (netz != Netz::ohne) {
            // The longest network control modes: average value on the
            // master, master-slave on the node.
            netzBetrieb = netzOnline = 1;
            netzKonfig = netz == Netz::master ? "30200200000000002" : "30200200000000001";
            for (int slot : {0, KNOTEN, 5})
                alsIdentifiziert(karte(slot).spec(), slot);
            INIT_NETZ_ACHSEN();
        }
        if (GetParam().bild.lage)
            GetParam().bild.lage();
        if (netz == Netz::knoten) {
            // The node in the state the case gives the card; on line it
            // is reached through its master.
            onlineFlag[KNOTEN] = onlineFlag[0];
            versionNr[KNOTEN] = versionNr[0];
            reglertyp[KNOTEN] = reglertyp[0];
            regzufkt[KNOTEN] = regzufkt[0];
            achsAnzahl[KNOTEN] = achsAnzahl[0];
            achsAktiv[KNOTEN] = achsAktiv[0];
            INIT_NETZ_ACHSEN();
            for (int a : {0, 1})
                ventiltyp[std::size_t(NR_NETZ_ACHSE(KNOTEN, a, 0))] = ventiltyp[std::size_t(a)];
            nrAktA = NR_NETZ_ACHSE(KNOTEN, 0, 0);
        } else if (netz == Netz::master) {
            nrAktA = NR_NETZ_ACHSE(0, 0, 0);
        }
    }
    void TearDown() override
    {
        versionNr[0] = vorher.version;
        ventiltyp = vorher.ventile;
        reglertyp[0] = vorher.regler;
        regzufkt[0] = vorher.zusatz;
        achsAnzahl[0] = vorher.anzahl;
        achsAktiv[0] = vorher.aktiv;
        regzufkt[KNOTEN] = vorher.zusatzKnoten;
        netzBetrieb = netzOnline = 0;
        netzKonfig = "00000000000000000";
        INIT_NETZ_ACHSEN();
        Dialogstrecke::TearDown();
    }
    struct {
        char version;
        ProAchse<char> ventile;
        std::array<char, 2> regler;
        std::array<char, 5> zusatz;
        short anzahl, aktiv;
        std::array<char, 5> zusatzKnoten;
    } vorher{};
};

TEST_P(Dialogbilder, EveryTextWholeAndNoFrameEmptyInEachLanguage)
{
    const Dialogbild &d = GetParam().bild;
    const Netz netz = GetParam().netz;
    const std::string lage = netz == Netz::master ? "_master" : netz == Netz::knoten ? "_knoten" : "";
    for (int s : {0, 1, 2}) {
        sprache = s;
        SCOPED_TRACE(s);
        std::vector<std::string> fehler = {"not looked at"}, buchstaben = {"not pressed"};
        const std::string datei = std::string("dialogbild_") + d.name + lage +
                                  (s == 0   ? "_de.png"
                                   : s == 1 ? "_en.png"
                                            : "_fr.png");
        std::vector<Answer> vorher = d.vorher;
        // A node's slave hardware refuses the aid's open loop with its
        // message; the aid stays open over the values it reads.
        if (netz == Netz::knoten && std::string_view(d.name) == "skalierhilfe")
            vorher.insert(vorher.end(), {Press(MELDUNG_OK), weiter()});
        ScriptAnswers(dazu(vorher, {Do([&](int p) {
                               fehler = bildFehler(p);
                               EXPECT_TRUE(SaveScreenshot(p, datei));
                               buchstaben = buchstabenFehler(p);
                               std::sort(buchstaben.begin(), buchstaben.end());
                               EXPECT_EQ(UserCommit(p, Ctrl(p, d.abbr)), 1);
                           })}));
        d.dialog();
        EXPECT_EQ(PendingAnswers(), 0);
        ClearAnswers();
        EXPECT_EQ(fehler, std::vector<std::string>{}) << datei;
        EXPECT_EQ(buchstaben, ueberschneidungenVon(d.name, s)) << datei;
    }
}

std::vector<Bildfall> faelle(Netz netz)
{
    std::vector<Bildfall> f;
    for (const Dialogbild &d : dialogbilder)
        f.push_back({d, netz});
    return f;
}

std::string fallname(const ::testing::TestParamInfo<Bildfall> &i)
{
    return i.param.bild.name;
}

INSTANTIATE_TEST_SUITE_P(Dialoge, Dialogbilder, ::testing::ValuesIn(faelle(Netz::ohne)), fallname);
INSTANTIATE_TEST_SUITE_P(AmMaster, Dialogbilder, ::testing::ValuesIn(faelle(Netz::master)), fallname);
INSTANTIATE_TEST_SUITE_P(AmKnoten, Dialogbilder, ::testing::ValuesIn(faelle(Netz::knoten)), fallname);

} // namespace
