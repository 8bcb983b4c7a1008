// The trace window: a plain text window that follows the kept trace lines.
#include "platform/Trace.h"

#include "platform/Ui.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>

namespace
{

// Becomes null by itself when the window is deleted, so its users test it first.
QPointer<QPlainTextEdit> &Window()
{
    static QPointer<QPlainTextEdit> w;
    return w;
}

void Refill()
{
    if (!Window())
        return;
    Window()->setMaximumBlockCount(TraceLineLimit());
    Window()->setPlainText(QString::fromStdString(TraceContents()));
}

void Append(std::string_view text)
{
    if (!Window())
        return;
    // Text goes in at the cursor, which a click of the user may have moved, so it is set to the
    // end first.
    Window()->moveCursor(QTextCursor::End);
    Window()->insertPlainText(QString::fromUtf8(text.data(), int(text.size())));
}

} // namespace

void ShowTraceWindow(int show)
{
    // Built even when show is 0, so text gathers while the window stays hidden.
    if (!Window()) {
        if (InitUserInterface(0, nullptr) < 0)
            return;
        auto *w = new QPlainTextEdit;
        w->setWindowTitle("Standard Input/Output");
        w->setReadOnly(true);
        w->resize(640, 400);
        Window() = w;
        // Both hooks do nothing without a window, so it is set before; Refill then fetches the
        // lines kept so far.
        SetTraceWindowHooks(Append, Refill);
        Refill();
    }
    if (!show) {
        Window()->hide();
        return;
    }
    Window()->show();
    if (QGuiApplication::platformName() != "offscreen")
        Window()->raise();
}

int TraceWindowShown()
{
    return Window() && Window()->isVisible() ? 1 : 0;
}
