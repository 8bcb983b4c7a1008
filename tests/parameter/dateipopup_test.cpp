// The file dialog on the platform's real file-selection popup.
#include "parameter/Dateiauswahl.h"
#include "parameter/Dateipopup.h"
#include "tests/support/UiHarness.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace uitest;
namespace fs = std::filesystem;

namespace
{

class Dateipopup : public UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::SetUp();
        sprache = 0;
        ordner = fs::temp_directory_path() / ("vexo-dateipopup-" + std::to_string(::getpid()));
        fs::create_directories(ordner);
        std::ofstream(vorhanden()) << "[Parameter]\n";
    }
    void TearDown() override
    {
        SetWaitCursor(0);
        fs::remove_all(ordner);
        UiTest::TearDown();
    }
    std::string vorhanden() const { return (ordner / "achse1.par").string(); }
    std::string neu() const { return (ordner / "neu.par").string(); }
    fs::path ordner;
};

struct PopupFall {
    bool existiert;
    int speichern;
    int ergebnis;
};

TEST_F(Dateipopup, ResultAndPathOfTheChoice)
{
    const PopupFall faelle[] = {{true, 0, 1}, {true, 1, 1}, {false, 1, 2}, {false, 0, 2}};
    for (const PopupFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.existiert << " " << f.speichern);
        const std::string datei = f.existiert ? vorhanden() : neu();
        ScriptAnswers({ChooseFile(datei)});
        std::string pfad = "alt";
        EXPECT_EQ(DATEI_POPUP(pfad, ordner.string(), "*.par", "*.par", "Laden", f.speichern), f.ergebnis);
        EXPECT_EQ(pfad, datei);
    }
}

TEST_F(Dateipopup, CancelEmptiesThePathAndTheWaitCursorComesBack)
{
    SetWaitCursor(1);
    ScriptAnswers({ChooseFile("")});
    std::string pfad = "alt";
    EXPECT_EQ(DATEI_POPUP(pfad, ordner.string(), "achse1.par", "*.par", "Laden", 0), 0);
    EXPECT_EQ(pfad, "");
    EXPECT_EQ(GetWaitCursorState(), 1);
}

// Reading a name that is not there: the message, the popup again, then
// the existing file.
TEST_F(Dateipopup, DialogAsksAgainForAMissingFile)
{
    ScriptAnswers({ChooseFile(neu()), "TASTE_NEIN", ChooseFile(vorhanden())});
    std::string verzeichnis = "/", name = "alt.par", pfad;
    EXPECT_EQ(DATEI_AUSWAHL(verzeichnis, name, pfad, "*.par", "*.par", "Laden", 0, 1), 1);
    ASSERT_NE(LastMessage(), nullptr);
    EXPECT_EQ(LastMessage()->text, "Datei nicht gefunden");
    EXPECT_EQ(LastMessage()->icon, 4);
    EXPECT_EQ(verzeichnis, ordner.string());
    EXPECT_EQ(name, "achse1.par");
    EXPECT_EQ(pfad, vorhanden());
}

// Writing over an existing file needs a Yes; No shows the popup again.
TEST_F(Dateipopup, OverwritingAsksFirst)
{
    ScriptAnswers({ChooseFile(vorhanden()), "TASTE_NEIN", ChooseFile(vorhanden()), "TASTE_JA"});
    std::string verzeichnis = ordner.string(), name, pfad;
    EXPECT_EQ(DATEI_AUSWAHL(verzeichnis, name, pfad, "*.par", "*.par", "Speichern", 1, 0), 1);
    int fragen = 0;
    for (const ShownWindow &w : ShownWindows()) {
        if (w.kind == 2) {
            ++fragen;
            EXPECT_EQ(w.text, "Soll die existierende Datei überschrieben werden?");
        }
    }
    EXPECT_EQ(fragen, 2);
}

// Types a name into the open file dialog's name field key by key and
// presses Return, as a user does.
void nameTippen(const std::string &name)
{
    QFileDialog *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    auto *feld = dialog->findChild<QLineEdit *>("fileNameEdit");
    ASSERT_NE(feld, nullptr);
    feld->setFocus();
    feld->clear();
    const auto taste = [feld](int key, const QString &text) {
        QKeyEvent drueck(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(feld, &drueck);
        QApplication::sendEvent(feld, &los);
    };
    for (QChar c : QString::fromStdString(name))
        taste(Qt::Key_unknown, QString(c));
    taste(Qt::Key_Return, "\r");
}

struct EndungsFall {
    const char *getippt;
    const char *typen;
    int speichern;
    const char *gespeichert;
    int ergebnis;
};

// A name typed without the extension the filter names is written with it,
// so that it shows where the file is looked for; an existing file of that
// name is then recognised as such.
TEST_F(Dateipopup, TypedNameGetsTheExtensionOfTheFilter)
{
    const EndungsFall faelle[] = {
        {"anlage", "*.par", 1, "anlage.par", 2},
        {"achse1", "*.par", 1, "achse1.par", 1},
        {"anlage.v2", "*.par", 1, "anlage.v2.par", 2},
        {"ANLAGE.PAR", "*.par", 1, "ANLAGE.PAR", 2},
        {"bericht", "*.txt", 1, "bericht.txt", 2},
        {"achse1", "*", 1, "achse1", 2},
        {"achse1", "*.par", 0, "achse1", 2}, // reading takes the name as it is
    };
    for (const EndungsFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.getippt << " " << f.typen << " " << f.speichern);
        QTimer::singleShot(0, [&] { nameTippen(f.getippt); });
        std::string pfad;
        EXPECT_EQ(DATEI_POPUP(pfad, ordner.string(), f.typen, f.typen, "Speichern", f.speichern), f.ergebnis);
        EXPECT_EQ(pfad, (ordner / f.gespeichert).string());
    }
}

} // namespace
