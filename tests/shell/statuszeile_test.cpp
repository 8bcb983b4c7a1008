// The status line: its layout, the shortening of texts that do not fit,
// its colours, what the main panel's line shows for the link and the
// card's state word, and the status box.
#include "communication/Linkglobals.h"
#include "communication/Status.h"
#include "parameter/Kartendaten.h"
#include "parameter/Messdaten.h"
#include "parameter/Netzachsen.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "platform/UiProbe.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Statuszeile.h"
#include "tests/support/Ausgangslage.h"
#include "tests/support/UiHarness.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

using namespace uitest;

namespace
{

// These are the colour values read back from a field's attributes. WriteStatuszeile takes colour
// indices instead (the SF_ constants), so the two kinds must not be mixed in an expectation.
constexpr int GRAU = UiRgb(192, 192, 192), SCHWARZ = 0, ROT = UiRgb(255, 0, 0), GRUEN = UiRgb(0, 255, 0),
              GELB = UiRgb(255, 255, 0);
// An empty field holds its two framing blanks.
constexpr const char *LEER = "  ";

// The helpers read whatever panel the member holds, so a case must set it, through neuesPanel or a
// SetUp of its own, before it asks for a field's text or attribute.
class Statuszeile : public UiTest
{
  protected:
    // Width comes first here, while NewPanel takes the height before the width.
    int neuesPanel(int breite, int hoehe = 300)
    {
        panel = NewPanel(0, "Test", 10, 10, hoehe, breite);
        return panel;
    }
    std::string feld(int i) const { return CtrlText(panel, STATUSZEILE_FELD(i)); }
    int attr(int i, Attr a) const { return CtrlInt(panel, STATUSZEILE_FELD(i), a); }
    int panel = 0;
};

// Each left edge after the first is the running sum of the percents, in pixels, less 2. The third
// field, for example, starts at (12 + 8) % of 1000 = 200, less 2, so at 198.
TEST_F(Statuszeile, PercentWidthsOverlapByTwoAndEndAtTheEdge)
{
    // The percents must add up to exactly 100, as they do here; any other sum brings the warning
    // and the equal fields of the next case.
    std::array<int, 12> breiten = {12, 8, 10, 12, 14, 12, 4, 4, 6, 6, 6, 6};
    CreateStatuszeile(neuesPanel(1000), breiten, 12);
    EXPECT_TRUE(ShownWindows().empty());
    const int links[] = {0, 118, 198, 298, 418, 558, 678, 718, 758, 818, 878, 938};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attr(i, Attr::Left), links[i]);
        // The line is 19 pixels high and sits on the panel's lower edge, so its top follows from
        // the panel's height.
        EXPECT_EQ(attr(i, Attr::Top), 300 - 19);
        EXPECT_EQ(attr(i, Attr::Height), 19);
    }
    // The first field has nothing before it to overlap and keeps its full 12 %. The last one must
    // end exactly at the edge, whatever rounding came before.
    EXPECT_EQ(attr(0, Attr::Width), 120);
    EXPECT_EQ(attr(11, Attr::Left) + attr(11, Attr::Width), 1000);
    // A resize lays the fields out again.
    SetPanelAttribute(panel, Attr::Width, 500);
    // Both sizes are set before the layout call, which works from the panel's current attributes:
    // 12 % of 500 less 2 gives 58, and 200 - 19 gives 181.
    SetPanelAttribute(panel, Attr::Height, 200);
    SetSizeStatuszeile();
    EXPECT_EQ(attr(1, Attr::Left), 58);
    EXPECT_EQ(attr(1, Attr::Top), 181);
    EXPECT_EQ(attr(11, Attr::Left) + attr(11, Attr::Width), 500);
}

