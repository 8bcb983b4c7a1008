#include "platform/Trace.h"

#include "platform/Ui.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>

#include <deque>

namespace
{

struct TraceState {
    std::deque<std::string> lines{std::string()};
    int limit = 10000;
    QPointer<QPlainTextEdit> window;
};

TraceState &T()
{
    static TraceState t;
    return t;
}

void Trim()
{
    while (int(T().lines.size()) > T().limit && T().lines.size() > 1)
        T().lines.pop_front();
}

void Refill()
{
    if (!T().window)
        return;
    T().window->setMaximumBlockCount(T().limit);
    T().window->setPlainText(QString::fromStdString(TraceContents()));
}

} // namespace

void TracePrint(std::string_view text)
{
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        T().lines.back() += text.substr(start, nl == text.npos ? text.npos : nl - start);
        if (nl == text.npos)
            break;
        T().lines.emplace_back();
        start = nl + 1;
    }
    Trim();
    if (T().window) {
        T().window->moveCursor(QTextCursor::End);
        T().window->insertPlainText(QString::fromUtf8(text.data(), int(text.size())));
    }
}

void ShowTraceWindow(int show)
{
    if (!show) {
        if (T().window)
            T().window->hide();
        return;
    }
    if (!T().window) {
        if (InitUserInterface(0, nullptr) < 0)
            return;
        auto *w = new QPlainTextEdit;
        w->setWindowTitle("Standard Input/Output");
        w->setReadOnly(true);
        w->resize(640, 400);
        T().window = w;
        Refill();
    }
    T().window->show();
    if (QGuiApplication::platformName() != "offscreen")
        T().window->raise();
}

int TraceWindowShown()
{
    return T().window && T().window->isVisible() ? 1 : 0;
}

void SetTraceLineLimit(int lines)
{
    T().limit = lines > 0 ? lines : 1;
    Trim();
    Refill();
}

std::string TraceContents()
{
    std::string all;
    for (std::size_t i = 0; i < T().lines.size(); ++i) {
        if (i)
            all += '\n';
        all += T().lines[i];
    }
    return all;
}

void ClearTrace()
{
    T().lines = {std::string()};
    Refill();
}
