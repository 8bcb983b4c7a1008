// The program's start-up as the program runs it (offscreen), with and
// without a settings file, the command line, a damaged resource, the main
// window off line, and the exit with and without modified data. No card
// is attached: every port names a device that does not exist, so the
// start-up's card read ends off line after its questions.
#include "communication/Linkglobals.h"
#include "parameter/Hilfsfkt.h"
#include "parameter/Kartendaten.h"
#include "parameter/Parfile.h"
#include "parameter/Parwerte.h"
#include "parameter/Texte.h"
#include "resources/main.h"
#include "shell/Globalpanels.h"
#include "shell/Hauptmenue.h"
#include "shell/Konini.h"
#include "shell/Statuszeile.h"
#include "shell/Vexo.h"
#include "tests/support/Programmstart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <string>

using namespace uitest;

namespace
{

// Runs the real start-up and exit with scripted answers standing in for the user, then checks the
// globals, the menu, the windows shown and the settings file. Answers are queued before the call
// that opens the windows, because start-up and exit wait for them inside that call. Most tests
// first write a settings file of three lines: digits that begin with the language, the COM port
// and the printer interface. Without a full first line the card type window P_FUNKTION comes up as
// well and needs its own answer. Exit is judged by vexoBeendet and by what the settings file then
// holds.
class VexoStart : public Programmstart
{
  protected:
    // The start value -1 matches neither state, so only an attribute actually read as 1 counts as
    // dimmed.
    bool gedimmt(int id) const
    {
        int d = -1;
        GetMenuBarAttribute(menuBar_MAINPANEL, id, Attr::Dimmed, &d);
        return d == 1;
    }
    std::string label(int id) const
    {
        std::string s;
        GetMenuBarAttribute(menuBar_MAINPANEL, id, Attr::Label, &s);
        return s;
    }
    bool kartenwahlGezeigt() const { return !kartenwahlTitel().empty(); }
    // Takes the first P_FUNKTION window in the record of shown windows. An empty result means none
    // was shown, which kartenwahlGezeigt relies on.
    std::string kartenwahlTitel() const
    {
        for (const auto &w : ShownWindows())
            if (w.panel == "P_FUNKTION")
                return w.title;
        return {};
    }
};

TEST_F(VexoStart, WithoutSettingsFileAsksTheCardKindAndWorksOffLine)
{
    // OK is pressed with nothing changed in the card type window, so the checks below see its
    // preset choice along with the defaults of a missing settings file.
    ScriptAnswers(ohneKarte({Press("OK_TASTE").On("P_FUNKTION")}));
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    EXPECT_EQ(kartenwahlTitel(), "Selection of the card type");
    EXPECT_EQ(sprache, 1);
    EXPECT_EQ(comPort, 1);
    EXPECT_EQ(baudrate, 9600);
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(kartentypNr[k], '0');
        EXPECT_EQ(kommStufe[k], '/');
        EXPECT_EQ(onlineFlag[k], '0');
        EXPECT_EQ(anzDigEin[k], 18);
        EXPECT_EQ(anzDigAus[k], 6);
        // Index 10 of the hardware configuration carries the axis count: '2' for the preset card
        // here, '1' once the one-axis card is chosen or set in the file.
        EXPECT_EQ(hwKonfig[k][10], '2');
        EXPECT_EQ(softwareVersion[k].sv(), "1.8");
        EXPECT_EQ(versionNr[k], ';');
        EXPECT_EQ(datenGeaendert[k], '0');
    }
    for (const auto &name : achsname)
        EXPECT_EQ(name.sv(), "<<DEFAULT>>");
    EXPECT_EQ(netzBetrieb, 0);
    EXPECT_EQ(QM4_nummer, 0);
    EXPECT_EQ(par_datei[0], "noname");
    EXPECT_FALSE(parVerzeichnis.empty());
    // The main window: title, status line, menu for a card off line.
    int sichtbar = 0;
    GetPanelAttribute(panel_MAINPANEL, Attr::Visible, &sichtbar);
    EXPECT_EQ(sichtbar, 1);
    std::string titel;
    GetPanelAttribute(panel_MAINPANEL, Attr::Title, &titel);
    EXPECT_EQ(titel, "VEXO QM4/QM5  -  noname");
    EXPECT_EQ(feld(1), " COM 1 ");
    EXPECT_EQ(feld(2), " OFF-Line ");
    EXPECT_EQ(label(MM_DATEI), "__File");
    // File work, the download and quitting stay usable without a card; the items in the next list
    // stay dimmed while off line.
    for (int id : {MP_NEU, MP_LADEN, MP_DOWNLOAD, MP_BEENDEN})
        EXPECT_FALSE(gedimmt(id)) << id;
    for (int id :
         {MP_KARTEN_INFO, MP_HANDBETRIEB, MP_VENTIL_BETAETIGUNG, MP_ACHSDATEN, MP_INDIVIDUELL, MP_DATEI_INFO})
        EXPECT_TRUE(gedimmt(id)) << id;
    EXPECT_NE(MENUPUNKT_ID(LP_REGLER), -1);
    double intervall = 0;
    GetCtrlAttribute(panel_MAINPANEL, MAINPANEL_TIMER, Attr::Interval, &intervall);
    EXPECT_EQ(intervall, 2.0);
    for (int ctrl : {MAINPANEL_STATUS_ZEILE, MAINPANEL_T_STATUS, MAINPANEL_TEXTMSG, MAINPANEL_TEXTMSG_1})
        EXPECT_EQ(CtrlInt(panel_MAINPANEL, ctrl, Attr::Visible), 0);
}

