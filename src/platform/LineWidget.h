#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

// A line drawn on a window between two points given in the parent's coordinates, the stand-in for the
// Windows line control. The widget covers the line's bounding box and lets mouse clicks through.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    explicit LineWidget(QWidget* parent);

    void setPoints(QPoint from, QPoint to);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    void setColor(const QColor& color);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_, to_;
    QColor color_ = Qt::black;
};
