/*
 * Turns tables of controls and columns into widgets and layout entries. placeControls creates each
 * widget through its row's member and registers its design place; setListColumns records a list's
 * widths in the same layout and sets its headings.
 */
#include "platform/ControlTable.h"

#include <QTreeWidget>
#include <QWidget>

void placeControls(TwipForm& layout, QWidget* parent, std::initializer_list<ControlRow> rows) {
    for (const ControlRow& row : rows) {
        QWidget* control = row.member.create(parent);
        control->setObjectName(QLatin1String(row.objectName));
        // An empty caption leaves the widget's initial text alone.
        if (!row.caption.isEmpty()) row.member.setCaption(row.caption);
        layout.place(control, row.kind, row.left, row.top, row.width, row.height, row.fontSize);
    }
}

void setListColumns(TwipForm& layout, QTreeWidget* list, std::initializer_list<ListColumn> columns,
                    double widthRatio) {
    QStringList headers;
    // A reference into the layout's own record; clearing it first makes a repeated call replace
    // the columns instead of adding to them.
    std::vector<double>& widths = layout.geometryOf(list).ColumnWidths;
    widths.clear();
    for (const ListColumn& column : columns) {
        headers << QLatin1String(column.caption);
        widths.push_back(column.width * widthRatio);
    }
    list->setHeaderLabels(headers);
}