TEST_F(VexoStart, OneAxisCardChosen)
{
    ScriptAnswers({Do([](int p) {
                       // The option is looked up by its label among control ids 2 to 39; ids whose
                       // label cannot be read are passed over. The label is in English because a
                       // start without a settings file sets sprache to 1.
                       for (int c = 2; c < 40; ++c) {
                           std::string l;
                           if (GetCtrlAttribute(p, c, Attr::Label, &l) == 0 && l == "QM5 1-Axis controller")
                               UserCommit(p, c);
                       }
                   }),
                   Press("OK_TASTE").On("P_FUNKTION")});
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    // The choice is made once but must reach every card slot, both in the configuration text and
    // in the axis count.
    for (int k = 0; k < ANZ_KARTEN; ++k) {
        EXPECT_EQ(hwKonfig[k][10], '1');
        EXPECT_EQ(anzHwAchsen[k], 1);
    }
}

TEST_F(VexoStart, OldFormSettingsFileStillAsksTheCardKind)
{
    // The old form has a single digit in its first line. Language 0, port 3 and printer interface
    // 2 are taken over, while the baud rate keeps its default of 9600 and the card type is still
    // asked.
    daten.schreiben("0\n3\n2\n");
    ScriptAnswers(ohneKarte({Press("OK_TASTE").On("P_FUNKTION")}));
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    EXPECT_EQ(kartenwahlTitel(), "Wahl des Kartentypes");
    EXPECT_EQ(sprache, 0);
    EXPECT_EQ(comPort, 3);
    EXPECT_EQ(druckSchnittstelle, 2);
    EXPECT_EQ(baudrate, 9600);
    EXPECT_EQ(label(MM_DATEI), "__Datei");
    EXPECT_EQ(feld(1), " COM 3 ");
}

