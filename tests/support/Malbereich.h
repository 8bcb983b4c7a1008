// What a widget paints while one of these filters is installed on it: the
// region of every paint event it is sent, or how many it is sent.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

struct Malbereich : QObject {
    QRegion gemalt;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            gemalt += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

struct Malzaehler : QObject {
    int malungen = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++malungen;
        return false;
    }
};
