// What a widget paints: the region of every paint event it is sent while
// this filter is installed on it.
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