TEST_F(Statuszeile, TableNotAddingUpToHundredGivesEqualFields)
{
    // The first eleven percents add up to 94, so a last entry of 5 makes 99 and one of 8 makes
    // 102: one row on each side of 100.
    struct Fall {
        int letzte;
        const char *warnung;
    };
    for (Fall f : {Fall{5, "weniger als 100%"}, Fall{8, "mehr als 100%"}}) {
        ResetUi();
        std::array<int, 12> breiten = {12, 8, 10, 12, 14, 12, 4, 4, 6, 6, 6, f.letzte};
        // The warning opens inside CreateStatuszeile, so its answer has to be scripted before the
        // call.
        ScriptAnswers({Press("OK_TASTE").On("MESSAGE_POPUP")});
        CreateStatuszeile(neuesPanel(1000), breiten, 12);
        ASSERT_FALSE(ShownWindows().empty());
        EXPECT_EQ(ShownWindows().back().title, "Warnung");
        EXPECT_NE(ShownWindows().back().text.find(f.warnung), std::string::npos);
        // The table is passed by reference and its first entry is overwritten with -1, so a caller
        // cannot use the same array again as a valid table.
        EXPECT_EQ(breiten[0], -1); // the caller's table too
        // 1000 / 12 = 83 rest 4: each field 2 pixels into the one before.
        for (int i = 0; i < 11; ++i) {
            // The step is 83 - 2 = 81. The last field is left out of this loop because it takes
            // what remains: with 83 pixels from 891 it would end at 974, short of the edge.
            EXPECT_EQ(attr(i, Attr::Left), i * 81);
            EXPECT_EQ(attr(i, Attr::Width), 83);
        }
        EXPECT_EQ(attr(11, Attr::Left) + attr(11, Attr::Width), 1000);
    }
}

TEST_F(Statuszeile, LongTextsEndInDotsAndTinyFieldsStayEmpty)
{
    std::array<int, 12> breiten = {12, 8, 10, 12, 14, 12, 4, 4, 6, 6, 6, 6};
    CreateStatuszeile(neuesPanel(1000), breiten, 12);
    // Field 11 is 62 pixels wide: 8 characters of 7 pixels fit.
    EXPECT_EQ(WriteStatuszeile("Network OFF-Line", 11, SF_SCHWARZ, SF_ROT), 0);
    // The framing blanks and the two dots count towards the 8 characters, which leaves 4 for the
    // text itself. A ninth character would need 63 pixels.
    EXPECT_EQ(feld(11), " Netw.. ");
    std::string tipp;
    GetCtrlAttribute(panel, STATUSZEILE_FELD(11), Attr::ToolTip, &tipp);
    EXPECT_EQ(tipp, "Network OFF-Line") << "a cut text shows whole as the tooltip";
    EXPECT_EQ(WriteStatuszeile("Ready", 11, SF_SCHWARZ, SF_GRUEN), 0);
    EXPECT_EQ(feld(11), " Ready ");
    GetCtrlAttribute(panel, STATUSZEILE_FELD(11), Attr::ToolTip, &tipp);
    EXPECT_EQ(tipp, "") << "a text that fits has none";
    // Characters, not bytes, are dropped.
    EXPECT_EQ(WriteStatuszeile("Äöüßéèàç", 11, SF_SCHWARZ, SF_GRAU), 0);
    // The text has 8 characters and needs 10 with its blanks. The four that stay take two bytes
    // each in UTF-8, so a cut counted in bytes would keep fewer or split one.
    EXPECT_EQ(feld(11), " Äöüß.. ");
    SetPanelAttribute(panel, Attr::Width, 200);
    SetSizeStatuszeile();
    // Field 6 is now 8 pixels wide.
    EXPECT_EQ(WriteStatuszeile("Init", 6, SF_SCHWARZ, SF_ROT), 0);
    // One character of 7 pixels is all that fits, not even the blanks and dots, so the field stays
    // empty and the text can be read only from the tooltip.
    EXPECT_EQ(feld(6), "");
    GetCtrlAttribute(panel, STATUSZEILE_FELD(6), Attr::ToolTip, &tipp);
    EXPECT_EQ(tipp, "Init");
}

