// The print dialog and text jobs on a Qt printer.
#include "platform/UiPrint.h"

#include "platform/UiCore.h"
#include "platform/UiProbe.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace uiprint
{
namespace
{

// Lets the user choose a printer and then prints plain text lines on it. PrintSelectPopup stores a
// new QPrinter in state shared by the whole program; PrintTextLines and PrintTargetName use it
// only if that dialog was accepted. While the dialog is open the same state points to it, which
// lets AnswerPrintSelect answer it from inside the modal wait.
struct Druckstand {
    std::unique_ptr<QPrinter> printer;
    QPointer<QPrintDialog> dialog;
    bool gewaehlt = false;
};

Druckstand &D()
{
    static Druckstand d;
    return d;
}

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), int(s.size()));
}

} // namespace
} // namespace uiprint

int PrintSelectPopup(std::string_view title)
{
    if (!ui::EnsureApp())
        return UI_ERR_NO_APP;
    // The former printer goes before the dialog opens, so cancelling also forgets an earlier
    // choice.
    uiprint::D().printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    uiprint::D().gewaehlt = false;
    auto *dlg = new QPrintDialog(uiprint::D().printer.get(), nullptr);
    dlg->setWindowTitle(uiprint::Q(title));
    dlg->setOption(QAbstractPrintDialog::PrintToFile, true);
    uiprint::D().dialog = dlg;
    ui::RunModalPopup(dlg);
    // The result has to be read before the dialog is deleted.
    uiprint::D().gewaehlt = dlg->result() == QDialog::Accepted;
    uiprint::D().dialog = nullptr;
    delete dlg;
    ui::ProgressMade();
    return uiprint::D().gewaehlt ? 1 : 0;
}

int PrintTextLines(const std::vector<std::string> &lines, std::string_view jobName)
{
    if (!uiprint::D().printer || !uiprint::D().gewaehlt)
        return PRINT_NOT_CHOSEN;
    QPrinter &printer = *uiprint::D().printer;
    printer.setDocName(uiprint::Q(jobName));
    QPainter painter;
    // A set output file name means the job was to go into a file, which decides the error
    // reported.
    if (!painter.begin(&printer))
        return printer.outputFileName().isEmpty() ? PRINT_NOT_STARTED : PRINT_FILE_UNWRITABLE;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.0);
    painter.setFont(font);
    const QRect page = painter.viewport();
    const int step = painter.fontMetrics().lineSpacing();
    // drawText takes the baseline, so the first line starts one step down; at 0 it would lie above
    // the page.
    int y = step;
    for (const std::string &line : lines) {
        // Half a step stays free for descenders. With a height of 1000 and a step of 100 the limit
        // is 950: baselines 100 to 900 fit, and the tenth line opens a new page.
        if (y > page.height() - step / 2) {
            if (!printer.newPage())
                return PRINT_PAGE_FAILED;
            y = step;
        }
        painter.drawText(0, y, uiprint::Q(line));
        y += step;
    }
    return painter.end() ? static_cast<int>(UI_OK) : static_cast<int>(PRINT_NOT_FINISHED);
}

std::string PrintTargetName()
{
    if (!uiprint::D().printer || !uiprint::D().gewaehlt)
        return {};
    const QPrinter &printer = *uiprint::D().printer;
    const QString ziel = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return ziel.toStdString();
}

int AnswerPrintSelect(std::string_view pdfPath)
{
    QPrintDialog *dlg = uiprint::D().dialog;
    if (!dlg)
        return 0;
    if (pdfPath.empty()) {
        static_cast<QDialog *>(dlg)->reject();
        return 1;
    }
    // The dialog puts its own choice into the printer when it is accepted,
    // so the PDF target is set after that.
    static_cast<QDialog *>(dlg)->accept();
    // PrintSelectPopup is still waiting further up the call stack, so these settings are in place
    // before it returns.
    uiprint::D().printer->setOutputFormat(QPrinter::PdfFormat);
    uiprint::D().printer->setOutputFileName(uiprint::Q(pdfPath));
    return 1;
}
