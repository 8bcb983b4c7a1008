// Services beside the panels: wait cursor, the plain message popup, the
// file-selection popup and the language of the standard dialogs.
#include "platform/UiCore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>

// Blocks the caller in nested event loops until a popup is answered, and switches the
// application's cursor and the language of Qt's dialogs. The message box is an ordinary panel
// polled through GetUserEvent, while Qt dialogs go through RunModalPopup, which opens them and
// then waits for events itself. FileSelectPopup keeps its dialog in S().fileDialog during that
// wait; AnswerFileSelect, FileSelectTitle and FileSelectButtons reach it there, so they have to be
// called from within the wait, for instance by the idle hook.
void SetWaitCursor(int on)
{
    if (!ui::EnsureApp())
        return;
    on = on ? 1 : 0;
    // Qt stacks override cursors. Pushing only on a real change keeps the stack one deep, so a
    // single SetWaitCursor(0) brings the normal cursor back however often it was switched on.
    if (on == ui::S().waitCursor)
        return;
    ui::S().waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

int GetWaitCursorState()
{
    return ui::S().waitCursor;
}

int MessagePopup(std::string_view title, std::string_view message)
{
    TextExtent e = MeasureText(message);
    int width = std::max({e.width + 40, 200, TitleWidth(title)});
    // 20 above the text, 20 between text and button, 26 for the button, 14 below it. A text 30
    // high gives 110: it ends at 50 and the button starts at 110 - 26 - 14 = 70.
    int height = e.height + 20 + 20 + 26 + 14;
    int panel = NewPanel(0, title, UI_CENTRE, UI_CENTRE, height, width);
    if (panel < 0)
        return panel;
    SetPanelAttribute(panel, Attr::ConstantName, "MESSAGE_POPUP");
    int text = NewCtrl(panel, CTRL_TEXTMSG, "", 20, 20);
    SetCtrlAttribute(panel, text, Attr::ConstantName, "TEXTMSG");
    SetCtrlAttribute(panel, text, Attr::SizeToText, 1);
    SetCtrlVal(panel, text, message);
    int ok = NewCtrl(panel, CTRL_COMMAND, "__OK", height - 26 - 14, (width - 90) / 2);
    SetCtrlAttribute(panel, ok, Attr::ConstantName, "OK_TASTE");
    SetCtrlAttribute(panel, ok, Attr::Shortcut, "Escape");
    SetPanelAttribute(panel, Attr::CloseCtrl, ok);
    InstallPopup(panel);
    int p = 0, c = 0;
    // Looking the panel up before each wait also ends the loop when something handled during the
    // wait has discarded the popup. Other events read here are dropped.
    while (ui::FindPanel(panel)) {
        if (GetUserEvent(1, &p, &c) == EV_COMMIT && p == panel && c == ok)
            break;
    }
    DiscardPanel(panel);
    return UI_OK;
}

namespace uipopups
{
namespace
{

// Turns "*.par;*.txt" into the single filter "*.par *.txt" and adds "*" as a second choice, so
// that the user can still see the other files. An empty list becomes "*" alone.
QStringList FiltersFrom(std::string_view typeList)
{
    QString types = QString::fromUtf8(typeList.data(), int(typeList.size())).trimmed();
    if (types.isEmpty())
        types = "*";
    QStringList filters{types.split(';', Qt::SkipEmptyParts).join(' ')};
    if (types != "*" && types != "*.*")
        filters << "*";
    return filters;
}

// A name to write that lacks the extension of the chosen filter gets its
// first one ("*.par"), so that the file shows where it is looked for; a
// filter without one ("*") takes the name as typed.
QString WithFilterExtension(const QString &path, const QString &filter)
{
    QStringList extensions;
    // Only plain extensions count: "*.par" yields ".par" with its dot, while "*.p?r" and "*."
    // yield nothing that could be appended.
    for (const QString &pattern : filter.split(' ', Qt::SkipEmptyParts))
        if (pattern.startsWith("*.") && pattern.size() > 2 && !pattern.mid(2).contains(QRegularExpression("[*?\\[]")))
            extensions << pattern.mid(1);
    const QString name = QFileInfo(path).fileName();
    if (extensions.isEmpty() || name.isEmpty())
        return path;
    // Any extension of the filter will do, in any case: under "*.par *.txt" the name "data.TXT"
    // stays, while "data.bak" becomes "data.bak.par". A name that is nothing but the extension
    // does not count as having one.
    for (const QString &e : extensions)
        if (name.endsWith(e, Qt::CaseInsensitive) && name.size() > e.size())
            return path;
    return path + extensions.first();
}

} // namespace
} // namespace uipopups

void ui::RunModalPopup(QDialog *dlg)
{
    bool done = false;
    // The signal comes for accepting and rejecting alike. The lambda writes to a local variable,
    // so dlg must live until it finishes and must not finish again after this returns; the callers
    // here delete it soon after.
    QObject::connect(dlg, &QDialog::finished, [&done] { done = true; });
    dlg->open();
    ProgressMade();
    while (!done) {
        // The hook may have closed the dialog, so done is tested again before any wait.
        if (S().idleHook && S().idleHook())
            continue;
        CheckStall();
        // With a hook the wait is kept short, so that the hook is asked again even when no event
        // arrives.
        WaitForEvents(S().idleHook ? 0.02 : -1);
    }
}

int FileSelectPopup(std::string_view directory, std::string_view defaultName, std::string_view typeList,
                    std::string_view title, int save, std::string *path)
{
    if (!ui::EnsureApp())
        return UI_ERR_NO_APP;
    auto *dlg = new QFileDialog(nullptr, QString::fromUtf8(title.data(), int(title.size())),
                                QString::fromUtf8(directory.data(), int(directory.size())));
    // Qt's own dialog is required because FileSelectButtons searches its child widgets. Asking
    // about overwriting is left to the caller, who learns from the result whether the file exists.
    dlg->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(QFileDialog::AnyFile);
    dlg->setNameFilters(uipopups::FiltersFrom(typeList));
    QString proposed = QString::fromUtf8(defaultName.data(), int(defaultName.size()));
    // A default name with "*" is a pattern, not a file to preselect.
    if (!proposed.isEmpty() && !proposed.contains('*'))
        dlg->selectFile(proposed);
    ui::S().fileDialog = dlg;
    ui::RunModalPopup(dlg);
    ui::S().fileDialog = nullptr;
    int result = 0;
    if (dlg->result() == QDialog::Accepted && !dlg->selectedFiles().isEmpty()) {
        QString chosen = dlg->selectedFiles().first();
        if (save)
            chosen = uipopups::WithFilterExtension(chosen, dlg->selectedNameFilter());
        *path = chosen.toStdString();
        // Tested after the extension was added, so "data" saved under "*.par" is looked for as
        // "data.par". 1 means an existing file, 2 a name that is no existing file; on 0 the dialog
        // was cancelled and *path is untouched.
        result = QFileInfo(chosen).isFile() ? 1 : 2;
    }
    delete dlg;
    ui::ProgressMade();
    return result;
}

std::string FileSelectTitle()
{
    QFileDialog *dlg = ui::S().fileDialog;
    return dlg ? dlg->windowTitle().toStdString() : std::string();
}

std::vector<std::string> FileSelectButtons()
{
    std::vector<std::string> captions;
    if (QFileDialog *dlg = ui::S().fileDialog)
        if (auto *box = dlg->findChild<QDialogButtonBox *>())
            for (QAbstractButton *b : box->buttons())
                captions.push_back(b->text().toStdString());
    return captions;
}

int AnswerFileSelect(std::string_view path)
{
    QFileDialog *dlg = ui::S().fileDialog;
    if (!dlg)
        return 0;
    if (path.empty()) {
        static_cast<QDialog *>(dlg)->reject();
        return 1;
    }
    QFileInfo info(QString::fromUtf8(path.data(), int(path.size())));
    // A relative path is resolved against the process's working directory, not the folder the
    // dialog shows. The folder is set first, so that the bare name is then selected in it.
    dlg->setDirectory(info.absolutePath());
    dlg->selectFile(info.fileName());
    // QFileDialog declares accept protected; the cast to its base makes the virtual call possible.
    static_cast<QDialog *>(dlg)->accept(); // checks the name as the OK button does
    return 1;
}

int SetUiLanguage(int language)
{
    if (!ui::EnsureApp())
        return UI_ERR_NO_APP;
    // Starts at English, which is what Qt shows with no translator installed.
    static int current = 1;
    static QTranslator *translator = nullptr;
    if (language < 0 || language > 2)
        language = 1;
    if (language == current)
        return UI_OK;
    // Kept even if loading fails below, so repeated calls with the same language return at once
    // instead of searching for the file again.
    current = language;
    if (translator) {
        QApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    if (language == 1) // Qt speaks English itself
        return UI_OK;
    auto *t = new QTranslator;
    // Debian installs them with qt6-translations-l10n; without them the
    // dialogs stay English.
    if (!t->load(QStringLiteral("qtbase_") + (language == 0 ? "de" : "fr"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return UI_OK;
    }
    QApplication::installTranslator(t);
    translator = t;
    return UI_OK;
}