TEST_F(VexoStart, CurrentSettingsFileNeedsNoQuestion)
{
    // Four digits in the first line are enough to skip the card type window. Here they give
    // language 2 (French), 4800 baud and a one-axis card, and the second line gives port 4.
    daten.schreiben("2110\n4\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    EXPECT_FALSE(kartenwahlGezeigt());
    // The card read's messages are the only ones.
    std::vector<std::string> meldungen;
    // Entries of kind -100 are left out, so that only message windows are counted.
    for (const auto &w : ShownWindows())
        if (w.kind != -100)
            meldungen.push_back(w.text);
    // The count must hold before front() is used, hence ASSERT. The call rfind(text, 0) matches
    // only at the very start, so it checks the first line, and find then looks for the device name
    // in the rest.
    ASSERT_EQ(meldungen.size(), 3u);
    // The port text, then the device and why it cannot be used.
    EXPECT_EQ(meldungen.front().rfind("Le port sériel ne se laisse pas ouvrir\n", 0), 0u) << meldungen.front();
    EXPECT_NE(meldungen.front().find("/nonexistent/vexo-com (COM4) n'existe pas"), std::string::npos);
    EXPECT_EQ(sprache, 2);
    EXPECT_EQ(baudrate, 4800);
    EXPECT_EQ(comPort, 4);
    EXPECT_EQ(hwKonfig[0][10], '1');
    EXPECT_EQ(label(MM_DATEI), "__Fichier");
    EXPECT_EQ(label(MP_BEENDEN), "__Quitter                 Alt+F4");
}

TEST_F(VexoStart, CommandLineSwitches)
{
    struct Fall {
        std::vector<const char *> args;
        int modem, transfer;
    };
    // m1 gives -1 and m2 gives 1, while m3 and capital letters have no effect. An unknown u4 does
    // not stop the u2 after it, which gives 2. Three switches after the program name leave both
    // values at 0, even though m1 and u2 count in shorter lines.
    const Fall faelle[] = {
        {{"vexo", "u3", "m2"}, 1, 3},
        {{"vexo", "m1"}, -1, 0},
        {{"vexo", "M1"}, 0, 0},
        {{"vexo", "m3"}, 0, 0},
        {{"vexo", "x", "U2"}, 0, 0},
        {{"vexo", "u1", "m1", "u2"}, 0, 0},
        {{"vexo"}, 0, 0},
        {{"vexo", "u4", "u2"}, 0, 2},
    };
    for (const auto &f : faelle) {
        // No row expects 5, so a result of 0 proves that reading the command line resets both
        // values even when no switch applies.
        modemModus = 5;
        uebertragungsModus = 5;
        KOMMANDOZEILE_LESEN(static_cast<int>(f.args.size()), f.args.data());
        EXPECT_EQ(modemModus, f.modem) << f.args.size() << f.args.back();
        EXPECT_EQ(uebertragungsModus, f.transfer) << f.args.size() << f.args.back();
    }
    // Both are globals that outlive this test, so they go back to 0 for the tests that follow.
    modemModus = uebertragungsModus = 0;
}

TEST_F(VexoStart, DamagedMessageFileShowsThePlainPopup)
{
    // The broken resource is the one the message window itself needs, so the error has to appear
    // in the plain MESSAGE_POPUP, and start-up ends with -1.
    RegisterTestResource("meldung.uir", "{ damaged");
    ScriptAnswers({Press("OK_TASTE").On("MESSAGE_POPUP")});
    EXPECT_EQ(VEXO_HOCHFAHREN(), -1);
    ASSERT_FALSE(ShownWindows().empty());
    EXPECT_EQ(ShownWindows().back().title, "Error");
    EXPECT_EQ(ShownWindows().back().text, "The file 'meldung.uir' was not found\nor is damaged !");
}

TEST_F(VexoStart, DamagedMainFileGoesThroughTheMessageWindow)
{
    // Here only the main window's resource is broken. The message window still works and reports
    // the error, so LastMessage has an entry, unlike a plain popup that is checked through
    // ShownWindows.
    RegisterTestResource("main.uir", "{ damaged");
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(VEXO_INIT(0), -1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "The file 'main.uir' was not found\nor is damaged !");
    EXPECT_EQ(LastMessage()->icon, 5);
}

// The buttons of File > Save as...'s file dialog, the program started in
// the language the settings file gives (its first character).
std::vector<std::string> speichernTasten(Datenordner &daten, char sprachZiffer)
{
    // The digit becomes the first character of the file: '2' gives "2202", then port 3 and printer
    // interface 1. The checks in this helper are EXPECT, since ASSERT can only be used in
    // functions that return void.
    daten.schreiben(std::string(1, sprachZiffer) + "202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    EXPECT_EQ(VEXO_HOCHFAHREN(), 0);
    // An empty name cancels the file dialog, so no file is written and only its buttons are of
    // interest.
    ScriptAnswers({ChooseFile("")});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_SPEICHERN_UNTER), 1);
    EXPECT_EQ(PendingAnswers(), 0);
    std::vector<std::string> tasten;
    for (const ShownWindow &w : ShownWindows())
        if (w.panel == "FILE_SELECT")
            tasten = w.buttons;
    // The '&' marks a shortcut letter in a Qt button text; it is removed so that the comparison
    // does not depend on which letter is marked.
    for (std::string &t : tasten)
        std::erase(t, '&');
    return tasten;
}