// Fields that need more than their percent get it from the others, which
// keep their proportions; too narrow for every need, percent alone.
TEST_F(Statuszeile, FieldsGetTheWidthTheirTextsNeed)
{
    std::array<int, 4> breiten = {10, 20, 30, 40};
    CreateStatuszeile(neuesPanel(1000), breiten, 4);
    const std::array<int, 4> bedarf = {300, 0, 0, 100};
    // Four fields have three joints, and each joint saves the 2 pixels its neighbours share: 300 +
    // 100 - 6 = 394.
    EXPECT_EQ(MindestbreitenStatuszeile(bedarf), 400 - 2 * 3);
    struct Fall {
        int panelBreite;
        std::array<int, 4> breite;
    };
    // 1000 + 6 pixels of overlap: field 0 takes 300, 1..3 share 706 by 20:30:40;
    // 394 + 6 is just what the needs take; 194 is by percent.
    for (const Fall f : {Fall{1000, {300, 156, 235, 315}}, Fall{394, {300, 0, 0, 100}}, Fall{194, {19, 38, 58, 0}}}) {
        SCOPED_TRACE(f.panelBreite);
        SetPanelAttribute(panel, Attr::Width, f.panelBreite);
        SetSizeStatuszeile();
        // The last field's width is not compared with the table; its right edge is checked after
        // the loop instead. At 1000 the shares are 706 * 20 / 90 = 156 and 706 * 30 / 90 = 235,
        // rounded down, and the last field takes the remaining 315.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(attr(i, Attr::Width), f.breite[static_cast<std::size_t>(i)]) << i;
            // The joints are checked only where the needs are met. A panel of 194 is below the
            // minimum of 394 and is laid out by percent.
            if (i > 0 && f.panelBreite > 194) {
                EXPECT_EQ(attr(i, Attr::Left), attr(i - 1, Attr::Left) + attr(i - 1, Attr::Width) - 2) << i;
            }
        }
        EXPECT_EQ(attr(3, Attr::Left) + attr(3, Attr::Width), f.panelBreite);
    }
    // A text that fits its widened field is not cut.
    SetPanelAttribute(panel, Attr::Width, 1000);
    SetSizeStatuszeile();
    // With its blanks the text has 25 characters, 175 pixels: too much for the 100 pixels that 10
    // % would give, but it fits the 300 the field asked for.
    EXPECT_EQ(WriteStatuszeile("Parameter inconsistency", 0, SF_SCHWARZ, SF_GELB), 0);
    EXPECT_EQ(feld(0), " Parameter inconsistency ");
}

TEST_F(Statuszeile, ColoursByIndexAndFieldRange)
{
    std::array<int, 2> breiten = {50, 50};
    CreateStatuszeile(neuesPanel(400), breiten, 2);
    EXPECT_EQ(WriteStatuszeile("a", 0, SF_SCHWARZ, SF_GELB), 0);
    EXPECT_EQ(attr(0, Attr::BackColour), GELB);
    // Neither 9 nor -1 is a colour index: the text falls back to black and the background to grey,
    // and the write still succeeds.
    EXPECT_EQ(WriteStatuszeile("a", 0, 9, -1), 0);
    EXPECT_EQ(attr(0, Attr::TextColour), SCHWARZ);
    EXPECT_EQ(attr(0, Attr::BackColour), GRAU);
    // With two fields only the indices 0 and 1 exist; any other is refused with 1.
    EXPECT_EQ(WriteStatuszeile("a", 2, 1, 0), 1);
    EXPECT_EQ(WriteStatuszeile("a", -1, 1, 0), 1);
}

// Runs the main panel's own line through VEXO_STATUS_ANZEIGE. A case sets the link and card
// globals first, then redraws: 0 draws the whole line, while 2 and 3 redraw only a part of it.
class Hauptstatus : public Statuszeile
{
  protected:
    void SetUp() override
    {
        Statuszeile::SetUp();
        AUSGANGSLAGE();
        sprache = 1;
        // Both names get the same handle, so the inherited helpers read the very panel the program
        // writes to.
        panel = panel_MAINPANEL = LoadPanel(0, "main.uir", MAINPANEL);
        ASSERT_GT(panel, 0);
        // Wide enough for every text under the fixed test metrics.
        SetPanelAttribute(panel, Attr::Width, 2000);
        CreateStatuszeile(panel, breiten, 12);
        comPort = 3;
        qm4_status = 0;
        // '2' is also the value an off-line redraw leaves behind; '1' stands once an inconsistency
        // has been found.
        statusZeichen[SZ_INKONSISTENZ] = '2';
        achsname[0] = "Presse links";
    }
    std::array<int, 12> breiten = {12, 8, 10, 12, 14, 12, 4, 4, 6, 6, 6, 6};
};

