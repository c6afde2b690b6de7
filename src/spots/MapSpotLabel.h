#pragma once

#include <QLabel>

// A spot's label on a map: its caption and tooltip are cluster text and shown as plain text; it reports
// a press of any mouse button and the pointer moving over it.
class MapSpotLabel : public QLabel {
    Q_OBJECT
public:
    explicit MapSpotLabel(QWidget* parent);

    // The tooltip text as it reads, shown exactly so.
    void setSpotTooltip(const QString& text);
    const QString& spotTooltip() const { return tooltip_; }

Q_SIGNALS:
    void pressed(Qt::MouseButton button);
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString tooltip_;
};
