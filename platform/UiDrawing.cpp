// Drawings of the resource files shown in picture controls: block
// diagrams kept as a small vector description ("drawings" of a resource
// file), drawn to the control's size whenever it changes, with their
// texts in the language asked for.
//
//   {"name": "LAGEREG.BMP", "width": 390, "height": 270, "items": [
//     {"box": [x, y, w, h], "text": ["Regler", "Controller", "Régulateur"]},
//     {"line": [x1, y1, x2, y2, ...], "arrow": true},
//     {"sum": [cx, cy, r]},
//     {"text": "+", "at": [x, y], "align": "left", "size": 10}]}
//
// A text is one string for every language or three (German, English,
// French); "\n" breaks it. A box's text is made as small as it must be to
// fit the box whole; free texts stand with their baseline at "at".
#include "platform/UiCore.h"
#include "platform/UiProbe.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <vector>

namespace ui
{

namespace
{

// Turns a drawing's JSON into a list of parts and paints that list into a picture label as a
// pixmap. ShowDrawing reads and checks the whole description first, then hands the Zeichnung to a
// Zeichenbrett, a child of the label that repaints from the parts at each resize. The language is
// settled while reading, so another language needs a new DisplayDrawing call. In a part, art
// decides which geometry fields count; Malen relies on the point counts that TeilLesen has
// checked.
struct Zeichenteil {
    enum Art { Kasten, Linie, Summe, Text } art = Linie;
    std::vector<QPointF> punkte; // line: its points; text: the anchor; sum: the centre
    QRectF rechteck;             // box
    double radius = 0;           // sum
    QString text;
    bool pfeil = false;
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    double groesse = 10;
};

struct Zeichnung {
    QSizeF mass;
    std::vector<Zeichenteil> teile;
};

// A language beyond the list takes the nearest entry: with three texts, 5 gives the last and -1
// the first. A plain string ignores the language.
QString TextIn(const QJsonValue &v, int language)
{
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        return a.isEmpty() ? QString() : a.at(std::clamp(language, 0, int(a.size()) - 1)).toString();
    }
    return v.toString();
}

std::vector<double> Zahlen(const QJsonValue &v)
{
    std::vector<double> z;
    for (const auto &e : v.toArray())
        z.push_back(e.toDouble());
    return z;
}

// The first key found in the order box, line, sum, at decides the kind, so an item with both box
// and at is a box. False means none of these keys or a wrong count of numbers.
bool TeilLesen(const QJsonObject &o, int language, Zeichenteil *t)
{
    t->text = TextIn(o.value("text"), language);
    t->pfeil = o.value("arrow").toBool(false);
    t->groesse = o.value("size").toDouble(10);
    const QString align = o.value("align").toString("left");
    t->ausrichtung = align == "centre" ? Qt::AlignHCenter : align == "right" ? Qt::AlignRight : Qt::AlignLeft;
    if (o.contains("box")) {
        const auto z = Zahlen(o.value("box"));
        if (z.size() != 4)
            return false;
        t->art = Zeichenteil::Kasten;
        t->rechteck = QRectF(z[0], z[1], z[2], z[3]);
    } else if (o.contains("line")) {
        const auto z = Zahlen(o.value("line"));
        // Whole x/y pairs and at least two points: six numbers make two segments, five are
        // refused. The arrow in Malen needs the last two points.
        if (z.size() < 4 || z.size() % 2 != 0)
            return false;
        t->art = Zeichenteil::Linie;
        for (std::size_t i = 0; i < z.size(); i += 2)
            t->punkte.emplace_back(z[i], z[i + 1]);
    } else if (o.contains("sum")) {
        const auto z = Zahlen(o.value("sum"));
        if (z.size() != 3)
            return false;
        t->art = Zeichenteil::Summe;
        t->punkte = {QPointF(z[0], z[1])};
        t->radius = z[2];
    } else if (o.contains("at")) {
        const auto z = Zahlen(o.value("at"));
        if (z.size() != 2)
            return false;
        t->art = Zeichenteil::Text;
        t->punkte = {QPointF(z[0], z[1])};
    } else {
        return false;
    }
    return true;
}

// One unreadable item refuses the whole drawing; *z may then hold the parts read before it. A
// missing items list gives an empty drawing, not an error.
bool ZeichnungLesen(const QJsonObject &def, int language, Zeichnung *z)
{
    z->mass = QSizeF(def.value("width").toDouble(0), def.value("height").toDouble(0));
    if (z->mass.width() <= 0 || z->mass.height() <= 0)
        return false;
    for (const auto &e : def.value("items").toArray()) {
        Zeichenteil t;
        if (!TeilLesen(e.toObject(), language, &t))
            return false;
        z->teile.push_back(std::move(t));
    }
    return true;
}

// Fills a triangle with its tip at bis and its back corners laenge away, 0.4 rad to either side of
// the line. For a line running right to (100, 50) with length 7 they lie at about (93.6, 47.3) and
// (93.6, 52.7).
void PfeilSpitze(QPainter &g, QPointF von, QPointF bis, double laenge)
{
    const double w = std::atan2(bis.y() - von.y(), bis.x() - von.x());
    const double spreiz = 0.4;
    QPainterPath spitze(bis);
    spitze.lineTo(bis - QPointF(std::cos(w - spreiz), std::sin(w - spreiz)) * laenge);
    spitze.lineTo(bis - QPointF(std::cos(w + spreiz), std::sin(w + spreiz)) * laenge);
    spitze.closeSubpath();
    g.fillPath(spitze, g.pen().color());
}

// The largest font up to `size` in which the text fits the box whole.
QFont Passend(const QFont &basis, const QString &text, QSizeF platz, double size)
{
    QFont f = basis;
    // The half steps are cut to whole pixels: from 11 the sizes tried are 11, 10, 10, 9 and so on.
    // If even 4 does not fit, the loop ends with 4 set.
    for (double px = size; px >= 4; px -= 0.5) {
        f.setPixelSize(std::max(1, int(px)));
        const QRectF r = QFontMetricsF(f).boundingRect(QRectF(QPointF(0, 0), platz), Qt::AlignCenter, text);
        if (r.width() <= platz.width() && r.height() <= platz.height())
            break;
    }
    return f;
}

void Malen(QPainter &g, const QSize &ziel, const Zeichnung &z)
{
    // One scale for both directions keeps the proportions, and the space left over is split
    // evenly. A 390 x 270 drawing in a 780 x 300 label gets min(2, 1.11) = 1.11, is about 433 wide
    // and starts 173 from the left.
    const double s = std::min(ziel.width() / z.mass.width(), ziel.height() / z.mass.height());
    g.setRenderHint(QPainter::Antialiasing);
    g.translate((ziel.width() - z.mass.width() * s) / 2, (ziel.height() - z.mass.height() * s) / 2);
    g.scale(s, s);
    QPen stift(QColor(0, 0, 0));
    stift.setWidthF(1.3);
    g.setPen(stift);
    const QFont basis = g.font();
    // Parts are painted in file order, and boxes and sums are filled white, so they cover whatever
    // was listed before them.
    for (const Zeichenteil &t : z.teile) {
        switch (t.art) {
        case Zeichenteil::Kasten:
            g.fillRect(t.rechteck, QColor(255, 255, 255));
            g.drawRect(t.rechteck);
            if (!t.text.isEmpty()) {
                const QRectF innen = t.rechteck.adjusted(3, 2, -3, -2);
                g.setFont(Passend(basis, t.text, innen.size(), t.groesse + 1));
                g.drawText(innen, Qt::AlignCenter, t.text);
            }
            break;
        case Zeichenteil::Linie:
            for (std::size_t i = 1; i < t.punkte.size(); ++i)
                g.drawLine(t.punkte[i - 1], t.punkte[i]);
            if (t.pfeil)
                PfeilSpitze(g, t.punkte[t.punkte.size() - 2], t.punkte.back(), 7);
            break;
        case Zeichenteil::Summe: {
            const QPointF m = t.punkte[0];
            // d puts the ends of the cross on the circle at 45 degrees: r = 10 gives d = 7.07.
            const double r = t.radius, d = r * std::sqrt(0.5);
            g.setBrush(QColor(255, 255, 255));
            g.drawEllipse(m, r, r);
            g.setBrush(Qt::NoBrush);
            g.drawLine(m + QPointF(-d, -d), m + QPointF(d, d));
            g.drawLine(m + QPointF(-d, d), m + QPointF(d, -d));
            break;
        }
        case Zeichenteil::Text: {
            QFont f = basis;
            f.setPixelSize(std::max(1, int(t.groesse)));
            g.setFont(f);
            const QFontMetricsF fm(f);
            const QStringList zeilen = t.text.split('\n');
            // The baseline of the first line; further lines go down from it. Each line is aligned
            // by its own width: 30 wide at x = 100, it starts at 85 when centred and at 70 when
            // right-aligned.
            double y = t.punkte[0].y();
            for (const QString &zeile : zeilen) {
                const double w = fm.horizontalAdvance(zeile);
                double x = t.punkte[0].x();
                if (t.ausrichtung == Qt::AlignHCenter)
                    x -= w / 2;
                else if (t.ausrichtung == Qt::AlignRight)
                    x -= w;
                g.drawText(QPointF(x, y), zeile);
                y += fm.lineSpacing();
            }
            break;
        }
        }
    }
}

// Draws the drawing into its label at the label's size, and again after
// every change of that size.
class Zeichenbrett : public QObject
{
  public:
    // The label is the parent and so deletes this object with itself. ShowDrawing finds it by the
    // object name when it replaces a drawing.
    Zeichenbrett(QLabel *label, Zeichnung z) : QObject(label), label_(label), z_(std::move(z))
    {
        setObjectName("vexoZeichnung");
        label->installEventFilter(this);
        zeichnen();
    }
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (obj == label_ && ev->type() == QEvent::Resize)
            zeichnen();
        return false;
    }