TEST_F(Hauptstatus, OffLineSingleCard)
{
    statusZeichen[SZ_INKONSISTENZ] = '0';
    EXPECT_EQ(VEXO_STATUS_ANZEIGE(0), 0);
    EXPECT_EQ(feld(0), " VEXO-Status: ");
    EXPECT_EQ(feld(1), " COM 3 ");
    EXPECT_EQ(feld(2), " OFF-Line ");
    EXPECT_EQ(attr(2, Attr::BackColour), ROT);
    EXPECT_EQ(feld(3), LEER);
    EXPECT_EQ(feld(5), " Presse links ");
    for (int i : {4, 6, 7, 8, 9, 10, 11})
        EXPECT_EQ(feld(i), LEER) << i;
    // The '0' set at the top of the case does not survive a redraw without a card on line.
    EXPECT_EQ(statusZeichen[SZ_INKONSISTENZ], '2');
    std::string titel;
    GetPanelAttribute(panel, Attr::Title, &titel);
    EXPECT_EQ(titel, "VEXO QM4/QM5  -  noname");
}

// The main window shown with its status line: no field takes the focus,
// neither when the window opens nor by Tab or a click, so none shows a
// focus frame; the port's field is the first copy of the first field.
TEST_F(Hauptstatus, NoFieldOfTheLineTakesTheFocus)
{
    VEXO_STATUS_ANZEIGE(0);
    DisplayPanel(panel);
    std::vector<QWidget *> felder(12, nullptr);
    for (QWidget *w : PanelWidget(panel)->findChildren<QWidget *>())
        for (int i = 0; i < 12; ++i)
            if (w->property("vexoCtrl").toInt() == STATUSZEILE_FELD(i))
                felder[std::size_t(i)] = w;
    // A field that was not found must end the case here, since the checks below dereference every
    // pointer.
    for (QWidget *w : felder)
        ASSERT_NE(w, nullptr);
    const auto fokus = [&](const char *wann) {
        for (std::size_t i = 0; i < felder.size(); ++i) {
            EXPECT_EQ(felder[i]->focusPolicy(), Qt::NoFocus) << wann << " field " << i;
            EXPECT_FALSE(felder[i]->hasFocus()) << wann << " field " << i;
        }
    };
    Pump();
    fokus("shown");
    UserKey(panel, "Tab");
    Pump();
    fokus("after Tab");
    // Qt gives the buttons still held after the event, so the press carries the left button and
    // the release none.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent klick(t, QPointF(5, 5), felder[1]->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(felder[1], &klick);
    }
    Pump();
    fokus("after a click on the port");
}

TEST_F(Hauptstatus, NetworkStateAndPortAlone)
{
    netzBetrieb = 1;
    VEXO_STATUS_ANZEIGE(0);
    EXPECT_EQ(feld(3), " Network OFF-Line ");
    EXPECT_EQ(attr(3, Attr::BackColour), ROT);
    netzOnline = 1;
    onlineFlag[0] = '1';
    comPort = 5;
    // Link and network flags have changed as well, so a redraw of more than the port would show up
    // in field 2.
    VEXO_STATUS_ANZEIGE(2);
    EXPECT_EQ(feld(1), " COM 5 ");
    EXPECT_EQ(feld(2), " OFF-Line "); // redraw 2: only the port
    VEXO_STATUS_ANZEIGE(1);
    EXPECT_EQ(feld(2), " ON-Line ");
    EXPECT_EQ(attr(2, Attr::BackColour), GRUEN);
    EXPECT_EQ(feld(3), " Network ON-Line ");
    EXPECT_EQ(attr(3, Attr::BackColour), GRUEN);
    // The globals outlive the case, so the network flags are put back for the cases that follow.
    netzBetrieb = netzOnline = 0;
}

