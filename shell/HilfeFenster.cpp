// The help window: contents and keyword index beside a text browser over
// the HTML document. One window, reused; it runs beside the program.
#include "shell/Hilfe.h"
#include "shell/HilfeFenster.h"

#include "parameter/Texte.h"
#include "platform/FileIo.h"
#include "platform/UiPlacement.h"
#include "shell/Globalpanels.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace hilfefenster
{
namespace
{

constexpr Text3 txtTitel = {"VEXO Hilfe", "VEXO Help", "VEXO Aide"};
constexpr Text3 txtInhalt = {"Inhalt", "Contents", "Contents"};
constexpr Text3 txtIndex = {"Index", "Index", "Index"};

QPointer<QWidget> fenster;

// The document as the window lays it out.
QString alsDokument(std::string_view html)
{
    return QString::fromStdString(HILFE_UMBRUCHSTELLEN(HILFE_TEILEN(html)));
}

// What a document refers to (a picture, another page) is read as the
// document itself: only a file, bounded, and laid out with break chances.
class HilfeText : public QTextBrowser
{
  public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (!name.isLocalFile())
            return {};
        const auto text = DATEI_ANFANG(name.toLocalFile().toStdString(), HILFE_MAX_GROESSE + 1);
        if (!text || text->size() > HILFE_MAX_GROESSE)
            return {};
        if (type == QTextDocument::HtmlResource) {
            const std::string_view html = std::string_view(*text).substr(0, HILFE_FORMATGRENZE(*text));
            if (html.size() < text->size())
                QTimer::singleShot(0, [pfad = name.toLocalFile().toStdString()] { HILFE_GEKUERZT_MELDEN(pfad); });
            return alsDokument(html);
        }
        return QByteArray::fromStdString(*text);
    }
};

// Escape closes it, as it closes the program's other windows.
class HilfeRahmen : public QWidget
{
  public:
    HilfeRahmen() : QWidget(nullptr, Qt::Window) {}

  protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
            close();
        else
            QWidget::keyPressEvent(e);
    }
};

// Centred over the main window, as the program's windows open, and kept
// on (and no larger than) the screen that shows the main window's centre.
void ueberHauptfenster(QWidget *w)
{
    PanelPlace haupt;
    if (panel_MAINPANEL <= 0 || GetPanelPlace(panel_MAINPANEL, &haupt) < 0)
        return;
    const QPoint mitte(haupt.left + haupt.width / 2, haupt.top + haupt.height / 2);
    const QScreen *s = QGuiApplication::screenAt(mitte);
    if (s)
        w->resize(w->size().boundedTo(s->availableSize() * 0.9));
    QRect r(QPoint(0, 0), w->frameGeometry().size());
    r.moveCenter(mitte);
    if (s) {
        const QRect f = s->availableGeometry();
        r.moveLeft(std::max(f.left(), std::min(r.left(), f.right() + 1 - r.width())));
        r.moveTop(std::max(f.top(), std::min(r.top(), f.bottom() + 1 - r.height())));
    }
    w->move(r.topLeft());
}

struct Teile {
    QTabWidget *seiten;
    QListWidget *themen;
    QLineEdit *suche;
    QListWidget *woerter;
    QTextBrowser *text;
};

void zuThema(QTextBrowser *text, int nr)
{
    text->scrollToAnchor(QStringLiteral("t%1").arg(nr));
}

QWidget *bauen(Teile &t)
{
    auto *w = new HilfeRahmen;
    w->setObjectName("HILFE");
    w->resize(820, 560);
    auto *teiler = new QSplitter(w);
    t.seiten = new QTabWidget(teiler);
    t.themen = new QListWidget;
    t.themen->setObjectName("THEMEN");
    auto *indexSeite = new QWidget;
    auto *lay = new QVBoxLayout(indexSeite);
    t.suche = new QLineEdit;
    t.suche->setObjectName("SUCHE");
    t.woerter = new QListWidget;
    t.woerter->setObjectName("STICHWOERTER");
    lay->addWidget(t.suche);
    lay->addWidget(t.woerter);
    t.seiten->addTab(t.themen, "");
    t.seiten->addTab(indexSeite, "");
    t.text = new HilfeText(teiler);
    t.text->setObjectName("TEXT");
    teiler->setStretchFactor(1, 3);
    (new QVBoxLayout(w))->addWidget(teiler);
    auto sprung = [text = t.text](QListWidgetItem *i) { zuThema(text, i->data(Qt::UserRole).toInt()); };
    QObject::connect(t.themen, &QListWidget::itemActivated, t.text, sprung);
    QObject::connect(t.themen, &QListWidget::itemClicked, t.text, sprung);
    QObject::connect(t.woerter, &QListWidget::itemActivated, t.text, sprung);
    QObject::connect(t.woerter, &QListWidget::itemClicked, t.text, sprung);
    // The index follows what is typed: the first keyword that begins with it.
    QObject::connect(t.suche, &QLineEdit::textChanged, t.woerter, [l = t.woerter](const QString &s) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().startsWith(s, Qt::CaseInsensitive)) {
                l->setCurrentRow(i);
                return;
            }
    });
    return w;
}

void fuellen(Teile &t, std::string_view html, const QUrl &quelle)
{
    t.text->setHtml(alsDokument(html));
    t.text->document()->setBaseUrl(quelle);
    t.themen->clear();
    t.woerter->clear();
    const HilfeInhalt inhalt = HILFE_INHALT(html);
    for (const auto &th : inhalt.themen) {
        auto *i = new QListWidgetItem(QString::fromStdString(th.titel), t.themen);
        i->setData(Qt::UserRole, th.nummer);
    }
    for (const auto &s : inhalt.stichwoerter) {
        auto *i = new QListWidgetItem(QString::fromStdString(s.wort), t.woerter);
        i->setData(Qt::UserRole, s.thema);
    }
    t.seiten->setTabText(0, TXT(txtInhalt));
    t.seiten->setTabText(1, TXT(txtIndex));
    fenster->setWindowTitle(TXT(txtTitel));
}

} // namespace
} // namespace hilfefenster

QWidget *HILFE_FENSTER()
{
    return hilfefenster::fenster;
}

int HILFE_ZEIGEN(const std::filesystem::path &datei, int command)
{
    std::error_code ec;
    if (!std::filesystem::exists(datei, ec))
        return -1;
    // Only a file, and only as large as a document of the program's can be.
    const auto text = DATEI_ANFANG(datei.string(), HILFE_MAX_GROESSE + 1);
    if (!text || text->size() > HILFE_MAX_GROESSE)
        return -2;
    // Only as far as the window can lay it out at once.
    const std::string_view html = std::string_view(*text).substr(0, HILFE_FORMATGRENZE(*text));
    static hilfefenster::Teile t;
    if (!hilfefenster::fenster)
        hilfefenster::fenster = hilfefenster::bauen(t);
    hilfefenster::fuellen(t, html, QUrl::fromLocalFile(QString::fromStdString(datei.string())));
    if (!hilfefenster::fenster->isVisible())
        hilfefenster::ueberHauptfenster(hilfefenster::fenster);
    hilfefenster::fenster->show();
    hilfefenster::fenster->raise();
    hilfefenster::fenster->activateWindow();
    if (command == 0) {
        hilfefenster::zuThema(t.text, 1);
    } else if (command == 1) {
        t.seiten->setCurrentIndex(0);
        t.text->moveCursor(QTextCursor::Start);
    } else {
        t.seiten->setCurrentIndex(1);
        t.suche->clear();
        t.suche->setFocus();
    }
    return html.size() < text->size() ? 1 : 0;
}