  private:
    void zeichnen()
    {
        const QSize groesse = label_->size().expandedTo(QSize(1, 1));
        const qreal dpr = label_->devicePixelRatioF();
        // Sized in device pixels but painted in the label's units: 200 x 100 at a ratio of 1.5
        // makes 300 x 150 pixels, and Malen still works with 200 x 100.
        QPixmap bild(groesse * dpr);
        bild.setDevicePixelRatio(dpr);
        bild.fill(Qt::transparent);
        {
            QPainter g(&bild);
            g.setFont(label_->font());
            Malen(g, groesse, z_);
        }
        label_->setPixmap(bild);
    }
    QLabel *label_;
    Zeichnung z_;
};

int ShowDrawing(Control &c, const QJsonObject &def, int language)
{
    auto *label = qobject_cast<QLabel *>(c.kind->body());
    if (c.kind->type() != CTRL_PICTURE || !label)
        return UI_ERR_CONTROL;
    Zeichnung z;
    if (!ZeichnungLesen(def, language, &z))
        return UI_ERR_DAMAGED;
    // Done only after the new description has been read, so a damaged one leaves the old drawing
    // standing. An old Zeichenbrett left in place would go on painting its own drawing at every
    // resize.
    delete label->findChild<QObject *>("vexoZeichnung", Qt::FindDirectChildrenOnly);
    new Zeichenbrett(label, std::move(z));
    label->setProperty("vexoZeichnung", def.value("name").toString());
    return UI_OK;
}

} // namespace

} // namespace ui

int DisplayDrawing(int panel, int ctrl, std::string_view file, std::string_view name, int language)
{
    using namespace ui;
    int err;
    Control *c = FindCtrl(panel, ctrl, &err);
    if (!c)
        return err;
    QJsonObject def;
    if (int r = FindDrawingDef(file, std::string(name), &def); r < 0)
        return r;
    return ShowDrawing(*c, def, language);
}

std::string ShownDrawing(int panel, int ctrl)
{
    using namespace ui;
    int err;
    Control *c = FindCtrl(panel, ctrl, &err);
    QWidget *body = c ? c->kind->body() : nullptr;
    return body ? body->property("vexoZeichnung").toString().toStdString() : std::string();
}