TEST_F(Hauptstatus, StateWordOfACard)
{
    onlineFlag[0] = '1';
    versionNr[0] = ';';
    statusZeichen[SZ_INKONSISTENZ] = '0';
    // Bits 1 and 2 together give Active; either one alone gives Disabled or Hold, as the table
    // below shows. The word also holds bits 3 and 15, which no row of the table sets, and with
    // them come the error and the parameter note.
    qm4_status = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 15);
    // The redraw itself opens the note on the inconsistency, so its answer must be waiting; the
    // check of the pending answers shows that it was used.
    ScriptAnswers({Press("TASTE_SCHLIESSEN").On("P_INKONS")});
    VEXO_STATUS_ANZEIGE(0);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(statusZeichen[SZ_INKONSISTENZ], '1');
    EXPECT_EQ(feld(10), " Active ");
    EXPECT_EQ(attr(10, Attr::BackColour), GRUEN);
    EXPECT_EQ(feld(11), " Error ");
    EXPECT_EQ(attr(11, Attr::BackColour), ROT);
    EXPECT_EQ(feld(8), " Remote ");
    EXPECT_EQ(feld(9), LEER);
    EXPECT_EQ(feld(4).substr(0, 4), " Par");
    EXPECT_EQ(attr(4, Attr::BackColour), GELB);
    // The note only once.
    const auto gezeigt = ShownWindows().size();
    VEXO_STATUS_ANZEIGE(3);
    EXPECT_EQ(ShownWindows().size(), gezeigt);

    struct Fall {
        int wort;
        const char *fern, *warnung, *regler, *bereit;
        int reglerFarbe;
    };
    // Bits 5 and 6 choose the control source: neither gives Remote, 5 Local, 6 Remote VEXO, and
    // both leave the field blank. Bit 4 alone decides on the warning. Without bits 1 and 2 the
    // controller field shows Init.
    const Fall faelle[] = {
        {0, " Remote ", LEER, " Init ", " Ready ", ROT},
        {1 << 5, " Local ", LEER, " Init ", " Ready ", ROT},
        {1 << 6, " Remote VEXO ", LEER, " Init ", " Ready ", ROT},
        {(1 << 5) | (1 << 6) | (1 << 4), LEER, " Warning ", " Init ", " Ready ", ROT},
        {1 << 1, " Remote ", LEER, " Disabled ", " Ready ", ROT},
        {1 << 2, " Remote ", LEER, " Hold ", " Ready ", GELB},
    };
    for (const auto &f : faelle) {
        qm4_status = f.wort;
        VEXO_STATUS_ANZEIGE(3);
        SCOPED_TRACE(f.wort);
        EXPECT_EQ(feld(8), f.fern);
        EXPECT_EQ(feld(9), f.warnung);
        EXPECT_EQ(feld(10), f.regler);
        EXPECT_EQ(attr(10, Attr::BackColour), f.reglerFarbe);
        EXPECT_EQ(feld(11), f.bereit);
    }
}

TEST_F(Hauptstatus, OffLineOrOlderCardClearsOnlyTheCardState)
{
    onlineFlag[0] = '1';
    versionNr[0] = ';';
    qm4_status = 1 << 2;
    VEXO_STATUS_ANZEIGE(0);
    EXPECT_EQ(feld(10), " Hold ");
    for (char version : {':', ';'}) {
        versionNr[0] = version;
        // The first pass has an older card on line, the second a card with a status word but off
        // line. Either condition is enough to blank the card's fields.
        onlineFlag[0] = version == ';' ? '0' : '1';
        VEXO_STATUS_ANZEIGE(3);
        for (int i : {4, 6, 7, 8, 9, 10, 11})
            EXPECT_EQ(feld(i), LEER) << i;
        EXPECT_EQ(feld(0), " VEXO-Status: ");
        EXPECT_EQ(feld(1), " COM 3 ");
        EXPECT_EQ(feld(2), " ON-Line "); // redraw 3 leaves the link state alone
        EXPECT_EQ(feld(5), " Presse links ");
    }
}

TEST_F(Hauptstatus, StatusBoxLines)
{
    EXPECT_EQ(writeStatusLine("ATZ", 0), 0);
    EXPECT_EQ(writeStatusLine("OK", 1), 0);
    // Each call adds a line below the earlier ones, indented by two blanks.
    EXPECT_EQ(CtrlText(panel, MAINPANEL_STATUS_ZEILE), "  ATZ\n  OK");
    int farbe1 = CtrlInt(panel, MAINPANEL_STATUS_ZEILE, Attr::TextColour);
    writeStatusLine("NO CARRIER", 2);
    EXPECT_NE(CtrlInt(panel, MAINPANEL_STATUS_ZEILE, Attr::TextColour), farbe1);
    // 7 is no valid colour index here, and the box falls back to black.
    writeStatusLine("x", 7);
    EXPECT_EQ(CtrlInt(panel, MAINPANEL_STATUS_ZEILE, Attr::TextColour), SCHWARZ);
}

} // namespace