TEST_F(VexoStart, TheFileDialogSpeaksGerman)
{
    EXPECT_EQ(speichernTasten(daten, '0'), (std::vector<std::string>{"Speichern", "Abbrechen"}));
}

TEST_F(VexoStart, TheFileDialogSpeaksFrench)
{
    EXPECT_EQ(speichernTasten(daten, '2'), (std::vector<std::string>{"Enregistrer", "Annuler"}));
}

TEST_F(VexoStart, TheFileDialogSpeaksEnglish)
{
    EXPECT_EQ(speichernTasten(daten, '1'), (std::vector<std::string>{"Save", "Cancel"}));
}

TEST_F(VexoStart, ExitAnsweredNoKeepsRunning)
{
    daten.schreiben("1212\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ScriptAnswers({"TASTE_NEIN"});
    VEXO_BEENDEN();
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Do you want to quit VEXO ?");
    EXPECT_EQ(LastMessage()->title, "VEXO QM4/QM5 Confirm");
    EXPECT_EQ(LastMessage()->kind, 2);
    EXPECT_EQ(vexoBeendet, 0);
    // Escape at the question has to count as No, just like the button.
    ScriptAnswers({PressKey("Escape")});
    VEXO_BEENDEN();
    EXPECT_EQ(vexoBeendet, 0);
    // A refused exit leaves the settings file exactly as it was; it is written only when the
    // program really quits.
    EXPECT_EQ(daten.lesen(), "1212\n3\n1\n");
}

// An Enter left over from typing, as the Escape key's quit question comes
// up, answers No: the program goes on; the mouse on Yes still quits.
TEST_F(VexoStart, EnterAtTheQuitQuestionKeepsRunning)
{
    daten.schreiben("1202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    std::string fokus;
    // The first step notes the control that has the focus before Return is pressed, so fokus names
    // the button the key acts on.
    ScriptAnswers(
        {Do([&](int panel) { GetCtrlAttribute(panel, GetActiveCtrl(panel), Attr::ConstantName, &fokus); }),
         PressKey("Return")});
    KeyOn(panel_MAINPANEL, "Escape");
    // No answer left over shows that the question really came up and took both steps.
    EXPECT_EQ(PendingAnswers(), 0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Do you want to quit VEXO ?");
    EXPECT_EQ(fokus, "TASTE_NEIN");
    EXPECT_EQ(vexoBeendet, 0);
    ScriptAnswers({"TASTE_JA"});
    KeyOn(panel_MAINPANEL, "Escape");
    EXPECT_EQ(vexoBeendet, 1);
}

TEST_F(VexoStart, ExitWritesTheSettingsAndKeepsTheDownloadFlag)
{
    daten.schreiben("1212\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    // Exit writes the current globals, not the values read at start. Port 3 becomes 5 and the
    // language digit 1 becomes 0, while the other digits stay, so "1212" turns into "0212".
    comPort = 5;
    sprache = 0;
    ScriptAnswers({"TASTE_JA"});
    VEXO_BEENDEN();
    EXPECT_EQ(vexoBeendet, 1);
    EXPECT_EQ(daten.lesen(), "0212\n5\n1\n");
}

TEST_F(VexoStart, ExitWithModifiedData)
{
    daten.schreiben("1202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    // A '1' marks the data of slot 0 as modified, which brings up the save question after the quit
    // question. Each script below therefore answers the quit question first.
    datenGeaendert[0] = '1';
    // Cancel at the save question: the program goes on.
    ScriptAnswers({"TASTE_JA", "TASTE_ABBR"});
    VEXO_BEENDEN();
    EXPECT_EQ(LastMessage()->text, "Would you like to save the data in a file?");
    EXPECT_EQ(LastMessage()->kind, 3);
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(vexoBeendet, 0);
    // Yes, but nothing was saved (the file dialog cancelled): still running.
    ScriptAnswers({"TASTE_JA", "TASTE_JA", ChooseFile("")});
    VEXO_BEENDEN();
    EXPECT_EQ(vexoBeendet, 0);
    EXPECT_EQ(daten.lesen(), "1202\n3\n1\n");
    // No: quit without saving.
    comPort = 2;
    ScriptAnswers({"TASTE_JA", "TASTE_NEIN"});
    VEXO_BEENDEN();
    EXPECT_EQ(vexoBeendet, 1);
    // The port changed from 3 to 2 appears in the file, so the settings are written even when the
    // user declines to save the card data.
    EXPECT_EQ(daten.lesen(), "1202\n2\n1\n");
}

TEST_F(VexoStart, CloseBoxEscapeAndMenuAllAskFirst)
{
    daten.schreiben("1202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    ScriptAnswers({"TASTE_NEIN"});
    EXPECT_EQ(UserClose(panel_MAINPANEL), 1);
    EXPECT_EQ(PendingAnswers(), 0);
    EXPECT_EQ(LastMessage()->text, "Do you want to quit VEXO ?");
    // The record is emptied so that the next LastMessage can only come from the Escape key and not
    // from the close box before it.
    ClearShownWindows();
    ScriptAnswers({"TASTE_NEIN"});
    KeyOn(panel_MAINPANEL, "Escape");
    EXPECT_EQ(PendingAnswers(), 0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Do you want to quit VEXO ?");
    EXPECT_EQ(vexoBeendet, 0);
    ScriptAnswers({"TASTE_JA"});
    EXPECT_EQ(UserChooseMenuItem(menuBar_MAINPANEL, MP_BEENDEN), 1);
    EXPECT_EQ(vexoBeendet, 1);
}

// Escape with a menu of the main window open closes the menu and asks
// nothing; with no menu open it asks to quit.
TEST_F(VexoStart, EscapeWithAMenuOpenOnlyClosesTheMenu)
{
    daten.schreiben("1202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    QMenuBar *bar = PanelWidget(panel_MAINPANEL)->window()->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    // The first entry of the menu bar is the File menu; a mouse press at its centre opens it as a
    // real popup, which the Escape key must then meet.
    const QPoint mitte = bar->actionGeometry(bar->actions().at(0)).center();
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, bar->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &druck);
    Pump();
    ASSERT_NE(qobject_cast<QMenu *>(QApplication::activePopupWidget()), nullptr) << "the File menu opens";
    ClearShownWindows();
    ScriptAnswers({"TASTE_NEIN"}); // taken only if the key asked to quit
    EXPECT_EQ(UserKey(panel_MAINPANEL, "Escape"), 1);
    Pump();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closes";
    // The streamed text is evaluated only if the check fails, when LastMessage is not null.
    EXPECT_EQ(LastMessage(), nullptr) << LastMessage()->text;
    // The unused No shows that the first Escape asked nothing. The second Escape, with the menu
    // closed, has to use it up.
    EXPECT_EQ(PendingAnswers(), 1);
    EXPECT_EQ(UserKey(panel_MAINPANEL, "Escape"), 1);
    EXPECT_EQ(PendingAnswers(), 0);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Do you want to quit VEXO ?");
    EXPECT_EQ(vexoBeendet, 0);
}

TEST_F(VexoStart, ResizeLaysTheStatusLineOut)
{
    daten.schreiben("1202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    SetPanelAttribute(panel_MAINPANEL, Attr::Width, 1000);
    SetPanelAttribute(panel_MAINPANEL, Attr::Height, 400);
    // The size event is passed to the callback directly, so the layout is worked out from the
    // width and height just set.
    HauptpanelCallback(panel_MAINPANEL, EV_PANEL_SIZE, nullptr, 0, 0);
    const int f = STATUSZEILE_FELD(11);
    // Field 11 must end flush with the right edge, left plus width giving 1000, and its top must
    // lie 19 above the lower edge, at 381.
    EXPECT_EQ(CtrlInt(panel_MAINPANEL, f, Attr::Left) + CtrlInt(panel_MAINPANEL, f, Attr::Width), 1000);
    EXPECT_EQ(CtrlInt(panel_MAINPANEL, f, Attr::Top), 400 - 19);
    EXPECT_EQ(feld(0), " VEXO-Status: ");
}

// The Escape button and the service keys are keys only: no size of the
// window shows them, and their shortcuts still act (Escape asks to quit).
TEST_F(VexoStart, HiddenKeysShowAtNoSizeAndKeepTheirFunction)
{
    daten.schreiben("1202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    // The large sizes would bring into view a button that was merely placed beyond the edge of a
    // smaller window.
    for (auto [breite, hoehe] : {std::pair{640, 480}, {1600, 1200}, {3000, 2000}}) {
        SetPanelAttribute(panel_MAINPANEL, Attr::Width, breite);
        SetPanelAttribute(panel_MAINPANEL, Attr::Height, hoehe);
        HauptpanelCallback(panel_MAINPANEL, EV_PANEL_SIZE, nullptr, 0, 0);
        Pump(0.05);
        for (QAbstractButton *b : PanelWidget(panel_MAINPANEL)->findChildren<QAbstractButton *>())
            EXPECT_FALSE(b->isVisible()) << breite << "x" << hoehe << ": \"" << b->text().toStdString() << "\"";
    }
    // Being invisible must not cost the Escape button its shortcut, so the key still has to raise
    // the quit question.
    ScriptAnswers({"TASTE_NEIN"});
    UserKey(panel_MAINPANEL, "Escape");
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Do you want to quit VEXO ?");
}

// A second start raises the window; a minimised one is restored too, a
// maximised one stays maximised.
TEST_F(VexoStart, BroughtToTheFrontFromMinimised)
{
    daten.schreiben("1202\n3\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    QWidget *fenster = PanelWidget(panel_MAINPANEL)->window();
    // The earlier state is kept beside the minimised flag, so the window has something to return
    // to: normal in the first round, maximised in the second.
    for (Qt::WindowStates vorher : {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
        fenster->setWindowState(vorher | Qt::WindowMinimized);
        Pump(0.05);
        ASSERT_TRUE(fenster->isMinimized());
        HAUPTFENSTER_NACH_VORN();
        Pump(0.05);
        EXPECT_FALSE(fenster->isMinimized());
        // Restoring must remove only the minimised flag; a window that was normal must not come
        // back maximised.
        EXPECT_EQ(fenster->isMaximized(), vorher == Qt::WindowMaximized);
        EXPECT_TRUE(fenster->isVisible());
    }
}

// The main window off line, menu bar included, for a look at its layout.
TEST_F(VexoStart, ScreenshotOfTheMainWindowOffLine)
{
    daten.schreiben("1202\n1\n1\n");
    ScriptAnswers(ohneKarte());
    ASSERT_EQ(VEXO_HOCHFAHREN(), 0);
    SetTextMeasurer(nullptr);
    VEXO_STATUS_ANZEIGE(0);
    Pump(0.2);
    QWidget *fenster = PanelWidget(panel_MAINPANEL)->window();
    const std::string datei = ::testing::TempDir() + "vexo_hauptfenster_offline.png";
    // The picture is not compared with anything; the test checks only that it can be saved and
    // records its path in the test results.
    EXPECT_TRUE(fenster->grab().save(QString::fromStdString(datei), "PNG"));
    RecordProperty("screenshot", datei);
}

} // namespace
