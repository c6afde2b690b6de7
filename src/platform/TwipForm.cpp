/*
 * Keeps a twip geometry record for a window and each registered control, and turns those records
 * into pixel positions and fonts on request. Registering or editing a geometry leaves the widgets
 * untouched until apply() or applyPlace() runs. Records and widgets sit in two vectors matched by
 * index, so both must grow together and in the same order.
 */
#include "platform/TwipForm.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>
#include <QWidget>
#include <cmath>

#include "platform/LineWidget.h"

namespace {

// Starts from the widget's current font, so a size of 0 or less or an empty name leaves that
// attribute alone. Sizes between 0 and 1 are raised to 1 point.
void applyFont(QWidget* widget, double size, const QString& name) {
    QFont font = widget->font();
    if (size > 0) font.setPointSizeF(std::max(1.0, size));
    if (!name.isEmpty()) font.setFamily(name);
    widget->setFont(font);
}

}  // namespace

// Rounds to the nearest pixel, halves away from zero: 22 twips give 1, 23 give 2, and -22.5 give
// -2.
int toPixels(double twips) {
    return int(std::lround(twips / kTwipsPerPixel));
}

TwipForm::TwipForm(QWidget& window, double width, double height, double fontSize) : window_(window) {
    form_.Width = width;
    form_.Height = height;
    form_.FontSize = fontSize;
}

// The reference points into a vector, so a later place() or placeLine() may invalidate it; adjust
// the geometry before registering the next control.
ControlGeometry& TwipForm::place(QWidget* control, ControlKind kind, double left, double top, double width,
                                 double height, double fontSize) {
    ControlGeometry g;
    g.kind = kind;
    g.Left = left;
    g.Top = top;
    g.Width = width;
    g.Height = height;
    g.FontSize = (kind == ControlKind::Image || kind == ControlKind::Line) ? 0 : fontSize;
    form_.controls.push_back(g);
    widgets_.push_back(control);
    return form_.controls.back();
}

ControlGeometry& TwipForm::placeLine(LineWidget* line, double x1, double y1, double x2, double y2) {
    ControlGeometry& g = place(line, ControlKind::Line, 0, 0, 0, 0, 0);
    g.X1 = x1;
    g.Y1 = y1;
    g.X2 = x2;
    g.Y2 = y2;
    return g;
}

// Linear search by pointer. Asking for a control that was never placed ends the process.
ControlGeometry& TwipForm::geometryOf(const QWidget* control) {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i] == control) return form_.controls[i];
    }
    qFatal("TwipForm::geometryOf: control %s is not placed", qPrintable(control->objectName()));
}

void TwipForm::apply() {
    // At least 1 pixel each way, so a window scaled down to 7 twips, which rounds to 0, still has
    // a size.
    window_.setGeometry(toPixels(form_.Left), toPixels(form_.Top), std::max(1, toPixels(form_.Width)),
                        std::max(1, toPixels(form_.Height)));
    // Goes before the controls because Qt passes a window's font down to its children; their own
    // sizes are then set over it.
    applyFont(&window_, form_.FontSize, form_.FontName);
    for (size_t i = 0; i < widgets_.size(); ++i) {
        const ControlGeometry& g = form_.controls[i];
        QWidget* w = widgets_[i];
        if (g.kind == ControlKind::Line) {
            // The cast relies on the kind alone, so only a LineWidget may be registered as
            // ControlKind::Line.
            static_cast<LineWidget*>(w)->setPoints(QPoint(toPixels(g.X1), toPixels(g.Y1)),
                                                   QPoint(toPixels(g.X2), toPixels(g.Y2)));
            continue;
        }
        w->setGeometry(toPixels(g.Left), toPixels(g.Top), std::max(0, toPixels(g.Width)),
                       std::max(0, toPixels(g.Height)));
        if (g.hasFont()) applyFont(w, g.FontSize, g.FontName);
        if (auto* list = qobject_cast<QTreeWidget*>(w)) {
            // Stops at the shorter of the two lists; columns without a stored width keep theirs.
            for (size_t c = 0; c < g.ColumnWidths.size() && int(c) < list->columnCount(); ++c)
                list->header()->resizeSection(int(c), toPixels(g.ColumnWidths[c]));
        }
    }
}

void TwipForm::applyPlace(QWidget* control) {
    const ControlGeometry& g = geometryOf(control);
    if (g.kind == ControlKind::Line) {
        static_cast<LineWidget*>(control)->setPoints(QPoint(toPixels(g.X1), toPixels(g.Y1)),
                                                     QPoint(toPixels(g.X2), toPixels(g.Y2)));
        return;
    }
    control->setGeometry(toPixels(g.Left), toPixels(g.Top), std::max(0, toPixels(g.Width)),
                         std::max(0, toPixels(g.Height)));
}

// All zeros when there is no screen at all, so check before dividing by them. A screen 1920 pixels
// wide gives 28800 twips.
ScreenTwips TwipForm::screen() const {
    QScreen* s = window_.screen();
    if (!s) s = QGuiApplication::primaryScreen();
    ScreenTwips t;
    if (!s) return t;
    t.width = s->geometry().width() * kTwipsPerPixel;
    t.height = s->geometry().height() * kTwipsPerPixel;
    t.workWidth = s->availableGeometry().width() * kTwipsPerPixel;
    t.workHeight = s->availableGeometry().height() * kTwipsPerPixel;
    return t;
}
